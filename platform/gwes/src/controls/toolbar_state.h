// The tool bar's state, shared with the command bar, which is a tool bar
// placed in the screen's menu-bar strip with menu buttons of its own.
#pragma once

#include <string>
#include <vector>

#include "gwes/toolbar.h"

namespace gwes {

struct ToolButton {
  TBBUTTON b{};
  std::u16string text;
  int cx = 0;          // width set with TB_SETBUTTONINFO (0: the default)
  HMENU menu = nullptr;  // menu-bar buttons: the drop-down menu
  RECT rect{};
};

struct Toolbar {
  std::vector<ToolButton> buttons;
  std::vector<std::u16string> strings;
  HIMAGELIST own = nullptr;  // images added with TB_ADDBITMAP
  HIMAGELIST set = nullptr;  // TB_SETIMAGELIST (not owned)
  int buttonW = 23, buttonH = 22;
  int bitmapW = 16, bitmapH = 15;
  int indent = 0;
  HWND notify = nullptr;  // TB_SETPARENT
  int pressed = -1;       // button held down by the stylus
  bool commandBar = false;
  HMENU menuBar = nullptr;  // the menu the command bar's menu buttons come from
};

Toolbar* ToolbarOf(HWND hwnd);
// Lays the buttons out again and repaints.
void LayoutToolbar(HWND hwnd);
// The window that gets the tool bar's commands.
HWND ToolbarTarget(HWND hwnd);
// The tool bar window procedure (the command bar's calls it for the rest).
LRESULT CALLBACK ToolbarProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

}  // namespace gwes
