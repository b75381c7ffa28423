/*
 * Records what controls tell their parent, so that a test can act on a control and compare the
 * codes it sent. MakeParent empties the record and opens a window whose procedure appends a Note
 * for each notification it handles; MakeControl adds a child, TapClient drives it and Codes
 * filters the record by control id. The record is one static list without a lock, shared by all
 * parents, so it should be read on the thread that owns the windows. Steps that notify during
 * set-up stay in it until a test clears it.
 */
#include "controls_support.h"

#include "gwes/datetime.h"

namespace controls_test {
namespace {

LRESULT CALLBACK ParentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_COMMAND:
      Notes().push_back({msg, LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam)});
      return 0;
    case WM_NOTIFY: {
      auto* nm = reinterpret_cast<NMHDR*>(lParam);
      Note n{msg, int(nm->idFrom), int(nm->code), nm->hwndFrom};
      // For this code lParam points to the larger structure, so the cast waits for the check.
      if (nm->code == DTN_DATETIMECHANGE) n.time = reinterpret_cast<NMDATETIMECHANGE*>(lParam)->st;
      Notes().push_back(n);
      return 0;
    }
    case WM_INITMENUPOPUP:
      Notes().push_back({msg, 0, 0, nullptr});
      return 0;
    case WM_VSCROLL:
    case WM_HSCROLL:
      // A window's own scroll bar sends a null lParam, which leaves from null.
      Notes().push_back({msg, GetDlgCtrlID(reinterpret_cast<HWND>(lParam)), LOWORD(wParam),
                         reinterpret_cast<HWND>(lParam)});
      return 0;
    default:
      return DefWindowProcW(hwnd, msg, wParam, lParam);
  }
}

}  // namespace

std::vector<Note>& Notes() {
  static std::vector<Note> notes;
  return notes;
}

std::vector<int> Codes(int id) {
  std::vector<int> out;
  for (const Note& n : Notes())
    if (n.id == id) out.push_back(n.code);
  return out;
}

HWND MakeParent() {
  // A class name can be registered once per process, so later parents reuse it.
  static bool registered = false;
  if (!registered) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = ParentProc;
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = u"ControlsTestParent";
    RegisterClassW(&wc);
    registered = true;
  }
  Notes().clear();
  RECT work = gwes::WorkAreaRect();
  HWND w = CreateWindowExW(0, u"ControlsTestParent", u"Controls", WS_POPUP | WS_VISIBLE, work.left, work.top,
                           work.right - work.left, work.bottom - work.top, nullptr, nullptr, nullptr, nullptr);
  return w;
}

HWND MakeControl(HWND parent, const char16_t* cls, DWORD style, int x, int y, int w, int h, int id,
                 const char16_t* text) {
  return CreateWindowExW(0, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent,
                         reinterpret_cast<HMENU>(UINT_PTR(id)), nullptr, nullptr);
}

void TapClient(HWND hwnd, int x, int y) {
  SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  SendMessageW(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

void Pump() {
  MSG msg;
  // PeekMessageW also runs messages sent from other threads, even when nothing is queued.
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

std::u16string Text(HWND hwnd) {
  WCHAR buf[256] = {};
  GetWindowTextW(hwnd, buf, 256);
  return buf;
}

}  // namespace controls_test

// The system's font library keeps caches for the life of the process; they
// are not leaks of ours. Weak, so that another test file's list wins.
extern "C" __attribute__((weak)) const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }
