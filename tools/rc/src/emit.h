// Writes the compiled resources as a C++ source that registers them with
// the resource runtime of the module it is linked into.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "resources.h"

namespace rc {

void EmitSource(const std::vector<Resource>& resources, const std::string& script,
                std::ostream& out);

}  // namespace rc
