// The texts of the message boxes a test's code showed.
#pragma once

#include "text.h"
#include "wince/msgbox.h"

#include <gtest/gtest.h>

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

// Fails the test for each box shown since the last call, saying its text.
inline void ExpectNoBoxes() {
  for (const std::u16string& box : TakeBoxes()) ADD_FAILURE() << "a box said: " << Utf8(box);
}

}  // namespace test_support
