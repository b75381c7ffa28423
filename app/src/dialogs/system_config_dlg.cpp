/*
 * Shows the settings as an option tree and puts them into effect on OK. The rows are filled from
 * the application object when the dialog opens, and the ticks live in the tree alone until OnOK
 * reads them back by row id. OK then works in a fixed order: the flags are stored, the run after a
 * synchronisation is registered from those stored flags, the Today screen is switched, the ticked
 * tables are emptied, and the screen is turned only after the dialog has been ended. While the
 * dialog is open, size messages keep the orientation row in step with a turning screen.
 */
#include "app/dialogs/system_config_dlg.h"

#include "app/appdata.h"
#include "app/list_mark.h"
#include "app/server_commands.h"
#include "app/settings_store.h"
#include "app/stock_count_batch.h"
#include "gwes/screen.h"
#include "mfc/ddx.h"
#include "mfc/winapp.h"
#include "wince/process.h"

namespace {

constexpr COLORREF kMagenta = RGB(255, 0, 255);
// The platform's run-at-event numbers: none, and the end of a desktop
// synchronisation.
constexpr LONG kEventNone = 0;
constexpr LONG kEventSyncEnd = 2;
constexpr LPCTSTR kDownloadSection = u"download";

// A stock count batch noted as sent whose answer was lost is sent again
// with the next counts of its location; once the counts are cleared, the
// next ones are new and must not be taken on the server for that batch.
void ForgetStockCountBatches(CAppData* app) {
  // The loop reaches only the names in the company list, so the entry without a company and the
  // default company's entry are deleted on their own.
  CSettingsStore::DeleteEntry(kStockCountBatchSection, StockCountBatchEntry(CString()));
  CSettingsStore::DeleteEntry(kStockCountBatchSection, StockCountBatchEntry(app->m_strDefaultCompany));
  for (INT_PTR i = 0; i < app->m_companyList.GetSize(); ++i)
    CSettingsStore::DeleteEntry(kStockCountBatchSection, StockCountBatchEntry(app->m_companyList[i]));
}

// Empties a table by dropping it and creating it anew. Settings entries, list marks and name lists
// that belong to its rows are left alone; the caller has to clear those.
void RecreateTable(CTable& table) {
  table.Delete();
  table.Create();
}

}  // namespace

BEGIN_MESSAGE_MAP(CSystemConfigDlg, CBaseDlg)
  ON_WM_SIZE()
END_MESSAGE_MAP()

CSystemConfigDlg::CSystemConfigDlg(CWnd* pParent) : CBaseDlg(kPortraitTemplate, pParent) {}

// Attaches the members to their controls and moves no values; the ticks are read from the tree
// itself.
void CSystemConfigDlg::DoDataExchange(CDataExchange* pDX) {
  CBaseDlg::DoDataExchange(pDX);
  DDX_Control(pDX, IDCANCEL, m_btnCancel);
  DDX_Control(pDX, IDOK, m_btnOK);
  DDX_Control(pDX, kOptionTree, m_optionTree);
}

BOOL CSystemConfigDlg::OnInitDialog() {
  // Set before the base call, which builds the command bar from these ids; 0 leaves out the menu
  // and toolbar that the base constructor chose.
  m_nToolbarId = 0;
  m_nMenuBarId = 0;
  m_skin.m_nPortraitId = kPortraitTemplate;
  m_skin.m_nLandscapeId = kLandscapeTemplate;
  CBaseDlg::OnInitDialog();
  m_skin.RegisterControl(this, kTitle);
  m_skin.SetControlImage(this, kPicture, kTitleBitmap);
  // The tree has its window only once the base call has run the data exchange, so its icons and
  // rows come after that.
  m_optionTree.Create(kGroupIcons, 16, 1, kMagenta);
  if (CAppData* app = GetAppData()) AddRows(app);
  return TRUE;
}

