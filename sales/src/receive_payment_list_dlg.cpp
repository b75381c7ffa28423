// The received payment list over the received-payment table, leaving out
// the payments already put to deposit.
#include "sales/receive_payment_list_dlg.h"

#include "app/appdata.h"
#include "app/open_amount.h"
#include "gridctrl/GridNotify.h"
#include "mfc/ddx.h"
#include "app/controls/list_grid.h"
#include "sales/receive_payment_dlg.h"
#include "app/table_walk.h"
#include "server/sync_jobs.h"
#include "server/upload_chains.h"

// Lets the user tick a received payment, read its status or detail, and open it again for change.
// Fill builds the rows from the stored table and gives each one its payment's local id, and the
// handlers read the record again by that id instead of using the texts in the row. The tick, not
// the grid's own selection, decides which payment is chosen. Editing closes the list and hands the
// record's values to CReceivePaymentDlg, whose Save stores a new row in place of the old one.
BEGIN_MESSAGE_MAP(CReceivePaymentListDlg, CListScreenDlg)
  ON_COMMAND(CReceivePaymentListDlg::kCmdDownload, OnDownload)
  ON_COMMAND(CReceivePaymentListDlg::kCmdUpload, OnUpload)
  ON_COMMAND(CReceivePaymentListDlg::kCmdDelete, OnDelete)
  ON_COMMAND(CReceivePaymentListDlg::kCmdEdit, OnEdit)
  ON_COMMAND(CReceivePaymentListDlg::kCmdExit, OnCmdExit)
  ON_BN_CLICKED(CReceivePaymentListDlg::kDetailButton, OnDetail)
  ON_NOTIFY(GVN_SELCHANGED, CReceivePaymentListDlg::kGrid, OnGridSelChanged)
END_MESSAGE_MAP()

CReceivePaymentListDlg::CReceivePaymentListDlg(CWnd* pParent)
    : CListScreenDlg({.nPortrait = kPortraitTemplate, .nLandscape = kLandscapeTemplate, .nToolbar = kToolbar,
                      .nToolbarBitmap = kToolbarBitmap, .nExitCommand = kCmdExit, .nGrid = kGrid,
                      .nDetailButton = kDetailButton, .nPicture = IDC_PAYLIST_PICTURE,
                      .nPictureBitmap = IDB_DETAIL_PICTURE, .wIdProp = PAYMENT_PDAID,
                      .words = {u"Queue", u"Local", u"Open", u"Upload Fail", nullptr},
                      .upload = &UploadPendingReceivedPayments, .download = &SyncDownloadUndepositedPayments,
                      .bRenewEmptiedTable = FALSE},
                     pParent) {}

void CReceivePaymentListDlg::DoDataExchange(CDataExchange* pDX) {
  CListScreenDlg::DoDataExchange(pDX);
  DDX_Text(pDX, kStatus, m_strStatus);
}

CTable& CReceivePaymentListDlg::Table() { return GetAppData()->m_receivePaymentTable; }

BOOL CReceivePaymentListDlg::OnInitDialog() {
  InitListScreen();
  m_marks.Create(IDB_CHECK_GLYPHS, 13, 1, RGB(255, 0, 255));
  m_skin.RegisterControl(this, kStatus);
  m_skin.RegisterControl(this, IDC_PAYLIST_STATUS_LABEL);  // over the background, not on a white box

  m_grid.SetImageList(&m_marks);
  SetUpListGrid(m_grid, {u"v", u"Date", u"Customer", u"Amount"});
  m_grid.SetListMode(TRUE);
  m_grid.SetSingleRowSelection(TRUE);
  m_grid.SetSingleColSelection(TRUE);
  SizeColumns();
  Fill();
  UpdateData(FALSE);
  return TRUE;
}

void CReceivePaymentListDlg::SizeColumns() {
  SizeListColumns(m_grid, {25, 75, 0, 40}, 2, 157);
}

void CReceivePaymentListDlg::Fill() {
  CAppData* app = GetAppData();
  // Row 0 holds the headings, so a count of 1 drops the payments listed before and keeps the
  // headings.
  m_grid.SetRowCount(1);
  CReceivePaymentTable& table = app->m_receivePaymentTable;
  ForEachInKeyOrder(table, PAYMENT_CUSTOMER, [&](const CRecord& payment, DWORD) {
    const short id = payment.GetShortValue(PAYMENT_PDAID);
    // A payment put to deposit is done with here.
    CCeDBProp value(DEPOSIT_PAYMENT_LOCAL_ID, CEVT_I2);
    value.SetShort(id);
    CDWordArray deposited;
    // This leaves only the lambda: the walk goes on with the next payment.
    if (app->m_paymentDepositTable.FindIdsWhere(deposited, value) > 0) return;
    AddTickListRow(m_grid, FALSE, payment.GetStringValue(PAYMENT_DATE), id, payment.GetStringValue(PAYMENT_CUSTOMER),
                   AmountText(payment.GetDoubleValue(PAYMENT_AMOUNT)));
  });
  m_grid.Refresh();
}

