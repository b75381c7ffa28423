// The purchase order list: orders not fully billed by the bills stored
// against them, one shown at a time.
#include "purchasing/purchase_order_list_dlg.h"

#include "app/appdata.h"
#include "app/controls/list_grid.h"
#include "app/dialogs/detail_info_dlg.h"
#include "app/table_walk.h"
#include "mfc/ddx.h"
#include "purchasing/open_purchase_orders.h"
#include "purchasing/purchase_order_print.h"
#include "purchasing/transaction_items_dlg.h"
#include "server/sync_jobs.h"
#include "server/upload_chains.h"
#include "store/answer_wait.h"

#include <iterator>

CString PurchaseOrderStatusText(short sStatus) {
  if (sStatus == DOC_ANSWER_LOST) return kNoAnswerYetText;
  static const LPCTSTR kWords[] = {u"Queue", u"Local", u"Open", u"Upload Fail"};
  if (sStatus < 0 || sStatus >= static_cast<short>(std::size(kWords))) return CString();
  return kWords[sStatus];
}

BEGIN_MESSAGE_MAP(CPurchaseOrderListDlg, CTxnListDlg)
  ON_CBN_SELENDOK(CPurchaseOrderListDlg::kOrderBox, ShowChosenOrder)
  ON_COMMAND(CPurchaseOrderListDlg::kCmdDownload, OnDownload)
  ON_COMMAND(CPurchaseOrderListDlg::kCmdUpload, OnUpload)
  ON_COMMAND(CPurchaseOrderListDlg::kCmdPrint, OnPrint)
  ON_COMMAND(CPurchaseOrderListDlg::kCmdDelete, OnDelete)
  ON_COMMAND(CPurchaseOrderListDlg::kCmdEdit, OnEdit)
  ON_COMMAND(CPurchaseOrderListDlg::kCmdExit, OnCmdExit)
  ON_BN_CLICKED(CPurchaseOrderListDlg::kDetailButton, OnDetail)
  ON_WM_SIZE()
END_MESSAGE_MAP()

CPurchaseOrderListDlg::CPurchaseOrderListDlg(CWnd* pParent) : CTxnListDlg(kPortraitTemplate, pParent) {}

void CPurchaseOrderListDlg::DoDataExchange(CDataExchange* pDX) {
  CTxnListDlg::DoDataExchange(pDX);
  DDX_Control(pDX, kDetailButton, m_detailButton);
  DDX_Control(pDX, kOrderBox, m_documentBox);
  DDX_Text(pDX, kTotal, m_strTotal);
  DDX_Text(pDX, kStatus, m_strStatus);
  DDX_Text(pDX, kNumber, m_strNumber);
  DDX_Text(pDX, kDate, m_strDate);
  DDX_Control(pDX, kGrid, m_grid);
}

BOOL CPurchaseOrderListDlg::OnInitDialog() {
  InitScreen(m_bPicker ? IDT_PO_LIST_PICKER : IDT_PO_LIST, m_bPicker ? IDB_PO_PICKER_TOOLBAR : IDB_PO_LIST_TOOLBAR, kCmdExit, kPortraitTemplate, kLandscapeTemplate);
  RegisterLabels({1063u, 1066u, 1118u, 1144u});
  m_skin.SetControlImage(this, IDC_POLIST_PICTURE, IDB_DOCUMENT_PICTURE);

  SetUpListGrid(m_grid, {u"code", u"qty", u"rev'd", u"price", u"desc"});
  m_grid.SetEditable(TRUE);
  m_grid.SetListMode(TRUE);
  m_grid.SetSingleRowSelection(TRUE);
  m_grid.SetSingleColSelection(TRUE);
  SizeColumns();
  SetUpDetailButton(m_detailButton, *this);
  Fill();
  return TRUE;
}

void CPurchaseOrderListDlg::SizeColumns() { SizeListColumns(m_grid, {80, 30, 30, 40, 0}, 4, 188); }

void CPurchaseOrderListDlg::OnSize(UINT nType, int cx, int cy) {
  CTxnListDlg::OnSize(nType, cx, cy);
  if (m_documentBox.GetSafeHwnd() != nullptr) UpdateData(FALSE);
  SizeColumns();
}

BOOL CPurchaseOrderListDlg::IsOpenOrder(const CRecord& order) { return IsOpenPurchaseOrder(*GetAppData(), order); }

void CPurchaseOrderListDlg::Fill() {
  m_documentBox.ResetContent();
  int select = -1;
  ForEachInKeyOrder(GetAppData()->m_purchaseOrderTable, PO_PDAID, [&](const CRecord& order, DWORD position) {
    if (!IsOpenOrder(order)) return;
    const short id = order.GetShortValue(PO_PDAID);
    CString text = order.GetStringValue(PO_VENDOR);
    if (text.IsEmpty()) text.Format(u"vend %d", static_cast<int>(position));
    const int entry = m_documentBox.AddString(text);
    m_documentBox.SetItemData(entry, static_cast<DWORD_PTR>(static_cast<LONG>(id)));
    if (m_nChosenId != -1 && m_nChosenId == id) select = entry;
  });
  if (m_documentBox.GetCount() > 0) {
    m_documentBox.SetCurSel(select >= 0 ? select : m_documentBox.GetCount() - 1);
  } else {
    m_strStatus.Empty();
    m_strTotal.Empty();
    UpdateData(FALSE);
  }
  ShowChosenOrder();
  m_grid.Refresh();
}

