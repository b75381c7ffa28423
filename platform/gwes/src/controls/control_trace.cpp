#include "controls/control_trace.h"

#include <cstdio>

#include "gwes/dialogs.h"

namespace gwes {

namespace {

const MessageName kWindowMessages[] = {
    BQ_MESSAGE_NAME(WM_CREATE),         BQ_MESSAGE_NAME(WM_DESTROY),        BQ_MESSAGE_NAME(WM_MOVE),
    BQ_MESSAGE_NAME(WM_SIZE),           BQ_MESSAGE_NAME(WM_ACTIVATE),       BQ_MESSAGE_NAME(WM_SETFOCUS),
    BQ_MESSAGE_NAME(WM_KILLFOCUS),      BQ_MESSAGE_NAME(WM_ENABLE),         BQ_MESSAGE_NAME(WM_SETREDRAW),
    BQ_MESSAGE_NAME(WM_SETTEXT),        BQ_MESSAGE_NAME(WM_GETTEXT),        BQ_MESSAGE_NAME(WM_GETTEXTLENGTH),
    BQ_MESSAGE_NAME(WM_PAINT),          BQ_MESSAGE_NAME(WM_CLOSE),          BQ_MESSAGE_NAME(WM_ERASEBKGND),
    BQ_MESSAGE_NAME(WM_SHOWWINDOW),     BQ_MESSAGE_NAME(WM_SETTINGCHANGE),  BQ_MESSAGE_NAME(WM_SETCURSOR),
    BQ_MESSAGE_NAME(WM_MOUSEACTIVATE),  BQ_MESSAGE_NAME(WM_CANCELMODE),     BQ_MESSAGE_NAME(WM_DRAWITEM),
    BQ_MESSAGE_NAME(WM_MEASUREITEM),    BQ_MESSAGE_NAME(WM_SETFONT),        BQ_MESSAGE_NAME(WM_GETFONT),
    BQ_MESSAGE_NAME(WM_WINDOWPOSCHANGING), BQ_MESSAGE_NAME(WM_WINDOWPOSCHANGED), BQ_MESSAGE_NAME(WM_NOTIFY),
    BQ_MESSAGE_NAME(WM_STYLECHANGING),  BQ_MESSAGE_NAME(WM_STYLECHANGED),   BQ_MESSAGE_NAME(WM_NCCREATE),
    BQ_MESSAGE_NAME(WM_NCDESTROY),      BQ_MESSAGE_NAME(WM_NCHITTEST),      BQ_MESSAGE_NAME(WM_NCPAINT),
    BQ_MESSAGE_NAME(WM_GETDLGCODE),     BQ_MESSAGE_NAME(WM_KEYDOWN),        BQ_MESSAGE_NAME(WM_KEYUP),
    BQ_MESSAGE_NAME(WM_CHAR),           BQ_MESSAGE_NAME(WM_SYSKEYDOWN),     BQ_MESSAGE_NAME(WM_SYSKEYUP),
    BQ_MESSAGE_NAME(WM_SYSCHAR),        BQ_MESSAGE_NAME(WM_INITDIALOG),     BQ_MESSAGE_NAME(WM_COMMAND),
    BQ_MESSAGE_NAME(WM_SYSCOMMAND),     BQ_MESSAGE_NAME(WM_TIMER),          BQ_MESSAGE_NAME(WM_HSCROLL),
    BQ_MESSAGE_NAME(WM_VSCROLL),        BQ_MESSAGE_NAME(WM_INITMENUPOPUP),  BQ_MESSAGE_NAME(WM_CTLCOLOREDIT),
    BQ_MESSAGE_NAME(WM_CTLCOLORLISTBOX), BQ_MESSAGE_NAME(WM_CTLCOLORBTN),   BQ_MESSAGE_NAME(WM_CTLCOLORSTATIC),
    BQ_MESSAGE_NAME(WM_CTLCOLORSCROLLBAR), BQ_MESSAGE_NAME(WM_MOUSEMOVE),   BQ_MESSAGE_NAME(WM_LBUTTONDOWN),
    BQ_MESSAGE_NAME(WM_LBUTTONUP),      BQ_MESSAGE_NAME(WM_LBUTTONDBLCLK),  BQ_MESSAGE_NAME(WM_RBUTTONDOWN),
    BQ_MESSAGE_NAME(WM_RBUTTONUP),      BQ_MESSAGE_NAME(WM_PARENTNOTIFY),   BQ_MESSAGE_NAME(WM_CAPTURECHANGED),
    BQ_MESSAGE_NAME(WM_CUT),            BQ_MESSAGE_NAME(WM_COPY),           BQ_MESSAGE_NAME(WM_PASTE),
    BQ_MESSAGE_NAME(WM_CLEAR),          BQ_MESSAGE_NAME(WM_UNDO),           BQ_MESSAGE_NAME(WM_PRINTCLIENT),
};

}  // namespace

const char* ControlTrace::NameOf(UINT msg) const {
  // The class's own names first: its messages reuse the WM_USER range.
  for (size_t i = 0; i < count_; ++i)
    if (names_[i].message == msg) return names_[i].name;
  for (const MessageName& m : kWindowMessages)
    if (m.message == msg) return m.name;
  return nullptr;
}

void ControlTrace::Message(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) const {
  if (!channel_.On()) return;
  const char* name = NameOf(msg);
  char number[16];
  if (!name) {
    std::snprintf(number, sizeof number, "0x%04X", msg);
    name = number;
  }
  channel_.Print("%p %s wParam=0x%llX lParam=0x%llX", static_cast<void*>(hwnd), name,
                 static_cast<unsigned long long>(wParam), static_cast<unsigned long long>(lParam));
}

LRESULT ControlTrace::Default(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) const {
  if (channel_.On()) {
    const char* name = NameOf(msg);
    if (name) channel_.Print("%p %s left to the default", static_cast<void*>(hwnd), name);
    else channel_.Print("%p 0x%04X left to the default", static_cast<void*>(hwnd), msg);
  }
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

}  // namespace gwes
