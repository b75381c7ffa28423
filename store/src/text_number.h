// Reading numbers from wide text the way formatted input ("%d", "%u", "%f")
// reads them: leading blanks skipped, reading stops at the first character
// that cannot continue the number, false when no number begins the text.
#pragma once

#include "wince/types.h"

#include <cstdint>

namespace store {

// "%d": an optional sign and decimal digits; out-of-range values saturate.
bool ReadSignedNumber(LPCTSTR text, int64_t& value);
// "%u": as "%d", a leading minus negating the unsigned value.
bool ReadUnsignedNumber(LPCTSTR text, uint64_t& value);
// "%f" at double precision, independent of the host's locale.
bool ReadDoubleNumber(LPCTSTR text, double& value);

}  // namespace store
