// The grid control: structure, cell values, sizes, selection, geometry,
// scrolling, drawing, input and the editing protocol.
#include "gridctrl/GridCtrl.h"

#include <algorithm>

#include "gwes/layout_texts.h"
#include "gwes/scrollbar.h"
#include "mfc/dc.h"
#include "mfc/listctrls.h"

// Keeps a table of heap-allocated cells with row heights and column widths, and shows it as a
// scrolling, editable window. m_RowData[row][col] owns the cells; m_nTopRow and m_nLeftCol name
// the first scrolled row and column, and cell positions in pixels are summed from them. The row
// and column count setters end any edit, change the arrays, refresh the fixed states, clamp the
// scroll position, reset the bars and repaint, in that order. Mouse and keys move the focus cell
// and reach OnEditCell, which asks the owner and opens the editor; the editor's notification comes
// back through OnEndInPlaceEdit.
IMPLEMENT_DYNCREATE(CGridCtrl, CWnd)

BEGIN_MESSAGE_MAP(CGridCtrl, CWnd)
  ON_WM_CREATE()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_SIZE()
  ON_WM_HSCROLL()
  ON_WM_VSCROLL()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_KEYDOWN()
  ON_WM_CHAR()
  ON_WM_GETDLGCODE()
  ON_WM_SETFOCUS()
  ON_WM_KILLFOCUS()
  ON_WM_DESTROY()
  ON_MESSAGE(WM_SETFONT, OnSetFont)
  ON_MESSAGE(WM_GETFONT, OnGetFont)
  ON_MESSAGE(WM_GETLAYOUTTEXTS, OnGetLayoutTexts)
  ON_NOTIFY(GVN_ENDLABELEDIT, IDC_INPLACE_CONTROL, OnEndInPlaceEdit)
END_MESSAGE_MAP()

namespace {

// The colour of the lines between cells.
constexpr COLORREF kGridLineColour = RGB(192, 192, 192);

bool IsControlDown() { return GetKeyState(VK_CONTROL) < 0; }
bool IsShiftDown() { return GetKeyState(VK_SHIFT) < 0; }

}  // namespace

// ---------------------------------------------------------------------------
// Construction and the window

CGridCtrl::CGridCtrl(int nRows, int nCols, int nFixedRows, int nFixedCols)
    : m_nRows(0),
      m_nCols(0),
      m_nFixedRows(0),
      m_nFixedCols(0),
      m_pRtcDefault(RUNTIME_CLASS(CGridCell)),
      m_pImageList(nullptr),
      m_hFont(nullptr),
      m_bEditable(TRUE),
      m_bListMode(FALSE),
      m_bSingleRowSelection(FALSE),
      m_bSingleColSelection(FALSE),
      m_bAllowDraw(TRUE),
      m_bModified(FALSE),
      m_nTopRow(0),
      m_nLeftCol(0),
      m_bVScroll(FALSE),
      m_bHScroll(FALSE),
      m_MouseMode(MOUSE_NOTHING),
      m_nLastEditKey(0) {
  RegisterWindowClass();
  m_cellFixedRowDef.SetFormat(DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  m_cellFixedRowColDef.SetFormat(DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  // The setters compare with the current counts, so these must start at zero. The rows are added
  // first without cells, and SetColumnCount then fills them. The fixed counts come last: asked for
  // earlier, they would enlarge the grid themselves.
  SetRowCount(nRows);
  SetColumnCount(nCols);
  SetFixedRowCount(nFixedRows);
  SetFixedColumnCount(nFixedCols);
}

CGridCtrl::~CGridCtrl() {
  // The window first: its destruction ends an edit, which needs the cells.
  if (GetSafeHwnd()) DestroyWindow();
  for (int r = 0; r < m_nRows; ++r)
    for (int c = 0; c < m_nCols; ++c) delete m_RowData[r][c];
}

BOOL CGridCtrl::RegisterWindowClass() {
  WNDCLASSW existing{};
  // A second grid finds the class already registered, and registering it again would fail.
  if (::GetClassInfoW(nullptr, GRIDCTRL_CLASSNAME, &existing)) return TRUE;
  WNDCLASSW wc{};
  wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW | CS_GLOBALCLASS;
  wc.lpfnWndProc = ::DefWindowProcW;
  wc.hCursor = nullptr;
  wc.hbrBackground = nullptr;
  wc.lpszClassName = GRIDCTRL_CLASSNAME;
  return ::RegisterClassW(&wc) != 0;
}

BOOL CGridCtrl::Create(const RECT& rect, CWnd* pParentWnd, UINT nID, DWORD dwStyle) {
  dwStyle |= WS_VSCROLL | WS_HSCROLL;
  if (!CWnd::Create(GRIDCTRL_CLASSNAME, u"", dwStyle, rect, pParentWnd, nID)) return FALSE;
  ResetScrollBars();
  return TRUE;
}

int CGridCtrl::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  (void)lpCreateStruct;
  int result = static_cast<int>(Default());
  // A font given before the window existed wins; otherwise the parent's is used. SetGridFont also
  // sizes the rows, which needs this window's DC.
  if (!m_hFont && GetParent()) {
    if (CFont* font = GetParent()->GetFont()) SetGridFont(static_cast<HFONT>(font->GetSafeHandle()));
  }
  return result;
}

void CGridCtrl::PreSubclassWindow() {
  CWnd::PreSubclassWindow();
  // A grid made from a dialog template: its scroll bars are the grid's own.
  ModifyStyle(0, WS_VSCROLL | WS_HSCROLL);
  HFONT font = reinterpret_cast<HFONT>(::SendMessageW(GetSafeHwnd(), WM_GETFONT, 0, 0));
  if (!font && GetParent()) {
    if (CFont* parentFont = GetParent()->GetFont()) font = static_cast<HFONT>(parentFont->GetSafeHandle());
  }
  if (font) SetGridFont(font);
  ResetScrollBars();
}

void CGridCtrl::OnDestroy() {
  // Ends the edit while the window handle is still there: OnEndInPlaceEdit gives up without one,
  // and the typed text would be lost.
  EndEditing();
  CWnd::OnDestroy();
}

LRESULT CGridCtrl::OnSetFont(WPARAM wParam, LPARAM lParam) {
  Default();
  SetGridFont(reinterpret_cast<HFONT>(wParam));
  if (lParam) Refresh();
  return 0;
}

// Keeps the bare handle without copying the font, so the font must stay alive while the grid uses
// it. Before the window exists only the handle is stored, as the row heights need a DC.
void CGridCtrl::SetGridFont(HFONT hFont) {
  m_hFont = hFont;
  if (!GetSafeHwnd()) return;
  ApplyDefaultRowHeight();
  ResetScrollBars();
}

LRESULT CGridCtrl::OnGetFont(WPARAM, LPARAM) { return reinterpret_cast<LRESULT>(m_hFont); }

void CGridCtrl::ApplyDefaultRowHeight() {
  // New rows get the font's line height with room for the margins; rows
  // still at the old default follow.
  CClientDC dc(this);
  if (m_hFont) dc.SelectObject(reinterpret_cast<HGDIOBJ>(m_hFont));
  TEXTMETRIC tm{};
  if (!dc.GetTextMetrics(&tm) || tm.tmHeight <= 0) return;
  // The old default is read before it is overwritten, since it is the mark by which rows that were
  // not resized are recognised. A row set by hand to the same height follows too.
  const int oldHeight = m_cellDefault.GetHeight();
  // A line height of 16 with no external leading gives 20; a tiny font of 8 gives 12 and is raised
  // to 14.
  const int height = std::max<int>(tm.tmHeight + tm.tmExternalLeading + 4, 14);
  for (CGridDefaultCell* def : {&m_cellDefault, &m_cellFixedColDef, &m_cellFixedRowDef, &m_cellFixedRowColDef})
    def->SetHeight(height);
  for (int& h : m_arRowHeights)
    if (h == oldHeight) {
      m_nRowHeightsTotal += height - h;
      h = height;
    }
}

// ---------------------------------------------------------------------------
// Structure

CGridCellBase* CGridCtrl::CreateCell(int nRow, int nCol) {
  (void)nRow;
  (void)nCol;
  CObject* object = m_pRtcDefault ? m_pRtcDefault->CreateObject() : nullptr;
  auto* cell = dynamic_cast<CGridCellBase*>(object);
  // If the class cannot be created dynamically or is not a cell, the object is dropped and a plain
  // CGridCell takes its place, so callers need not test for null.
  if (!cell) {
    delete object;
    cell = new CGridCell;
  }
  cell->SetGrid(this);
  return cell;
}

// Finishes an edit while the cell is still in the table, then deletes it. The slot is left null,
// so the caller must remove it before anything walks the table: the loops over m_RowData do not
// test for null.
void CGridCtrl::DestroyCell(int nRow, int nCol) {
  CGridCellBase*& cell = m_RowData[nRow][nCol];
  if (cell && cell->IsEditing()) cell->EndEdit();
  delete cell;
  cell = nullptr;
}

BOOL CGridCtrl::SetDefCellType(const CRuntimeClass* pRuntimeClass) {
  if (!pRuntimeClass || !pRuntimeClass->IsDerivedFrom(RUNTIME_CLASS(CGridCellBase))) return FALSE;
  m_pRtcDefault = pRuntimeClass;
  return TRUE;
}

BOOL CGridCtrl::SetCellType(int nRow, int nCol, const CRuntimeClass* pRuntimeClass) {
  if (!IsValid(nRow, nCol) || !pRuntimeClass || !pRuntimeClass->IsDerivedFrom(RUNTIME_CLASS(CGridCellBase)))
    return FALSE;
  auto* cell = dynamic_cast<CGridCellBase*>(pRuntimeClass->CreateObject());
  if (!cell) return FALSE;
  cell->SetGrid(this);
  CGridCellBase* old = m_RowData[nRow][nCol];
  *cell = *old;
  if (old->IsEditing()) old->EndEdit();
  delete old;
  m_RowData[nRow][nCol] = cell;
  return TRUE;
}

// Picks one of four default cells by area. The const_cast lets const callers reach it, and writing
// through the result affects the cells of that area that have nothing of their own set.
CGridDefaultCell* CGridCtrl::GetDefaultCell(BOOL bFixedRow, BOOL bFixedCol) const {
  auto* self = const_cast<CGridCtrl*>(this);
  if (bFixedRow && bFixedCol) return &self->m_cellFixedRowColDef;
  if (bFixedRow) return &self->m_cellFixedRowDef;
  if (bFixedCol) return &self->m_cellFixedColDef;
  return &self->m_cellDefault;
}

void CGridCtrl::UpdateFixedStates() { UpdateFixedStates(0, m_nRows); }

// Derives the fixed bits of rows nFirstRow up to but not including nEndRow from the fixed counts.
// Other state bits, such as selection and focus, stay. The range is cut to the table, but the
// cells in it must exist already.
void CGridCtrl::UpdateFixedStates(int nFirstRow, int nEndRow) {
  for (int r = std::max(nFirstRow, 0); r < std::min(nEndRow, m_nRows); ++r)
    for (int c = 0; c < m_nCols; ++c) {
      CGridCellBase* cell = m_RowData[r][c];
      DWORD state = cell->GetState() & ~(GVIS_FIXED | GVIS_FIXEDROW | GVIS_FIXEDCOL);
      if (r < m_nFixedRows) state |= GVIS_FIXED | GVIS_FIXEDROW;
      if (c < m_nFixedCols) state |= GVIS_FIXED | GVIS_FIXEDCOL;
      cell->SetState(state);
    }
}

BOOL CGridCtrl::SetRowCount(int nRows) {
  if (nRows < 0) return FALSE;
  // An open editor knows its cell by row and column, so it is closed before these change.
  EndEditing();
  if (nRows < m_nRows) {
    for (int r = nRows; r < m_nRows; ++r) {
      for (int c = 0; c < m_nCols; ++c) DestroyCell(r, c);
      m_nRowHeightsTotal -= m_arRowHeights[static_cast<size_t>(r)];
    }
    m_RowData.resize(static_cast<size_t>(nRows));
    m_arRowHeights.resize(static_cast<size_t>(nRows));
    if (m_idCurrentCell.row >= nRows) m_idCurrentCell = CCellID();
  } else {
    for (int r = m_nRows; r < nRows; ++r) {
      m_RowData.emplace_back();
      m_arRowHeights.push_back(GetDefaultCell(r < m_nFixedRows, FALSE)->GetHeight());
      m_nRowHeightsTotal += m_arRowHeights.back();
      for (int c = 0; c < m_nCols; ++c) m_RowData.back().push_back(CreateCell(r, c));
    }
  }
  m_nRows = nRows;
  // Shrinking below the fixed rows takes the fixed count down too: 2 fixed rows cut to 1 row leave
  // 1 fixed.
  if (m_nFixedRows > m_nRows) m_nFixedRows = m_nRows;
  UpdateFixedStates();
  ClampScrollPositions();
  ResetScrollBars();
  Refresh();
  return TRUE;
}

BOOL CGridCtrl::SetColumnCount(int nCols) {
  if (nCols < 0) return FALSE;
  EndEditing();
  if (nCols < m_nCols) {
    // Each row is cut or extended alike, so that all rows keep m_nCols cells and IsValid is enough
    // to guard an index.
    for (int r = 0; r < m_nRows; ++r) {
      for (int c = nCols; c < m_nCols; ++c) DestroyCell(r, c);
      m_RowData[r].resize(static_cast<size_t>(nCols));
    }
    m_arColWidths.resize(static_cast<size_t>(nCols));
    if (m_idCurrentCell.col >= nCols) m_idCurrentCell = CCellID();
  } else {
    for (int c = m_nCols; c < nCols; ++c) m_arColWidths.push_back(m_cellDefault.GetWidth());
    for (int r = 0; r < m_nRows; ++r)
      for (int c = m_nCols; c < nCols; ++c) m_RowData[r].push_back(CreateCell(r, c));
  }
  m_nCols = nCols;
  if (m_nFixedCols > m_nCols) m_nFixedCols = m_nCols;
  UpdateFixedStates();
  ClampScrollPositions();
  ResetScrollBars();
  Refresh();
  return TRUE;
}

BOOL CGridCtrl::SetFixedRowCount(int nFixedRows) {
  if (nFixedRows < 0) return FALSE;
  // Asking for more fixed rows than there are adds rows instead of failing: 3 fixed rows in a grid
  // of 1 row make it 3 rows.
  if (nFixedRows > m_nRows) SetRowCount(nFixedRows);
  m_nFixedRows = nFixedRows;
  if (m_idCurrentCell.row >= 0 && m_idCurrentCell.row < m_nFixedRows) m_idCurrentCell = CCellID();
  UpdateFixedStates();
  ClampScrollPositions();
  ResetScrollBars();
  Refresh();
  return TRUE;
}

BOOL CGridCtrl::SetFixedColumnCount(int nFixedCols) {
  if (nFixedCols < 0) return FALSE;
  if (nFixedCols > m_nCols) SetColumnCount(nFixedCols);
  m_nFixedCols = nFixedCols;
  if (m_idCurrentCell.col >= 0 && m_idCurrentCell.col < m_nFixedCols) m_idCurrentCell = CCellID();
  UpdateFixedStates();
  ClampScrollPositions();
  ResetScrollBars();
  Refresh();
  return TRUE;
}

// Inserts before nRow, or at the end for a negative nRow, and returns the new index. An nRow at or
// past the end gives -1, so appending needs the negative form.
int CGridCtrl::InsertRow(LPCTSTR strHeading, int nRow) {
  if (nRow >= m_nRows) return -1;
  if (m_nCols < 1) SetColumnCount(1);
  EndEditing();
  const int at = nRow < 0 ? m_nRows : nRow;
  std::vector<CGridCellBase*> cells;
  for (int c = 0; c < m_nCols; ++c) cells.push_back(CreateCell(at, c));
  m_RowData.insert(m_RowData.begin() + at, std::move(cells));
  m_arRowHeights.insert(m_arRowHeights.begin() + at, GetDefaultCell(at < m_nFixedRows, FALSE)->GetHeight());
  m_nRowHeightsTotal += m_arRowHeights[static_cast<size_t>(at)];
  ++m_nRows;
  // The focus stays with the same content: focus on row 4 becomes 5 when a row goes in at 2.
  if (m_idCurrentCell.row >= at) ++m_idCurrentCell.row;
  // Only the new row and a row pushed out of the fixed ones change: a
  // list filled row by row stays linear.
  UpdateFixedStates(at, std::max(at, m_nFixedRows) + 1);
  if (strHeading) m_RowData[at][0]->SetText(strHeading);
  // With drawing off (a list being filled) the bars are set once, when it
  // is turned on again.
  if (m_bAllowDraw) ResetScrollBars();
  Refresh();
  return at;
}

BOOL CGridCtrl::DeleteRow(int nRow) {
  if (nRow < 0 || nRow >= m_nRows) return FALSE;
  EndEditing();
  for (int c = 0; c < m_nCols; ++c) DestroyCell(nRow, c);
  m_RowData.erase(m_RowData.begin() + nRow);
  // The height is taken from the total before the entry is erased; afterwards this index would
  // read the next row's.
  m_nRowHeightsTotal -= m_arRowHeights[static_cast<size_t>(nRow)];
  m_arRowHeights.erase(m_arRowHeights.begin() + nRow);
  --m_nRows;
  // Removing a header row lowers the fixed count; otherwise the first data row would turn into a
  // header.
  if (nRow < m_nFixedRows) --m_nFixedRows;
  if (m_idCurrentCell.row == nRow) m_idCurrentCell = CCellID();
  else if (m_idCurrentCell.row > nRow) --m_idCurrentCell.row;
  UpdateFixedStates();
  ClampScrollPositions();
  ResetScrollBars();
  Refresh();
  return TRUE;
}

BOOL CGridCtrl::DeleteNonFixedRows() {
  return SetRowCount(m_nFixedRows);
}

BOOL CGridCtrl::DeleteAllItems() {
  EndEditing();
  SetRowCount(0);
  SetColumnCount(0);
  m_nFixedRows = m_nFixedCols = 0;
  m_arRowHeights.clear();
  m_nRowHeightsTotal = 0;
  m_arColWidths.clear();
  m_idCurrentCell = CCellID();
  m_nTopRow = m_nLeftCol = 0;
  ResetScrollBars();
  Refresh();
  return TRUE;
}

// ---------------------------------------------------------------------------
// Sizes

int CGridCtrl::GetRowHeight(int nRow) const {
  return nRow >= 0 && nRow < m_nRows ? m_arRowHeights[static_cast<size_t>(nRow)] : -1;
}

BOOL CGridCtrl::SetRowHeight(int nRow, int height) {
  if (nRow < 0 || nRow >= m_nRows || height < 0) return FALSE;
  m_nRowHeightsTotal += height - m_arRowHeights[static_cast<size_t>(nRow)];
  m_arRowHeights[static_cast<size_t>(nRow)] = height;
  ClampScrollPositions();
  ResetScrollBars();
  Refresh();
  return TRUE;
}

int CGridCtrl::GetColumnWidth(int nCol) const {
  return nCol >= 0 && nCol < m_nCols ? m_arColWidths[static_cast<size_t>(nCol)] : -1;
}

BOOL CGridCtrl::SetColumnWidth(int nCol, int width) {
  if (nCol < 0 || nCol >= m_nCols) return FALSE;
  m_arColWidths[static_cast<size_t>(nCol)] = std::max(width, 0);
  ClampScrollPositions();
  ResetScrollBars();
  Refresh();
  return TRUE;
}

// Fits the column to its widest cell: GVS_HEADER takes in the fixed rows, GVS_DATA the others.
// With neither the range is empty, the width stays 0 and nothing changes.
BOOL CGridCtrl::AutoSizeColumn(int nCol, UINT nAutoSizeStyle) {
  if (nCol < 0 || nCol >= m_nCols || !GetSafeHwnd()) return FALSE;
  CClientDC dc(this);
  if (m_hFont) dc.SelectObject(reinterpret_cast<HGDIOBJ>(m_hFont));
  const int first = (nAutoSizeStyle & GVS_HEADER) ? 0 : m_nFixedRows;
  const int last = (nAutoSizeStyle & GVS_DATA) ? m_nRows : m_nFixedRows;
  int width = 0;
  for (int r = first; r < last; ++r) width = std::max<int>(width, m_RowData[r][nCol]->GetCellExtent(&dc).cx);
  if (width == 0) return FALSE;
  return SetColumnWidth(nCol, width + 1);  // and the grid line
}

long CGridCtrl::GetVirtualWidth() const {
  long w = 0;
  for (int x : m_arColWidths) w += x;
  return w;
}

// Answers from the running total, so code that changes m_arRowHeights must also change
// m_nRowHeightsTotal.
long CGridCtrl::GetVirtualHeight() const { return m_nRowHeightsTotal; }

int CGridCtrl::FixedRowHeight() const {
  int h = 0;
  for (int r = 0; r < m_nFixedRows; ++r) h += m_arRowHeights[static_cast<size_t>(r)];
  return h;
}

int CGridCtrl::FixedColumnWidth() const {
  int w = 0;
  for (int c = 0; c < m_nFixedCols; ++c) w += m_arColWidths[static_cast<size_t>(c)];
  return w;
}

// ---------------------------------------------------------------------------
// Cell values

BOOL CGridCtrl::IsValid(int nRow, int nCol) const { return nRow >= 0 && nRow < m_nRows && nCol >= 0 && nCol < m_nCols; }

// Returns the grid's own cell, or null outside the table. The caller must not delete it, nor keep
// it across a change of rows or columns.
CGridCellBase* CGridCtrl::GetCell(int nRow, int nCol) const {
  return IsValid(nRow, nCol) ? m_RowData[nRow][nCol] : nullptr;
}

BOOL CGridCtrl::SetItem(const GV_ITEM* pItem) {
  if (!pItem) return FALSE;
  CGridCellBase* cell = GetCell(pItem->row, pItem->col);
  if (!cell) return FALSE;
  if (pItem->mask & GVIF_TEXT) cell->SetText(pItem->strText);
  if (pItem->mask & GVIF_PARAM) cell->SetData(pItem->lParam);
  if (pItem->mask & GVIF_IMAGE) cell->SetImage(pItem->iImage);
  if (pItem->mask & GVIF_STATE) SetItemState(pItem->row, pItem->col, pItem->nState);
  if (pItem->mask & GVIF_FORMAT) cell->SetFormat(pItem->nFormat);
  if (pItem->mask & GVIF_BKCLR) cell->SetBackClr(pItem->crBkClr);
  if (pItem->mask & GVIF_FGCLR) cell->SetTextClr(pItem->crFgClr);
  if (pItem->mask & GVIF_MARGIN) cell->SetMargin(pItem->nMargin);
  return TRUE;
}

BOOL CGridCtrl::GetItem(GV_ITEM* pItem) const {
  if (!pItem) return FALSE;
  CGridCellBase* cell = GetCell(pItem->row, pItem->col);
  if (!cell) return FALSE;
  if (pItem->mask & GVIF_TEXT) pItem->strText = cell->GetText();
  if (pItem->mask & GVIF_PARAM) pItem->lParam = cell->GetData();
  if (pItem->mask & GVIF_IMAGE) pItem->iImage = cell->GetImage();
  if (pItem->mask & GVIF_STATE) pItem->nState = cell->GetState();
  if (pItem->mask & GVIF_FORMAT) pItem->nFormat = cell->GetFormat();
  if (pItem->mask & GVIF_BKCLR) pItem->crBkClr = cell->GetBackClr();
  if (pItem->mask & GVIF_FGCLR) pItem->crFgClr = cell->GetTextClr();
  if (pItem->mask & GVIF_MARGIN) pItem->nMargin = cell->GetMargin();
  return TRUE;
}

BOOL CGridCtrl::SetItemText(int nRow, int nCol, LPCTSTR str) {
  CGridCellBase* cell = GetCell(nRow, nCol);
  if (!cell) return FALSE;
  cell->SetText(str);
  return TRUE;
}

CString CGridCtrl::GetItemText(int nRow, int nCol) const {
  CGridCellBase* cell = GetCell(nRow, nCol);
  return cell ? CString(cell->GetText()) : CString();
}

BOOL CGridCtrl::SetItemData(int nRow, int nCol, LPARAM lParam) {
  CGridCellBase* cell = GetCell(nRow, nCol);
  if (!cell) return FALSE;
  cell->SetData(lParam);
  return TRUE;
}

LPARAM CGridCtrl::GetItemData(int nRow, int nCol) const {
  CGridCellBase* cell = GetCell(nRow, nCol);
  return cell ? cell->GetData() : 0;
}

BOOL CGridCtrl::SetItemImage(int nRow, int nCol, int iImage) {
  CGridCellBase* cell = GetCell(nRow, nCol);
  if (!cell) return FALSE;
  cell->SetImage(iImage);
  return TRUE;
}

int CGridCtrl::GetItemImage(int nRow, int nCol) const {
  CGridCellBase* cell = GetCell(nRow, nCol);
  return cell ? cell->GetImage() : -1;
}

BOOL CGridCtrl::SetItemState(int nRow, int nCol, UINT state) {
  CGridCellBase* cell = GetCell(nRow, nCol);
  if (!cell) return FALSE;
  // The fixed bits follow from the fixed counts and not from callers: whatever state asks for, the
  // cell's present ones are put back.
  const DWORD fixedBits = cell->GetState() & (GVIS_FIXED | GVIS_FIXEDROW | GVIS_FIXEDCOL);
  cell->SetState((state & ~(GVIS_FIXED | GVIS_FIXEDROW | GVIS_FIXEDCOL)) | fixedBits);
  return TRUE;
}

UINT CGridCtrl::GetItemState(int nRow, int nCol) const {
  CGridCellBase* cell = GetCell(nRow, nCol);
  return cell ? static_cast<UINT>(cell->GetState()) : 0;
}

BOOL CGridCtrl::SetItemFormat(int nRow, int nCol, UINT nFormat) {
  CGridCellBase* cell = GetCell(nRow, nCol);
  if (!cell) return FALSE;
  cell->SetFormat(nFormat);
  return TRUE;
}

UINT CGridCtrl::GetItemFormat(int nRow, int nCol) const {
  CGridCellBase* cell = GetCell(nRow, nCol);
  return cell ? static_cast<UINT>(cell->GetFormat()) : 0;
}

// With a negative row or column it acts on the whole grid. Clearing then clears each cell too,
// while setting raises only the grid's flag. For one cell, setting also raises the grid's flag,
// but clearing leaves it, as other cells may still be modified.
void CGridCtrl::SetModified(BOOL bModified, int nRow, int nCol) {
  if (nRow < 0 || nCol < 0) {
    m_bModified = bModified;
    if (!bModified)
      for (int r = 0; r < m_nRows; ++r)
        for (int c = 0; c < m_nCols; ++c) SetModified(FALSE, r, c);
    return;
  }
  CGridCellBase* cell = GetCell(nRow, nCol);
  if (!cell) return;
  DWORD state = cell->GetState();
  cell->SetState(bModified ? (state | GVIS_MODIFIED) : (state & ~GVIS_MODIFIED));
  if (bModified) m_bModified = TRUE;
}

BOOL CGridCtrl::GetModified(int nRow, int nCol) const {
  if (nRow < 0 || nCol < 0) return m_bModified;
  CGridCellBase* cell = GetCell(nRow, nCol);
  return cell ? cell->IsModified() : FALSE;
}

// ---------------------------------------------------------------------------
// Behaviour, focus and selection

void CGridCtrl::SetListMode(BOOL bEnableListMode) {
  ClearSelection();
  m_bListMode = bEnableListMode;
  Refresh();
}

// Does not check the upper bounds, and a negative index counts as fixed, so test IsValid first.
BOOL CGridCtrl::IsCellFixed(int nRow, int nCol) const { return nRow < m_nFixedRows || nCol < m_nFixedCols; }

BOOL CGridCtrl::IsCellEditable(int nRow, int nCol) const {
  return m_bEditable && IsValid(nRow, nCol) && !IsCellFixed(nRow, nCol) &&
         !(GetItemState(nRow, nCol) & GVIS_READONLY);
}

BOOL CGridCtrl::IsCellSelected(int nRow, int nCol) const { return (GetItemState(nRow, nCol) & GVIS_SELECTED) != 0; }

void CGridCtrl::ClearSelection() {
  for (int r = 0; r < m_nRows; ++r)
    for (int c = 0; c < m_nCols; ++c) {
      CGridCellBase* cell = m_RowData[r][c];
      if (cell->GetState() & GVIS_SELECTED) {
        cell->SetState(cell->GetState() & ~GVIS_SELECTED);
        RedrawCell(r, c);
      }
    }
}

// Makes the given range the whole selection: non-fixed cells inside it are selected and all others
// deselected. Only cells whose state changes are repainted, unless bForceRepaint is set.
void CGridCtrl::SetSelectedRange(int nMinRow, int nMinCol, int nMaxRow, int nMaxCol, BOOL bForceRepaint) {
  for (int r = 0; r < m_nRows; ++r)
    for (int c = 0; c < m_nCols; ++c) {
      CGridCellBase* cell = m_RowData[r][c];
      const bool want = !IsCellFixed(r, c) && r >= nMinRow && r <= nMaxRow && c >= nMinCol && c <= nMaxCol;
      const DWORD state = cell->GetState();
      const DWORD next = want ? (state | GVIS_SELECTED) : (state & ~GVIS_SELECTED);
      if (next != state || bForceRepaint) {
        cell->SetState(next);
        RedrawCell(r, c);
      }
    }
}

void CGridCtrl::SetSelectedRange(const CCellRange& range, BOOL bForceRepaint) {
  SetSelectedRange(range.GetMinRow(), range.GetMinCol(), range.GetMaxRow(), range.GetMaxCol(), bForceRepaint);
}

CCellRange CGridCtrl::GetSelectedCellRange() const {
  // Starting from an inverted range, each selected cell widens the result; a maxRow still at -1
  // means nothing was selected. The result is a bounding box: cells (1,1) and (3,2) give rows 1 to
  // 3 and columns 1 to 2, gaps included.
  int minRow = m_nRows, minCol = m_nCols, maxRow = -1, maxCol = -1;
  for (int r = 0; r < m_nRows; ++r)
    for (int c = 0; c < m_nCols; ++c)
      if (m_RowData[r][c]->GetState() & GVIS_SELECTED) {
        minRow = std::min(minRow, r);
        minCol = std::min(minCol, c);
        maxRow = std::max(maxRow, r);
        maxCol = std::max(maxCol, c);
      }
  if (maxRow < 0) return CCellRange();
  return CCellRange(minRow, minCol, maxRow, maxCol);
}

void CGridCtrl::SelectForFocus(CCellID cell) {
  if (!IsValid(cell)) return;
  if (m_bListMode) SetSelectedRange(cell.row, m_nFixedCols, cell.row, m_nCols - 1);
  else SetSelectedRange(cell.row, cell.col, cell.row, cell.col);
}

// Moves the GVIS_FOCUSED mark and returns the former focus cell. An invalid cell leaves the grid
// without a focus cell. Outside list mode the selection is not touched; MoveFocusByUser does that
// and also tells the owner.
CCellID CGridCtrl::SetFocusCell(CCellID cell) {
  CCellID old = m_idCurrentCell;
  if (cell == old) return old;
  if (IsValid(old)) {
    SetItemState(old.row, old.col, GetItemState(old.row, old.col) & ~GVIS_FOCUSED);
    if (m_bListMode) RedrawRow(old.row);
    else RedrawCell(old);
  }
  m_idCurrentCell = IsValid(cell) ? cell : CCellID();
  if (IsValid(m_idCurrentCell)) {
    SetItemState(cell.row, cell.col, GetItemState(cell.row, cell.col) | GVIS_FOCUSED);
    if (m_bListMode) {
      SelectForFocus(cell);
      RedrawRow(cell.row);
    } else {
      RedrawCell(cell);
    }
  }
  return old;
}

void CGridCtrl::MoveFocusByUser(CCellID cell) {
  if (!IsValid(cell)) return;
  SetFocusCell(cell);
  SelectForFocus(cell);
  EnsureVisible(cell);
  // Sent last, so that the owner's handler finds the focus, the selection and the scroll position
  // already moved.
  SendMessageToParent(cell.row, cell.col, GVN_SELCHANGED);
}

// ---------------------------------------------------------------------------
// Geometry and scrolling

CRect CGridCtrl::GetDataArea() const {
  // The client area less the strips of the bars shown. It depends on m_bVScroll and m_bHScroll, so
  // these must be current before it is called. Without a window the area is empty.
  CRect rc(0, 0, 0, 0);
  if (!GetSafeHwnd()) return rc;
  ::GetClientRect(GetSafeHwnd(), &rc);
  if (m_bVScroll) rc.right = std::max<LONG>(rc.left, rc.right - GetSystemMetrics(SM_CXVSCROLL));
  if (m_bHScroll) rc.bottom = std::max<LONG>(rc.top, rc.bottom - GetSystemMetrics(SM_CYHSCROLL));
  return rc;
}

// Gives the cell's rectangle in client pixels, without testing whether it lies in view. Fixed
// cells are summed from the edge, others from the first scrolled row and column, so cells scrolled
// off before those have no position and give FALSE. With a 20 pixel header, m_nTopRow 3 and rows
// of 20, row 5 starts at 20 + 20 + 20 = 60.
BOOL CGridCtrl::GetCellRect(int nRow, int nCol, LPRECT pRect) const {
  if (!pRect || !IsValid(nRow, nCol)) return FALSE;
  if (nRow >= m_nFixedRows && nRow < m_nTopRow) return FALSE;
  if (nCol >= m_nFixedCols && nCol < m_nLeftCol) return FALSE;
  int y = 0;
  if (nRow < m_nFixedRows) {
    for (int r = 0; r < nRow; ++r) y += m_arRowHeights[static_cast<size_t>(r)];
  } else {
    y = FixedRowHeight();
    for (int r = m_nTopRow; r < nRow; ++r) y += m_arRowHeights[static_cast<size_t>(r)];
  }
  int x = 0;
  if (nCol < m_nFixedCols) {
    for (int c = 0; c < nCol; ++c) x += m_arColWidths[static_cast<size_t>(c)];
  } else {
    x = FixedColumnWidth();
    for (int c = m_nLeftCol; c < nCol; ++c) x += m_arColWidths[static_cast<size_t>(c)];
  }
  // The last pixel row and column belong to the grid lines.
  pRect->left = x;
  pRect->top = y;
  pRect->right = x + m_arColWidths[static_cast<size_t>(nCol)] - 1;
  pRect->bottom = y + m_arRowHeights[static_cast<size_t>(nRow)] - 1;
  return TRUE;
}

BOOL CGridCtrl::IsCellVisible(int nRow, int nCol) const {
  CRect rect;
  if (!GetCellRect(nRow, nCol, &rect)) return FALSE;
  CRect area = GetDataArea();
  // A scrolled cell counts as visible only where the fixed rows and columns do not cover it; part
  // of the cell is enough.
  if (nRow >= m_nFixedRows) area.top = std::min<LONG>(area.bottom, FixedRowHeight());
  if (nCol >= m_nFixedCols) area.left = std::min<LONG>(area.right, FixedColumnWidth());
  return rect.left < area.right && rect.top < area.bottom && rect.right > area.left && rect.bottom > area.top;
}

CCellID CGridCtrl::GetCellFromPt(CPoint point) const {
  CRect area = GetDataArea();
  if (!area.PtInRect(point)) return CCellID();
  CCellID cell;
  int y = 0;
  // Walks the row bottoms and takes the first one below the point, fixed rows before scrolled ones
  // as on screen. With a 20 pixel header and rows of 20, y = 45 falls in the second scrolled row.
  for (int r = 0; r < m_nFixedRows && cell.row < 0; ++r) {
    y += m_arRowHeights[static_cast<size_t>(r)];
    if (point.y < y) cell.row = r;
  }
  for (int r = m_nTopRow; r < m_nRows && cell.row < 0; ++r) {
    y += m_arRowHeights[static_cast<size_t>(r)];
    if (point.y < y) cell.row = r;
  }
  int x = 0;
  for (int c = 0; c < m_nFixedCols && cell.col < 0; ++c) {
    x += m_arColWidths[static_cast<size_t>(c)];
    if (point.x < x) cell.col = c;
  }
  for (int c = m_nLeftCol; c < m_nCols && cell.col < 0; ++c) {
    x += m_arColWidths[static_cast<size_t>(c)];
    if (point.x < x) cell.col = c;
  }
  if (cell.row < 0 || cell.col < 0) return CCellID();
  return cell;
}

CCellRange CGridCtrl::GetVisibleNonFixedCellRange() const {
  CRect area = GetDataArea();
  // The last row and column may be cut off by the edge and still count. When there is no room for
  // a scrolled row, lastRow stays one less than m_nTopRow.
  int lastRow = m_nTopRow - 1;
  for (int r = m_nTopRow, y = FixedRowHeight(); r < m_nRows && y < area.bottom; ++r) {
    lastRow = r;
    y += m_arRowHeights[static_cast<size_t>(r)];
  }
  int lastCol = m_nLeftCol - 1;
  for (int c = m_nLeftCol, x = FixedColumnWidth(); c < m_nCols && x < area.right; ++c) {
    lastCol = c;
    x += m_arColWidths[static_cast<size_t>(c)];
  }
  return CCellRange(m_nTopRow, m_nLeftCol, lastRow, lastCol);
}

int CGridCtrl::MaxTopRow() const {
  // The last row may scroll up to the bottom of the view, no further.
  CRect area = GetDataArea();
  // Counts rows up from the bottom while they fit whole. With 10 rows of 20, 1 fixed and a view
  // 100 high, room is 80: rows 6 to 9 fit, so 6 is the last top row.
  const int room = area.Height() - FixedRowHeight();
  int top = m_nRows;
  int used = 0;
  while (top > m_nFixedRows && used + m_arRowHeights[static_cast<size_t>(top - 1)] <= room) {
    used += m_arRowHeights[static_cast<size_t>(top - 1)];
    --top;
  }
  // A last row taller than the room leaves top at m_nRows, so it is held at the last row, yet not
  // inside the fixed rows.
  return std::max(std::min(top, m_nRows - 1), m_nFixedRows);
}

// Counts as MaxTopRow does, from the right edge: of columns 50, 60 and 70 wide in 140 pixels of
// room, the last two fit with 130.
int CGridCtrl::MaxLeftCol() const {
  CRect area = GetDataArea();
  const int room = area.Width() - FixedColumnWidth();
  int left = m_nCols;
  int used = 0;
  while (left > m_nFixedCols && used + m_arColWidths[static_cast<size_t>(left - 1)] <= room) {
    used += m_arColWidths[static_cast<size_t>(left - 1)];
    --left;
  }
  return std::max(std::min(left, m_nCols - 1), m_nFixedCols);
}

// Brings both positions back into range after counts, sizes or the view have changed. std::clamp
// requires the lower bound not to exceed the upper, which the inner std::max ensures.
void CGridCtrl::ClampScrollPositions() {
  m_nTopRow = std::clamp(m_nTopRow, m_nFixedRows, std::max(m_nFixedRows, MaxTopRow()));
  m_nLeftCol = std::clamp(m_nLeftCol, m_nFixedCols, std::max(m_nFixedCols, MaxLeftCol()));
}

void CGridCtrl::ResetScrollBars() {
  if (!GetSafeHwnd()) return;
  CRect client;
  ::GetClientRect(GetSafeHwnd(), &client);
  const long totalH = GetVirtualHeight(), totalW = GetVirtualWidth();
  const int cxV = GetSystemMetrics(SM_CXVSCROLL), cyH = GetSystemMetrics(SM_CYHSCROLL);
  bool needV = false, needH = false;
  // One bar takes room that can make the other necessary, so the test runs twice. Client 100 by
  // 100, bars 10 thick, content 101 wide and 95 high: the first pass finds only the width too
  // large, and the second sees 90 left for the height and adds the vertical bar.
  for (int pass = 0; pass < 2; ++pass) {
    needV = totalH > client.Height() - (needH ? cyH : 0);
    needH = totalW > client.Width() - (needV ? cxV : 0);
  }
  // Stored before the clamp and GetDataArea, which both work out the view from these flags.
  m_bVScroll = needV;
  m_bHScroll = needH;
  ClampScrollPositions();

  CRect area = GetDataArea();
  auto setBar = [&](int bar, bool need, long total, int fixed, int page, int pos) {
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 0, 0, 0, 0};
    if (need) {
      // The bar counts pixels of the scrolled part only. Total 400, fixed 20 and view 100 give a
      // range of 0 to 379 with a page of 80, so the thumb ends at 300: with rows of 20 that puts
      // row 16 on top, which is also what MaxTopRow finds.
      si.nMax = static_cast<int>(total - fixed) - 1;
      si.nPage = static_cast<UINT>(std::max(page - fixed, 1));
      si.nPos = pos;
    }
    ::SetScrollInfo(GetSafeHwnd(), bar, &si, TRUE);
    ::ShowScrollBar(GetSafeHwnd(), bar, need ? TRUE : FALSE);
  };
  int posV = 0;
  for (int r = m_nFixedRows; r < m_nTopRow; ++r) posV += m_arRowHeights[static_cast<size_t>(r)];
  int posH = 0;
  for (int c = m_nFixedCols; c < m_nLeftCol; ++c) posH += m_arColWidths[static_cast<size_t>(c)];
  setBar(SB_VERT, needV, totalH, FixedRowHeight(), area.Height(), posV);
  setBar(SB_HORZ, needH, totalW, FixedColumnWidth(), area.Width(), posH);
}

