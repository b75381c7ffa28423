// Message tracing for the control classes: each class has a channel named
// after it (BQ_TRACE=edit) and a family of messages of its own.
#pragma once

#include "gwes/winuser.h"
#include "wince/trace.h"

namespace gwes {

// The window message's name ("WM_SETTEXT"), or null for a number that is
// none of the window messages.
const char* WindowMessageName(UINT msg);

class ControlTrace {
 public:
  // `family` is the prefix of the class's own messages ("EM_"): their names
  // are looked up before the window messages', since the families share
  // numbers.
  constexpr ControlTrace(const char* channel, const char* family) : channel_(channel), family_(family) {}

  // Traces a message as the control's procedure gets it.
  void Message(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) const;
  // Traces a message the control leaves to the default and passes it there.
  LRESULT Default(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) const;

 private:
  const char* NameOf(UINT msg) const;

  wince::TraceChannel channel_;
  const char* family_;
};

}  // namespace gwes
