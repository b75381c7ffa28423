// The pop-up menu window and its tracking loop: rows drawn in the device's
// style, taps and keys choose or dismiss, submenus cascade to the side.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <deque>
#include <functional>
#include <vector>

#include "controls/control_trace.h"
#include "controls/control_util.h"
#include "gwes/controls.h"
#include "gwes/screen.h"
#include "menu/menu_object.h"
#include "window/window.h"
#include "wince/device.h"

namespace gwes {
namespace {

// Runs a pop-up menu as a modal loop: RunPopupMenu builds one Tracking on its stack, publishes it
// through g_tracking, opens the first level and pumps messages until the done flag is set or the
// loop breaks off. PopupProc, Key and the scripted actions change that shared state through Hover,
// OpenSub and Choose; they record a result, and the loop does the closing. The levels vector is a
// stack with the root menu first and the deepest submenu last. Mouse input is captured by the root
// window, and HitTest finds which level it concerns.
const ControlTrace kTrace("menu", nullptr);

constexpr int kRowHeight = 20;
constexpr int kSeparatorHeight = 7;
// Leaves room for the check mark, which Paint draws between 4 and 14 pixels from the row's left
// edge.
constexpr int kTextLeft = 18;

// One open menu window. The rows match the menu's items by index, as they were when Measure last
// ran; hot is -1 while no row is highlighted.
struct Level {
  HMENU menu = nullptr;
  HWND wnd = nullptr;
  int hot = -1;
  std::vector<RECT> rows;  // client coordinates
};

// State of the one running menu. The result counts when done is set; anyDown remembers that a
// press was seen since the menu opened.
struct Tracking {
  std::vector<Level> levels;
  HWND owner = nullptr;
  bool done = false;
  UINT result = 0;
  bool anyDown = false;
};

// Null when no menu runs. It points into RunPopupMenu's stack frame, so each way out after it is
// set has to clear it.
Tracking* g_tracking = nullptr;

std::deque<std::function<void(HWND)>>& Scripts() {
  static auto* q = new std::deque<std::function<void(HWND)>>;
  return *q;
}

bool Selectable(const MenuItem& it) { return !(it.flags & (MF_SEPARATOR | MF_GRAYED | MF_DISABLED)); }

// The pointer is good until the levels vector next grows or drops that level. Null is a normal
// answer, for instance while OpenLevel is still creating the window.
Level* LevelOf(HWND wnd) {
  if (!g_tracking) return nullptr;
  for (Level& l : g_tracking->levels)
    if (l.wnd == wnd) return &l;
  return nullptr;
}

void Paint(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  RECT rc;
  GetClientRect(hwnd, &rc);
  FillSolid(dc, rc, kWindowColor);
  Level* level = LevelOf(hwnd);
  HMENU__* m = level ? MenuOf(level->menu) : nullptr;
  if (m) {
    HGDIOBJ old = SelectObject(dc, GetStockObject(SYSTEM_FONT));
    // Bounded by both sizes, because the items may change after the rows were measured.
    for (size_t i = 0; i < m->items.size() && i < level->rows.size(); ++i) {
      const MenuItem& it = m->items[i];
      RECT r = level->rows[i];
      if (it.flags & MF_SEPARATOR) {
        RECT line{r.left + 4, (r.top + r.bottom) / 2, r.right - 4, (r.top + r.bottom) / 2 + 1};
        FillSolid(dc, line, kGrayTextColor);
        continue;
      }
      bool hot = int(i) == level->hot && Selectable(it);
      if (hot) FillSolid(dc, r, kSelectColor);
      COLORREF color = !Selectable(it) ? kGrayTextColor : hot ? kSelectTextColor : kTextColor;
      if (it.flags & MF_CHECKED) {
        RECT box{r.left + 4, r.top + 5, r.left + 14, r.bottom - 5};
        if (it.flags & MFT_RADIOCHECK) {
          HBRUSH b = CreateSolidBrush(color);
          HGDIOBJ ob = SelectObject(dc, b), op = SelectObject(dc, GetStockObject(NULL_PEN));
          Ellipse(dc, box.left + 1, box.top + 1, box.right - 1, box.bottom - 1);
          // The old objects go back before the brush is deleted, since a GDI object must not be
          // deleted while selected.
          SelectObject(dc, ob);
          SelectObject(dc, op);
          DeleteObject(b);
        } else {
          HPEN pen = CreatePen(PS_SOLID, 2, color);
          HGDIOBJ op = SelectObject(dc, pen);
          MoveToEx(dc, box.left + 1, (box.top + box.bottom) / 2, nullptr);
          LineTo(dc, box.left + 4, box.bottom - 1);
          LineTo(dc, box.right - 1, box.top + 1);
          SelectObject(dc, op);
          DeleteObject(pen);
        }
      }
      std::u16string text = it.text, accel;
      size_t tab = text.find(u'\t');
      // Splits at the first tab: "Save\tCtrl+S" draws "Save" at the left and "Ctrl+S" at the right
      // of the same rectangle.
      if (tab != std::u16string::npos) accel = text.substr(tab + 1), text.resize(tab);
      RECT t{r.left + kTextLeft, r.top, r.right - 14, r.bottom};
      DrawTextIn(dc, text, t, DT_LEFT | DT_VCENTER | DT_SINGLELINE, color);
      if (!accel.empty()) DrawTextIn(dc, accel, t, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX, color);
      if (it.sub) {
        RECT a{r.right - 12, r.top, r.right - 4, r.bottom};
        int cx = (a.left + a.right) / 2, cy = (a.top + a.bottom) / 2;
        POINT pts[3] = {{cx - 2, cy - 4}, {cx - 2, cy + 4}, {cx + 2, cy}};
        HBRUSH b = CreateSolidBrush(color);
        HGDIOBJ ob = SelectObject(dc, b), op = SelectObject(dc, GetStockObject(NULL_PEN));
        Polygon(dc, pts, 3);
        SelectObject(dc, ob);
        SelectObject(dc, op);
        DeleteObject(b);
      }
    }
    SelectObject(dc, old);
  }
  // The rows are inset by one pixel on each side, so the frame does not cut into them.
  FrameSolid(dc, rc, kTextColor);
  EndPaint(hwnd, &ps);
}

// Measures a menu's rows; returns the window size.
SIZE Measure(HMENU menu, std::vector<RECT>* rows) {
  // The menu must be live, as the pointer is used unchecked; callers test it first.
  HMENU__* m = MenuOf(menu);
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, GetStockObject(SYSTEM_FONT));
  int width = 60;
  for (const MenuItem& it : m->items) {
    SIZE sz{};
    std::u16string text = it.text;
    // Measures roughly what Paint shows: the tab counts as a space and the & prefix marks take no
    // width.
    std::replace(text.begin(), text.end(), u'\t', u' ');
    text.erase(std::remove(text.begin(), text.end(), u'&'), text.end());
    GetTextExtentPoint32W(dc, text.c_str(), int(text.size()), &sz);
    // A 50 pixel text gives 50 + 18 + 22 = 90; the 22 covers the right margin with the submenu
    // arrow. Nothing gets narrower than 60 unless the screen forces it.
    width = std::max<int>(width, sz.cx + kTextLeft + 22);
  }
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  RECT screen = ScreenRect();
  width = std::min<int>(width, screen.right - 4);
  // Starts below the top frame line. An item, a separator and an item take 1-21, 21-28 and 28-48,
  // and the window is 49 high with the bottom line.
  int y = 1;
  rows->clear();
  for (const MenuItem& it : m->items) {
    int h = (it.flags & MF_SEPARATOR) ? kSeparatorHeight : kRowHeight;
    rows->push_back(RECT{1, y, width - 1, y + h});
    y += h;
  }
  return SIZE{width, y + 1};
}

// Opens a level at the given place (already aligned), kept on the screen.
void OpenLevel(HMENU menu, int x, int y, SIZE size, int indexInParent) {
  Tracking& t = *g_tracking;
  // Sent before measuring so that the owner can fill or gray the items. Its handler may also end
  // the menu, hence the test that follows.
  if (t.owner && IsWindow(t.owner))
    SendMessageW(t.owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), MAKELONG(WORD(indexInParent), FALSE));
  if (!g_tracking || t.done || !MenuOf(menu)) return;
  Level level;
  level.menu = menu;
  size = Measure(menu, &level.rows);  // WM_INITMENUPOPUP may have changed the items
  RECT screen = ScreenRect();
  // The inner max keeps the upper bound from falling below 0, which std::clamp requires. On a 240
  // pixel screen a 100 pixel menu asked for at 200 lands at 140.
  x = std::clamp<int>(x, 0, std::max<int>(0, screen.right - size.cx));
  y = std::clamp<int>(y, 0, std::max<int>(0, screen.bottom - size.cy));
  level.wnd = CreateWindowExW(WS_EX_TOPMOST | WS_EX_NOACTIVATE, POPUPMENU_CLASSW, u"", WS_POPUP, x, y, size.cx,
                              size.cy, t.owner, nullptr, nullptr, nullptr);
  if (!level.wnd) return;
  t.levels.push_back(level);
  ShowWindow(level.wnd, SW_SHOWNA);
  // Capture stays with the root window whichever level is deepest, so taps outside the menu also
  // reach PopupProc.
  SetCapture(t.levels.front().wnd);
}

