// The received payment list over the received-payment table, leaving out
// the payments already put to deposit.
#include "sales/receive_payment_list_dlg.h"

#include "app/appdata.h"
#include "app/dialogs/detail_info_dlg.h"
#include "gridctrl/GridNotify.h"
#include "mfc/ddx.h"
#include "app/controls/list_grid.h"
#include "sales/receive_payment_dlg.h"
#include "app/table_walk.h"
#include "server/sync_jobs.h"
#include "server/upload_chains.h"
#include "store/answer_wait.h"

#include <iterator>

namespace {

constexpr int kChosenImage = 2, kNotChosenImage = 3;

}  // namespace

CString PaymentStatusWord(short sStatus) {
  if (sStatus == DOC_ANSWER_LOST) return kNoAnswerYetText;
  static const LPCTSTR kWords[] = {u"Queue", u"Local", u"Open", u"Upload Fail"};
  if (sStatus < 0 || sStatus >= static_cast<short>(std::size(kWords))) return CString();
  return kWords[sStatus];
}

BEGIN_MESSAGE_MAP(CReceivePaymentListDlg, CBaseDlg)
  ON_COMMAND(CReceivePaymentListDlg::kCmdDownload, OnDownload)
  ON_COMMAND(CReceivePaymentListDlg::kCmdUpload, OnUpload)
  ON_COMMAND(CReceivePaymentListDlg::kCmdDelete, OnDelete)
  ON_COMMAND(CReceivePaymentListDlg::kCmdEdit, OnEdit)
  ON_COMMAND(CReceivePaymentListDlg::kCmdExit, OnCmdExit)
  ON_BN_CLICKED(CReceivePaymentListDlg::kDetailButton, OnDetail)
  ON_NOTIFY(GVN_SELCHANGED, CReceivePaymentListDlg::kGrid, OnGridSelChanged)
  ON_WM_SIZE()
END_MESSAGE_MAP()

CReceivePaymentListDlg::CReceivePaymentListDlg(CWnd* pParent) : CBaseDlg(kPortraitTemplate, pParent) {}

void CReceivePaymentListDlg::DoDataExchange(CDataExchange* pDX) {
  CBaseDlg::DoDataExchange(pDX);
  DDX_Control(pDX, kDetailButton, m_detailButton);
  DDX_Text(pDX, kStatus, m_strStatus);
  DDX_Control(pDX, kGrid, m_grid);
}

BOOL CReceivePaymentListDlg::OnInitDialog() {
  InitScreen(kToolbar, kToolbarBitmap, kCmdExit, kPortraitTemplate, kLandscapeTemplate);
  SetUpDetailButton(m_detailButton, *this);
  m_marks.Create(IDB_CHECK_GLYPHS, 13, 1, RGB(255, 0, 255));
  m_skin.RegisterControl(this, kStatus);
  m_skin.RegisterControl(this, IDC_PAYLIST_STATUS_LABEL);  // over the background, not on a white box
  m_skin.SetControlImage(this, IDC_PAYLIST_PICTURE, IDB_DETAIL_PICTURE);

  m_grid.SetImageList(&m_marks);
  SetUpListGrid(m_grid, {u"v", u"Date", u"Customer", u"Amount"});
  m_grid.SetListMode(TRUE);
  m_grid.SetSingleRowSelection(TRUE);
  m_grid.SetSingleColSelection(TRUE);
  SetColumnWidths();
  Fill();
  UpdateData(FALSE);
  return TRUE;
}

void CReceivePaymentListDlg::SetColumnWidths() {
  SizeListColumns(m_grid, {25, 75, 0, 40}, 2, 157);
}

void CReceivePaymentListDlg::OnSize(UINT nType, int cx, int cy) {
  CBaseDlg::OnSize(nType, cx, cy);
  if (m_grid.GetSafeHwnd() != nullptr) UpdateData(FALSE);
  SetColumnWidths();
}

void CReceivePaymentListDlg::Fill() {
  CAppData* app = GetAppData();
  m_grid.SetRowCount(1);
  CReceivePaymentTable& table = app->m_receivePaymentTable;
  ForEachInKeyOrder(table, PAYMENT_CUSTOMER, [&](const CRecord& payment, DWORD) {
    const short id = payment.GetShortValue(PAYMENT_PDAID);
    // A payment put to deposit is done with here.
    CCeDBProp value(DEPOSIT_PAYMENT_LOCAL_ID, CEVT_I2);
    value.SetShort(id);
    CDWordArray deposited;
    if (app->m_paymentDepositTable.FindIdsWhere(deposited, value) > 0) return;
    const int row = m_grid.InsertRow(u"");
    m_grid.SetItemImage(row, 0, kNotChosenImage);
    m_grid.SetItemData(row, 0, 0);
    m_grid.SetItemText(row, 1, payment.GetStringValue(PAYMENT_DATE));
    m_grid.SetItemData(row, 1, id);
    m_grid.SetItemText(row, 2, payment.GetStringValue(PAYMENT_CUSTOMER));
    CString amount;
    amount.Format(u"%.2f", payment.GetDoubleValue(PAYMENT_AMOUNT));
    m_grid.SetItemText(row, 3, amount);
    for (int col = 0; col < 4; ++col) SetCellReadOnly(&m_grid, row, col, TRUE);
  });
  m_grid.Refresh();
}