void CSystemConfigDlg::AddRows(CAppData* app) {
  COptionTreeCtrl& t = m_optionTree;
  t.AddGroup(u"Printing", 0, 5, TRUE);
  t.AddCheckItem(u"Use Server Print", app->m_bPrintToServer, 1, kServerPrint, TRUE);
  t.AddCheckItem(u"Enable preview", app->m_bPrintPreview, 1, kPreview, TRUE);
  t.AddCheckItem(u"Select Printer", app->m_bPrintSelectPrint, 1, kSelectPrinter, TRUE);
  t.AddGroup(u"Invoice", 0, 0, TRUE);
  t.AddCheckItem(u"Auto Invoice #", app->m_bAutoInvoiceNo, 1, kAutoInvoiceNo, TRUE);
  t.AddCheckItem(u"Auto print after uploading", app->m_bInvoiceAutoPrint, 1, kAutoPrint, TRUE);
  t.AddGroup(u"PO", 0, 12, TRUE);
  t.AddCheckItem(u"Auto PO #", app->m_bAutoPONo, 1, kAutoPONo, TRUE);
  t.AddCheckItem(u"Float keyboard", app->m_bSipDragStyle, 0, kFloatKeyboard, TRUE);
  t.AddCheckItem(u"Today Screen", app->m_bTodayScreen, 0, kTodayScreen, TRUE);
  t.AddGroup(u"Data Manager", 0, 7, TRUE);
  t.AddGroup(u"Delete", 1, 8, TRUE);
  static const struct {
    LPCTSTR text;
    int id;
  } kDeleteRows[] = {
      {u"All Data", kDeleteAll},
      {u"Invoice", kDeleteInvoice},
      {u"Receive Payment", kDeleteReceivePayment},
      {u"Deposits", kDeleteDeposits},
      {u"Purchase Order", kDeletePurchaseOrder},
      {u"Bill", kDeleteBill},
      {u"Pay Bill", kDeletePayBill},
      {u"Credit Card Charges", kDeleteCardCharges},
      {u"Estimate", kDeleteEstimate},
      {u"Time Tracking", kDeleteTimeTracking},
      {u"Check", kDeleteCheck},
      {u"Check Register", kDeleteCheckRegister},
      {u"Stock Count", kDeleteStockCount},
      {u"Incoming", kDeleteIncoming},
      {u"Outgoing", kDeleteOutgoing},
      {u"Vendor", kDeleteVendor},
      {u"Customer", kDeleteCustomer},
      {u"Employee", kDeleteEmployee},
      {u"Account", kDeleteAccount},
      {u"PayRoll Item", kDeletePayrollItem},
      {u"Items", kDeleteItems},
      {u"New Components", kDeleteNewComponents},
      {u"Others", kDeleteOthers},
  };
  // The delete rows start unticked each time, so a deletion is never carried over from an earlier
  // visit. Each id needs its own step in DeleteTickedData, or ticking the row does nothing.
  for (const auto& row : kDeleteRows) t.AddCheckItem(row.text, FALSE, 2, row.id, TRUE);
  t.AddGroup(u"Synchronize", 0, 9, TRUE);
  t.AddCheckItem(u"Enable ActiveSync", app->m_bActiveSync, 2, kActiveSync, TRUE);
  t.AddGroup(u"Upload", 1, 10, TRUE);
  t.AddCheckItem(u"Enable Upload", app->m_bActiveSyncUpload, 2, kSyncUpload, TRUE);
  t.AddGroup(u"Download", 1, 11, TRUE);
  t.AddCheckItem(u"Enable Download", app->m_bActiveSyncDownload, 2, kSyncDownload, TRUE);
  t.AddCheckItem(u"Estimate", app->m_bActiveSyncDownloadEstimate, 2, kSyncEstimate, TRUE);
  t.AddCheckItem(u"Unpaid Bill", app->m_bActiveSyncDownloadUnpaidBill, 2, kSyncUnpaidBill, TRUE);
  t.AddCheckItem(u"Open Invoice", app->m_bActiveSyncDownloadOpenInvoice, 2, kSyncOpenInvoice, TRUE);
  t.AddCheckItem(u"Open PO", app->m_bActiveSyncDownloadOpenPO, 2, kSyncOpenPO, TRUE);
  t.AddCheckItem(u"Undeposit Payment", app->m_bActiveSyncDownloadUnDepositPayment, 2, kSyncUndepositPayment, TRUE);
  t.AddCheckItem(u"Time Sheet", app->m_bActiveSyncDownloadTimeSheet, 2, kSyncTimeSheet, TRUE);
  t.AddGroup(u"Display Orientation", 0, 6, TRUE);
  // The pair starts from how the screen stands now, not from a stored choice, so one of the two is
  // ticked.
  const BOOL landscape = app->IsLandscapeScreen();
  t.AddRadioItem(u"Landscape", landscape, 1, kLandscape, TRUE);
  t.AddRadioItem(u"Portrait", !landscape, 1, kPortrait, TRUE);
  m_bShownLandscape = landscape;
}

void CSystemConfigDlg::OnSize(UINT nType, int cx, int cy) {
  CBaseDlg::OnSize(nType, cx, cy);
  FollowTurnedScreen();
}