void CGridCtrl::EnsureVisible(int nRow, int nCol) {
  if (!IsValid(nRow, nCol)) return;
  const int oldTop = m_nTopRow, oldLeft = m_nLeftCol;
  CRect area = GetDataArea();
  // Scrolls by as few whole rows as needed: a row above the view becomes the top row, and for one
  // below it the top moves down a row at a time until its bottom fits. A row taller than the view
  // ends as the top row, where the loop stops. Fixed rows need no scrolling.
  if (nRow >= m_nFixedRows) {
    if (nRow < m_nTopRow) m_nTopRow = nRow;
    auto bottomOf = [&](int row) {
      int y = FixedRowHeight();
      for (int r = m_nTopRow; r <= row; ++r) y += m_arRowHeights[static_cast<size_t>(r)];
      return y;
    };
    while (m_nTopRow < nRow && bottomOf(nRow) > area.bottom) ++m_nTopRow;
  }
  if (nCol >= m_nFixedCols) {
    if (nCol < m_nLeftCol) m_nLeftCol = nCol;
    auto rightOf = [&](int col) {
      int x = FixedColumnWidth();
      for (int c = m_nLeftCol; c <= col; ++c) x += m_arColWidths[static_cast<size_t>(c)];
      return x;
    };
    while (m_nLeftCol < nCol && rightOf(nCol) > area.right) ++m_nLeftCol;
  }
  if (m_nTopRow != oldTop || m_nLeftCol != oldLeft) {
    ResetScrollBars();
    Refresh();
  }
}

