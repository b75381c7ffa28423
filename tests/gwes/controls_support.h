// A parent window for control tests: it records the notifications its
// controls send (WM_COMMAND, WM_NOTIFY, scroll messages).
#pragma once

#include <string>
#include <vector>

#include "gwes/gwes.h"

namespace controls_test {

struct Note {
  UINT msg;
  int id;
  int code;
  HWND from;
  SYSTEMTIME time{};  // DTN_DATETIMECHANGE
};

std::vector<Note>& Notes();
// The codes of the recorded notifications of one control id, in order.
std::vector<int> Codes(int id);

// A top-level window filling the work area that records its controls'
// notifications.
HWND MakeParent();
HWND MakeControl(HWND parent, const char16_t* cls, DWORD style, int x, int y, int w, int h, int id,
                 const char16_t* text = u"");

// Sends stylus messages straight to a window, in its client coordinates.
void TapClient(HWND hwnd, int x, int y);
std::u16string Text(HWND hwnd);
// Runs the messages waiting for this thread.
void Pump();

}  // namespace controls_test
