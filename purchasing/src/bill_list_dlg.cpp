// The Bill List over the bill table, in list and in chooser mode.
#include "purchasing/bill_list_dlg.h"

#include "app/appdata.h"
#include "app/controls/list_grid.h"
#include "app/open_amount.h"
#include "app/table_walk.h"
#include "mfc/ddx.h"
#include "purchasing/bill_payments.h"
#include "purchasing/pay_bill_dlg.h"
#include "purchasing/transaction_items_dlg.h"
#include "server/sync_jobs.h"
#include "server/upload_chains.h"
#include "store/document_status.h"

// Opens the bill table ordered by BILL_PDAID, since a CE database seeks on the property it is
// sorted by, and leaves it at the bill found, so a caller can go straight on to ReadCurrent.
// Returns 0 when the table does not open or the seek finds nothing; without bExact, SeekNearest
// decides what counts as found.
int SeekBillByKey(CTable& table, short sValue, BOOL bExact) {
  if (!table.OpenFirst(BILL_PDAID)) return 0;
  CCeDBProp value(BILL_PDAID, CEVT_I2);
  value.SetShort(sValue);
  CCeDBDatabase& db = table.GetDatabase();
  return (bExact ? db.SeekFirstEqual(value) : db.SeekNearest(value)) ? 1 : 0;
}

BEGIN_MESSAGE_MAP(CBillListDlg, CTxnListDlg)
  ON_CBN_SELENDOK(CBillListDlg::kBillBox, OnSelectBill)
  ON_COMMAND(CBillListDlg::kCmdExit, OnCmdExit)
  ON_COMMAND(CBillListDlg::kCmdUpload, OnUploadBills)
  ON_COMMAND(CBillListDlg::kCmdDownload, OnDownloadBills)
  ON_COMMAND(CBillListDlg::kCmdDelete, OnDelete)
  ON_COMMAND(CBillListDlg::kCmdEdit, OnEdit)
  ON_BN_CLICKED(CBillListDlg::kDetailButton, OnDetail)
  ON_COMMAND(CBillListDlg::kCmdPay, OnPayBill)
  ON_CBN_SELCHANGE(CBillListDlg::kContentBox, OnContentType)
END_MESSAGE_MAP()

CBillListDlg::CBillListDlg(CWnd* pParent)
    : CTxnListDlg({.nPortrait = kPortraitTemplate, .nLandscape = kLandscapeTemplate, .nToolbar = IDT_BILL_LIST,
                   .nToolbarBitmap = IDB_BILL_LIST_TOOLBAR, .nExitCommand = kCmdExit, .nGrid = kGrid,
                   .nDetailButton = kDetailButton, .nPicture = IDC_BILLLIST_PICTURE,
                   .nPictureBitmap = IDB_DOCUMENT_PICTURE, .wIdProp = BILL_PDAID,
                   .words = {u"Queue", u"Local", u"Not Paid", u"Upload Fail", nullptr},
                   .upload = &UploadPendingBills, .download = &SyncDownloadUnpaidBills,
                   .bRenewEmptiedTable = TRUE},
                  pParent) {}

void CBillListDlg::DoDataExchange(CDataExchange* pDX) {
  CTxnListDlg::DoDataExchange(pDX);
  DDX_Control(pDX, kContentBox, m_contentBox);
  DDX_Control(pDX, kBillBox, m_documentBox);
  DDX_Text(pDX, kAmountBox, m_strAmount);
  DDX_Text(pDX, kStateText, m_strState);
  DDX_Text(pDX, kRefBox, m_strRef);
  DDX_Text(pDX, kDueText, m_strDue);
  // The box index is used directly as kItemLines or kExpenseLines, so the order of the box's
  // entries has to agree with those constants.
  DDX_CBIndex(pDX, kContentBox, m_nContentType);
}

CTable& CBillListDlg::Table() { return GetAppData()->m_billTable; }

BOOL CBillListDlg::OnInitDialog() {
  if (m_nChooserMode) InitListScreen(IDT_BILL_CHOOSER, IDB_TEXT_EDIT_TOOLBAR);
  else InitListScreen();
  RegisterLabels({IDC_BILLLIST_VENDOR_LABEL, IDC_BILLLIST_STATE, IDC_BILLLIST_REF_LABEL, IDC_BILLLIST_DUE});
  SetUpListGrid(m_grid, {u"Code", u"Qty", u"Price", u"Desc"});
  SetListSelection(m_grid);
  SizeTxnListColumns();
  Reload();
  return TRUE;
}

// Writes just the two static texts; UpdateData(FALSE) would also overwrite the amount, the
// reference and the content box.
void CBillListDlg::ShowTextsAgain() {
  SetDlgItemText(kStateText, m_strState);
  SetDlgItemText(kDueText, m_strDue);
}

