// Arguments of the framework's printf-style calls. On the device a CString
// passed to "%s" passes its text; here each argument goes through VarArg,
// which turns an object with GetString() into its text and refuses any
// other class object at compile time instead of passing garbage.
#pragma once

#include <type_traits>

namespace mfc_detail {

template <class T>
auto VarArg(const T& value) {
  if constexpr (requires { value.GetString(); }) {
    return value.GetString();
  } else {
    using Passed = std::decay_t<const T&>;
    static_assert(std::is_trivially_copyable_v<Passed>,
                  "a class object cannot be passed to a printf-style call; pass its text");
    return static_cast<Passed>(value);
  }
}

}  // namespace mfc_detail