// Closes from the deepest level down to `keep` levels. Each level leaves the vector before its
// window is destroyed, so messages sent during destruction find no level for it.
void CloseLevelsAbove(size_t keep) {
  Tracking& t = *g_tracking;
  while (t.levels.size() > keep) {
    HWND w = t.levels.back().wnd;
    t.levels.pop_back();
    DestroyWindow(w);
  }
  if (!t.levels.empty()) SetCapture(t.levels.front().wnd);
}

void OpenSub(size_t levelIndex, int item) {
  Tracking& t = *g_tracking;
  Level& l = t.levels[levelIndex];
  HMENU sub = MenuOf(l.menu)->items[size_t(item)].sub;
  if (!MenuOf(sub) || GetMenuItemCount(sub) <= 0) return;
  // Drops any submenu already open beside this level, so the new one becomes the next level up.
  CloseLevelsAbove(levelIndex + 1);
  RECT wr;
  GetWindowRect(t.levels[levelIndex].wnd, &wr);
  RECT row = t.levels[levelIndex].rows[size_t(item)];
  std::vector<RECT> rows;
  SIZE size = Measure(sub, &rows);
  int x = wr.right - 2;
  // Flips to the left side when the right has no room. With a parent at 50-150, a 100 pixel
  // submenu and a 240 pixel screen, 148 would end at 248, so x becomes -48 and OpenLevel moves it
  // to 0.
  if (x + size.cx > ScreenRect().right) x = wr.left - size.cx + 2;
  // The -1 cancels the submenu's own top frame line, so its first row lines up with the parent
  // row.
  OpenLevel(sub, x, wr.top + row.top - 1, size, item);
}