int CReceivePaymentListDlg::ChosenId() {
  for (int row = 1; row < m_grid.GetRowCount(); ++row)
    if (m_grid.GetItemData(row, 0) == 1) return static_cast<int>(m_grid.GetItemData(row, 1));
  return -1;
}

void CReceivePaymentListDlg::OnGridSelChanged(NMHDR* pNotifyStruct, LRESULT*) {
  const auto* item = reinterpret_cast<const NM_GRIDVIEW*>(pNotifyStruct);
  const int row = item->iRow;
  if (item->iColumn != 0 || row < 1 || row >= m_grid.GetRowCount()) return;
  if (m_grid.GetItemData(row, 0) == 1) {
    m_grid.SetItemData(row, 0, 0);
    m_grid.SetItemImage(row, 0, kNotChosenImage);
    m_grid.RedrawCell(row, 0);
    return;
  }
  for (int other = 1; other < m_grid.GetRowCount(); ++other) {
    if (other != row && m_grid.GetItemData(other, 0) == 1) {
      m_grid.SetItemData(other, 0, 0);
      m_grid.SetItemImage(other, 0, kNotChosenImage);
      m_grid.RedrawCell(other, 0);
      break;
    }
  }
  m_grid.SetItemData(row, 0, 1);
  m_grid.SetItemImage(row, 0, kChosenImage);
  CReceivePaymentRecord payment;
  GetAppData()->m_receivePaymentTable.FindByShort(&payment, PAYMENT_PDAID,
                                                  static_cast<short>(m_grid.GetItemData(row, 1)), TRUE);
  const short shown = ShownDocumentStatus(GetAppData()->m_receivePaymentTable, payment.GetShortValue(PAYMENT_PDAID),
                                          payment.GetShortValue(PAYMENT_STATUS));
  const CString word = PaymentStatusWord(shown);
  if (!word.IsEmpty()) m_strStatus = word;
  UpdateData(FALSE);
  m_grid.RedrawCell(row, 0);
}

void CReceivePaymentListDlg::OnDownload() {
  SyncDownloadUndepositedPayments(*GetAppData(), nullptr);
  Fill();
}

void CReceivePaymentListDlg::OnUpload() {
  UploadPendingReceivedPayments(*GetAppData(), nullptr);
  Fill();
}

void CReceivePaymentListDlg::OnDelete() {
  const int id = ChosenId();
  if (id < 0 || RefuseWhileAnswerLost(GetAppData()->m_receivePaymentTable, static_cast<short>(id))) return;
  GetAppData()->m_receivePaymentTable.DeleteWhereShort(PAYMENT_PDAID, static_cast<short>(id));
  Fill();
}

void CReceivePaymentListDlg::OnDetail() {
  const int id = ChosenId();
  if (id < 0) return;
  CReceivePaymentRecord payment;
  if (!GetAppData()->m_receivePaymentTable.FindByShort(&payment, PAYMENT_PDAID, static_cast<short>(id), TRUE)) return;
  // The card number is shown as everywhere else: masked.
  payment.SetStringById(PAYMENT_CARD_NO, MaskCardNumber(payment.GetStringValue(PAYMENT_CARD_NO)));
  CDetailInfoDlg detail(nullptr);
  detail.m_pRecord = &payment;
  detail.DoModal();
}

void CReceivePaymentListDlg::OnEdit() {
  const int id = ChosenId();
  if (id < 0 || RefuseWhileAnswerLost(GetAppData()->m_receivePaymentTable, static_cast<short>(id))) return;
  CAppData* app = GetAppData();
  CReceivePaymentRecord payment;
  if (!app->m_receivePaymentTable.FindByShort(&payment, PAYMENT_PDAID, static_cast<short>(id), TRUE)) return;
  if (payment.GetShortValue(PAYMENT_STATUS) == DOC_SENT) return;
  EndDialog(IDOK);
  CReceivePaymentDlg screen(nullptr);
  const short invoiceId = payment.GetShortValue(PAYMENT_INVOICE_LOCAL_ID);
  if (invoiceId == 0 || !app->m_salesTable.FindByShort(&screen.m_invoice, SALES_PDAID, invoiceId, TRUE))
    screen.m_invoice.ClearValues();
  screen.m_strAmount.Format(u"%.2f", payment.GetDoubleValue(PAYMENT_AMOUNT));
  screen.m_strDate = payment.GetStringValue(PAYMENT_DATE);
  screen.m_strExpiry = payment.GetStringValue(PAYMENT_EXP_DATE);
  screen.m_strMemo = payment.GetStringValue(PAYMENT_NOTES);
  screen.m_strCardNo = payment.GetStringValue(PAYMENT_CARD_NO);
  screen.m_strRef = payment.GetStringValue(PAYMENT_REF_NO);
  screen.m_strCustomer = payment.GetStringValue(PAYMENT_CUSTOMER);
  screen.m_strMethod = payment.GetStringValue(PAYMENT_METHOD);
  screen.m_nEditId = id;
  screen.DoModal();
}
