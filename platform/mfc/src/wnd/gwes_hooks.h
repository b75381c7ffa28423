// The window system's bookkeeping of modal runs and its user-interface
// thread hand-over, which a framework running its own modal loop must keep
// up to date (the test driver watches the modal stack).
#pragma once

#include <functional>
#include <vector>

#include "gwes/winuser.h"

namespace gwes {
std::vector<HWND>& ModalStack();
void ModalEntered(HWND dlg);
void ModalIdle(HWND dlg);
void ModalLeft(HWND dlg);
void RunOnUiThread(const std::function<void()>& fn);
bool IsUiThread();
}  // namespace gwes