// Makes item the hot row of a level; opens its submenu.
void Hover(size_t levelIndex, int item) {
  // Changes the highlight and nothing else; callers open a submenu through OpenSub. An item of -1
  // clears the highlight.
  Tracking& t = *g_tracking;
  if (levelIndex >= t.levels.size()) return;
  Level& l = t.levels[levelIndex];
  if (l.hot != item) {
    l.hot = item;
    InvalidateRect(l.wnd, nullptr, FALSE);
  }
}

// Ends the menu with a command, or opens the submenu and lets tracking go on. Separators and
// grayed rows are ignored, so a tap on them leaves the menu open.
void Choose(size_t levelIndex, int item) {
  Tracking& t = *g_tracking;
  HMENU__* m = MenuOf(t.levels[levelIndex].menu);
  if (!m || item < 0 || size_t(item) >= m->items.size()) return;
  const MenuItem& it = m->items[size_t(item)];
  if (!Selectable(it)) return;
  if (it.sub) {
    Hover(levelIndex, item);
    OpenSub(levelIndex, item);
    return;
  }
  t.result = it.id;
  t.done = true;
}

// The level and row under a screen point; false when outside every level.
bool HitTest(POINT screen, size_t* levelIndex, int* item) {
  Tracking& t = *g_tracking;
  // Deepest level first, because a submenu overlaps its parent and lies on top. A point on the
  // frame is inside the level but keeps item at -1.
  for (size_t k = t.levels.size(); k-- > 0;) {
    RECT wr;
    GetWindowRect(t.levels[k].wnd, &wr);
    if (!PtInRect(&wr, screen)) continue;
    *levelIndex = k;
    *item = -1;
    POINT pt{screen.x - wr.left, screen.y - wr.top};
    for (size_t i = 0; i < t.levels[k].rows.size(); ++i)
      if (PtInRect(&t.levels[k].rows[i], pt)) *item = int(i);
    return true;
  }
  return false;
}

