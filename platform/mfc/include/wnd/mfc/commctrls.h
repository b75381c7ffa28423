// The framework's classes for the common controls: progress bar, date-time
// picker, tool bar and the device's command bar.
#pragma once

#include "mfc/wnd.h"

#if __has_include("gwes/commctrl.h")
#include "gwes/commctrl.h"
#define BQ_HAVE_COMMON_CONTROLS 1
#else
struct TBBUTTON;
#endif

class CImageList;
class CTime;

class CProgressCtrl : public CWnd {
  DECLARE_DYNAMIC(CProgressCtrl)
 public:
  CProgressCtrl() = default;
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  void SetRange(short nLower, short nUpper);
  void SetRange32(int nLower, int nUpper);
  void GetRange(int& nLower, int& nUpper);
  int SetPos(int nPos);
  int GetPos();
  int OffsetPos(int nPos);
  int SetStep(int nStep);
  int StepIt();
};

class CDateTimeCtrl : public CWnd {
  DECLARE_DYNAMIC(CDateTimeCtrl)
 public:
  CDateTimeCtrl() = default;
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  // GDT_VALID, or GDT_NONE when the control shows no date.
  DWORD GetTime(LPSYSTEMTIME pTimeDest) const;
  DWORD GetTime(CTime& timeDest) const;
  BOOL SetTime(const SYSTEMTIME* pTimeNew = nullptr);
  BOOL SetTime(const CTime* pTimeNew);
  BOOL SetFormat(LPCTSTR pstrFormat);
};

class CToolBarCtrl : public CWnd {
  DECLARE_DYNAMIC(CToolBarCtrl)
 public:
  CToolBarCtrl() = default;
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  BOOL EnableButton(int nID, BOOL bEnable = TRUE);
  BOOL CheckButton(int nID, BOOL bCheck = TRUE);
  BOOL PressButton(int nID, BOOL bPress = TRUE);
  BOOL HideButton(int nID, BOOL bHide = TRUE);
  BOOL IsButtonEnabled(int nID) const;
  BOOL IsButtonChecked(int nID) const;
  BOOL SetState(int nID, UINT nState);
  int GetState(int nID) const;
  int GetButtonCount() const;
  BOOL GetButton(int nIndex, TBBUTTON* lpButton) const;
  BOOL GetItemRect(int nIndex, LPRECT lpRect) const;
  BOOL GetRect(int nID, LPRECT lpRect) const;
  int CommandToIndex(UINT nID) const;
  BOOL AddButtons(int nNumButtons, TBBUTTON* lpButtons);
  BOOL InsertButton(int nIndex, TBBUTTON* lpButton);
  BOOL DeleteButton(int nIndex);
  int AddBitmap(int nNumButtons, UINT nBitmapID);
  void SetButtonStructSize(int nSize);
  BOOL SetButtonSize(CSize size);
  BOOL SetBitmapSize(CSize size);
  CImageList* SetImageList(CImageList* pImageList);
  HIMAGELIST SetImageList(HIMAGELIST hImageList);
  void AutoSize();
};

// The command bar at the bottom of the device screen: a tool bar that also
// holds the menu bar.
class CCommandBar : public CToolBarCtrl {
  DECLARE_DYNAMIC(CCommandBar)
 public:
  CCommandBar() = default;
  // Makes the bar for a window (hidden until the window shows it). FALSE
  // when the window system has no command bar.
  BOOL Create(CWnd* pParentWnd, UINT nID = 0);
  // Puts menu nMenuID (of the resource module) into the bar as its menu bar.
  BOOL InsertMenuBar(UINT nMenuID, WORD iButton = 0);
  HMENU GetMenu(WORD iButton = 0) const;
  // Adds one button per entry of a TOOLBAR resource (0 makes a separator);
  // the buttons take the images 0, 1, 2... in order.
  BOOL LoadToolBar(UINT nIDResource);
  BOOL Show(BOOL bShow = TRUE);
  int Height() const;
};
