// A second handheld's stock move, sent straight to the stand-in server on a
// session of its own.
#pragma once

#include <string>

namespace inventory_test {

// The other handheld's transfer of units out of the store's MUG-BLU; the
// server's verdict (its "error1").
std::string OtherHandheldMovesOut(int port, int units);

}  // namespace inventory_test
