// Constant integer expressions of resource scripts and #if lines.
#pragma once

#include <cstdint>
#include <vector>

#include "script.h"

namespace rc {

struct Value {
  int64_t value = 0;
  bool is_long = false;  // some operand was written with an L suffix
};

// Evaluates the expression that starts at tokens[pos] and stops before the
// first token that cannot continue it. Unknown names are 0 when
// `unknown_is_zero` (as in #if), else an error.
Value EvalExpression(const std::vector<Token>& tokens, size_t& pos, bool unknown_is_zero);
// The same, but stops before a top-level '|' (a term of a style list).
Value EvalStyleTerm(const std::vector<Token>& tokens, size_t& pos);

}  // namespace rc