// The screen turned while the dialog is open: an orientation the user did
// not change follows the screen, so that OK does not turn it back. One the
// user picked stays theirs.
void CSystemConfigDlg::FollowTurnedScreen() {
  CAppData* app = GetAppData();
  // A size message can come before AddRows has run; there is no radio row to read or move then.
  if (app == nullptr || m_optionTree.GetRowCount() == 0) return;
  const BOOL landscape = app->IsLandscapeScreen();
  const BOOL chosenLandscape = m_optionTree.GetCheck(kLandscape) ? TRUE : FALSE;
  // Opened in portrait, m_bShownLandscape is FALSE. If the screen turns and Portrait is still
  // ticked, the tick moves to Landscape and the field becomes TRUE. If the user had already picked
  // Landscape, the tick differs from the field, so both are left as they are.
  if (landscape == m_bShownLandscape || chosenLandscape != m_bShownLandscape) return;
  m_optionTree.CheckRadio(landscape ? kLandscape : kPortrait);
  m_bShownLandscape = landscape;
}

// Copies the ticks that are plain flags. The Today screen, the floating keyboard, the orientation
// and the deletions need calls to take effect, so OnOK handles them itself. A flag row added to
// AddRows needs its line here too, or its tick is lost on OK.
void CSystemConfigDlg::StoreChoices(CAppData* app) {
  const COptionTreeCtrl& t = m_optionTree;
  app->m_bPrintToServer = t.GetCheck(kServerPrint);
  app->m_bPrintPreview = t.GetCheck(kPreview);
  app->m_bPrintSelectPrint = t.GetCheck(kSelectPrinter);
  app->m_bInvoiceAutoPrint = t.GetCheck(kAutoPrint);
  app->m_bAutoPONo = t.GetCheck(kAutoPONo);
  app->m_bAutoInvoiceNo = t.GetCheck(kAutoInvoiceNo);
  app->m_bActiveSync = t.GetCheck(kActiveSync);
  app->m_bActiveSyncUpload = t.GetCheck(kSyncUpload);
  app->m_bActiveSyncDownload = t.GetCheck(kSyncDownload);
  app->m_bActiveSyncDownloadEstimate = t.GetCheck(kSyncEstimate);
  app->m_bActiveSyncDownloadUnpaidBill = t.GetCheck(kSyncUnpaidBill);
  app->m_bActiveSyncDownloadOpenInvoice = t.GetCheck(kSyncOpenInvoice);
  app->m_bActiveSyncDownloadOpenPO = t.GetCheck(kSyncOpenPO);
  app->m_bActiveSyncDownloadUnDepositPayment = t.GetCheck(kSyncUndepositPayment);
  app->m_bActiveSyncDownloadTimeSheet = t.GetCheck(kSyncTimeSheet);
}

void CSystemConfigDlg::RenewSyncRegistration(CAppData* app) {
  // Registering for no event withdraws what was registered for the program before. Without this
  // first call, switching the option off would leave the old registration in force. The flags read
  // below are the stored ones, so StoreChoices has to run first.
  const CString program = app->GetProgramShortcutTarget();
  ::CeRunAppAtEvent(program, kEventNone);
  // ActiveSync alone is not enough: with both Upload and Download unticked, nothing is registered.
  if (app->m_bActiveSync && (app->m_bActiveSyncUpload || app->m_bActiveSyncDownload))
    ::CeRunAppAtEvent(program, kEventSyncEnd);
}