void CGridCtrl::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  (void)pScrollBar;
  const int oldTop = m_nTopRow;
  // A page is one row less than what is seen, so the last row, which may be cut off, becomes the
  // first one: 6 rows seen move the view by 5.
  const int page = std::max(1, GetVisibleNonFixedCellRange().GetRowSpan() - 1);
  switch (nSBCode) {
    case SB_LINEDOWN: ++m_nTopRow; break;
    case SB_LINEUP: --m_nTopRow; break;
    case SB_PAGEDOWN: m_nTopRow += page; break;
    case SB_PAGEUP: m_nTopRow -= page; break;
    case SB_TOP: m_nTopRow = m_nFixedRows; break;
    case SB_BOTTOM: m_nTopRow = m_nRows; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: {
      // The row that starts nearest the thumb's pixel position.
      int y = 0, row = m_nFixedRows;
      const int target = static_cast<int>(nPos);
      // With rows of 20 and a target of 30, both 10 and 30 pass the half-row test, so the view
      // starts two rows down at 40; a target of 29 stops at 20.
      while (row < m_nRows - 1 && y + m_arRowHeights[static_cast<size_t>(row)] / 2 <= target) {
        y += m_arRowHeights[static_cast<size_t>(row)];
        ++row;
      }
      m_nTopRow = row;
      break;
    }
    default: return;
  }
  // The cases above step without limits, so m_nTopRow may lie in the fixed rows or past the end
  // until this call.
  ClampScrollPositions();
  // On release the bar is reset even if the top row is the same, so that the thumb jumps to the
  // row's start.
  if (m_nTopRow != oldTop || nSBCode == SB_THUMBPOSITION) {
    ResetScrollBars();
    Refresh();
  }
}

