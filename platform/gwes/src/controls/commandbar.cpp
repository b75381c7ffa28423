// The command bar: a tool bar that lives in the screen's bottom menu-bar
// strip, under the input panel button at its right end, with the buttons of a menu bar
// (one drop-down button per top-level menu) before its tool buttons.
#include <algorithm>
#include <cstring>

// Any use of the common controls keeps their class registration in the program.
#include "gwes/commctrl.h"
#include "controls/control_trace.h"
#include "controls/control_util.h"
#include "controls/toolbar_state.h"
#include "gwes/commandbar.h"
#include "gwes/controls.h"
#include "gwes/menu.h"
#include "gwes/screen.h"
#include "wince/rsrc.h"

namespace gwes {
namespace {

// The rest of its messages go to the tool bar's procedure and its trace.
const ControlTrace kTrace("commandbar", "TB_");

// Command ids of menu-bar buttons that open a drop-down menu.
constexpr int kMenuButtonBase = 0xE800;

// The bar spans the bottom strip; the input panel button, a topmost shell
// window, covers its right end, as on the device (dialogs leave that end
// free by the button's width).
RECT BarRect() {
  RECT screen = ScreenRect();
  return RECT{0, screen.bottom - kMenuBarHeight, screen.right, screen.bottom};
}

void Place(HWND hwnd) {
  RECT r = BarRect();
  SetWindowPos(hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CALLBACK CommandBarProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  kTrace.Message(hwnd, msg, wParam, lParam);
  switch (msg) {
    case WM_CREATE:
      if (Toolbar* s = ToolbarOf(hwnd)) s->commandBar = true;
      break;
    case WM_SETTINGCHANGE:
      Place(hwnd);
      return 0;
    default:
      break;
  }
  return ToolbarProc(hwnd, msg, wParam, lParam);
}

bool InsertMenuButtons(HWND hwndCB, HMENU menu, WORD iButton) {
  Toolbar* s = ToolbarOf(hwndCB);
  if (!s || !menu) return false;
  if (s->menuBar) {
    // A new menu bar replaces the old one's buttons.
    s->buttons.erase(std::remove_if(s->buttons.begin(), s->buttons.end(),
                                    [&](const ToolButton& b) { return b.b.dwData == DWORD_PTR(s->menuBar); }),
                     s->buttons.end());
    DestroyMenu(s->menuBar);
  }
  s->menuBar = menu;
  size_t at = std::min<size_t>(iButton, s->buttons.size());
  int n = GetMenuItemCount(menu);
  for (int k = 0; k < n; ++k) {
    ToolButton tb;
    HMENU sub = GetSubMenu(menu, k);
    WCHAR text[128] = {};
    GetMenuStringW(menu, UINT(k), text, 128, MF_BYPOSITION);
    tb.text = text;
    tb.menu = sub;
    tb.b.idCommand = sub ? kMenuButtonBase + k : int(GetMenuItemID(menu, k));
    tb.b.iBitmap = I_IMAGENONE;
    tb.b.fsState = (GetMenuState(menu, UINT(k), MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED)) ? 0 : TBSTATE_ENABLED;
    tb.b.fsStyle = BYTE(TBSTYLE_AUTOSIZE | (sub ? TBSTYLE_DROPDOWN : TBSTYLE_BUTTON));
    tb.b.dwData = DWORD_PTR(menu);
    s->buttons.insert(s->buttons.begin() + long(at++), tb);
  }
  LayoutToolbar(hwndCB);
  return true;
}

}  // namespace

void RegisterCommandBarClass() {
  RegisterControl(COMMANDBAR_CLASSW, CommandBarProc, CS_DBLCLKS);
}

}  // namespace gwes

using namespace gwes;

HWND CommandBar_Create(HINSTANCE hInst, HWND hwndParent, int idCmdBar) {
  if (!IsWindow(hwndParent)) return nullptr;
  HWND top = hwndParent;
  while (GetWindowLongW(top, GWL_STYLE) & WS_CHILD) top = GetParent(top);
  RECT r = BarRect();
  // The bar never takes the activation or the focus from its window.
  HWND bar = CreateWindowExW(WS_EX_NOACTIVATE, COMMANDBAR_CLASSW, u"", WS_POPUP | WS_VISIBLE | TBSTYLE_FLAT, r.left,
                             r.top, r.right - r.left, r.bottom - r.top, top,
                             reinterpret_cast<HMENU>(UINT_PTR(idCmdBar)), hInst, nullptr);
  if (!bar) return nullptr;
  SendMessageW(bar, TB_SETPARENT, reinterpret_cast<WPARAM>(hwndParent), 0);
  return bar;
}

BOOL CommandBar_InsertMenubarEx(HWND hwndCB, HINSTANCE hInst, LPWSTR pszMenu, WORD iButton) {
  if (!ToolbarOf(hwndCB)) return FALSE;
  // Without a module the name may be a menu handle that the bar takes over;
  // otherwise it names a menu resource.
  HMENU menu = reinterpret_cast<HMENU>(pszMenu);
  if (hInst || !IsMenu(menu)) menu = LoadMenuW(hInst, pszMenu);
  if (!menu) return FALSE;
  return InsertMenuButtons(hwndCB, menu, iButton);
}

BOOL CommandBar_InsertMenubar(HWND hwndCB, HINSTANCE hInst, WORD idMenu, WORD iButton) {
  HMENU menu = LoadMenuW(hInst, MAKEINTRESOURCE(idMenu));
  if (!menu) return FALSE;
  return InsertMenuButtons(hwndCB, menu, iButton);
}

int CommandBar_AddBitmap(HWND hwndCB, HINSTANCE hInst, int idBitmap, int iNumImages, int iImageWidth,
                         int iImageHeight) {
  SendMessageW(hwndCB, TB_SETBITMAPSIZE, 0, MAKELONG(WORD(iImageWidth), WORD(iImageHeight)));
  TBADDBITMAP add{hInst, UINT_PTR(idBitmap)};
  return int(SendMessageW(hwndCB, TB_ADDBITMAP, WPARAM(iNumImages), reinterpret_cast<LPARAM>(&add)));
}

BOOL CommandBar_AddButtons(HWND hwndCB, UINT uNumButtons, LPCTBBUTTON lpButtons) {
  return BOOL(SendMessageW(hwndCB, TB_ADDBUTTONS, uNumButtons, reinterpret_cast<LPARAM>(lpButtons)));
}

BOOL CommandBar_InsertButton(HWND hwndCB, int iButton, LPCTBBUTTON lpButton) {
  return BOOL(SendMessageW(hwndCB, TB_INSERTBUTTON, WPARAM(iButton), reinterpret_cast<LPARAM>(lpButton)));
}

BOOL CommandBar_LoadToolbar(HWND hwndCB, HINSTANCE hInst, UINT idToolbar, int firstImage) {
  HRSRC res = FindResourceW(hInst, MAKEINTRESOURCE(WORD(idToolbar)), RT_TOOLBAR);
  if (!res) return FALSE;
  auto* data = static_cast<const BYTE*>(LockResource(LoadResource(hInst, res)));
  DWORD size = SizeofResource(hInst, res);
  auto word = [&](size_t i) {
    WORD w = 0;
    if (data && (i + 1) * 2 <= size) std::memcpy(&w, data + i * 2, 2);
    return w;
  };
  if (!data || size < 8 || word(0) != 1) return FALSE;
  WORD count = word(3);
  if (size < size_t(8 + count * 2)) return FALSE;
  std::vector<TBBUTTON> buttons;
  int image = firstImage;
  for (WORD k = 0; k < count; ++k) {
    TBBUTTON b{};
    WORD id = word(4 + k);
    if (id == 0) {
      b.fsStyle = TBSTYLE_SEP;
    } else {
      b.iBitmap = image++;
      b.idCommand = id;
      b.fsState = TBSTATE_ENABLED;
      b.fsStyle = TBSTYLE_BUTTON;
    }
    buttons.push_back(b);
  }
  SendMessageW(hwndCB, TB_SETBITMAPSIZE, 0, MAKELONG(word(1), word(2)));
  return CommandBar_AddButtons(hwndCB, UINT(buttons.size()), buttons.data());
}

int CommandBar_Height(HWND hwndCB) {
  RECT r{};
  if (!GetWindowRect(hwndCB, &r)) return 0;
  return r.bottom - r.top;
}

BOOL CommandBar_Show(HWND hwndCB, BOOL fShow) {
  if (!IsWindow(hwndCB)) return FALSE;
  ShowWindow(hwndCB, fShow ? SW_SHOWNA : SW_HIDE);
  return TRUE;
}

BOOL CommandBar_IsVisible(HWND hwndCB) { return IsWindowVisible(hwndCB); }

void CommandBar_Destroy(HWND hwndCB) {
  if (IsWindow(hwndCB)) DestroyWindow(hwndCB);
}

HMENU CommandBar_GetMenu(HWND hwndCB, int) {
  Toolbar* s = ToolbarOf(hwndCB);
  return s ? s->menuBar : nullptr;
}

BOOL CommandBar_DrawMenuBar(HWND hwndCB, int) {
  if (!IsWindow(hwndCB)) return FALSE;
  InvalidateRect(hwndCB, nullptr, TRUE);
  return TRUE;
}

BOOL CommandBar_AddAdornments(HWND hwndCB, DWORD, DWORD) { return IsWindow(hwndCB); }
