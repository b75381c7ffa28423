// The Pay Bill List over the bill payment table.
#include "purchasing/pay_bill_list_dlg.h"

#include "app/appdata.h"
#include "app/controls/list_grid.h"
#include "app/dialogs/detail_info_dlg.h"
#include "app/table_walk.h"
#include "gridctrl/GridNotify.h"
#include "mfc/ddx.h"
#include "purchasing/pay_bill_dlg.h"
#include "server/upload_chains.h"
#include "store/answer_wait.h"

BEGIN_MESSAGE_MAP(CPayBillListDlg, CBaseDlg)
  ON_WM_SIZE()
  ON_COMMAND(CPayBillListDlg::kCmdUpload, OnUpload)
  ON_COMMAND(CPayBillListDlg::kCmdDelete, OnDelete)
  ON_COMMAND(CPayBillListDlg::kCmdEdit, OnEdit)
  ON_COMMAND(CPayBillListDlg::kCmdExit, OnCmdExit)
  ON_BN_CLICKED(CPayBillListDlg::kDetailButton, OnDetail)
  ON_NOTIFY(GVN_SELCHANGED, CPayBillListDlg::kGrid, OnCellSelected)
END_MESSAGE_MAP()

CPayBillListDlg::CPayBillListDlg(CWnd* pParent) : CBaseDlg(kPortraitTemplate, pParent) {}

void CPayBillListDlg::DoDataExchange(CDataExchange* pDX) {
  CBaseDlg::DoDataExchange(pDX);
  DDX_Control(pDX, kDetailButton, m_detailButton);
  DDX_Control(pDX, kGrid, m_grid);
}

BOOL CPayBillListDlg::OnInitDialog() {
  InitScreen(kToolbar, kToolbarBitmap, kCmdExit, kPortraitTemplate, kLandscapeTemplate);
  m_skin.SetControlImage(this, IDC_BILLPAYLIST_PICTURE, IDB_DOCUMENT_PICTURE);
  SetUpDetailButton(m_detailButton, *this);
  SetUpTickList(m_grid, m_marks, {u"v", u"Date", u"Vendor", u"Amount"});
  SizeDepositListColumns(m_grid);
  Fill();
  UpdateData(FALSE);
  return TRUE;
}

void CPayBillListDlg::OnSize(UINT nType, int cx, int cy) {
  CBaseDlg::OnSize(nType, cx, cy);
  SizeDepositListColumns(m_grid);
}

void CPayBillListDlg::Fill() {
  m_grid.SetRowCount(1);
  ForEachInKeyOrder(GetAppData()->m_billPaymentTable, BILLPAY_VENDOR, [&](const CRecord& payment, DWORD) {
    const int row = m_grid.InsertRow(u"");
    SetRowTick(m_grid, row, FALSE);
    m_grid.SetItemData(row, 1, static_cast<LPARAM>(payment.GetShortValue(BILLPAY_PDAID)));
    m_grid.SetItemText(row, 1, payment.GetStringValue(BILLPAY_DATE));
    m_grid.SetItemText(row, 2, payment.GetStringValue(BILLPAY_VENDOR));
    m_grid.SetItemText(row, 3, payment.FormatValue(BILLPAY_AMOUNT, 2));
    for (int col = 0; col < 4; ++col) SetCellReadOnly(&m_grid, row, col, TRUE);
  });
  m_grid.Refresh();
}

int CPayBillListDlg::TickedId(int fromRow, int* pRow) { return TickedRowId(m_grid, fromRow, pRow); }

void CPayBillListDlg::OnCellSelected(NMHDR* pNotifyStruct, LRESULT*) {
  const auto* item = reinterpret_cast<const NM_GRIDVIEW*>(pNotifyStruct);
  TapTickColumn(m_grid, item->iRow, item->iColumn);
}

void CPayBillListDlg::OnUpload() {
  UploadPendingBillPayments(*GetAppData(), nullptr);
  Fill();
}

void CPayBillListDlg::OnDelete() {
  const int id = TickedId();
  if (id < 0 || RefuseWhileAnswerLost(GetAppData()->m_billPaymentTable, static_cast<short>(id))) return;
  GetAppData()->m_billPaymentTable.DeleteWhereShort(BILLPAY_PDAID, static_cast<short>(id));
  Fill();
}

void CPayBillListDlg::OnDetail() {
  const int id = TickedId();
  if (id < 0) return;
  CBillPaymentRecord payment;
  if (!GetAppData()->m_billPaymentTable.FindByShort(&payment, BILLPAY_PDAID, static_cast<short>(id), TRUE))
    payment.ClearValues();
  CDetailInfoDlg detail(nullptr);
  detail.m_pRecord = &payment;
  detail.DoModal();
}

void CPayBillListDlg::OnEdit() {
  CAppData* app = GetAppData();
  CBillPaymentRecord payment;
  int row = 0;
  for (int id = TickedId(1, &row); id >= 0; id = TickedId(row + 1, &row)) {
    if (!app->m_billPaymentTable.FindByShort(&payment, BILLPAY_PDAID, static_cast<short>(id), TRUE)) continue;
    if (payment.GetShortValue(BILLPAY_STATUS) == DOC_SENT) return;
    if (RefuseWhileAnswerLost(app->m_billPaymentTable, static_cast<short>(id))) return;
    EndDialog(IDOK);
    CPayBillDlg screen(nullptr);
    if (!app->m_billTable.FindByShort(&screen.m_bill, BILL_PDAID, payment.GetShortValue(BILLPAY_BILL_LOCAL_ID), TRUE))
      screen.m_bill.ClearValues();
    screen.Reopen(payment);
    screen.DoModal();
    return;
  }
}
