/*
 * Draws an owner-drawn button as a scrolling list of groups, check boxes, radio buttons and plain
 * text rows. Rows go into m_items first; the first paint then builds the font and glyphs, measures
 * the rows and creates a child scroll bar. From then on the stored row rectangles serve drawing,
 * hit testing and the layout report alike, so scrolling has to shift them in step with m_nTopRow.
 * Taps and the space bar both reach ToggleRow through ClickRow; it changes the state, repaints the
 * row at once and tells the parent by WM_NOTIFY.
 */
#include "app/controls/option_tree_ctrl.h"

#include "gwes/layout_texts.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(COptionTreeCtrl, CButton)

BEGIN_MESSAGE_MAP(COptionTreeCtrl, CButton)
  ON_WM_ERASEBKGND()
  ON_WM_VSCROLL()
  ON_CONTROL_REFLECT(BN_CLICKED, OnClicked)
  ON_WM_LBUTTONDOWN()
  ON_WM_KEYDOWN()
  ON_WM_GETDLGCODE()
  ON_WM_SIZE()
  ON_MESSAGE(WM_GETLAYOUTTEXTS, OnGetLayoutTexts)
END_MESSAGE_MAP()

namespace {

// Pixels of this colour in the glyph bitmap become transparent when the image list is built.
constexpr COLORREF kMagenta = RGB(255, 0, 255);
constexpr int kGlyphWidth = 13;

}  // namespace

COptionTreeCtrl::~COptionTreeCtrl() {
  m_groupIcons.DeleteImageList();
  m_checkGlyphs.DeleteImageList();
}

// Loads the group icons; it does not create the window. Deleting the old list first lets a second
// call replace the icons.
BOOL COptionTreeCtrl::Create(UINT nBitmapId, int nIconWidth, int nGrow, COLORREF crMask) {
  m_groupIcons.DeleteImageList();
  return m_groupIcons.Create(nBitmapId, nIconWidth, nGrow, crMask);
}

// Groups take id 0, so an option that is looked up by id needs a different one. The returned
// pointer refers into the array's storage and may go stale at the next add.
OptionTreeItem* COptionTreeCtrl::AddGroup(LPCTSTR pszText, int nLevel, int nIcon, BOOL bEnabled) {
  OptionTreeItem row;
  row.nKind = kOptionGroup;
  row.bChecked = FALSE;
  row.bEnabled = bEnabled;
  row.nLevel = nLevel;
  row.nId = 0;
  row.nIcon = nIcon;
  row.strText = pszText;
  return &m_items.ElementAt(m_items.Add(row));
}

OptionTreeItem* COptionTreeCtrl::AddCheckItem(LPCTSTR pszText, BOOL bChecked, int nLevel, int nId, BOOL bEnabled) {
  return AddItem(kOptionCheck, pszText, bChecked, nLevel, nId, bEnabled);
}

OptionTreeItem* COptionTreeCtrl::AddRadioItem(LPCTSTR pszText, BOOL bChecked, int nLevel, int nId, BOOL bEnabled) {
  return AddItem(kOptionRadio, pszText, bChecked, nLevel, nId, bEnabled);
}

OptionTreeItem* COptionTreeCtrl::AddItem(int nKind, LPCTSTR pszText, BOOL bChecked, int nLevel, int nId,
                                         BOOL bEnabled) {
  OptionTreeItem row;
  row.nKind = nKind;
  // Stored as exactly 0 or 1, because ToggleRow flips the value with XOR.
  row.bChecked = bChecked ? TRUE : FALSE;
  row.bEnabled = bEnabled;
  row.nLevel = nLevel;
  row.nId = nId;
  row.strText = pszText;
  return &m_items.ElementAt(m_items.Add(row));
}

// The first row with the id answers. An unknown id gives FALSE, the same as an unchecked row.
BOOL COptionTreeCtrl::GetCheck(int nId) const {
  for (int i = 0; i < m_items.GetSize(); ++i)
    if (m_items[i].nId == nId) return m_items[i].bChecked;
  return FALSE;
}