// Works as OnVScroll does, with columns and widths in place of rows and heights.
void CGridCtrl::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  (void)pScrollBar;
  const int oldLeft = m_nLeftCol;
  const int page = std::max(1, GetVisibleNonFixedCellRange().GetColSpan() - 1);
  switch (nSBCode) {
    case SB_LINERIGHT: ++m_nLeftCol; break;
    case SB_LINELEFT: --m_nLeftCol; break;
    case SB_PAGERIGHT: m_nLeftCol += page; break;
    case SB_PAGELEFT: m_nLeftCol -= page; break;
    case SB_LEFT: m_nLeftCol = m_nFixedCols; break;
    case SB_RIGHT: m_nLeftCol = m_nCols; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: {
      int x = 0, col = m_nFixedCols;
      const int target = static_cast<int>(nPos);
      while (col < m_nCols - 1 && x + m_arColWidths[static_cast<size_t>(col)] / 2 <= target) {
        x += m_arColWidths[static_cast<size_t>(col)];
        ++col;
      }
      m_nLeftCol = col;
      break;
    }
    default: return;
  }
  ClampScrollPositions();
  if (m_nLeftCol != oldLeft || nSBCode == SB_THUMBPOSITION) {
    ResetScrollBars();
    Refresh();
  }
}

void CGridCtrl::OnSize(UINT nType, int cx, int cy) {
  (void)nType;
  (void)cx;
  (void)cy;
  // The editor sits where the cell was when it opened, and the new size may scroll that cell, so
  // the edit ends first.
  EndEditing();
  ResetScrollBars();
  // The cell being worked on stays in view when the grid changes size (a
  // turn of the screen).
  if (IsValid(m_idCurrentCell)) EnsureVisible(m_idCurrentCell);
  Refresh();
}

