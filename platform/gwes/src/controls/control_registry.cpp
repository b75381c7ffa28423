// The list of control classes registered on the first use of the window
// system. Each control class adds its registration function here.
#include "gwes/commctrl.h"
#include "gwes/controls.h"
#include "window/window.h"

#include <mutex>

namespace gwes {

void RegisterButtonClass();
void RegisterStaticClass();
void RegisterEditClass();

ATOM RegisterControlClass(const WNDCLASSW& wc) {
  WNDCLASSW copy = wc;
  copy.style |= CS_GLOBALCLASS;
  return RegisterClassW(&copy);
}

void EnsureControlClasses() {
  static std::once_flag once;
  std::call_once(once, [] {
    for (auto registration : {RegisterButtonClass, RegisterStaticClass, RegisterEditClass}) registration();
  });
  // The common controls (list and combo boxes, scroll bars, progress bars,
  // date pickers, tool and command bars, menus), listed in their own file.
  RegisterCommonControlClasses();
}

}  // namespace gwes
