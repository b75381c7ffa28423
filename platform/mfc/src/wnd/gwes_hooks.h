// The window system's hand-over to its user-interface thread, which a
// modal run asked for on a worker needs (the dialog lives on that thread).
#pragma once

#include <functional>

namespace gwes {
bool RunOnUiThread(const std::function<void()>& fn);
}  // namespace gwes