int CPurchaseOrderListDlg::SelectedId() {
  const int sel = m_documentBox.GetCurSel();
  if (sel < 0) return -1;
  return static_cast<int>(static_cast<LONG>(m_documentBox.GetItemData(sel)));
}

void CPurchaseOrderListDlg::ShowChosenOrder() {
  if (m_documentBox.GetCurSel() < 0 && m_documentBox.GetCount() > 0)
    m_documentBox.SetCurSel(m_documentBox.GetCount() - 1);
  m_grid.SetRowCount(1);
  const int id = SelectedId();
  if (id >= 0) {
    CPurchaseOrderRecord order;
    if (!GetAppData()->m_purchaseOrderTable.FindByShort(&order, PO_PDAID, static_cast<short>(id), TRUE))
      order.ClearValues();
    m_strTotal = order.FormatValue(PO_TOTAL, 2);
    const CString word =
        PurchaseOrderStatusText(ShownDocumentStatus(GetAppData()->m_purchaseOrderTable, static_cast<short>(id),
                                                    order.GetShortValue(PO_STATUS)));
    if (!word.IsEmpty()) m_strStatus = word;
    m_strNumber = order.GetStringValue(PO_NUMBER);
    m_strDate = order.GetStringValue(PO_DATE);
    UpdateData(FALSE);
    for (INT_PTR i = 0; i < order.m_items.GetSize(); ++i) AddLineRow(order.m_items[i]);
  }
  m_grid.Refresh();
}

void CPurchaseOrderListDlg::AddLineRow(const CLineItemRecord& line) {
  const int row = m_grid.InsertRow(u"");
  CString text;
  m_grid.SetItemText(row, 0, line.GetStringValue(LINE_CODE));
  const short quantity = line.GetShortValue(LINE_QUANTITY);
  text.Format(u"%d", quantity > 0 ? static_cast<int>(quantity) : 1);
  m_grid.SetItemText(row, 1, text);
  if (line.FindField(LINE_RECEIVE) != nullptr) m_grid.SetItemText(row, 2, line.FormatValue(LINE_RECEIVE, 0));
  if (line.FindField(LINE_PRICE) != nullptr) m_grid.SetItemText(row, 3, line.FormatValue(LINE_PRICE, 2));
  m_grid.SetItemText(row, 4, line.GetStringValue(LINE_DES));
  for (int col : {1, 2, 3}) SetCellReadOnly(&m_grid, row, col, TRUE);
  m_grid.SetItemEditStyle(row, 0, ES_READONLY);
  m_grid.SetItemEditStyle(row, 4, ES_MULTILINE | ES_READONLY | ES_WANTRETURN | WS_VSCROLL);
}

void CPurchaseOrderListDlg::OnDownload() {
  SyncDownloadOpenPurchaseOrders(*GetAppData(), nullptr);
  Fill();
}

void CPurchaseOrderListDlg::OnUpload() {
  UploadPendingPurchaseOrders(*GetAppData(), nullptr);
  Fill();
}

void CPurchaseOrderListDlg::OnPrint() {
  const int id = SelectedId();
  if (id >= 0) PrintPurchaseOrder(static_cast<short>(id));
}

void CPurchaseOrderListDlg::OnDelete() {
  const int id = SelectedId();
  if (id < 0) return;
  CPurchaseOrderTable& table = GetAppData()->m_purchaseOrderTable;
  if (RefuseWhileAnswerLost(table, static_cast<short>(id))) return;
  table.DeleteWhereShort(PO_PDAID, static_cast<short>(id));
  // Only a table that opens and is empty is made anew: one that does not
  // open may still hold orders, and reports itself.
  if (table.Open(0) && table.GetDatabase().GetRecordCount() == 0) {
    table.Delete();
    table.Create();
    table.Open(0);
  }
  Fill();
}

void CPurchaseOrderListDlg::OnEdit() {
  if (m_bPicker) {
    AcceptComboSelection();
    return;
  }
  const int id = SelectedId();
  if (id < 0 || RefuseWhileAnswerLost(GetAppData()->m_purchaseOrderTable, static_cast<short>(id))) return;
  CTransactionItemsDlg screen(nullptr);
  if (!GetAppData()->m_purchaseOrderTable.FindByShort(&screen.m_purchaseOrder, PO_PDAID, static_cast<short>(id), TRUE))
    return;
  // An order the server holds is not changed on the handheld.
  if (screen.m_purchaseOrder.GetShortValue(PO_STATUS) == DOC_SENT) return;
  AcceptComboSelection();
  // The screen keeps the order's local id when it stores it again, so the
  // bills received against it stay linked.
  screen.m_nKind = TXN_PURCHASE_ORDER;
  screen.m_bUseGivenDocument = TRUE;
  screen.DoModal();
}

void CPurchaseOrderListDlg::OnDetail() {
  const int id = SelectedId();
  if (id < 0) return;
  CPurchaseOrderRecord order;
  if (!GetAppData()->m_purchaseOrderTable.FindByShort(&order, PO_PDAID, static_cast<short>(id), TRUE)) return;
  CDetailInfoDlg detail(nullptr);
  detail.m_pRecord = &order;
  detail.DoModal();
}

BOOL PickPurchaseOrder(CAppData&, int nCurrentId, int& nChosenId) {
  CPurchaseOrderListDlg list(nullptr);
  list.m_bPicker = 1;
  list.m_nChosenId = nCurrentId > 0 ? nCurrentId : -1;
  if (list.DoModal() != IDOK || list.m_nChosenId < 0) return FALSE;
  nChosenId = list.m_nChosenId;
  return TRUE;
}