BOOL COptionTreeCtrl::IsScrollBarShown() const {
  return m_scrollBar.GetSafeHwnd() != nullptr && m_scrollBar.IsWindowVisible();
}

// The area narrows while the scroll bar is visible, so a caller that may show or hide the bar has
// to do that before asking for the area.
CRect COptionTreeCtrl::GetRowsArea() const {
  CRect area;
  GetClientRect(&area);
  area.DeflateRect(kMargin, kMargin);
  if (IsScrollBarShown()) area.right -= GetSystemMetrics(SM_CXVSCROLL);
  return area;
}

// ---------------------------------------------------------------------------
// First paint and layout

void COptionTreeCtrl::InitOnFirstDraw(CDC* pDC) {
  // Runs from the first DrawItem, when a device context is at hand to measure text. Rows must be
  // in the list by now to get their rectangles from this call.
  m_nTopRow = 0;
  m_nCurrent = m_items.GetSize() > 0 ? 0 : -1;
  m_checkGlyphs.Create(kGlyphBitmap, kGlyphWidth, 1, kMagenta);
  m_framePen.CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_GRAYTEXT));
  LOGFONT lf = {};
  ::GetObjectW(::GetStockObject(SYSTEM_FONT), sizeof lf, &lf);
  m_font.CreateFontIndirect(&lf);

  CFont* old = pDC->SelectObject(&m_font);
  TEXTMETRIC tm = {};
  pDC->GetTextMetrics(&tm);
  pDC->SelectObject(old);
  // Centres the text in the row: a 12-pixel font in a 16-pixel row would start 2 pixels down.
  m_nTextOffset = (kRowHeight - tm.tmHeight) / 2;

  // Needs m_font and m_nTopRow, both set above.
  LayoutRows(pDC);

  CRect client;
  GetClientRect(&client);
  const int sbWidth = GetSystemMetrics(SM_CXVSCROLL);
  CRect bar(client.right - kMargin - sbWidth, client.top + kMargin, client.right - kMargin, client.bottom - kMargin);
  // Created without WS_VISIBLE; UpdateScrollBar shows it if the rows do not fit. As a child
  // control it sends its WM_VSCROLL to this window.
  m_scrollBar.Create(WS_CHILD | SBS_VERT, bar, this, kScrollBarId);
  UpdateScrollBar();
}

void COptionTreeCtrl::LayoutRows(CDC* pDC) {
  const int saved = pDC->SaveDC();
  int y = kMargin;
  for (int i = 0; i < m_items.GetSize(); ++i) {
    OptionTreeItem& row = m_items[i];
    pDC->SelectObject(&m_font);
    const int width = pDC->GetTextExtent(row.strText).cx;
    row.rcRow.left = row.nLevel * kIndent + kMargin;
    // Rectangles are in client coordinates with the scroll already applied, so with m_nTopRow at 3
    // the fourth row sits at kMargin and the first three lie above it.
    row.rcRow.top = y - m_nTopRow * kRowHeight;
    // The width follows the caption, so a tap well to the right of a short caption hits no row.
    row.rcRow.right = row.rcRow.left + width + kIndent;
    row.rcRow.bottom = row.rcRow.top + kRowHeight;
    y += kRowHeight;
  }
  pDC->RestoreDC(saved);
}

void COptionTreeCtrl::UpdateScrollBar() {
  if (m_scrollBar.GetSafeHwnd() == nullptr) return;
  const int count = m_items.GetSize();
  CRect client;
  GetClientRect(&client);
  const int page = (client.Height() - 2 * kMargin) / kRowHeight;
  SCROLLINFO info = {};
  info.cbSize = sizeof info;
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  info.nMin = 0;
  // With a page size set, Windows limits the position to nMax - nPage + 1. For 20 rows and a page
  // of 8 the range is 0 to 19 and the last position 12, the same as count - page in OnVScroll.
  info.nMax = std::max(0, count - 1);
  info.nPage = static_cast<UINT>(std::max(0, page));
  info.nPos = m_nTopRow;
  ::SetScrollInfo(m_scrollBar.GetSafeHwnd(), SB_CTL, &info, TRUE);
  // Rows that fit exactly need no bar.
  m_scrollBar.ShowWindow(page < count ? SW_SHOW : SW_HIDE);
}

