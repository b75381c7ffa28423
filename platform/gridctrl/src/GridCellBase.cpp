// Drawing, measuring and the defaults shared by every kind of cell.
#include "gridctrl/GridCellBase.h"

#include <algorithm>

#include "gridctrl/GridCtrl.h"

// Draws and measures a cell, and supplies what a cell leaves unset. Format, margin and colours are
// looked for in the cell, then in the grid's default cell for its area, then in a constant or a
// system colour. Draw and GetCellExtent lay out margin, image and text the same way, so a column
// sized by the one fits the other. A cell without a grid still answers with fallbacks but does not
// draw.
IMPLEMENT_DYNAMIC(CGridCellBase, CObject)

namespace {

// What a cell shows when neither it nor its default cell says otherwise.
constexpr DWORD kFallbackFormat = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;
constexpr UINT kFallbackMargin = 3;

// CLR_DEFAULT means no colour was set, so it passes the choice on: own, then default cell, then
// system.
COLORREF Pick(COLORREF own, COLORREF fromDefault, int sysColor) {
  if (own != CLR_DEFAULT) return own;
  if (fromDefault != CLR_DEFAULT) return fromDefault;
  return GetSysColor(sysColor);
}

}  // namespace

CGridCellBase::CGridCellBase() : m_nState(0) {}

// Copies through the accessors, so source and target may be different cell classes. GetFormat and
// GetMargin hand over resolved values, not the unset mark.
void CGridCellBase::operator=(const CGridCellBase& cell) {
  if (this == &cell) return;
  SetGrid(cell.GetGrid());
  SetText(cell.GetText());
  SetImage(cell.GetImage());
  SetData(cell.GetData());
  SetState(cell.GetState());
  SetFormat(cell.GetFormat());
  SetTextClr(cell.GetTextClr());
  SetBackClr(cell.GetBackClr());
  SetMargin(cell.GetMargin());
}

DWORD CGridCellBase::GetFormat() const {
  if (CGridCellBase* def = GetDefaultCell()) return def->GetFormat();
  return kFallbackFormat;
}

UINT CGridCellBase::GetMargin() const {
  if (CGridCellBase* def = GetDefaultCell()) return def->GetMargin();
  return kFallbackMargin;
}

CGridCellBase* CGridCellBase::GetDefaultCell() const {
  CGridCtrl* grid = GetGrid();
  return grid ? grid->GetDefaultCell(IsFixedRow(), IsFixedCol()) : nullptr;
}

void CGridCellBase::Reset() { m_nState = 0; }

BOOL CGridCellBase::Edit(int, int, CRect, CPoint, UINT, UINT) { return FALSE; }

