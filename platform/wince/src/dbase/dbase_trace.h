// The property databases' trace channel (BQ_TRACE=dbase): each open, seek,
// write and delete with the database's name and its row count, never a value.
#pragma once

#include <string>

#include "wince/codepage.h"
#include "wince/trace.h"

namespace wince::dbase {

inline constexpr TraceChannel kDbaseTrace("dbase");

inline std::string TraceName(const std::u16string& name) { return ToUtf8(name); }

}  // namespace wince::dbase
