// The Check Customer screen over the local customer table and the name
// index of customers created on the handheld.
#include "sales/check_customer_dlg.h"

#include "app/appdata.h"
#include "app/open_amount.h"
#include "app/settings_store.h"
#include "app/typed_name.h"
#include "mfc/ddx.h"
#include "mfc/waitcursor.h"
#include "server/sync_jobs.h"

// Fits the generic check screen to customers by supplying the table, the names, the download and
// the fields to show. FindTyped() looks the typed name up into m_customer, and ShowFound() copies
// that record into the text members which DoDataExchange() ties to the controls. A name that is
// not found goes through OnNameMissing() to the offer of a new record, which StoreNew() writes.
// The names offered in the box are kept apart from the table, so a change to the table has to
// reach them too.
BEGIN_MESSAGE_MAP(CCheckCustomerDlg, CCheckScreenDlg)
  ON_BN_CLICKED(CCheckCustomerDlg::kDetailButton, OnDetail)
  ON_COMMAND(CCheckCustomerDlg::kCmdDownload, OnDownload)
  ON_COMMAND(CCheckCustomerDlg::kCmdClear, OnClearCustomers)
  ON_COMMAND(CCheckCustomerDlg::kCmdExit, OnCmdExit)
END_MESSAGE_MAP()

CCheckCustomerDlg::CCheckCustomerDlg(CWnd* pParent)
    : CCheckScreenDlg({.nPortrait = kPortraitTemplate, .nLandscape = kLandscapeTemplate, .nToolbar = kToolbar,
                       .nToolbarBitmap = kToolbarBitmap, .nExitCommand = kCmdExit, .nNameBox = kNameBox,
                       .nTitle = kTitle, .nDetailButton = kDetailButton,
                       .labels = {IDC_CHECK_NAME_LABEL, IDC_CHECK_BALANCE_LABEL, IDC_CHECK_NOTES_LABEL,
                                  IDC_CHECK_GROUP},
                       .nPicture = IDC_CHECK_PICTURE, .nPictureBitmap = IDB_DETAIL_PICTURE,
                       .pszHeading = u"Customer Info", .pszFoundHeading = u"Customer Info", .bExactName = FALSE,
                       .wNameProp = CUSTOMER_NAME, .download = &SyncDownloadCustomers,
                       .naming = CustomerNamingDocuments()},
                      pParent) {}

void CCheckCustomerDlg::DoDataExchange(CDataExchange* pDX) {
  CCheckScreenDlg::DoDataExchange(pDX);
  DDX_Text(pDX, kNotes, m_strNotes);
  DDX_Text(pDX, kBalance, m_strBalance);
}

CTable& CCheckCustomerDlg::NameTable() { return GetAppData()->m_customerTable; }

// A name not listed is left trimmed, for the offer of a new one.
void CCheckCustomerDlg::FindTyped() {
  // Starts from an empty record, so nothing of the customer looked up before carries over into
  // this search.
  m_customer.ClearValues();
  FindTypedName(GetAppData()->m_customerTable, m_strName, m_customer);
}

void CCheckCustomerDlg::ShowFound() {
  m_strNotes = NotesText(m_customer.GetStringValue(CUSTOMER_NOTES));
  m_strBalance = AmountText(m_customer.GetDoubleValue(CUSTOMER_BALANCE));
  // The typed text gives way to the record's full name, which can differ from it.
  m_strName = m_customer.GetStringValue(LIST_FULLNAME);
}

void CCheckCustomerDlg::ClearFields() {
  m_strNotes.Empty();
  m_strBalance.Empty();
}

void CCheckCustomerDlg::OnNameMissing() {
  OfferNewRecord(u"Do you want to create a new customer?", u"Check Customer",
                 {CUSTOMER_ADDRESS, CUSTOMER_PHONE, CUSTOMER_EMAIL, CUSTOMER_BALANCE, CUSTOMER_NOTES,
                  CUSTOMER_OCCUPATION});
}

void CCheckCustomerDlg::FillNames() { m_nameBox.SetItems(GetAppData()->GetCustomerNameList()); }

void CCheckCustomerDlg::ForgetNames() { GetAppData()->m_customerNames.RemoveAll(); }

BOOL CCheckCustomerDlg::StoreNew(CRecord& record) {
  CAppData* app = GetAppData();
  // Only a stored customer is sent to the server later.
  if (!app->m_customerTable.AddRecord(&record)) return FALSE;
  // The name is indexed only after the row is stored, so a failed store leaves no name without a
  // customer behind it.
  app->IndexNewNameOfTable(&app->m_customerTable, m_strName, 0);
  return TRUE;
}

void CCheckCustomerDlg::OnClearCustomers() {
  CWaitCursor wait;
  EmptyTable();
  // The saved download entry goes together with the rows, so it does not outlive the table it was
  // kept for.
  CSettingsStore::DeleteEntry(u"download", u"lastIDItem37");
  RefillNames();
}