LRESULT CALLBACK PopupProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  kTrace.Message(hwnd, msg, wParam, lParam);
  switch (msg) {
    case WM_PAINT:
      Paint(hwnd);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_LBUTTONDOWN:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP: {
      if (!g_tracking) return 0;
      // The casts to short keep the sign: with capture, a point left of or above the root window
      // has negative coordinates.
      POINT pt{short(LOWORD(lParam)), short(HIWORD(lParam))};
      ClientToScreen(hwnd, &pt);
      size_t k = 0;
      int item = -1;
      bool inside = HitTest(pt, &k, &item);
      if (msg == WM_LBUTTONDOWN) {
        g_tracking->anyDown = true;
        if (!inside) {
          g_tracking->done = true;  // a tap outside dismisses the menu
          return 0;
        }
      }
      if (!inside) return 0;
      // Moves without the button down are ignored; dragging with it held moves the highlight.
      if (msg == WM_MOUSEMOVE && !(wParam & MK_LBUTTON)) return 0;
      Hover(k, item);
      HMENU__* m = MenuOf(g_tracking->levels[k].menu);
      if (!m || item >= int(m->items.size())) return 0;
      if (msg == WM_LBUTTONDOWN && item >= 0 && m->items[size_t(item)].sub) OpenSub(k, item);
      // A release needs an earlier press in this menu, so letting go of the press that opened it
      // chooses nothing.
      if (msg == WM_LBUTTONUP && item >= 0 && g_tracking->anyDown) Choose(k, item);
      return 0;
    }
    // The tick has no work of its own; it serves to wake the tracking loop.
    case WM_TIMER:
      return 0;
    case WM_SETTINGCHANGE:
      if (g_tracking) g_tracking->done = true;  // the screen turned
      return 0;
    default:
      break;
  }
  return kTrace.Default(hwnd, msg, wParam, lParam);
}

// Steps to the next row that is no separator, wrapping round; grayed rows are stopped at too. With
// three rows, hot 0 and dir -1, (0 - 1 + 6) % 3 gives 2. From no hot row, down starts at the first
// and up at the last. An empty menu skips the loop and so the division.
void MoveHot(Level& l, int dir) {
  HMENU__* m = MenuOf(l.menu);
  int n = m ? int(m->items.size()) : 0;
  for (int k = 1; k <= n; ++k) {
    int i = ((l.hot < 0 ? (dir > 0 ? -1 : n) : l.hot) + dir * k + n * 2) % n;
    if (!(m->items[size_t(i)].flags & MF_SEPARATOR)) {
      l.hot = i;
      InvalidateRect(l.wnd, nullptr, FALSE);
      return;
    }
  }
}

// Keys act on the deepest level. CloseLevelsAbove(k) closes that level itself, since k levels are
// kept.
void Key(UINT vk) {
  Tracking& t = *g_tracking;
  if (t.levels.empty()) return;
  size_t k = t.levels.size() - 1;
  Level& l = t.levels[k];
  switch (vk) {
    case VK_UP: MoveHot(l, -1); break;
    case VK_DOWN: MoveHot(l, 1); break;
    case VK_RIGHT:
      if (l.hot >= 0 && MenuOf(l.menu)->items[size_t(l.hot)].sub) OpenSub(k, l.hot);
      break;
    case VK_LEFT:
      if (k > 0) CloseLevelsAbove(k);
      break;
    case VK_ESCAPE:
      if (k > 0) CloseLevelsAbove(k);
      else t.done = true;
      break;
    case VK_RETURN:
    case VK_SPACE:
      if (l.hot >= 0) Choose(k, l.hot);
      break;
    default: break;
  }
}

}  // namespace

void RegisterPopupMenuClass() {
  WNDCLASSW wc{};
  wc.style = CS_SAVEBITS;
  wc.lpfnWndProc = PopupProc;
  wc.lpszClassName = POPUPMENU_CLASSW;
  RegisterControlClass(wc);
}