// ---------------------------------------------------------------------------
// Drawing

void COptionTreeCtrl::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
  CDC* dc = CDC::FromHandle(lpDrawItemStruct->hDC);
  if (!m_bInitialised) {
    InitOnFirstDraw(dc);
    m_bInitialised = TRUE;
  }
  // Taken after the initialisation, which may just have shown the scroll bar and so narrowed the
  // area.
  const CRect area = GetRowsArea();
  dc->SetBkMode(TRANSPARENT);
  const int saved = dc->SaveDC();
  dc->IntersectClipRect(&area);
  if (lpDrawItemStruct->itemAction & ODA_DRAWENTIRE) {
    for (int i = 0; i < m_items.GetSize(); ++i) {
      // Rows are stored from top to bottom, so once one passes the lower edge the later ones do
      // too. Rows above the area are skipped in DrawRow.
      if (m_items[i].rcRow.bottom > area.bottom) break;
      DrawRow(dc, i, area);
    }
  }
  if ((lpDrawItemStruct->itemAction & ODA_FOCUS) && m_nCurrent >= 0) DrawRow(dc, m_nCurrent, area);
  dc->RestoreDC(saved);
}

void COptionTreeCtrl::DrawRow(CDC* pDC, int nIndex, const CRect& clip) {
  const OptionTreeItem& row = m_items[nIndex];
  // A row that fits only partly is left out, which matches HitTest accepting whole rows only.
  if (row.rcRow.top < clip.top || row.rcRow.bottom > clip.bottom) return;
  const bool focused = ::GetFocus() == m_hWnd;
  const bool current = nIndex == m_nCurrent;

  CRect client;
  GetClientRect(&client);
  CRect band(client.left, row.rcRow.top, client.right, row.rcRow.bottom);
  pDC->FillSolidRect(&band, ::GetSysColor(COLOR_WINDOW));
  CRect caption(row.rcRow.left + 18, row.rcRow.top, row.rcRow.right + 2, row.rcRow.bottom);
  COLORREF fill = ::GetSysColor(COLOR_WINDOW);
  // The disabled colour is chosen before the highlight, so a disabled current row keeps the
  // disabled fill.
  if (!row.bEnabled) fill = ::GetSysColor(COLOR_INACTIVECAPTION);
  else if (current && focused) fill = ::GetSysColor(COLOR_HIGHLIGHT);
  pDC->FillSolidRect(&caption, fill);
  if (current && focused) {
    CPen* oldPen = pDC->SelectObject(&m_framePen);
    // The hollow brush lets Rectangle draw the frame without painting over the fill.
    CGdiObject* oldBrush = pDC->SelectStockObject(HOLLOW_BRUSH);
    pDC->Rectangle(&caption);
    pDC->SelectObject(oldBrush);
    pDC->SelectObject(oldPen);
  }

  const CPoint at(row.rcRow.left, row.rcRow.top);
  switch (row.nKind) {
    case kOptionGroup:
      if (m_groupIcons.GetSafeHandle() != nullptr) m_groupIcons.Draw(pDC, row.nIcon, at, ILD_TRANSPARENT);
      break;
    case kOptionCheck:
      // Glyphs 0 and 1 are the checked and unchecked box, 2 and 3 the checked and unchecked radio
      // button.
      if (m_checkGlyphs.GetSafeHandle() != nullptr) m_checkGlyphs.Draw(pDC, row.bChecked ? 0 : 1, at, ILD_TRANSPARENT);
      break;
    case kOptionRadio:
      if (m_checkGlyphs.GetSafeHandle() != nullptr) m_checkGlyphs.Draw(pDC, row.bChecked ? 2 : 3, at, ILD_TRANSPARENT);
      break;
    default: break;
  }

  CFont* oldFont = pDC->SelectObject(&m_font);
  CRect text(row.rcRow);
  // Leaves room for the icon or glyph; plain text rows have none. OnGetLayoutTexts repeats this
  // offset and the one below, so change them together.
  if (row.nKind != kOptionText) text.left += kIndent;
  text.top += m_nTextOffset;
  text.IntersectRect(&text, &clip);
  pDC->SetTextColor(::GetSysColor(current && focused ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  pDC->DrawText(row.strText, &text, DT_SINGLELINE | DT_NOPREFIX);
  pDC->SelectObject(oldFont);
}

// Paints straight to the window without waiting for WM_PAINT. Before the first paint there is
// neither a font nor a row rectangle, so the call does nothing then.
void COptionTreeCtrl::RedrawRow(int nIndex) {
  if (nIndex < 0 || nIndex >= m_items.GetSize() || GetSafeHwnd() == nullptr || !m_bInitialised) return;
  CClientDC dc(this);
  const CRect area = GetRowsArea();
  dc.SetBkMode(TRANSPARENT);
  dc.IntersectClipRect(&area);
  DrawRow(&dc, nIndex, area);
}

// Reports the background as erased without painting it, which avoids flicker; DrawRow fills the
// full-width band behind its row.
BOOL COptionTreeCtrl::OnEraseBkgnd(CDC*) { return TRUE; }

// ---------------------------------------------------------------------------
// Taps, toggles and keys

int COptionTreeCtrl::HitTest(CPoint point) const {
  const CRect area = GetRowsArea();
  const int page = area.Height() / kRowHeight;
  for (int i = 0; i < m_items.GetSize(); ++i) {
    const CRect& r = m_items[i].rcRow;
    if (!r.PtInRect(point)) continue;
    // Only whole rows count: if the area holds 5 rows and a bit, a tap on the partly fitting sixth
    // returns -1.
    if (r.top >= area.top && r.top < area.top + page * kRowHeight) return i;
    return -1;
  }
  return -1;
}

// Plain text and disabled rows ignore the tap. A group has no state to toggle but still becomes
// the current row.
void COptionTreeCtrl::ClickRow(int nIndex) {
  if (nIndex < 0 || nIndex >= m_items.GetSize()) return;
  const OptionTreeItem& row = m_items[nIndex];
  if (row.nKind == kOptionText || !row.bEnabled) return;
  ToggleRow(nIndex);
  if (nIndex != m_nCurrent) MakeCurrent(nIndex);
}

// Selects by id without the bEnabled test of ClickRow and without moving the current row. The
// owner is notified as for a tap.
void COptionTreeCtrl::CheckRadio(int nId) {
  for (int i = 0; i < m_items.GetSize(); ++i) {
    if (m_items[i].nId != nId || m_items[i].nKind != kOptionRadio) continue;
    ToggleRow(i);
    return;
  }
}

void COptionTreeCtrl::MakeCurrent(int nIndex) {
  const int previous = m_nCurrent;
  // Has to change before the repaints, as DrawRow compares against m_nCurrent to choose the
  // highlight.
  m_nCurrent = nIndex;
  if (previous >= 0) RedrawRow(previous);
  RedrawRow(nIndex);
}

void COptionTreeCtrl::NotifyOwner(const OptionTreeItem& row) {
  CWnd* parent = GetParent();
  if (parent == nullptr) return;
  OptionTreeNotify notify = {};
  notify.hdr.hwndFrom = m_hWnd;
  notify.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
  notify.hdr.code = 0;
  notify.nId = row.nId;
  notify.bChecked = row.bChecked;
  // SendMessage returns after the parent has handled it, so the local structure lives long enough.
  // The parent must not keep the pointer.
  parent->SendMessage(WM_NOTIFY, static_cast<WPARAM>(GetDlgCtrlID()), reinterpret_cast<LPARAM>(&notify));
}

void COptionTreeCtrl::ToggleRow(int nIndex) {
  OptionTreeItem& row = m_items[nIndex];
  if (row.nKind == kOptionCheck) {
    // Flips 0 and 1; any other value, such as 2, would become 3 and stay set.
    row.bChecked ^= 1;
    RedrawRow(nIndex);
    NotifyOwner(m_items[nIndex]);
    return;
  }
  // A checked radio button stays checked when tapped again, and no notification goes out.
  if (row.nKind != kOptionRadio || row.bChecked) return;
  // The radio group: the rows around it up to a deeper one.
  const int level = row.nLevel;
  // Finds the radio row by its id, starting from the top, so the id must not be shared with an
  // earlier row.
  int p = 0;
  while (p < m_items.GetSize() && m_items[p].nId != row.nId) ++p;
  // Returns false to end the walk. With levels 1, 1, 2, 1 and radio buttons in the first, second
  // and fourth rows, choosing the first clears the second, stops at the level 2 row and leaves the
  // fourth as it was.
  auto clear = [this, level](int i) {
    OptionTreeItem& other = m_items[i];
    if (other.nLevel > level) return false;
    if (other.nKind == kOptionRadio) {
      other.bChecked = FALSE;
      RedrawRow(i);
      // Sent for each radio button passed, even one already clear. The chosen row is not yet set
      // at this point; its own notification comes last.
      NotifyOwner(m_items[i]);
    }
    return true;
  };
  for (int i = p - 1; i >= 0; --i)
    if (!clear(i)) break;
  for (int i = p + 1; i < m_items.GetSize(); ++i)
    if (!clear(i)) break;
  m_items[nIndex].bChecked = TRUE;
  RedrawRow(nIndex);
  NotifyOwner(m_items[nIndex]);
}

void COptionTreeCtrl::OnLButtonDown(UINT nFlags, CPoint point) {
  (void)nFlags;
  // The tap neither takes the focus nor clicks the button.
  const int hit = HitTest(point);
  if (hit >= 0) ClickRow(hit);
}

// Handles the reflected click here so that it is not passed to the parent, which hears about rows
// through NotifyOwner.
void COptionTreeCtrl::OnClicked() {}

void COptionTreeCtrl::SelectFirstRow() {
  if (m_items.GetSize() == 0 || m_nCurrent < 0 || m_nCurrent == 0) return;
  MakeCurrent(0);
  EnsureRowVisible(GetRowsArea(), 0);
}

void COptionTreeCtrl::SelectLastRow() {
  const int last = m_items.GetSize() - 1;
  if (last < 0 || m_nCurrent < 0 || m_nCurrent == last) return;
  MakeCurrent(last);
  EnsureRowVisible(GetRowsArea(), last);
}

void COptionTreeCtrl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  (void)nRepCnt;
  (void)nFlags;
  // GetKeyState sets the high bit while the key is down, which makes the result negative.
  const bool control = GetKeyState(VK_CONTROL) < 0;
  switch (nChar) {
    case VK_SPACE:
      if (m_nCurrent >= 0) ClickRow(m_nCurrent);
      return;
    case VK_HOME: SelectFirstRow(); return;
    case VK_END: SelectLastRow(); return;
    case VK_UP:
      if (control) OnVScroll(SB_LINEUP, 0, nullptr);
      return;
    case VK_DOWN:
      if (control) OnVScroll(SB_LINEDOWN, 0, nullptr);
      return;
    case VK_PRIOR:
    // Page keys are swallowed: they neither scroll nor reach the button's own handling.
    case VK_NEXT:
      return;
    default:
      Default();
  }
}

// Makes the dialog manager pass the arrow keys here instead of moving the focus with them.
UINT COptionTreeCtrl::OnGetDlgCode() { return DLGC_WANTARROWS; }

// ---------------------------------------------------------------------------
// Scrolling and size

void COptionTreeCtrl::MoveRows(int nOldTop, int nNewTop) {
  const int dy = (nOldTop - nNewTop) * kRowHeight;
  for (int i = 0; i < m_items.GetSize(); ++i) {
    m_items[i].rcRow.top += dy;
    m_items[i].rcRow.bottom += dy;
  }
}

void COptionTreeCtrl::EnsureRowVisible(const CRect& area, int nIndex) {
  const int page = area.Height() / kRowHeight;
  if (page == 0) return;
  int newTop = m_nTopRow;
  if (nIndex < m_nTopRow) newTop = nIndex;
  else if (nIndex > m_nTopRow + page - 1) newTop = nIndex - page + 1;
  else return;
  MoveRows(m_nTopRow, newTop);
  m_nTopRow = newTop;
  UpdateScrollBar();
  Invalidate(TRUE);
}

void COptionTreeCtrl::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  (void)pScrollBar;
  const CRect area = GetRowsArea();
  const int page = area.Height() / kRowHeight;
  const int count = m_items.GetSize();
  int top = m_nTopRow;
  switch (nSBCode) {
    case SB_LINEUP: top -= 1; break;
    case SB_LINEDOWN: top += 1; break;
    case SB_PAGEUP: top -= page; break;
    case SB_PAGEDOWN: top += page; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: top = static_cast<int>(nPos); break;
    case SB_TOP: top = 0; break;
    case SB_BOTTOM: top = count - 1; break;
    default: return;
  }
  const int highest = count - page;
  // The upper limit comes first, then zero, so a list shorter than a page ends at 0 and not at a
  // negative row.
  top = std::min(highest, top);
  if (top < 0) top = 0;
  if (top == m_nTopRow) return;
  const int dy = (m_nTopRow - top) * kRowHeight;
  // The rectangles move before the window does, so the repaint of the uncovered strip finds its
  // rows in place.
  MoveRows(m_nTopRow, top);
  CRect whole(area.left, area.top, area.right, area.top + page * kRowHeight);
  ::ScrollWindowEx(m_hWnd, 0, dy, &whole, &whole, nullptr, nullptr, SW_INVALIDATE);
  m_nTopRow = top;
  UpdateScrollBar();
}

