// The common controls: combo box, list box, scroll bar, progress bar,
// date-time picker, tool bar and command bar, image lists, and menus.
#pragma once

#include "gwes/combobox.h"
#include "gwes/commandbar.h"
#include "gwes/datetime.h"
#include "gwes/imagelist.h"
#include "gwes/listbox.h"
#include "gwes/menu.h"
#include "gwes/progress.h"
#include "gwes/scrollbar.h"
#include "gwes/toolbar.h"

#define ICC_LISTVIEW_CLASSES 0x00000001
#define ICC_TREEVIEW_CLASSES 0x00000002
#define ICC_BAR_CLASSES 0x00000004
#define ICC_TAB_CLASSES 0x00000008
#define ICC_UPDOWN_CLASS 0x00000010
#define ICC_PROGRESS_CLASS 0x00000020
#define ICC_DATE_CLASSES 0x00000100
#define ICC_COOL_CLASSES 0x00000400
#define ICC_INTERNET_CLASSES 0x00000800

struct INITCOMMONCONTROLSEX {
  DWORD dwSize;
  DWORD dwICC;
};
typedef INITCOMMONCONTROLSEX* LPINITCOMMONCONTROLSEX;

// The classes are registered with the window system's own; these calls are
// kept for programs that make them.
void InitCommonControls();
BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* picce);

namespace gwes {
// Registers the classes of the common controls (once). The window system's
// class table is filled before the program's main, so dialog templates that
// name them work without a call.
void RegisterCommonControlClasses();
extern const int kCommonControlsLinked;
// Keeps the common controls' registration in every program that includes
// this header.
[[gnu::used]] static const int* const kCommonControlsLink = &kCommonControlsLinked;
}  // namespace gwes
