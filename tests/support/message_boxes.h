// The texts of the message boxes a test's code showed.
#pragma once

#include "wince/msgbox.h"

#include <string>
#include <vector>

namespace test_support {

// The texts of the boxes shown since the last call, oldest first.
inline std::vector<std::u16string> TakeBoxes() {
  std::vector<std::u16string> texts;
  for (const auto& box : wince::MessageBoxTranscript()) texts.push_back(box.text);
  wince::ClearMessageBoxTranscript();
  return texts;
}

}  // namespace test_support