// ---------------------------------------------------------------------------
// Drawing

void CGridCtrl::SetRedraw(BOOL bAllowDraw, BOOL bResetScrollBars) {
  m_bAllowDraw = bAllowDraw;
  // While drawing is off, Refresh, RedrawCell and RedrawRow do nothing, so turning it on repaints
  // the whole grid to catch up. Pass bResetScrollBars after inserting rows, as InsertRow leaves
  // the bars alone meanwhile.
  if (bAllowDraw) {
    if (bResetScrollBars) ResetScrollBars();
    Refresh();
  }
}

void CGridCtrl::Refresh() {
  if (GetSafeHwnd() && m_bAllowDraw) Invalidate(FALSE);
}

BOOL CGridCtrl::RedrawCell(int nRow, int nCol, CDC* pDC) {
  (void)pDC;
  if (!GetSafeHwnd() || !m_bAllowDraw) return FALSE;
  CRect rect;
  if (!GetCellRect(nRow, nCol, &rect)) return FALSE;
  // GetCellRect leaves out the grid-line pixels, so they are added back to have the lines
  // repainted too.
  rect.right += 1;
  rect.bottom += 1;
  InvalidateRect(&rect, FALSE);
  return TRUE;
}

BOOL CGridCtrl::RedrawRow(int nRow) {
  if (!GetSafeHwnd() || !m_bAllowDraw || nRow < 0 || nRow >= m_nRows) return FALSE;
  CRect rect;
  // A column serves here only to find the row's top and bottom, but it must not be scrolled off:
  // column 0 when it is fixed, else m_nLeftCol. The sides then come from the client area.
  if (!GetCellRect(nRow, m_nCols > 0 ? (m_nFixedCols > 0 ? 0 : m_nLeftCol) : 0, &rect)) return FALSE;
  CRect client;
  ::GetClientRect(GetSafeHwnd(), &client);
  rect.left = client.left;
  rect.right = client.right;
  rect.bottom += 1;
  InvalidateRect(&rect, FALSE);
  return TRUE;
}

