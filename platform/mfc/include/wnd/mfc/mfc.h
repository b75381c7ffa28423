// The whole framework: its core and its window part.
#pragma once

#include "mfc/core.h"

#include "gwes/gwes.h"
#include "mfc/cmdtarget.h"
#include "mfc/commctrls.h"
#include "mfc/controls.h"
#include "mfc/dc.h"
#include "mfc/ddx.h"
#include "mfc/dialog.h"
#include "mfc/gdiobj.h"
#include "mfc/geometry.h"
#include "mfc/imagelist.h"
#include "mfc/listctrls.h"
#include "mfc/waitcursor.h"
#include "mfc/winapp.h"
#include "mfc/wnd.h"
