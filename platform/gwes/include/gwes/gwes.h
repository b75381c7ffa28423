// The window system: windows, messages, dialogs, controls, drawing and the
// device screen.
#pragma once

#include "wince/wince.h"

#include "gwes/winuser.h"
#include "gwes/dialogs.h"
#include "gwes/controls.h"
#include "gwes/screen.h"
#include "gwes/msgbox.h"
#if __has_include("gwes/gdi.h")
#include "gwes/gdi.h"
#endif
#include "gwes/commctrl.h"
