// Registration of the common control classes. They join the window system's
// class table at program start, so that dialog templates can name them.
#include "gwes/commctrl.h"
#include "gwes/controls.h"

#include <mutex>

namespace gwes {

void RegisterScrollBarClass();
void RegisterListBoxClass();
void RegisterComboBoxClass();
void RegisterProgressClass();
void RegisterDateTimeClass();
void RegisterToolbarClass();
void RegisterCommandBarClass();
void RegisterPopupMenuClass();

void RegisterCommonControlClasses() {
  static std::once_flag once;
  std::call_once(once, [] {
    for (auto registration : {RegisterScrollBarClass, RegisterListBoxClass, RegisterComboBoxClass,
                              RegisterProgressClass, RegisterDateTimeClass, RegisterToolbarClass,
                              RegisterCommandBarClass, RegisterPopupMenuClass})
      registration();
  });
}

namespace {
const bool kRegistered = (RegisterCommonControlClasses(), true);
}  // namespace

extern const int kCommonControlsLinked = kRegistered ? 1 : 0;

}  // namespace gwes

void InitCommonControls() { gwes::RegisterCommonControlClasses(); }

BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* picce) {
  if (!picce || picce->dwSize != sizeof(INITCOMMONCONTROLSEX)) return FALSE;
  gwes::RegisterCommonControlClasses();
  return TRUE;
}
