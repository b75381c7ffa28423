// CIconButton: the owner-drawn push button of the program's dialogs. It
// draws an icon chosen by its state and its caption in its own colours,
// with a raised or sunken border; a flat button shows its border only while
// the stylus is over it. The template's style decides whether it is a push
// button, the default push button or a toggle.
#pragma once

#include "mfc/controls.h"

class CIconButton : public CButton {
  DECLARE_DYNAMIC(CIconButton)
 public:
  // Colour indexes of SetColor.
  enum {
    kBackHover = 0,  // background while hovered or pressed
    kTextHover = 1,
    kBackNormal = 2,
    kTextNormal = 3,
    kBackFocus = 4,
    kTextFocus = 5,
    kColorCount = 6,
  };

  struct IconSlot {
    HICON hIcon = nullptr;
    int width = 0;
    int height = 0;
  };

  CIconButton();
  ~CIconButton() override;

  // Icon 0 shows while hovered or pressed, icon 1 normally, icon 2 when
  // disabled; a slot left empty falls back to icon 0. Ids of 0 are unused.
  void SetIcon(UINT nIcon0, int cx0, int cy0, UINT nIcon1 = 0, int cx1 = 0, int cy1 = 0, UINT nIcon2 = 0,
               int cx2 = 0, int cy2 = 0);
  int SetIconHandles(HICON hIcon0, int cx0, int cy0, HICON hIcon1 = nullptr, int cx1 = 0, int cy1 = 0,
                     HICON hIcon2 = nullptr, int cx2 = 0, int cy2 = 0);
  int SetFlatStyle(BOOL bFlat, BOOL bRepaint = TRUE);
  // 0, or 3 for an index that names no colour.
  int SetColor(int nIndex, COLORREF color, BOOL bRepaint = TRUE);
  int SetDefaultColors(BOOL bRepaint = TRUE);
  void CancelHover();

  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
  void PreSubclassWindow() override;
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  virtual int OnDrawBorder(CDC* pDC, CRect* pRect);
  virtual int OnDrawBackground(CDC* pDC, CRect* pRect);

  BOOL GetCheck() const { return m_nCheck; }

  BOOL m_bIsFlat = TRUE;
  BOOL m_bMouseOnButton = FALSE;
  BOOL m_bIsPressed = FALSE;
  BOOL m_bIsFocused = FALSE;
  BOOL m_bIsDisabled = FALSE;
  BOOL m_bIsDefault = FALSE;
  BOOL m_bIsCheckBox = FALSE;
  COLORREF m_colors[kColorCount];
  IconSlot m_icons[3];
  int m_nCheck = 0;
  UINT m_nTypeStyle = 31;
  UINT_PTR m_nHoverTimer = 0;

  static constexpr UINT_PTR kHoverTimerId = 1;
  static constexpr UINT kHoverPeriodMs = 50;

 protected:
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg BOOL OnClicked();
  afx_msg void OnEnable(BOOL bEnable);
  afx_msg UINT OnGetDlgCode();
  afx_msg void OnDestroy();
  afx_msg void OnKillFocus(CWnd* pNewWnd);
  afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
  afx_msg void OnCancelMode();
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg LRESULT OnSetStyle(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
  // The caption's box and the icon's fit, for the layout check.
  afx_msg LRESULT OnGetLayoutTexts(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

  void DestroyIcons();
  // The slot drawn in the state of the last drawing.
  int ChooseIconSlot() const;
  static void CALLBACK HoverTimerProc(HWND hWnd, UINT uMsg, UINT_PTR idEvent, DWORD dwTime);
};

// Buttons that come with their icon: the cancel cross (IDI_CANCEL) and
// the OK check mark (IDI_OK), both 32 by 32, not flat.
class CIconButtonEx : public CIconButton {
  DECLARE_DYNAMIC(CIconButtonEx)
 public:
  CIconButtonEx();
};

class CPresetIconButton : public CIconButton {
  DECLARE_DYNAMIC(CPresetIconButton)
 public:
  CPresetIconButton();
};