void COptionTreeCtrl::OnSize(UINT nType, int cx, int cy) {
  (void)nType;
  (void)cx;
  (void)cy;
  Default();
  // The scroll bar exists from the first paint on; until then there is nothing to rearrange.
  if (GetSafeHwnd() == nullptr || m_scrollBar.GetSafeHwnd() == nullptr) return;
  CRect client;
  GetClientRect(&client);
  const int sbWidth = GetSystemMetrics(SM_CXVSCROLL);
  m_scrollBar.SetWindowPos(nullptr, client.right - 2 - sbWidth, client.top + 2, sbWidth, client.Height() - 2,
                           SWP_NOZORDER);
  UpdateScrollBar();
  // A turn changes how many rows fit: no empty page below the last row, and
  // the current row stays in view.
  const CRect area = GetRowsArea();
  const int page = area.Height() / kRowHeight;
  // With 20 rows and 8 to a page, row 12 could be the top one; when 12 fit, the highest is 8 and
  // the list moves back.
  const int highest = std::max(0, m_items.GetSize() - page);
  if (m_nTopRow > highest) ScrollTo(highest);
  if (m_nCurrent >= 0) EnsureRowVisible(area, m_nCurrent);
}

// Takes the row as given, so the caller must keep it in range.
void COptionTreeCtrl::ScrollTo(int nNewTop) {
  if (nNewTop == m_nTopRow) return;
  MoveRows(m_nTopRow, nNewTop);
  m_nTopRow = nNewTop;
  UpdateScrollBar();
  Invalidate(TRUE);
}

// Each caption as the rows are laid out: the rows scroll up and down, but
// a caption wider than the rows area is cut whatever the position.
LRESULT COptionTreeCtrl::OnGetLayoutTexts(WPARAM, LPARAM lParam) {
  auto* out = reinterpret_cast<LAYOUTTEXTS*>(lParam);
  // Before the first paint there are no rectangles or font to report.
  if (out == nullptr || !m_bInitialised) return FALSE;
  const CRect area = GetRowsArea();
  for (int i = 0; i < m_items.GetSize(); ++i) {
    const OptionTreeItem& row = m_items[i];
    LAYOUTTEXT text;
    text.what = u"row caption";
    text.text = static_cast<LPCTSTR>(row.strText);
    CRect box(row.rcRow);
    if (row.nKind != kOptionText) box.left += kIndent;
    box.top += m_nTextOffset;
    text.box = box;
    text.shown = CRect(area.left, row.rcRow.top, area.right, row.rcRow.bottom);
    text.font = static_cast<HFONT>(m_font.GetSafeHandle());
    text.format = DT_SINGLELINE | DT_NOPREFIX;
    out->texts.push_back(text);
  }
  return TRUE;
}
