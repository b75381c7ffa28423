// The platform's symbols that resource scripts use (window, dialog and
// control styles, menu flags, tool-bar states, standard ids), so scripts
// compile without the platform's headers.
#pragma once

#include "preprocessor.h"

namespace rc {

void DefineBuiltins(Preprocessor& pp);

}  // namespace rc
