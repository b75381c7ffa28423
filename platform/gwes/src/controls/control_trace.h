// Message tracing for the control classes: each class has a channel named
// after it (BQ_TRACE=edit) and names for its own messages.
#pragma once

#include <cstddef>

#include "gwes/winuser.h"
#include "wince/trace.h"

namespace gwes {

struct MessageName {
  UINT message;
  const char* name;
};
#define BQ_MESSAGE_NAME(m) \
  MessageName { m, #m }

class ControlTrace {
 public:
  template <size_t N>
  constexpr ControlTrace(const char* channel, const MessageName (&names)[N])
      : channel_(channel), names_(names), count_(N) {}
  constexpr explicit ControlTrace(const char* channel) : channel_(channel), names_(nullptr), count_(0) {}

  // Traces a message as the control's procedure gets it.
  void Message(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) const;
  // Traces a message the control leaves to the default and passes it there.
  LRESULT Default(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) const;

 private:
  const char* NameOf(UINT msg) const;

  wince::TraceChannel channel_;
  const MessageName* names_;
  size_t count_;
};

}  // namespace gwes
