// Menu objects behind HMENU, shared by the menu functions, the pop-up menu
// window and the command bar's menu bar.
#pragma once

#include <string>
#include <vector>

#include "gwes/menu.h"

struct MenuItem {
  UINT flags = 0;  // MF_GRAYED, MF_DISABLED, MF_CHECKED, MF_SEPARATOR, MF_POPUP, MFT_RADIOCHECK, MF_DEFAULT
  UINT id = 0;
  HMENU sub = nullptr;
  std::u16string text;
  ULONG_PTR data = 0;
};

struct HMENU__ {
  bool popup = false;
  std::vector<MenuItem> items;
};

namespace gwes {

// The menu when it is a live menu object, else null.
HMENU__* MenuOf(HMENU menu);

// Runs a pop-up menu (menu/popup.cpp). `exclude` is a screen rectangle the
// menu should not cover (the button that opened it), or null. Returns the
// chosen command, 0 when dismissed.
UINT RunPopupMenu(HMENU menu, UINT flags, int x, int y, HWND owner, const RECT* exclude);

}  // namespace gwes
