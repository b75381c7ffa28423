// The open document picker: at most one row ticked, Take needs one.
#include "app/dialogs/open_txn_pick_dlg.h"

#include "app/appdata.h"
#include "app/open_amount.h"
#include "app/controls/list_grid.h"
#include "mfc/ddx.h"

namespace {

// The glyph bitmap draws the ticked box first, the empty one second.
constexpr int kTicked = 0;
constexpr int kUnticked = 1;
// The tick cell's states: a fresh or unticked row's, and a ticked row's.
constexpr UINT kUntickedState = GVIS_FOCUSED | GVIS_SELECTED;
constexpr UINT kTickedState = GVIS_SELECTED;

}  // namespace

BEGIN_MESSAGE_MAP(COpenTxnPickDlg, CBaseDlg)
  ON_COMMAND(COpenTxnPickDlg::kCmdTake, OnTake)
  ON_COMMAND(COpenTxnPickDlg::kCmdCancel, OnCancelPick)
  ON_NOTIFY(GVN_SELCHANGED, COpenTxnPickDlg::kGrid, OnCellSelected)
  ON_WM_SIZE()
END_MESSAGE_MAP()

COpenTxnPickDlg::COpenTxnPickDlg(CWnd* pParent) : CBaseDlg(kPortraitTemplate, pParent) {}

void COpenTxnPickDlg::DoDataExchange(CDataExchange* pDX) {
  CBaseDlg::DoDataExchange(pDX);
  DDX_Control(pDX, kNameBox, m_nameBox);
  DDX_Control(pDX, kGrid, m_grid);
}

BOOL COpenTxnPickDlg::OnInitDialog() {
  CAppData* app = GetAppData();
  // Stays -1 until OnTake finds a ticked row.
  m_nResult = -1;
  // The mode decides the title, the name list, the column headings and which array fills the rows.
  const BOOL invoices = m_nMode == kInvoices;
  m_nMenuBarId = app->GetToolMenuId();
  m_nToolbarId = kToolbar;
  m_nRightButtonId = kCmdCancel;
  SetToolbarBitmap(kToolbarBitmap);
  m_skin.m_nPortraitId = kPortraitTemplate;
  m_skin.m_nLandscapeId = kLandscapeTemplate;
  CBaseDlg::OnInitDialog();
  SetWindowText(invoices ? u"Invoice List" : u"Purchase Order List");
  ShowModeLabel();
  m_skin.RegisterControl(this, kNameLabel);
  m_skin.SetControlImage(this, IDC_TXNPICK_PICTURE, IDB_DOCUMENT_PICTURE);

  m_nameBox.SetItems(invoices ? app->GetCustomerNameList() : app->GetVendorNameList());
  m_nameBox.SetWindowText(m_strName);

  // Has to exist before rows are added, since their tick cells refer to its images by index.
  // Magenta is the transparent colour.
  m_ticks.Create(IDB_TICK_IMAGES, 13, 1, RGB(255, 0, 255));
  m_grid.SetImageList(&m_ticks);
  SetUpListGrid(m_grid, {u"v", u"Date", invoices ? u"Ref No" : u"PO No", invoices ? u"Amt." : u"Memo"});
  m_grid.SetEditable(TRUE);
  m_grid.SetListMode(TRUE);
  m_grid.SetSingleRowSelection(TRUE);
  m_grid.SetSingleColSelection(TRUE);
  SizeColumns();

  if (invoices && m_pInvoices != nullptr) {
    // Each entry gets one row, in array order and with none skipped. OnTake relies on this to turn
    // a row number back into an array index.
    for (INT_PTR i = 0; i < m_pInvoices->GetSize(); ++i) {
      const CSalesRecord& invoice = (*m_pInvoices)[i];
      AddRow(invoice.GetStringValue(SALES_DATE), invoice.GetStringValue(SALES_REF_ID),
             AmountText(invoice.GetDoubleValue(SALES_BALANCE)));
    }
  } else if (!invoices && m_pOrders != nullptr) {
    for (INT_PTR i = 0; i < m_pOrders->GetSize(); ++i) {
      const CPurchaseOrderRecord& order = (*m_pOrders)[i];
      AddRow(order.GetStringValue(PO_DATE), order.GetStringValue(PO_NUMBER), order.GetStringValue(PO_NOTES));
    }
  }
  m_grid.Refresh();
  // The rows, not the name box, take the focus: no input panel over them.
  // As the dialog's focus control they keep it when the dialog is shown.
  SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(m_grid.GetSafeHwnd()), TRUE);
  // FALSE tells the dialog manager that the focus has already been set.
  return FALSE;
}

