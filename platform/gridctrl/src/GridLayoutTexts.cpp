// The grid's header texts for the layout check: the titles in the fixed
// rows and the headings in the fixed columns, each in the box its cell
// draws it in.
#include "gridctrl/GridCtrl.h"

#include <string>

#include "gwes/layout_texts.h"

LRESULT CGridCtrl::OnGetLayoutTexts(WPARAM, LPARAM lParam) {
  auto* out = reinterpret_cast<LAYOUTTEXTS*>(lParam);
  if (out == nullptr) return FALSE;
  const CRect shown = GetDataArea();
  for (int row = 0; row < m_nRows; ++row) {
    for (int col = 0; col < m_nCols; ++col) {
      const bool fixedRow = row < m_nFixedRows;
      if (!fixedRow && col >= m_nFixedCols) break;
      if (!fixedRow && !IsCellVisible(row, col)) continue;
      if (GetColumnWidth(col) <= 0 || GetRowHeight(row) <= 0) continue;  // hidden on purpose
      CGridCellBase* cell = GetCell(row, col);
      CRect box;
      if (cell == nullptr || !GetCellRect(row, col, &box)) continue;
      CString what;
      if (fixedRow) what.Format(u"column %d title", col);
      else what.Format(u"row %d heading", row);
      LAYOUTTEXT text;
      text.what = static_cast<LPCTSTR>(what);
      text.text = cell->GetText() ? cell->GetText() : u"";
      const int margin = static_cast<int>(cell->GetMargin());
      box.DeflateRect(margin, 0);
      text.box = box;
      text.shown = shown;
      text.font = m_hFont;
      text.format = cell->GetFormat();
      // A column that runs past the edge comes into view by scrolling
      // across, a row that runs past the top or bottom by scrolling down.
      const bool cutAcross = box.left < shown.left || box.right > shown.right;
      const bool cutDown = box.top < shown.top || box.bottom > shown.bottom;
      text.scrolls = fixedRow ? m_bHScroll : (!cutAcross || m_bHScroll) && (!cutDown || m_bVScroll);
      out->texts.push_back(text);
    }
  }
  return TRUE;
}
