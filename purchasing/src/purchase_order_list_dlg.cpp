// The purchase order list: orders not fully billed by the bills stored
// against them, one shown at a time.
#include "purchasing/purchase_order_list_dlg.h"

#include "app/appdata.h"
#include "app/controls/list_grid.h"
#include "app/table_walk.h"
#include "mfc/ddx.h"
#include "purchasing/open_purchase_orders.h"
#include "purchasing/purchase_order_print.h"
#include "purchasing/transaction_items_dlg.h"
#include "server/sync_jobs.h"
#include "server/upload_chains.h"

// Lists the purchase orders that are still open in a combo box and shows the chosen one's totals,
// status and lines below it. Fill rebuilds the box from the table and then calls ShowChosenOrder,
// which also runs whenever the user picks another entry. The same dialog serves as a picker:
// PickPurchaseOrder sets m_bPicker and m_nChosenId before DoModal, and reads m_nChosenId again
// afterwards. In that mode the Edit command accepts the chosen order instead of opening it.
BEGIN_MESSAGE_MAP(CPurchaseOrderListDlg, CTxnListDlg)
  ON_CBN_SELENDOK(CPurchaseOrderListDlg::kOrderBox, ShowChosenOrder)
  ON_COMMAND(CPurchaseOrderListDlg::kCmdDownload, OnDownload)
  ON_COMMAND(CPurchaseOrderListDlg::kCmdUpload, OnUpload)
  ON_COMMAND(CPurchaseOrderListDlg::kCmdPrint, OnPrint)
  ON_COMMAND(CPurchaseOrderListDlg::kCmdDelete, OnDelete)
  ON_COMMAND(CPurchaseOrderListDlg::kCmdEdit, OnEdit)
  ON_COMMAND(CPurchaseOrderListDlg::kCmdExit, OnCmdExit)
  ON_BN_CLICKED(CPurchaseOrderListDlg::kDetailButton, OnDetail)
END_MESSAGE_MAP()

CPurchaseOrderListDlg::CPurchaseOrderListDlg(CWnd* pParent)
    : CTxnListDlg({.nPortrait = kPortraitTemplate, .nLandscape = kLandscapeTemplate, .nToolbar = IDT_PO_LIST,
                   .nToolbarBitmap = IDB_PO_LIST_TOOLBAR, .nExitCommand = kCmdExit, .nGrid = kGrid,
                   .nDetailButton = kDetailButton, .nPicture = IDC_POLIST_PICTURE,
                   .nPictureBitmap = IDB_DOCUMENT_PICTURE, .wIdProp = PO_PDAID,
                   .words = {u"Queue", u"Local", u"Open", u"Upload Fail", nullptr},
                   .upload = &UploadPendingPurchaseOrders, .download = &SyncDownloadOpenPurchaseOrders,
                   .bRenewEmptiedTable = TRUE},
                  pParent) {}

void CPurchaseOrderListDlg::DoDataExchange(CDataExchange* pDX) {
  CTxnListDlg::DoDataExchange(pDX);
  DDX_Control(pDX, kOrderBox, m_documentBox);
  DDX_Text(pDX, kTotal, m_strTotal);
  DDX_Text(pDX, kStatus, m_strStatus);
  DDX_Text(pDX, kNumber, m_strNumber);
  DDX_Text(pDX, kDate, m_strDate);
}

CTable& CPurchaseOrderListDlg::Table() { return GetAppData()->m_purchaseOrderTable; }

BOOL CPurchaseOrderListDlg::OnInitDialog() {
  // The picker has its own toolbar, so m_bPicker must be set before DoModal.
  if (m_bPicker) InitListScreen(IDT_PO_LIST_PICKER, IDB_PO_PICKER_TOOLBAR);
  else InitListScreen();
  RegisterLabels({IDC_POLIST_VENDOR_LABEL, IDC_POLIST_STATUS, IDC_POLIST_NUMBER_LABEL, IDC_POLIST_DATE});
  SetUpListGrid(m_grid, {u"code", u"qty", u"rev'd", u"price", u"desc"});
  SetListSelection(m_grid);
  SizeColumns();
  Fill();
  return TRUE;
}

void CPurchaseOrderListDlg::SizeColumns() { SizeListColumns(m_grid, {80, 30, 30, 40, 0}, 4, 188); }