// Refills the box in local id order, leaving out bills with nothing open, and selects the bill
// m_nChosenId names if it is still offered. A local bill of 0.00 without payments stays listed:
// its payment count is 0 and its status is not DOC_SENT, so the open amount is not even asked for.
void CBillListDlg::Reload() {
  CAppData* app = GetAppData();
  m_documentBox.ResetContent();
  int remembered = -1;
  ForEachInKeyOrder(app->m_billTable, BILL_PDAID, [&](const CRecord& bill, DWORD position) {
    const short id = bill.GetShortValue(BILL_PDAID);
    int payments = 0;
    // The Pay Bill screen names its re-opened payment here, so the bill that payment covers in
    // full can still be chosen: with 100.00 paid by that payment alone, paid is 0.00 and payments
    // is 0.
    const double paid = PaidOnBill(*app, id, m_nLeftOutPaymentId, &payments);
    // Paid by the payments held here, or by those the server has taken
    // before a refresh removed the bill: nothing is left to offer.
    const bool paidHere = payments > 0 || bill.GetShortValue(BILL_STATUS) == DOC_SENT;
    if (paidHere && OpenAmount(bill.GetDoubleValue(BILL_AMOUNT), paid) == 0.0) return;
    CString text = bill.GetStringValue(BILL_VENDOR);
    // A bill without a vendor still needs a text to be picked by: position 3 shows as "vend 3".
    if (text.IsEmpty()) text.Format(u"vend %d", static_cast<int>(position));
    const int entry = AddEntry(m_documentBox, text, id);
    if (m_nChosenId != -1 && m_nChosenId == id) remembered = entry;
  });
  if (!ChooseEntry(m_documentBox, remembered)) {
    m_strAmount.Empty();
    m_strState.Empty();
    UpdateData(FALSE);
  }
  // Selecting an entry from code sends no CBN_SELENDOK, so the fields and the grid have to be
  // filled by this direct call.
  OnSelectBill();
  m_grid.Invalidate();
}

void CBillListDlg::ShowContentType() {
  ShowContentTitles();
  SizeTxnListColumns();
}

// Shows the selected bill's fields and its lines. With nothing selected it falls back to the last
// entry, and with an empty box it stops once the old lines are gone.
void CBillListDlg::OnSelectBill() {
  int sel = m_documentBox.GetCurSel();
  if (sel >= 0 && m_documentBox.GetItemData(sel) == static_cast<DWORD_PTR>(CB_ERR)) return;
  if (sel < 0 && m_documentBox.GetCount() > 0) {
    sel = m_documentBox.GetCount() - 1;
    m_documentBox.SetCurSel(sel);
  }
  // Cut back before the early return, so an emptied box does not keep the last bill's lines; the
  // new lines are added after the row that stays.
  m_grid.SetRowCount(1);
  if (sel < 0) return;

  CBillRecord bill;
  if (!ReadChosen(bill)) bill.ClearValues();
  m_strAmount = bill.FormatValue(BILL_AMOUNT, 2);
  const CString state = ShownStatusWord(bill.GetShortValue(BILL_PDAID), bill.GetShortValue(BILL_STATUS));
  if (!state.IsEmpty()) m_strState = state;
  m_strRef = bill.GetStringValue(BILL_REF_NO);
  m_strDue = bill.GetStringValue(BILL_DUE_DATE);
  // A bill with expenses and no items turns to expenses, and one without expenses turns to items,
  // even when it has no lines at all. A bill with both keeps the type last shown.
  if (m_bAutoContentType) {
    if (bill.m_items.GetSize() == 0 && bill.m_expenses.GetSize() > 0) m_nContentType = kExpenseLines;
    else if (bill.m_expenses.GetSize() == 0) m_nContentType = kItemLines;
  }
  // OnContentType switches the automatic choice off for a single pass; the next bill selected gets
  // it again.
  m_bAutoContentType = TRUE;
  UpdateData(FALSE);
  ShowContentType();

  const CLineItemArray& lines = m_nContentType == kItemLines ? bill.m_items : bill.m_expenses;
  for (INT_PTR i = 0; i < lines.GetSize(); ++i) AddDetailGridLine(lines[i]);
  m_grid.Refresh();
}

// Clears m_bAutoContentType before calling OnSelectBill, which would otherwise turn the user's
// choice back for a bill that has only the other kind of line.
void CBillListDlg::OnContentType() {
  const int sel = m_contentBox.GetCurSel();
  if (sel < 0) return;
  m_nContentType = sel;
  m_bAutoContentType = FALSE;
  ShowContentType();
  OnSelectBill();
}

// In chooser mode every command hands back the chosen bill.
void CBillListDlg::OnDownloadBills() {
  if (m_nChooserMode) return AcceptComboSelection();
  OnDownload();
}

void CBillListDlg::OnUploadBills() {
  if (m_nChooserMode) return AcceptComboSelection();
  OnUpload();
}

// Fills the payment screen from the selected bill before the list gives up its selection, then
// runs it. A bill that cannot be found or read leaves pay.m_bill cleared, and ShowBill then
// proposes nothing.
void CBillListDlg::OnPayBill() {
  if (m_nChooserMode) return AcceptComboSelection();
  const int id = SelectedId();
  if (id < 0) return;
  CPayBillDlg pay(nullptr);
  pay.m_bill.ClearValues();
  CBillTable& bills = GetAppData()->m_billTable;
  if (SeekBillByKey(bills, static_cast<short>(id), TRUE) && !bills.ReadCurrent(&pay.m_bill)) pay.m_bill.ClearValues();
  pay.ShowBill();
  AcceptComboSelection();
  pay.DoModal();
}

void CBillListDlg::OnEdit() {
  if (m_nChooserMode) return AcceptComboSelection();
  CTransactionItemsDlg screen(nullptr);
  // A refusal here leaves the list open, as the selection is accepted only after the bill has been
  // read into the new screen.
  if (!ReadChosenToEdit(screen.m_bill, BILL_STATUS)) return;
  AcceptComboSelection();
  screen.m_nKind = TXN_BILL;
  // A stored bill given to the screen is saved again under its own id, so
  // that its payments stay with it.
  screen.m_bUseGivenDocument = TRUE;
  screen.DoModal();
}

void CBillListDlg::OnDetail() {
  CBillRecord bill;
  if (ReadChosen(bill)) ShowDetail(bill);
}
