// The module whose resources the framework loads (strings for
// CString::LoadString and Format by id). NULL, the default, stands for the
// program's own module; a plug-in sets its own module at start.
#pragma once

#include "wince/types.h"

HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE hInstResource);