// Can run again at any time: it empties the box, adds the open orders and selects the earlier
// choice if it is still among them.
void CPurchaseOrderListDlg::Fill() {
  m_documentBox.ResetContent();
  // Stays -1 when nothing was chosen before, or when the chosen order has since been fully billed
  // and is no longer listed.
  int select = -1;
  CAppData* app = GetAppData();
  ForEachInKeyOrder(app->m_purchaseOrderTable, PO_PDAID, [&](const CRecord& order, DWORD position) {
    // Orders the bills stored against them cover are not listed.
    if (!IsOpenPurchaseOrder(*app, order)) return;
    const short id = order.GetShortValue(PO_PDAID);
    CString text = order.GetStringValue(PO_VENDOR);
    // An order without a vendor still needs a readable entry: at position 3 it reads "vend 3".
    if (text.IsEmpty()) text.Format(u"vend %d", static_cast<int>(position));
    const int entry = AddEntry(m_documentBox, text, id);
    if (m_nChosenId != -1 && m_nChosenId == id) select = entry;
  });
  // ShowChosenOrder writes the fields only for a valid id, so with no entry to choose the status
  // and total are emptied here.
  if (!ChooseEntry(m_documentBox, select)) {
    m_strStatus.Empty();
    m_strTotal.Empty();
    UpdateData(FALSE);
  }
  ShowChosenOrder();
  m_grid.Refresh();
}

void CPurchaseOrderListDlg::ShowChosenOrder() {
  ChooseLastIfNone(m_documentBox);
  m_grid.SetRowCount(1);
  const int id = ChosenId();
  if (id >= 0) {
    CPurchaseOrderRecord order;
    // An order that can no longer be read shows empty values, not those of the order shown before.
    if (!ReadChosen(order)) order.ClearValues();
    m_strTotal = order.FormatValue(PO_TOTAL, 2);
    const CString word = ShownStatusWord(static_cast<short>(id), order.GetShortValue(PO_STATUS));
    if (!word.IsEmpty()) m_strStatus = word;
    m_strNumber = order.GetStringValue(PO_NUMBER);
    m_strDate = order.GetStringValue(PO_DATE);
    // Only now do the texts set above reach the controls.
    UpdateData(FALSE);
    for (INT_PTR i = 0; i < order.m_items.GetSize(); ++i) AddLineRow(order.m_items[i]);
  }
  m_grid.Refresh();
}

void CPurchaseOrderListDlg::AddLineRow(const CLineItemRecord& line) {
  const int row = m_grid.InsertRow(u"");
  CString text;
  m_grid.SetItemText(row, 0, line.GetStringValue(LINE_CODE));
  // As stored, sent and printed: a quantity below 1 (a return, say) too.
  text.Format(u"%d", static_cast<int>(line.GetShortValue(LINE_QUANTITY)));
  m_grid.SetItemText(row, 1, text);
  // The received quantity appears only when the line carries that field. Otherwise the cell stays
  // blank, so "not known" does not look like zero received.
  if (line.FindField(LINE_RECEIVE) != nullptr) m_grid.SetItemText(row, 2, line.FormatValue(LINE_RECEIVE, 0));
  m_grid.SetItemText(row, 3, line.FormatValue(LINE_PRICE, 2));
  m_grid.SetItemText(row, 4, line.GetStringValue(LINE_DES));
  // The three number cells are locked outright. Code and description get a read-only edit style
  // instead, and the multi-line one lets a long description be scrolled without being changed.
  for (int col : {1, 2, 3}) SetCellReadOnly(&m_grid, row, col, TRUE);
  m_grid.SetItemEditStyle(row, 0, ES_READONLY);
  m_grid.SetItemEditStyle(row, 4, ES_MULTILINE | ES_READONLY | ES_WANTRETURN | WS_VSCROLL);
}

void CPurchaseOrderListDlg::OnPrint() {
  const int id = ChosenId();
  if (id >= 0) PrintPurchaseOrder(static_cast<short>(id));
}

void CPurchaseOrderListDlg::OnEdit() {
  if (m_bPicker) {
    AcceptComboSelection();
    return;
  }
  CTransactionItemsDlg screen(nullptr);
  // The order is read straight into the new screen, before the selection is accepted, so an order
  // that may not be edited leaves the list as it is.
  if (!ReadChosenToEdit(screen.m_purchaseOrder, PO_STATUS)) return;
  AcceptComboSelection();
  // The screen keeps the order's local id when it stores it again, so the
  // bills received against it stay linked.
  screen.m_nKind = TXN_PURCHASE_ORDER;
  // Without this flag the line-item screen's OnInitDialog clears its documents, and the order just
  // read would be lost.
  screen.m_bUseGivenDocument = TRUE;
  screen.DoModal();
}

void CPurchaseOrderListDlg::OnDetail() {
  CPurchaseOrderRecord order;
  if (ReadChosen(order)) ShowDetail(order);
}

// Returns TRUE and writes nChosenId only when the dialog ended with IDOK and an order was chosen.
// In the other cases the caller's nChosenId keeps its value.
BOOL PickPurchaseOrder(CAppData&, int nCurrentId, int& nChosenId) {
  CPurchaseOrderListDlg list(nullptr);
  list.m_bPicker = 1;
  // Zero and negative ids become -1, which Fill takes as nothing to select. An id of 7 is passed
  // on and selected if that order is still open.
  list.m_nChosenId = nCurrentId > 0 ? nCurrentId : -1;
  if (list.DoModal() != IDOK || list.m_nChosenId < 0) return FALSE;
  nChosenId = list.m_nChosenId;
  return TRUE;
}