int CReceivePaymentListDlg::ChosenId() { return TickedRowId(m_grid); }

void CReceivePaymentListDlg::OnGridSelChanged(NMHDR* pNotifyStruct, LRESULT*) {
  const auto* item = reinterpret_cast<const NM_GRIDVIEW*>(pNotifyStruct);
  const int row = item->iRow;
  // Only a tap in the tick column of a payment row counts. With three payments the row count is 4,
  // so rows 1 to 3 pass and the heading row 0 does not.
  if (item->iColumn != 0 || row < 1 || row >= m_grid.GetRowCount()) return;
  // The tick has to change first, because the item data read below tells whether this tap set it
  // or took it away.
  TapTickColumn(m_grid, row, item->iColumn);
  // A tick shows the payment's status; an untick leaves the last one shown.
  if (m_grid.GetItemData(row, 0) != 1) return;
  CReceivePaymentRecord payment;
  GetAppData()->m_receivePaymentTable.FindByShort(&payment, PAYMENT_PDAID,
                                                  static_cast<short>(m_grid.GetItemData(row, 1)), TRUE);
  const CString word = ShownStatusWord(payment.GetShortValue(PAYMENT_PDAID), payment.GetShortValue(PAYMENT_STATUS));
  // A status without a word leaves the text shown before.
  if (!word.IsEmpty()) m_strStatus = word;
  UpdateData(FALSE);
}

void CReceivePaymentListDlg::OnDetail() {
  CReceivePaymentRecord payment;
  if (!ReadChosen(payment)) return;
  // The card number is shown as everywhere else: masked.
  payment.SetStringById(PAYMENT_CARD_NO, MaskCardNumber(payment.GetStringValue(PAYMENT_CARD_NO)));
  ShowDetail(payment);
}

void CReceivePaymentListDlg::OnEdit() {
  CAppData* app = GetAppData();
  CReceivePaymentRecord payment;
  if (!ReadChosenToEdit(payment, PAYMENT_STATUS)) return;
  // The id is read from the ticked row while the list is still up; it later names the row that
  // Save replaces.
  const int id = ChosenId();
  EndDialog(IDOK);
  CReceivePaymentDlg screen(nullptr);
  const short invoiceId = payment.GetShortValue(PAYMENT_INVOICE_LOCAL_ID);
  // SavePayment stores 0 for a payment against no invoice, so 0 is not looked up. A successful
  // find fills the screen's invoice directly.
  if (invoiceId == 0 || !app->m_salesTable.FindByShort(&screen.m_invoice, SALES_PDAID, invoiceId, TRUE)) {
    screen.m_invoice.ClearValues();
    // An invoice no longer held here (closed on the server since) is still
    // the one the payment was taken against: saved unchanged, the payment
    // stays against it rather than going up against none.
    if (invoiceId != 0) {
      // The payment screen works from these few fields: Save writes the local id back, the
      // transaction id finds the invoice if it came down again under a new local id, and the
      // customer tells whether the invoice still fits the name chosen.
      screen.m_invoice.SetShortById(SALES_PDAID, invoiceId);
      screen.m_invoice.SetStringById(SALES_TXN_ID, payment.GetStringValue(PAYMENT_INVOICE_TXN_ID));
      screen.m_invoice.SetStringById(SALES_CUSTOMER, payment.GetStringValue(PAYMENT_CUSTOMER));
      // Without this mark SavePayment would store invoice id 0.
      screen.m_invoice.m_bValid = TRUE;
    }
  }
  // The screen's m_strProposed stays empty, so ShowStoredAgain takes this amount as typed and does
  // not replace it with what is open on the invoice.
  screen.m_strAmount = AmountText(payment.GetDoubleValue(PAYMENT_AMOUNT));
  screen.m_strDate = payment.GetStringValue(PAYMENT_DATE);
  screen.m_strExpiry = payment.GetStringValue(PAYMENT_EXP_DATE);
  screen.m_strMemo = payment.GetStringValue(PAYMENT_NOTES);
  // The full number goes over, since the screen masks it for its box itself. A masked one here
  // would be stored as asterisks on Save.
  screen.m_strCardNo = payment.GetStringValue(PAYMENT_CARD_NO);
  screen.m_strRef = payment.GetStringValue(PAYMENT_REF_NO);
  screen.m_strCustomer = payment.GetStringValue(PAYMENT_CUSTOMER);
  screen.m_strMethod = payment.GetStringValue(PAYMENT_METHOD);
  // An id of 0 or more makes Save delete the old row in the same write, and leaves this payment
  // out of what counts as paid: an invoice of 100.00 whose only payment is this one of 40.00 is
  // offered at 100.00 again.
  screen.m_nEditId = id;
  screen.DoModal();
}
