/*
 * Paints a bar chart in place of a list box. DrawChart draws the background and axes, then the
 * bars of each series that has points, then the caption and footnote on top. Every series has its
 * own scale and the full width, so a later one is drawn over an earlier one.
 */
#include "app/controls/color_list_box.h"

IMPLEMENT_DYNAMIC(CColorListBox, CListBox)

BEGIN_MESSAGE_MAP(CColorListBox, CListBox)
  ON_WM_PAINT()
END_MESSAGE_MAP()

namespace {

const COLORREF kSeriesColors[20] = {
    RGB(17, 94, 179),   RGB(255, 0, 0),     RGB(0, 255, 0),     RGB(255, 255, 255), RGB(255, 255, 0),
    RGB(255, 0, 255),   RGB(0, 255, 255),   RGB(255, 127, 0),   RGB(127, 255, 0),   RGB(127, 0, 255),
    RGB(255, 255, 127), RGB(255, 127, 255), RGB(127, 255, 255), RGB(127, 127, 127), RGB(127, 0, 0),
    RGB(0, 127, 0),     RGB(0, 0, 127),     RGB(127, 127, 0),   RGB(127, 0, 127),   RGB(0, 127, 127),
};

}  // namespace

CColorListBox::CColorListBox() {
  for (int i = 0; i < kMaxSeries; ++i) m_crSeries[i] = i < 20 ? kSeriesColors[i] : RGB(127, 127, 127);
}

void CColorListBox::OnPaint() {
  CPaintDC dc(this);
  DrawChart(&dc);
}

void CColorListBox::DrawChart(CDC* pDC) {
  CRect rect;
  GetWindowRect(&rect);
  if (CWnd* parent = GetParent()) parent->ScreenToClient(&rect);
  const int L = rect.left, T = rect.top, R = rect.right, B = rect.bottom;
  const short W = static_cast<short>(R - L);
  const short H = static_cast<short>(B - T);

  pDC->FillSolidRect(&rect, m_crBackground);
  pDC->SetTextColor(RGB(0, 0, 0));
  pDC->SetBkMode(TRANSPARENT);

  pDC->MoveTo(L + 4, T + 20);
  pDC->LineTo(L + 4, B - 15);
  pDC->LineTo(R - 5, B - 15);
  auto textAt = [pDC](int x, int y, LPCTSTR text) {
    // DT_NOCLIP makes this rectangle a mere starting point, so its size does not matter.
    CRect r(x, y, x + 1, y + 1);
    pDC->DrawText(text, -1, &r, DT_NOCLIP | DT_SINGLELINE);
  };
  textAt(L, T, u"Qty");
  textAt(L, T + 14, u"^");
  textAt(R - 10, B - 23, u">");

  for (int s = 0; s < kMaxSeries; ++s) {
    const int n = m_nPoints[s];
    if (n <= 0) continue;
    // The scale is the largest value cut to a whole number, as k is below, so the tallest bar
    // fills the plot exactly. Values all under 1 would leave 0 and a division by zero, hence the
    // 10.
    int scale = 0;
    for (int j = 0; j < n && j < kMaxPoints; ++j)
      if (static_cast<float>(scale) < m_values[s][j]) scale = static_cast<int>(m_values[s][j]);
    if (scale <= 0) scale = 10;

    for (int j = 1; j <= n && j <= kMaxPoints; ++j) {
      const float v = m_values[s][j - 1];
      const short k = static_cast<short>(v);
      // With W 220, a gap of 5 and 4 points, space is 175 and each bar 43 wide: the first spans L
      // + 15 to L + 58, the second starts at L + 63.
      const int space = W - m_nBarGap * (n + 1) - 20;
      const int left = L + 10 + j * m_nBarGap + (j - 1) * space / n;
      const int right = left + space / n;
      const int plot = H - 30;
      const int top = (B - 15) - k * plot / scale;

      CRect bar(left, top, right, B - 15);
      const bool highlight = m_bHighlightLast && j == n;
      pDC->FillSolidRect(&bar, highlight ? m_crHighlight : m_crSeries[s]);
      pDC->DrawEdge(&bar, EDGE_RAISED, BF_RECT);

      CString value;
      // 2.0 is written as "2" (200 equals 200), 2.5 as "2.5" (250 against 200).
      if (static_cast<int>(100 * v) == 100 * k) value.Format(u"%.0f", static_cast<double>(v));
      else value.Format(u"%.1f", static_cast<double>(v));
      // Without a bar above the axis, the value sits just over the axis line.
      const int valueTop = k > 0 ? top - 15 : B - 30;
      CRect valueRect(left, valueTop, right, valueTop + 14);
      pDC->SetTextColor(m_crValueText);
      pDC->DrawText(value, &valueRect, DT_CENTER | DT_NOCLIP | DT_SINGLELINE);

      CString label;
      if (m_bUseLabels) label = m_labels[s][j - 1];
      else label.Format(u"%d", j);
      CRect labelRect(left, B - 14, right, B);
      pDC->SetTextColor(RGB(0, 0, 0));
      pDC->DrawText(label, &labelRect, DT_CENTER | DT_NOCLIP | DT_SINGLELINE);
    }
  }

  CRect captionRect(L + 15, T + 25, R, B);
  pDC->DrawText(m_strCaption, &captionRect, DT_WORDBREAK | DT_NOCLIP);
  CRect footRect(L + 2, B - 14, R, B);
  pDC->DrawText(m_strFootnote, &footRect, DT_WORDBREAK | DT_NOCLIP);
}