void CSystemConfigDlg::DeleteTickedData(CAppData* app) {
  // A tick on All Data counts as a tick on each row tested below, whatever those rows show
  // themselves.
  const BOOL all = m_optionTree.GetCheck(kDeleteAll);
  auto ticked = [this, all](int id) { return all || m_optionTree.GetCheck(id); };
  if (ticked(kDeleteInvoice)) RecreateTable(app->m_salesTable);
  if (ticked(kDeleteReceivePayment)) RecreateTable(app->m_receivePaymentTable);
  if (ticked(kDeleteDeposits)) RecreateTable(app->m_paymentDepositTable);
  if (ticked(kDeleteStockCount)) {
    RecreateTable(app->m_stockCheckTable);
    ForgetStockCountBatches(app);
  }
  if (ticked(kDeletePurchaseOrder)) RecreateTable(app->m_purchaseOrderTable);
  if (ticked(kDeleteBill)) RecreateTable(app->m_billTable);
  if (ticked(kDeletePayBill)) RecreateTable(app->m_billPaymentTable);
  if (ticked(kDeleteCardCharges)) RecreateTable(app->m_cardChargeTable);
  if (ticked(kDeleteEstimate)) RecreateTable(app->m_estimateTable);
  // The settings kept per company for this table go with it: for a company named Shop, the entry
  // TimeTrackingToShop in the download section.
  if (ticked(kDeleteTimeTracking)) {
    RecreateTable(app->m_timeTrackingTable);
    CString name;
    name.Format(u"TimeTrackingTo%s", u"");
    CSettingsStore::DeleteEntry(kDownloadSection, name);
    for (int i = 0; i < app->m_companyList.GetSize(); ++i) {
      name.Format(u"TimeTrackingTo%s", static_cast<LPCTSTR>(app->m_companyList[i]));
      CSettingsStore::DeleteEntry(kDownloadSection, name);
    }
  }
  if (ticked(kDeleteNewComponents)) RecreateTable(app->m_nameIndexTable);
  if (ticked(kDeleteCheck)) RecreateTable(app->m_checkTable);
  if (ticked(kDeleteIncoming)) RecreateTable(app->m_incomingTable);
  if (ticked(kDeleteOutgoing)) RecreateTable(app->m_outgoingTable);
  if (ticked(kDeleteCheckRegister)) RecreateTable(app->m_checkRegisterTable);
  if (ticked(kDeleteOthers)) {
    CLineItemTable lines;
    RecreateTable(lines);
  }
  // Clears more than the row's text says: the marks of the other names, classes and terms go too,
  // as do the vendor, other and term names held in memory, which would otherwise outlive the
  // vendor rows.
  if (ticked(kDeleteVendor)) {
    RecreateTable(app->m_vendorTable);
    DeleteListMark(CMD_LIST_VENDORS);
    DeleteListMark(CMD_LIST_OTHER_NAMES);
    app->m_vendorNames.RemoveAll();
    app->m_otherNames.RemoveAll();
    app->m_termNames.RemoveAll();
    DeleteListMark(CMD_LIST_CLASSES);
    DeleteListMark(CMD_LIST_TERMS);
  }
  if (ticked(kDeleteCustomer)) {
    RecreateTable(app->m_customerTable);
    DeleteListMark(CMD_LIST_CUSTOMERS);
    app->m_customerNames.RemoveAll();
  }
  if (ticked(kDeleteEmployee)) {
    RecreateTable(app->m_staffTable);
    DeleteListMark(CMD_LIST_STAFF);
    app->m_employeeNames.RemoveAll();
  }
  // Deposit, bank and credit card account names are held in three lists, but one table stands
  // behind this row, so they are cleared together.
  if (ticked(kDeleteAccount)) {
    RecreateTable(app->m_accountTable);
    app->m_depositAccountNames.RemoveAll();
    app->m_bankAccountNames.RemoveAll();
    app->m_creditCardAccountNames.RemoveAll();
    DeleteListMark(CMD_LIST_ACCOUNTS);
  }
  if (ticked(kDeletePayrollItem)) {
    RecreateTable(app->m_payrollItemTable);
    DeleteListMark(CMD_LIST_PAYROLL_ITEMS);
    DeleteListMark(CMD_LIST_OTHER_PAYROLL_ITEMS);
  }
  if (ticked(kDeleteItems)) app->ResetProductData();
}

void CSystemConfigDlg::OnOK() {
  UpdateData(TRUE);
  CAppData* app = GetAppData();
  if (app == nullptr) {
    CDialog::OnOK();
    return;
  }
  StoreChoices(app);
  RenewSyncRegistration(app);
  const BOOL today = m_optionTree.GetCheck(kTodayScreen);
  // An installation that failed leaves the row off: ticking it again tries
  // again.
  if (today != app->m_bTodayScreen) app->SetTodayScreen(today);
  DeleteTickedData(app);
  // The last choices are read into locals while the dialog is still whole; after CDialog::OnOK the
  // tree is not asked again.
  const BOOL landscape = m_optionTree.GetCheck(kLandscape);
  const BOOL portrait = m_optionTree.GetCheck(kPortrait);
  const BOOL floating = m_optionTree.GetCheck(kFloatKeyboard);

  CDialog::OnOK();

  if (landscape || portrait) {
    // Only the orientation is named in dmFields, so the zeros in the rest of the structure are not
    // taken as settings. Landscape is a turn by 90 degrees, portrait the unturned screen.
    DEVMODE mode = {};
    mode.dmSize = sizeof mode;
    mode.dmFields = DM_DISPLAYORIENTATION;
    mode.dmDisplayOrientation = landscape ? DMDO_90 : DMDO_0;
    ::ChangeDisplaySettingsEx(nullptr, &mode, nullptr, CDS_RESET, nullptr);
  }
  if (app != nullptr) app->SetInputPanelDragStyle(floating);
}

