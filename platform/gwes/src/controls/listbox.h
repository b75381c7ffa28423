// The list box's internals that the combo box's drop-down list shares.
#pragma once

#include <functional>

#include "controls/list_items.h"
#include "gwes/winuser.h"

namespace gwes {

// Makes a list box the drop-down list of a combo box: it shows the combo's
// items, follows the stylus and reports a chosen index (or -1 when the tap
// fell outside it) instead of notifying a parent.
void AttachDropList(HWND list, ListItems* items, int itemHeight, std::function<void(int index)> done);
// The drop list's current (hot) index, and setting it (scrolled into view).
int DropListIndex(HWND list);
void SetDropListIndex(HWND list, int index);

}  // namespace gwes
