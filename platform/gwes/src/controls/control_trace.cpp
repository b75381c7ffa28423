/*
 * Writes the messages that reach a control to the control's own trace channel, with message
 * numbers turned into names from a generated table. Message traces what comes in; Default traces
 * what the control does not answer and then calls DefWindowProcW, so one message can give two
 * lines. Both look a name up in the control's family first and among the WM_ names after that, and
 * fall back to the number in hex. Keys that type text are written without their wParam.
 */
#include "controls/control_trace.h"

#include <cstdio>
#include <cstring>

// Every header whose messages the generated table names.
#include "gwes/combobox.h"
#include "gwes/commandbar.h"
#include "gwes/controls.h"
#include "gwes/datetime.h"
#include "gwes/dialogs.h"
#include "gwes/layout_texts.h"
#include "gwes/listbox.h"
#include "gwes/progress.h"
#include "gwes/scrollbar.h"
#include "gwes/toolbar.h"
#include "gwes/winuser.h"

namespace gwes {

namespace {

struct MessageName {
  UINT message;
  const char* name;
};

const MessageName kMessageNames[] =
#include "message_names.inc"
    ;

// Families share numbers, so a row must match both the number and the prefix. The first such row
// wins, and null means there is none.
const char* Find(UINT msg, const char* family) {
  for (const MessageName& m : kMessageNames)
    if (m.message == msg && std::strncmp(m.name, family, std::strlen(family)) == 0) return m.name;
  return nullptr;
}

// A typed character, or the key of one, is a text like any other: a
// password or a card number typed key by key would be written out whole.
bool CarriesTypedText(UINT msg, WPARAM wParam) {
  switch (msg) {
    // Control codes below the space, such as Enter (0x0D), keep their wParam in the trace.
    case WM_CHAR: return wParam >= 0x20;
    case WM_KEYDOWN:
    case WM_KEYUP: return wParam == VK_SPACE || wParam >= 0x30;
    default: return false;
  }
}

}  // namespace

const char* WindowMessageName(UINT msg) { return Find(msg, "WM_"); }

const char* ControlTrace::NameOf(UINT msg) const {
  const char* name = family_ ? Find(msg, family_) : nullptr;
  return name ? name : Find(msg, "WM_");
}

void ControlTrace::Message(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) const {
  if (!channel_.On()) return;
  const char* name = NameOf(msg);
  char number[16];
  if (!name) {
    std::snprintf(number, sizeof number, "0x%04X", msg);
    name = number;
  }
  if (CarriesTypedText(msg, wParam)) {
    channel_.Print("%p %s (a typed key) lParam=0x%llX", static_cast<void*>(hwnd), name,
                   static_cast<unsigned long long>(lParam));
    return;
  }
  channel_.Print("%p %s wParam=0x%llX lParam=0x%llX", static_cast<void*>(hwnd), name,
                 static_cast<unsigned long long>(wParam), static_cast<unsigned long long>(lParam));
}

LRESULT ControlTrace::Default(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) const {
  // Only the tracing depends on the channel; the message goes to DefWindowProcW either way.
  if (channel_.On()) {
    const char* name = NameOf(msg);
    if (name) channel_.Print("%p %s left to the default", static_cast<void*>(hwnd), name);
    else channel_.Print("%p 0x%04X left to the default", static_cast<void*>(hwnd), msg);
  }
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

}  // namespace gwes
