// A window of the Today screen: its handle, height report, application icon,
// fonts and text colour, and one virtual operation per handled message.
#pragma once

#include <string>

#include "aygshell/todaycmn.h"
#include "gwes/gdi.h"
#include "gwes/winuser.h"

class CTodayWindowBase {
 public:
  CTodayWindowBase(HINSTANCE hInstance, LPCTSTR pszClassName, LPCTSTR pszWindowName);
  virtual ~CTodayWindowBase();
  CTodayWindowBase(const CTodayWindowBase&) = delete;
  CTodayWindowBase& operator=(const CTodayWindowBase&) = delete;

  // Message dispatch; hWnd is the window the message came for (the one
  // being created before Create has its handle).
  virtual LRESULT WindowProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
  virtual void DrawAppIcon(HDC hDC);
  virtual void CreateFonts();
  virtual LRESULT OnCreate(LPCREATESTRUCT pCreate);
  virtual void OnDestroy();
  virtual void OnPaint(HDC hDC);
  virtual void DrawWatermark(HDC hDC);
  virtual void OnQueryRefreshCache(TODAYLISTITEM* pItem);
  virtual LRESULT OnClearCache(TODAYLISTITEM* pItem);
  virtual void OnLButtonUp(UINT nFlags, int x, int y);
  virtual void OnLButtonDown(UINT nFlags, int x, int y);
  virtual void OnSettingChange(WPARAM wParam, LPARAM lParam);
  virtual LRESULT OnNotify(WPARAM wParam, LPARAM lParam);
  virtual LRESULT DefaultProc(UINT uMsg, WPARAM wParam, LPARAM lParam);

  void SetItemHeight(int nHeight) { m_nHeight = nHeight; }
  BOOL SetAppIcon(UINT nIconId, int x, int y);
  BOOL RegisterWindowClass(WNDPROC pfnWndProc);
  void UnregisterWindowClass();
  BOOL Create(HWND hParent, DWORD dwStyle);
  void Refresh(BOOL bShow);

  HWND GetHwnd() const { return m_hWnd; }
  int GetItemHeight() const { return m_nHeight; }
  COLORREF GetTextColor() const { return m_crText; }

 protected:
  HWND m_hWnd = nullptr;
  BOOL m_bHeightPending = FALSE;  // the height is still to be reported
  int m_nHeight = 0;
  int m_xIcon = 0;
  int m_yIcon = 0;
  HICON m_hIcon = nullptr;
  HWND m_hParent = nullptr;
  HINSTANCE m_hInstance = nullptr;
  std::u16string m_strClassName;
  std::u16string m_strWindowName;
  COLORREF m_crText = 0;
  HFONT m_hNormalFont = nullptr;
  HFONT m_hBoldFont = nullptr;

 private:
  HWND m_hMessageWnd = nullptr;  // the window of the message being handled
};
