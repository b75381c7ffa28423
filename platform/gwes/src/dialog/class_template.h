// The template of a window class that lays itself out: no controls and no
// size, only the style, the class and the dialog font. The message box and
// the document viewer are made from such templates.
#pragma once

#include "gwes/dialogs.h"

#include <vector>

namespace gwes {

std::vector<WORD> EmptyClassTemplate(DWORD style, const WCHAR* className);

}  // namespace gwes
