// The product's Today item: five tabs of shortcut icons under a row of tab
// captions, with the application icon at the left. A tap on a shortcut
// records the page and screen for the program and starts it.
#pragma once

#include "today_window_base.h"

struct TodayIconSlot {
  HICON hIcon;
  DWORD dwMenu;    // the program's main-menu page; -1 when empty
  DWORD dwAction;  // the screen that page opens; -1 when empty
};

class CTodayItemWnd : public CTodayWindowBase {
 public:
  static constexpr int kTabs = 5;
  static constexpr int kSlots = 6;

  CTodayItemWnd(HINSTANCE hInstance, LPCTSTR pszClassName, LPCTSTR pszWindowName);
  ~CTodayItemWnd() override;

  void OnPaint(HDC hDC) override;
  void OnLButtonUp(UINT nFlags, int x, int y) override;

  int GetCurrentTab() const { return m_nCurrentTab; }
  const TodayIconSlot& GetSlot(int tab, int slot) const { return m_slots[tab][slot]; }
  const RECT& GetTabRect(int tab) const { return m_rcTabs[tab]; }
  int GetCaptionHeight() const { return m_nCaptionHeight; }

 private:
  TodayIconSlot m_slots[kTabs][kSlots];
  int m_nCurrentTab = 0;
  RECT m_rcTabs[kTabs] = {};
  int m_nCaptionHeight = 0;
};