BOOL CGridCtrl::OnEraseBkgnd(CDC* pDC) {
  (void)pDC;
  return TRUE;  // the paint covers everything
}

void CGridCtrl::OnPaint() {
  // The paint DC is made even while drawing is off: it validates the window, and without it
  // WM_PAINT would come again and again.
  CPaintDC dc(this);
  if (m_bAllowDraw) OnDraw(&dc);
}

void CGridCtrl::OnDraw(CDC* pDC) {
  CRect area = GetDataArea();
  // Clears the area beyond the last row and column, which no cell paints.
  pDC->FillSolidRect(area, GetSysColor(COLOR_WINDOW));
  if (m_hFont) pDC->SelectObject(reinterpret_cast<HGDIOBJ>(m_hFont));

  auto drawCell = [&](int r, int c) {
    CRect rect;
    if (!GetCellRect(r, c, &rect)) return;
    if (rect.left >= area.right || rect.top >= area.bottom) return;
    CGridCellBase* cell = m_RowData[r][c];
    const BOOL fixed = IsCellFixed(r, c);
    if (fixed) {
      // Headers take their grid-line pixels into the raised edge.
      CRect full(rect.left, rect.top, rect.right + 1, rect.bottom + 1);
      cell->Draw(pDC, r, c, full, TRUE);
      // The shadow lines go on after Draw, which fills the full rectangle and would cover them.
      pDC->FillSolidRect(full.right - 1, full.top, 1, full.Height(), GetSysColor(COLOR_BTNSHADOW));
      pDC->FillSolidRect(full.left, full.bottom - 1, full.Width(), 1, GetSysColor(COLOR_BTNSHADOW));
      return;
    }
    cell->Draw(pDC, r, c, rect, TRUE);
    pDC->FillSolidRect(rect.right, rect.top, 1, rect.Height() + 1, kGridLineColour);
    pDC->FillSolidRect(rect.left, rect.bottom, rect.Width() + 1, 1, kGridLineColour);
  };

  CCellRange visible = GetVisibleNonFixedCellRange();
  int saved = pDC->SaveDC();
  pDC->IntersectClipRect(area);
  // Scrolled cells first, then the fixed rows and columns over them.
  for (int r = visible.GetMinRow(); r <= visible.GetMaxRow(); ++r)
    for (int c = visible.GetMinCol(); c <= visible.GetMaxCol(); ++c) drawCell(r, c);
  for (int r = 0; r < m_nFixedRows; ++r)
    for (int c = visible.GetMinCol(); c <= visible.GetMaxCol(); ++c) drawCell(r, c);
  for (int r = visible.GetMinRow(); r <= visible.GetMaxRow(); ++r)
    for (int c = 0; c < m_nFixedCols; ++c) drawCell(r, c);
  for (int r = 0; r < m_nFixedRows; ++r)
    for (int c = 0; c < m_nFixedCols; ++c) drawCell(r, c);
  pDC->RestoreDC(saved);

  // The corner between two scroll bars.
  if (m_bVScroll && m_bHScroll) {
    CRect client;
    ::GetClientRect(GetSafeHwnd(), &client);
    pDC->FillSolidRect(area.right, area.bottom, client.right - area.right, client.bottom - area.bottom,
                       GetSysColor(COLOR_BTNFACE));
  }
}

// ---------------------------------------------------------------------------
// Input

UINT CGridCtrl::OnGetDlgCode() { return DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_WANTTAB; }

void CGridCtrl::OnSetFocus(CWnd* pOldWnd) {
  (void)pOldWnd;
  Default();
  if (IsValid(m_idCurrentCell)) RedrawCell(m_idCurrentCell);
}

void CGridCtrl::OnKillFocus(CWnd* pNewWnd) {
  (void)pNewWnd;
  Default();
  if (IsValid(m_idCurrentCell)) RedrawCell(m_idCurrentCell);
}

void CGridCtrl::OnLButtonDown(UINT nFlags, CPoint point) {
  (void)nFlags;
  m_MouseMode = MOUSE_NOTHING;
  if (::GetFocus() != GetSafeHwnd()) {
    SetFocus();  // also ends an edit in progress
    // The parent answered that end by editing a cell of its choice (the
    // next entry, or the refused cell again): the tap goes no further.
    if (::GetFocus() != GetSafeHwnd()) return;
  }

  CCellID cell = GetCellFromPt(point);
  m_LeftClickDownCell = cell;
  if (!IsValid(cell) || IsCellFixed(cell.row, cell.col)) return;

  // A tap on the focus cell edits it (when the button comes up).
  if (cell == m_idCurrentCell && IsCellEditable(cell.row, cell.col)) m_MouseMode = MOUSE_PREPARE_EDIT;
  // The edit test above must come before this move, which makes the tapped cell the focus cell:
  // otherwise the first tap would already edit.
  MoveFocusByUser(cell);
}

void CGridCtrl::OnLButtonUp(UINT nFlags, CPoint point) {
  (void)nFlags;
  const bool edit = m_MouseMode == MOUSE_PREPARE_EDIT;
  m_MouseMode = MOUSE_NOTHING;
  if (!edit) return;
  CCellID cell = GetCellFromPt(point);
  if (cell == m_LeftClickDownCell && IsValid(cell)) OnEditCell(cell.row, cell.col, point, VK_LBUTTON);
}

void CGridCtrl::OnLButtonDblClk(UINT nFlags, CPoint point) {
  (void)nFlags;
  CCellID cell = GetCellFromPt(point);
  // Cleared so that the button-up of the second click does not try to edit again.
  m_MouseMode = MOUSE_NOTHING;
  if (!IsValid(cell) || IsCellFixed(cell.row, cell.col)) return;
  if (cell != m_idCurrentCell) MoveFocusByUser(cell);
  OnEditCell(cell.row, cell.col, point, VK_LBUTTON);
}

// Works out where a key leads without moving anything. It keeps to the non-fixed cells and returns
// the starting cell when there is nowhere to go or the key is no movement key. With no focus cell
// it leads to the first non-fixed cell.
CCellID CGridCtrl::NextCellForKey(CCellID from, UINT nChar) const {
  if (m_nRows <= m_nFixedRows || m_nCols <= m_nFixedCols) return from;
  CCellID next = from;
  if (!IsValid(from)) return CCellID(m_nFixedRows, m_nFixedCols);
  const int page = std::max(1, GetVisibleNonFixedCellRange().GetRowSpan() - 1);
  switch (nChar) {
    case VK_DOWN: next.row = std::min(from.row + 1, m_nRows - 1); break;
    case VK_UP: next.row = std::max(from.row - 1, m_nFixedRows); break;
    case VK_RIGHT: next.col = std::min(from.col + 1, m_nCols - 1); break;
    case VK_LEFT: next.col = std::max(from.col - 1, m_nFixedCols); break;
    case VK_NEXT: next.row = std::min(from.row + page, m_nRows - 1); break;
    case VK_PRIOR: next.row = std::max(from.row - page, m_nFixedRows); break;
    case VK_HOME:
      if (IsControlDown()) next.row = m_nFixedRows;
      next.col = m_nFixedCols;
      break;
    case VK_END:
      if (IsControlDown()) next.row = m_nRows - 1;
      next.col = m_nCols - 1;
      break;
    // Tab walks row by row: with columns 1 to 3 not fixed, (2,3) leads to (3,1), and Shift+Tab
    // leads back. At the last cell it stays.
    case VK_TAB:
      if (IsShiftDown()) {
        if (from.col > m_nFixedCols) --next.col;
        else if (from.row > m_nFixedRows) next = CCellID(from.row - 1, m_nCols - 1);
      } else {
        if (from.col < m_nCols - 1) ++next.col;
        else if (from.row < m_nRows - 1) next = CCellID(from.row + 1, m_nFixedCols);
      }
      break;
    default: break;
  }
  return next;
}