void COpenTxnPickDlg::ShowModeLabel() {
  // In the other mode the label keeps the text from the template.
  if (m_nMode == kInvoices) SetDlgItemText(kNameLabel, u"Customer");
}

void COpenTxnPickDlg::AddRow(const CString& date, const CString& number, const CString& last) {
  const int row = m_grid.InsertRow(u"");
  m_grid.SetItemImage(row, 0, kUnticked);
  m_grid.SetItemText(row, 1, date);
  m_grid.SetItemText(row, 2, number);
  m_grid.SetItemText(row, 3, last);
  // The tick cell is closed to editing; its picture changes through ToggleTick alone.
  SetCellReadOnly(&m_grid, row, 0, TRUE);
  // Read-only edit styles let a cell open to show its text without letting it change. The memo
  // also gets several lines and a scroll bar.
  m_grid.SetItemEditStyle(row, 1, ES_READONLY);
  m_grid.SetItemEditStyle(row, 2, ES_READONLY);
  m_grid.SetItemEditStyle(row, 3, m_nMode == kInvoices ? ES_READONLY
                                                       : ES_MULTILINE | ES_READONLY | ES_WANTRETURN | WS_VSCROLL);
  m_grid.SetItemState(row, 0, m_grid.GetItemState(row, 0) | kUntickedState);
}

void COpenTxnPickDlg::SizeColumns() { SizeListColumns(m_grid, {25, 75, 80, 0}, 3, 188); }

void COpenTxnPickDlg::OnSize(UINT nType, int cx, int cy) {
  CBaseDlg::OnSize(nType, cx, cy);
  // The other template's label text came with the relayout.
  if (GetDlgItem(kNameLabel) != nullptr) ShowModeLabel();
  SizeColumns();
}

// The cell's picture is the record of the tick; there is no separate flag to keep in step.
BOOL COpenTxnPickDlg::IsTicked(int nRow) const { return m_grid.GetItemImage(nRow, 0) == kTicked; }

void COpenTxnPickDlg::SetTick(int nRow, BOOL bTicked) {
  m_grid.SetItemImage(nRow, 0, bTicked ? kTicked : kUnticked);
  // Both bits are cleared first because the ticked state is a subset of the unticked one: OR alone
  // could not remove GVIS_FOCUSED.
  const UINT state = m_grid.GetItemState(nRow, 0) & ~static_cast<UINT>(GVIS_FOCUSED | GVIS_SELECTED);
  m_grid.SetItemState(nRow, 0, state | (bTicked ? kTickedState : kUntickedState));
  m_grid.RedrawCell(nRow, 0);
}

// Row 0 holds the headings and is ignored. With row 2 ticked, a tap on row 5 clears 2 and ticks 5;
// a second tap on 5 leaves none ticked.
void COpenTxnPickDlg::ToggleTick(int nRow) {
  if (nRow < 1 || nRow >= m_grid.GetRowCount()) return;
  if (IsTicked(nRow)) {
    SetTick(nRow, FALSE);
    return;
  }
  for (int row = 1; row < m_grid.GetRowCount(); ++row) {
    if (IsTicked(row)) {
      SetTick(row, FALSE);
      // One tick at most exists at any time, so the search can end at the first.
      break;
    }
  }
  SetTick(nRow, TRUE);
}

void COpenTxnPickDlg::OnCellSelected(NMHDR* pNotifyStruct, LRESULT*) {
  const auto* item = reinterpret_cast<const NM_GRIDVIEW*>(pNotifyStruct);
  // Only the tick column toggles; selecting a cell in another column leaves the choice alone.
  if (item->iColumn == 0) ToggleTick(item->iRow);
}

// With no row ticked, the dialog shows a message and stays open.
void COpenTxnPickDlg::OnTake() {
  for (int row = 1; row < m_grid.GetRowCount(); ++row) {
    if (IsTicked(row)) {
      // Takes off the heading row: grid row 3 is entry 2 of the array the caller supplied.
      m_nResult = row - 1;
      EndDialog(IDOK);
      return;
    }
  }
  ::MessageBoxW(GetSafeHwnd(), u"You must select one open purchase order!", u"Purchase Order List", MB_OK);
}

void COpenTxnPickDlg::OnCancelPick() {
  // Leaves the caller no valid index after a cancel.
  m_nResult = -1;
  EndDialog(IDCANCEL);
}
