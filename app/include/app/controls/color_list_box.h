// CColorListBox: a small bar chart placed over a control of a dialog (the
// product card shows the quantity of each size of a product). The owner
// fills the members and repaints; every paint draws the whole chart again.
#pragma once

#include "mfc/listctrls.h"

class CColorListBox : public CListBox {
  DECLARE_DYNAMIC(CColorListBox)
 public:
  static constexpr int kMaxSeries = 32;
  static constexpr int kMaxPoints = 100;

  CColorListBox();

  // Draws the chart over the window's rectangle in its parent's client
  // coordinates (the chart sits at the parent's origin).
  virtual void DrawChart(CDC* pDC);

  short m_nSeriesCount = 0;
  COLORREF m_crValueText = RGB(201, 22, 63);
  short m_nBarGap = 4;
  short m_nPoints[kMaxSeries] = {};
  float m_values[kMaxSeries][kMaxPoints] = {};
  CString m_labels[kMaxSeries][kMaxPoints];
  COLORREF m_crBackground = RGB(255, 255, 255);
  COLORREF m_crSeries[kMaxSeries];
  COLORREF m_crHighlight = RGB(179, 17, 17);
  BOOL m_bUseLabels = FALSE;
  CString m_strCaption;
  CString m_strFootnote;
  BOOL m_bHighlightLast = TRUE;

 protected:
  afx_msg void OnPaint();
  DECLARE_MESSAGE_MAP()
};
