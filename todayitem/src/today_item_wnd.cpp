/*
 * Draws a row of tab captions with the current tab's icons below it, and turns taps into a tab
 * change or a program start. The constructor loads the icons from a fixed table and picks the
 * starting tab from the saved menu number. Painting records the caption rectangles and height, and
 * the tap handler tests against those same values, so hits follow what was last drawn.
 */
#include "today_item_wnd.h"

#include "program_settings.h"
#include "resource.h"
#include "wince/rsrc.h"

namespace {

// Filled slots must come first in a row: painting stops at the first slot without an icon, so an
// icon placed after a gap would not show.
struct TabLayout {
  const TCHAR* caption;
  DWORD menu;
  struct {
    int icon;
    DWORD action;
  } slots[CTodayItemWnd::kSlots];  // icon 0: an empty slot
};

// The program's pages and the screens each one opens.
const TabLayout kTabLayouts[CTodayItemWnd::kTabs] = {
    {u"Item", 2,
     {{IDI_ITEMS, 5}, {IDI_INVENTORY_REPORT, 8}, {IDI_STOCK_CHECK, 3}, {IDI_INVENTORY_CHECK, 4},
      {IDI_INCOMING, 1}, {IDI_OUTGOING, 2}}},
    {u"Customer", 5,
     {{IDI_INVOICE, 10}, {IDI_CUSTOMERS, 9}, {IDI_DEPOSIT, 13}, {IDI_ESTIMATE, 14}, {IDI_RECEIVE_PAYMENT, 12},
      {0, 0}}},
    {u"Vendor", 1,
     {{IDI_VENDORS, 10}, {IDI_ENTER_BILL, 1}, {IDI_PAY_BILL, 2}, {IDI_PO_LIST, 4}, {IDI_PURCHASE_ORDER, 3},
      {IDI_RECEIVE_BILL, 7}}},
    {u"Bank", 3,
     {{IDI_ACCOUNTS, 19}, {IDI_CARD_CHARGE, 20}, {IDI_CHECK, 21}, {IDI_REGISTER, 22}, {0, 0}, {0, 0}}},
    {u"Staff", 4,
     {{IDI_EMPLOYEES, 15}, {IDI_PAYROLL, 16}, {IDI_TIME_TRACKING, 17}, {IDI_TIMESHEET, 18}, {0, 0}, {0, 0}}},
};

constexpr int kTabsLeft = 30;
constexpr int kIconSize = 32;

int TextLength(const TCHAR* text) {
  int n = 0;
  while (text[n]) ++n;
  return n;
}

}  // namespace

CTodayItemWnd::CTodayItemWnd(HINSTANCE hInstance, LPCTSTR pszClassName, LPCTSTR pszWindowName)
    : CTodayWindowBase(hInstance, pszClassName, pszWindowName) {
  for (int tab = 0; tab < kTabs; ++tab) {
    for (int slot = 0; slot < kSlots; ++slot) {
      TodayIconSlot& s = m_slots[tab][slot];
      // Each slot starts out empty, and -1 in either number keeps a tap from acting on it.
      s = {nullptr, DWORD(-1), DWORD(-1)};
      const int icon = kTabLayouts[tab].slots[slot].icon;
      if (icon == 0) continue;
      s.hIcon = static_cast<HICON>(LoadImageW(hInstance, MAKEINTRESOURCE(icon), IMAGE_ICON, kIconSize, kIconSize, 0));
      s.dwMenu = kTabLayouts[tab].menu;
      s.dwAction = kTabLayouts[tab].slots[slot].action;
    }
  }
  // The saved number is a menu number, not a tab index: 5 selects the second tab, index 1. A
  // failed read gives -1, which matches no entry and leaves tab 0 current.
  const DWORD lastMenu = ReadConfigDword(u"lastMainMenu");
  for (int tab = 0; tab < kTabs; ++tab)
    if (kTabLayouts[tab].menu == lastMenu) m_nCurrentTab = tab;
}