void CGridCtrl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  (void)nRepCnt;
  (void)nFlags;
  switch (nChar) {
    case VK_DOWN: case VK_UP: case VK_LEFT: case VK_RIGHT:
    case VK_NEXT: case VK_PRIOR: case VK_HOME: case VK_END: case VK_TAB: {
      CCellID next = NextCellForKey(m_idCurrentCell, nChar);
      // A key that leads nowhere still brings the focus cell back into view, in case the bars have
      // scrolled it away.
      if (next != m_idCurrentCell) MoveFocusByUser(next);
      else if (IsValid(next)) EnsureVisible(next);
      return;
    }
    case VK_F2:
      if (IsValid(m_idCurrentCell)) OnEditCell(m_idCurrentCell.row, m_idCurrentCell.col, CPoint(-1, -1), VK_LBUTTON);
      return;
    default:
      Default();
  }
}

void CGridCtrl::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
  (void)nRepCnt;
  (void)nFlags;
  // A typed character opens the focus cell's editor and goes on into it.
  if (IsControlDown() || nChar == VK_TAB || nChar == VK_ESCAPE || !IsValid(m_idCurrentCell)) {
    Default();
    return;
  }
  OnEditCell(m_idCurrentCell.row, m_idCurrentCell.col, CPoint(-1, -1), nChar);
}

// ---------------------------------------------------------------------------
// Editing

void CGridCtrl::OnEditCell(int nRow, int nCol, CPoint point, UINT nChar) {
  if (!IsValid(nRow, nCol) || !IsCellEditable(nRow, nCol)) return;
  CGridCellBase* cell = GetCell(nRow, nCol);
  if (!cell) return;
  // Scrolling comes before GetCellRect, since it changes the rectangle the editor is placed in.
  // The cell can still be out of view when the fixed cells fill the window, and then no editor
  // opens.
  EnsureVisible(nRow, nCol);
  if (!IsCellVisible(nRow, nCol)) return;
  CRect rect;
  if (!GetCellRect(nRow, nCol, &rect)) return;
  // A negative answer from the owner refuses the edit; 0, also given without an owner, allows it.
  if (SendMessageToParent(nRow, nCol, GVN_BEGINLABELEDIT) < 0) return;
  cell->Edit(nRow, nCol, rect, point, IDC_INPLACE_CONTROL, nChar);
}

BOOL CGridCtrl::ValidateEdit(int nRow, int nCol, LPCTSTR str) {
  CGridCellBase* cell = GetCell(nRow, nCol);
  return cell ? cell->ValidateEdit(str) : TRUE;
}

void CGridCtrl::OnEndEditCell(int nRow, int nCol, CString str) {
  // The cell is idle again before the parent hears of the change, so that
  // the parent's handler can open the same cell for another edit.
  if (CGridCellBase* cell = GetCell(nRow, nCol)) cell->OnEndEdit();
  CString current = GetItemText(nRow, nCol);
  // Unchanged text ends here: the owner is not told and the cell is not marked modified.
  if (IsValid(nRow, nCol) && current != str) {
    // The new text is put in before the owner is asked, because SendMessageToParent reads it from
    // the cell. If ValidateEdit or the owner refuses, the old text is put back; after a failed
    // validation the owner is not asked.
    SetItemText(nRow, nCol, str);
    if (ValidateEdit(nRow, nCol, str) && SendMessageToParent(nRow, nCol, GVN_ENDLABELEDIT) >= 0) {
      SetModified(TRUE, nRow, nCol);
      RedrawCell(nRow, nCol);
    } else {
      SetItemText(nRow, nCol, current);
    }
  }
}

void CGridCtrl::OnEndInPlaceEdit(NMHDR* pNMHDR, LRESULT* pResult) {
  auto* info = reinterpret_cast<GV_DISPINFO*>(pNMHDR);
  if (pResult) *pResult = 0;
  if (!GetSafeHwnd()) return;
  // The editor's notification carries the key that ended it in lParam. It is kept in
  // m_nLastEditKey only for the call below, so that SendMessageToParent can pass it to the owner.
  const UINT key = static_cast<UINT>(info->item.lParam);
  m_nLastEditKey = key;
  OnEndEditCell(info->item.row, info->item.col, info->item.strText);
  m_nLastEditKey = 0;

  // An edit ended by a movement key goes on in the next cell, unless the
  // parent has already opened another editor.
  switch (key) {
    case VK_TAB: case VK_DOWN: case VK_UP: case VK_RIGHT: case VK_LEFT: case VK_NEXT: case VK_PRIOR: {
      for (int r = 0; r < m_nRows; ++r)
        for (int c = 0; c < m_nCols; ++c)
          if (m_RowData[r][c]->IsEditing()) return;
      CCellID next = NextCellForKey(m_idCurrentCell, key);
      if (next != m_idCurrentCell) MoveFocusByUser(next);
      // At the last cell Tab leads nowhere, so the same cell's editor is opened again.
      if (IsValid(m_idCurrentCell)) OnEditCell(m_idCurrentCell.row, m_idCurrentCell.col, CPoint(-1, -1), key);
      break;
    }
    default: break;
  }
}

void CGridCtrl::EndEditing() {
  // Every in-place editor is the grid's child of the in-place id: without
  // one no cell is being edited, and the cells need not be looked at.
  if (GetSafeHwnd() && ::GetDlgItem(GetSafeHwnd(), IDC_INPLACE_CONTROL) == nullptr) return;
  // Only the edits open now end: the parent may answer an end by opening
  // the next cell's editor, which stays open.
  std::vector<CCellID> editing;
  for (int r = 0; r < m_nRows; ++r)
    for (int c = 0; c < m_nCols; ++c)
      if (m_RowData[r][c]->IsEditing()) editing.push_back(CCellID(r, c));
  // Each end may run the owner's handler, which can delete rows or end edits itself, so both the
  // cell and its state are checked again.
  for (const CCellID& cell : editing)
    if (IsValid(cell) && GetCell(cell.row, cell.col)->IsEditing()) GetCell(cell.row, cell.col)->EndEdit();
}

LRESULT CGridCtrl::SendMessageToParent(int nRow, int nCol, int nMessage) const {
  if (!GetSafeHwnd()) return 0;
  GV_DISPINFO info;
  info.hdr.hwndFrom = GetSafeHwnd();
  info.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
  info.hdr.code = static_cast<UINT>(nMessage);
  info.item.mask = GVIF_TEXT | GVIF_PARAM;
  info.item.row = nRow;
  info.item.col = nCol;
  info.item.strText = GetItemText(nRow, nCol);
  info.item.lParam = static_cast<LPARAM>(m_nLastEditKey);
  CWnd* owner = GetOwner();
  // With no one to ask the answer is 0, which the callers take as consent.
  if (!owner || !owner->GetSafeHwnd()) return 0;
  // info lives on this stack and SendMessage returns only when the handler is done, so the
  // receiver must copy what it wants to keep.
  return owner->SendMessage(WM_NOTIFY, static_cast<WPARAM>(info.hdr.idFrom), reinterpret_cast<LPARAM>(&info));
}
