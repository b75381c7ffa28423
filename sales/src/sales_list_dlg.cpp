// The sales document lists' shared part.
#include "sales/sales_list_dlg.h"

#include "app/controls/list_grid.h"
#include "app/open_amount.h"
#include "mfc/ddx.h"

// Shows one sales document at a time: a combo box picks it, the grid lists its line items, and two
// text fields give its total and status. The property ids passed in here say which fields hold the
// total and the status, so the same code serves document types that keep them in different places.
// InitSalesList has to set up the grid's columns before ShowChosen adds rows to it.
CSalesListDlg::CSalesListDlg(const Look& look, WORD wTotalProp, WORD wStatusProp, CWnd* pParent)
    : CListScreenDlg(look, pParent), m_wTotalProp(wTotalProp), m_wStatusProp(wStatusProp) {}

void CSalesListDlg::DoDataExchange(CDataExchange* pDX) {
  CListScreenDlg::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_LIST_DOCUMENTS, DocumentBox());
  DDX_Text(pDX, IDC_LIST_TOTAL, m_strTotal);
  DDX_Text(pDX, IDC_LIST_STATUS, m_strStatus);
}

// Even with bEditableGrid set, the cells of the line rows stay read-only, because AddLineRow gives
// each of them that style.
void CSalesListDlg::InitSalesList(BOOL bEditableGrid) {
  InitListScreen();
  RegisterLabels({IDC_LIST_CUSTOMER_LABEL, IDC_LIST_STATUS_LABEL});
  SetUpListGrid(m_grid, {u"code", u"desc", u"qty", u"price"});
  m_grid.SetEditable(bEditableGrid);
  m_grid.SetListMode(TRUE);
  SizeColumns();
}

void CSalesListDlg::SizeColumns() { SizeListColumns(m_grid, {70, 0, 30, 40}, 1, 148); }

void CSalesListDlg::ChooseAfterFill() {
  // With no entry to choose, the total and status of the document shown before would otherwise
  // stay on the screen.
  if (ChooseEntry(DocumentBox(), -1)) return;
  m_strTotal.Empty();
  m_strStatus.Empty();
  UpdateData(FALSE);
}

void CSalesListDlg::ShowChosen(CTxnRecord& document) {
  CComboBox& box = DocumentBox();
  ChooseLastIfNone(box);
  m_grid.SetRowCount(1);
  if (box.GetCurSel() >= 0) {
    // A heading or a document gone meanwhile shows as an empty one.
    if (!ReadChosen(document)) document.ClearValues();
    m_strTotal = AmountText(document.GetDoubleValue(m_wTotalProp));
    const CString word = ShownStatusWord(static_cast<short>(ChosenId()), document.GetShortValue(m_wStatusProp));
    // As the text is replaced only by a word that is not empty, a document without one keeps the
    // status shown before.
    if (!word.IsEmpty()) m_strStatus = word;
    UpdateData(FALSE);
    for (INT_PTR i = 0; i < document.m_items.GetSize(); ++i) AddLineRow(document.m_items[i]);
  }
  m_grid.Refresh();
}

void CSalesListDlg::AddLineRow(const CLineItemRecord& line) {
  const int row = m_grid.InsertRow(line.GetStringValue(LINE_CODE));
  CString text;
  m_grid.SetItemText(row, 1, line.GetStringValue(LINE_DES));
  text.Format(u"%d", static_cast<int>(line.GetShortValue(LINE_QUANTITY)));
  m_grid.SetItemText(row, 2, text);
  // A discount item's negative price shows as it counts.
  text = PriceText(line.GetDoubleValue(LINE_PRICE));
  // A price that gives no text still shows as a figure, not as a blank cell.
  if (text.IsEmpty()) text = u"0";
  m_grid.SetItemText(row, 3, text);
  for (int col : {0, 2, 3}) m_grid.SetItemEditStyle(row, col, ES_READONLY);
  // The description may run over several lines, so its cell can be scrolled while staying
  // read-only.
  m_grid.SetItemEditStyle(row, 1, ES_MULTILINE | ES_READONLY | ES_WANTRETURN | WS_VSCROLL);
}