CTodayItemWnd::~CTodayItemWnd() {
  for (auto& tab : m_slots)
    for (TodayIconSlot& slot : tab)
      if (slot.hIcon) DestroyIcon(slot.hIcon);
}

void CTodayItemWnd::OnPaint(HDC hDC) {
  if (m_nCurrentTab < 0 || m_nCurrentTab >= kTabs) m_nCurrentTab = 0;
  HGDIOBJ oldFont = SelectObject(hDC, m_hBoldFont);
  SetBkMode(hDC, TRANSPARENT);
  int x = kTabsLeft;
  for (int tab = 0; tab < kTabs; ++tab) {
    const TCHAR* caption = kTabLayouts[tab].caption;
    const int length = TextLength(caption);
    SetTextColor(hDC, m_crText);
    SIZE size = {};
    GetTextExtentPoint32W(hDC, caption, length, &size);
    // With a caption 40 wide and 12 high, the first tab gets {30, 0, 76, 16} and the next one
    // starts at x = 76. Before the first paint these rectangles are empty and catch no tap.
    m_rcTabs[tab] = {x, 0, x + size.cx + 6, size.cy + 4};
    m_nCaptionHeight = size.cy + 4;
    if (tab == m_nCurrentTab) {
      RECT edge = m_rcTabs[tab];
      DrawEdge(hDC, &edge, EDGE_RAISED, BF_RECT);
      RECT text = {x + 3, 2, x + size.cx + 3, size.cy + 2};
      DrawTextW(hDC, caption, length, &text, DT_CENTER);
    } else {
      RECT text = m_rcTabs[tab];
      DrawTextW(hDC, caption, length, &text, DT_CENTER);
    }
    x += size.cx + 6;
  }
  SelectObject(hDC, oldFont);

  for (int slot = 0; slot < kSlots; ++slot) {
    const TodayIconSlot& s = m_slots[m_nCurrentTab][slot];
    // The rest of the row is taken to be empty too.
    if (!s.hIcon) break;
    DrawIconEx(hDC, kTabsLeft + kIconSize * slot, m_nCaptionHeight + 2, s.hIcon, 0, 0, 0, nullptr, DI_NORMAL);
  }
}

void CTodayItemWnd::OnLButtonUp(UINT, int x, int y) {
  const POINT pt = {x, y};
  bool onTab = false;
  for (int tab = 0; tab < kTabs && !onTab; ++tab) {
    if (PtInRect(&m_rcTabs[tab], pt)) {
      m_nCurrentTab = tab;
      onTab = true;
    }
  }
  if (!onTab) {
    bool launched = false;
    if (m_nCurrentTab >= 0 && m_nCurrentTab < kTabs) {
      for (int slot = 0; slot < kSlots && !launched; ++slot) {
        const TodayIconSlot& s = m_slots[m_nCurrentTab][slot];
        if (!s.hIcon || s.dwMenu == DWORD(-1) || s.dwAction == DWORD(-1)) continue;
        // With a caption height of 16, slot 2 covers x 94 to 125 and y 18 to 49. PtInRect leaves
        // out the right and bottom edges, so neighbouring squares share no point.
        const RECT square = {kTabsLeft + kIconSize * slot, m_nCaptionHeight + 2,
                             kTabsLeft + kIconSize * (slot + 1), m_nCaptionHeight + 2 + kIconSize};
        if (PtInRect(&square, pt)) {
          // Both values are written before the launch, so that the program can find them as soon
          // as it starts.
          WriteConfigDword(u"lastMainMenu", s.dwMenu);
          WriteConfigDword(u"lastAction", s.dwAction);
          LaunchApplication();
          launched = true;
        }
      }
    }
    // This area reaches x = 33 while the first slot begins at x = 30. The launched flag keeps a
    // tap in the shared strip from starting the program twice.
    const RECT appIcon = {2, 8, 34, 40};
    if (!launched && PtInRect(&appIcon, pt)) LaunchApplication();
  }
  // Repaints at once, which shows a newly chosen tab and records its layout.
  Refresh(FALSE);
}
