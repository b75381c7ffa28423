// The vendor check over the local vendor table and the name index of the
// vendors created on the handheld.
#include "purchasing/vendor_check_dlg.h"

#include "app/appdata.h"
#include "app/open_amount.h"
#include "app/settings_store.h"
#include "app/typed_name.h"
#include "mfc/ddx.h"
#include "mfc/waitcursor.h"
#include "server/sync_jobs.h"

// Supplies the vendor side of a look-up screen whose flow is run by the base class
// CCheckScreenDlg. The base gets its ids, texts and download function from the constructor and
// reaches the vendor table, search, display and storing through the overrides. The found record
// stays in m_vendor; the overrides turn it into member strings, which DoDataExchange carries to
// and from the controls.
BEGIN_MESSAGE_MAP(CVendorCheckDlg, CCheckScreenDlg)
  ON_BN_CLICKED(CVendorCheckDlg::kDetailButton, OnDetail)
  ON_COMMAND(CVendorCheckDlg::kCmdDownload, OnDownload)
  ON_COMMAND(CVendorCheckDlg::kCmdClear, OnRecreateTable)
  ON_COMMAND(CVendorCheckDlg::kCmdExit, OnCmdExit)
END_MESSAGE_MAP()

CVendorCheckDlg::CVendorCheckDlg(CWnd* pParent)
    : CCheckScreenDlg({.nPortrait = kPortraitTemplate, .nLandscape = kLandscapeTemplate, .nToolbar = IDT_VENDOR_CHECK,
                       .nToolbarBitmap = IDB_VENDOR_CHECK_TOOLBAR, .nExitCommand = kCmdExit, .nNameBox = kNameBox,
                       .nTitle = kTitle, .nDetailButton = kDetailButton,
                       .labels = {IDC_VENDCHK_NAME_LABEL, IDC_VENDCHK_BALANCE_LABEL, IDC_VENDCHK_GROUP,
                                  IDC_VENDCHK_NOTES_LABEL},
                       .nPicture = IDC_VENDCHK_PICTURE, .nPictureBitmap = IDB_DOCUMENT_PICTURE,
                       .pszHeading = u"Vendor Info", .pszFoundHeading = u"Vendor Info", .bExactName = FALSE,
                       .wNameProp = VENDOR_NAME, .download = &SyncDownloadVendorLists,
                       .naming = VendorNamingDocuments()},
                      pParent) {
  m_vendor.ClearValues();
}

void CVendorCheckDlg::DoDataExchange(CDataExchange* pDX) {
  CCheckScreenDlg::DoDataExchange(pDX);
  DDX_Text(pDX, kNotes, m_strNotes);
  DDX_Text(pDX, kBalance, m_strBalance);
}

CTable& CVendorCheckDlg::NameTable() { return GetAppData()->m_vendorTable; }

// A name not listed is left trimmed, for the offer of a new one.
void CVendorCheckDlg::FindTyped() {
  // Emptied before the search, so that a name with no match cannot leave the previous vendor's
  // values in the record.
  m_vendor.ClearValues();
  FindTypedName(GetAppData()->m_vendorTable, m_strName, m_vendor);
}

void CVendorCheckDlg::ShowFound() {
  m_strNotes = NotesText(m_vendor.GetStringValue(VENDOR_NOTES));
  m_strBalance = AmountText(m_vendor.GetDoubleValue(VENDOR_BALANCE));
  // The typed text gives way to the full name as stored, so the name on screen and the record
  // shown agree.
  m_strName = m_vendor.GetStringValue(LIST_FULLNAME);
}

// The name is not emptied here: what was typed is still needed when a new vendor is offered.
void CVendorCheckDlg::ClearFields() {
  m_strNotes.Empty();
  m_strBalance.Empty();
}

void CVendorCheckDlg::OnNameMissing() {
  // The listed properties are the ones handed over for the new record; the data type is not among
  // them, because StoreNew sets it.
  OfferNewRecord(u"Do you want to create a new vendor?", u"Vendor Check",
                 {VENDOR_COMPANY_NAME, VENDOR_ADDRESS, VENDOR_PHONE, VENDOR_FAX, VENDOR_EMAIL, VENDOR_CONTACT,
                  VENDOR_NOTES, VENDOR_BALANCE});
}

void CVendorCheckDlg::FillNames() { m_nameBox.SetItems(GetAppData()->GetVendorNameList()); }

// Empties the name list held by the application, not the box on this screen, which keeps its items
// until FillNames sets them again.
void CVendorCheckDlg::ForgetNames() { GetAppData()->m_vendorNames.RemoveAll(); }

BOOL CVendorCheckDlg::SaveChanged(CRecord& record) {
  // Stamped before the base class stores the record, so a changed vendor carries the same type
  // text as one created by StoreNew.
  record.SetStringById(VENDOR_DATA_TYPE, u"Vendor");
  return CCheckScreenDlg::SaveChanged(record);
}

BOOL CVendorCheckDlg::StoreNew(CRecord& record) {
  CAppData* app = GetAppData();
  record.SetStringById(VENDOR_DATA_TYPE, u"Vendor");
  // Only a stored vendor is sent to the server later.
  if (!app->m_vendorTable.AddRecord(&record)) return FALSE;
  // Reached after the row is in the table; a failed add returns earlier and leaves no index entry
  // for a vendor that does not exist.
  app->IndexNewNameOfTable(&app->m_vendorTable, m_strName, 0);
  return TRUE;
}

// Clears more than the vendors: the other-name and term lists and four "lastIDItem" download
// entries go too. The box is refilled last, since an earlier refill would still see the old names.
void CVendorCheckDlg::OnRecreateTable() {
  CWaitCursor wait;
  CAppData* app = GetAppData();
  EmptyTable();
  CSettingsStore::DeleteEntry(u"download", u"lastIDItem145");
  CSettingsStore::DeleteEntry(u"download", u"lastIDItem149");
  app->m_otherNames.RemoveAll();
  app->m_termNames.RemoveAll();
  CSettingsStore::DeleteEntry(u"download", u"lastIDItem150");
  CSettingsStore::DeleteEntry(u"download", u"lastIDItem157");
  RefillNames();
}