BOOL CGridCellBase::Draw(CDC* pDC, int nRow, int nCol, CRect rect, BOOL bEraseBkgnd) {
  CGridCtrl* grid = GetGrid();
  if (!grid || !pDC || rect.IsRectEmpty()) return FALSE;

  const BOOL fixed = IsFixedRow() || IsFixedCol();
  const BOOL focused = !fixed && grid->GetFocusCell() == CCellID(nRow, nCol);
  // A cell that keeps the focused state while the focus is elsewhere (an
  // unticked tick cell) is drawn on its own background, not in the
  // highlight that marks a chosen one.
  const BOOL markedFocused = (GetState() & GVIS_FOCUSED) != 0 && !focused;
  const BOOL selected = !fixed && IsSelected() && !markedFocused;
  CGridCellBase* def = GetDefaultCell();

  COLORREF back, text;
  if (fixed) {
    back = Pick(GetBackClr(), def ? def->GetBackClr() : CLR_DEFAULT, COLOR_BTNFACE);
    text = Pick(GetTextClr(), def ? def->GetTextClr() : CLR_DEFAULT, COLOR_BTNTEXT);
  } else if (selected) {
    back = GetSysColor(COLOR_HIGHLIGHT);
    text = GetSysColor(COLOR_HIGHLIGHTTEXT);
  } else {
    back = Pick(GetBackClr(), def ? def->GetBackClr() : CLR_DEFAULT, COLOR_WINDOW);
    text = Pick(GetTextClr(), def ? def->GetTextClr() : CLR_DEFAULT, COLOR_WINDOWTEXT);
  }

  // The saved state undoes the clip, font, text colour and background mode set below, so the next
  // cell starts from the caller's DC.
  int saved = pDC->SaveDC();
  pDC->IntersectClipRect(rect);
  if (bEraseBkgnd || fixed || selected) pDC->FillSolidRect(rect, back);

  if (fixed) {
    // A raised header: light top and left, shadow bottom and right.
    CRect edge(rect);
    pDC->DrawEdge(&edge, BDR_RAISEDINNER, BF_RECT);
  } else if (focused) {
    CRect mark(rect);
    if (selected) {
      mark.DeflateRect(1, 1);
      pDC->DrawFocusRect(mark);
    } else {
      CBrush brush(GetSysColor(COLOR_HIGHLIGHT));
      pDC->FrameRect(mark, &brush);
      mark.DeflateRect(1, 1);
      pDC->FrameRect(mark, &brush);
    }
  }

  const int margin = static_cast<int>(GetMargin());
  CRect textRect(rect);
  CImageList* images = grid->GetImageList();
  const int image = GetImage();
  if (images && images->GetSafeHandle() && image >= 0 && image < images->GetImageCount()) {
    int cx = 0, cy = 0;
    images->GetIconSize(&cx, &cy);
    // Centres the image in height: a 16 pixel icon in a 20 pixel cell starts 2 pixels down.
    CPoint at(rect.left + margin, rect.top + (rect.Height() - cy) / 2);
    images->Draw(pDC, image, at, ILD_TRANSPARENT);
    textRect.left += margin + cx;
  }

  // With margin 3 and a 16 pixel icon the text starts 3 + 16 + 3 = 22 pixels in.
  textRect.DeflateRect(margin, 0);
  LPCTSTR str = GetText();
  if (str && *str && !textRect.IsRectEmpty()) {
    if (HFONT font = grid->GetGridFont()) pDC->SelectObject(reinterpret_cast<HGDIOBJ>(font));
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(text);
    // DT_CALCRECT would make DrawText measure instead of paint, so it is masked out.
    pDC->DrawText(str, -1, textRect, GetFormat() & ~DT_CALCRECT);
  }
  pDC->RestoreDC(saved);
  return TRUE;
}

// Measures with the font already selected in pDC; without a DC it borrows the grid window's and
// selects the grid font. Empty text gives 0 by 0.
CSize CGridCellBase::GetTextExtent(LPCTSTR szText, CDC* pDC) {
  CGridCtrl* grid = GetGrid();
  if (!szText || !*szText) return CSize(0, 0);
  if (pDC) return pDC->GetTextExtent(szText, static_cast<int>(std::char_traits<TCHAR>::length(szText)));
  if (!grid || !grid->GetSafeHwnd()) return CSize(0, 0);
  CClientDC dc(grid);
  if (HFONT font = grid->GetGridFont()) dc.SelectObject(reinterpret_cast<HGDIOBJ>(font));
  return dc.GetTextExtent(szText, static_cast<int>(std::char_traits<TCHAR>::length(szText)));
}

CSize CGridCellBase::GetCellExtent(CDC* pDC) {
  const int margin = static_cast<int>(GetMargin());
  CSize size = GetTextExtent(GetText(), pDC);
  // Empty text measures 0 high, so the font's line height stands in and an empty cell keeps a
  // usable height.
  if (size.cy == 0 && pDC) {
    TEXTMETRIC tm{};
    pDC->GetTextMetrics(&tm);
    size.cy = tm.tmHeight;
  }
  size.cx += 2 * margin;
  size.cy += 2 * margin;
  CGridCtrl* grid = GetGrid();
  CImageList* images = grid ? grid->GetImageList() : nullptr;
  if (images && images->GetSafeHandle() && GetImage() >= 0) {
    int cx = 0, cy = 0;
    images->GetIconSize(&cx, &cy);
    // Text 40 wide, margin 3 and a 16 pixel icon give 40 + 6 + 19 = 65, which leaves Draw exactly
    // 40 for the text.
    size.cx += cx + margin;
    size.cy = std::max<LONG>(size.cy, cy + 2 * margin);
  }
  return size;
}