UINT RunPopupMenu(HMENU menu, UINT flags, int x, int y, HWND owner, const RECT* exclude) {
  // g_tracking has no lock, so the whole menu runs on the user-interface thread while the caller
  // waits.
  if (!IsUiThread()) return OnUi<UINT>([&] { return RunPopupMenu(menu, flags, x, y, owner, exclude); });
  if (g_tracking || GetMenuItemCount(menu) <= 0) return 0;
  Tracking t;
  t.owner = owner;
  g_tracking = &t;
  std::vector<RECT> rows;
  SIZE size = Measure(menu, &rows);
  if (flags & TPM_CENTERALIGN) x -= size.cx / 2;
  else if (flags & TPM_RIGHTALIGN) x -= size.cx;
  if (flags & TPM_VCENTERALIGN) y -= size.cy / 2;
  else if (flags & TPM_BOTTOMALIGN) y -= size.cy;
  if (exclude) {
    RECT r{x, y, x + size.cx, y + size.cy}, both;
    // Moves above the excluded rectangle if the menu fits there, else below. For a top of 300 and
    // a height of 80, y is 220; for a top of 50 it is the rectangle's bottom.
    if (IntersectRect(&both, &r, exclude)) y = exclude->top - size.cy >= 0 ? exclude->top - size.cy : exclude->bottom;
  }
  OpenLevel(menu, x, y, size, 0);
  // No level means the owner ended the menu while it was being set up, or its window could not be
  // created.
  if (t.levels.empty()) {
    g_tracking = nullptr;
    return 0;
  }
  HWND first = t.levels.front().wnd;
  // EndMenu sets a flag without posting anything, so the tick makes WaitMessage return and the
  // loop test its conditions again.
  SetTimer(first, 1, 50, nullptr);
  std::function<void(HWND)> script;
  if (!Scripts().empty()) {
    script = std::move(Scripts().front());
    Scripts().pop_front();
  }
  bool scriptRan = false;
  auto started = std::chrono::steady_clock::now();
  bool quit = false;
  int quitCode = 0;
  while (!t.done) {
    // Leaves when the owner is destroyed from within a dispatched message.
    if (owner && !IsWindow(owner)) break;
    MSG msg;
    if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        quit = true;
        quitCode = int(msg.wParam);
        break;
      }
      // Handled here instead of being dispatched, so the window with the focus does not act on
      // keys meant for the menu.
      if (msg.message == WM_KEYDOWN) {
        Key(UINT(msg.wParam));
        continue;
      }
      if (msg.message == WM_CHAR || msg.message == WM_KEYUP) continue;
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
      continue;
    }
    // Reached when no message is left, so the menu has had its first paint before the action runs.
    if (script && !scriptRan) {
      scriptRan = true;
      script(t.levels.back().wnd);
      continue;
    }
    if (wince::TestMode() && !script &&
        std::chrono::steady_clock::now() - started > std::chrono::milliseconds(2000)) {
      std::fprintf(stderr, "pop-up menu left open with nothing scripted for it: dismissed\n");
      break;
    }
    WaitMessage();
  }
  KillTimer(first, 1);
  // Must come before the levels close, as LevelOf searches them. Capture taken by some other
  // window is left alone.
  if (GetCapture() && LevelOf(GetCapture())) ReleaseCapture();
  CloseLevelsAbove(0);
  g_tracking = nullptr;
  // The quit message was removed from the queue above, so it is raised again for the caller's own
  // loop.
  if (quit) PostQuitMessage(quitCode);
  // Done is false when the loop broke off for a quit, a lost owner or the time-out, and those
  // count as dismissed.
  return t.done ? t.result : 0;
}

HWND ActivePopupMenu() { return g_tracking && !g_tracking->levels.empty() ? g_tracking->levels.back().wnd : nullptr; }

// Chooses by position in the deepest level, separators included in the count. True can also mean
// that a submenu was opened.
bool ChoosePopupMenuItem(int pos) {
  if (!g_tracking || g_tracking->levels.empty()) return false;
  size_t k = g_tracking->levels.size() - 1;
  HMENU__* m = MenuOf(g_tracking->levels[k].menu);
  if (!m || pos < 0 || size_t(pos) >= m->items.size() || !Selectable(m->items[size_t(pos)])) return false;
  Choose(k, pos);
  return true;
}

// Actions are used in the order queued, one for each menu that opens.
void OnPopupMenu(std::function<void(HWND popup)> action) { Scripts().push_back(std::move(action)); }

}  // namespace gwes

// Marks the menu as dismissed and drops any choice already recorded; the windows close when the
// tracking loop next comes round.
BOOL EndMenu() {
  if (!gwes::g_tracking) return FALSE;
  gwes::g_tracking->done = true;
  gwes::g_tracking->result = 0;
  return TRUE;
}
