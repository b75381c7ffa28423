// The Pay Bill List over the bill payment table.
#include "purchasing/pay_bill_list_dlg.h"

#include "app/appdata.h"
#include "app/controls/list_grid.h"
#include "app/table_walk.h"
#include "gridctrl/GridNotify.h"
#include "mfc/ddx.h"
#include "purchasing/pay_bill_dlg.h"
#include "server/upload_chains.h"
#include "store/answer_wait.h"

// Shows the stored bill payments in a grid, one row each, and works on the rows the user ticks.
// The constructor hands the base class the ids, the id property and the upload routine it needs,
// while this class supplies the table, the columns and the rows. Fill puts each payment's local id
// in with its row, and TickedId gives that id back when Detail or Edit needs the record. Edit ends
// this list before it opens the payment screen, so control does not come back to the list
// afterwards.
BEGIN_MESSAGE_MAP(CPayBillListDlg, CListScreenDlg)
  ON_COMMAND(CPayBillListDlg::kCmdUpload, OnUpload)
  ON_COMMAND(CPayBillListDlg::kCmdDelete, OnDelete)
  ON_COMMAND(CPayBillListDlg::kCmdEdit, OnEdit)
  ON_COMMAND(CPayBillListDlg::kCmdExit, OnCmdExit)
  ON_BN_CLICKED(CPayBillListDlg::kDetailButton, OnDetail)
  ON_NOTIFY(GVN_SELCHANGED, CPayBillListDlg::kGrid, OnCellSelected)
END_MESSAGE_MAP()

CPayBillListDlg::CPayBillListDlg(CWnd* pParent)
    : CListScreenDlg({.nPortrait = kPortraitTemplate, .nLandscape = kLandscapeTemplate, .nToolbar = kToolbar,
                      .nToolbarBitmap = kToolbarBitmap, .nExitCommand = kCmdExit, .nGrid = kGrid,
                      .nDetailButton = kDetailButton, .nPicture = IDC_BILLPAYLIST_PICTURE,
                      .nPictureBitmap = IDB_DOCUMENT_PICTURE, .wIdProp = BILLPAY_PDAID, .words = {},
                      .upload = &UploadPendingBillPayments, .download = nullptr, .bRenewEmptiedTable = FALSE},
                     pParent) {}

CTable& CPayBillListDlg::Table() { return GetAppData()->m_billPaymentTable; }

BOOL CPayBillListDlg::OnInitDialog() {
  InitListScreen();
  SetUpTickList(m_grid, m_marks, {u"v", u"Date", u"Vendor", u"Amount"});
  SizeColumns();
  Fill();
  UpdateData(FALSE);
  return TRUE;
}

void CPayBillListDlg::SizeColumns() { SizeDepositListColumns(m_grid); }

void CPayBillListDlg::Fill() {
  // Row 0 holds the titles, so a count of 1 drops the old payments and keeps the header.
  m_grid.SetRowCount(1);
  ForEachInKeyOrder(GetAppData()->m_billPaymentTable, BILLPAY_VENDOR, [&](const CRecord& payment, DWORD) {
    AddTickListRow(m_grid, FALSE, payment.GetStringValue(BILLPAY_DATE), payment.GetShortValue(BILLPAY_PDAID),
                   payment.GetStringValue(BILLPAY_VENDOR), payment.FormatValue(BILLPAY_AMOUNT, 2));
  });
  m_grid.Refresh();
}

int CPayBillListDlg::TickedId(int fromRow, int* pRow) { return TickedRowId(m_grid, fromRow, pRow); }

void CPayBillListDlg::OnCellSelected(NMHDR* pNotifyStruct, LRESULT*) {
  const auto* item = reinterpret_cast<const NM_GRIDVIEW*>(pNotifyStruct);
  TapTickColumn(m_grid, item->iRow, item->iColumn);
}

void CPayBillListDlg::OnDetail() {
  // A negative id means that no row is ticked.
  if (TickedId() < 0) return;
  // A payment gone meanwhile shows its rows empty.
  CBillPaymentRecord payment;
  if (!ReadChosen(payment)) payment.ClearValues();
  ShowDetail(payment);
}

void CPayBillListDlg::OnEdit() {
  CAppData* app = GetAppData();
  CBillPaymentRecord payment;
  int row = 0;
  // The search starts at row 1, below the titles, and goes on one row past the last hit. With rows
  // 2 and 5 ticked, row 5 is tried only if the payment of row 2 is no longer in the table.
  for (int id = TickedId(1, &row); id >= 0; id = TickedId(row + 1, &row)) {
    if (!app->m_billPaymentTable.FindByShort(&payment, BILLPAY_PDAID, static_cast<short>(id), TRUE)) continue;
    // A sent payment ends the whole command, so later ticks are not tried.
    if (payment.GetShortValue(BILLPAY_STATUS) == DOC_SENT) return;
    // Asked before EndDialog, so that a refusal leaves the list open.
    if (RefuseWhileAnswerLost(app->m_billPaymentTable, static_cast<short>(id))) return;
    EndDialog(IDOK);
    CPayBillDlg screen(nullptr);
    // A payment whose bill is no longer stored still opens, with an empty bill.
    if (!app->m_billTable.FindByShort(&screen.m_bill, BILL_PDAID, payment.GetShortValue(BILLPAY_BILL_LOCAL_ID), TRUE))
      screen.m_bill.ClearValues();
    // The payment must be handed over before DoModal, which returns only when the screen has
    // closed.
    screen.Reopen(payment);
    screen.DoModal();
    return;
  }
}
