// Shared set-up for the framework's window tests: the window system, a
// device folder of the test's own, driver failures as test failures, and
// in-memory dialog templates.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "gwes/msgbox.h"
#include "gwes/screen.h"
#include "gwes/testdriver.h"
#include "mfc/mfc.h"
#include "wince/device.h"
#include "wince/msgbox.h"

#include "../support/dialog_template.h"

namespace wnd_test {

// A DLGTEMPLATE with its items, built in memory, at the origin in the
// default font.
class Template : public test_support::TemplateBuilder {
 public:
  Template(DWORD style, short cx, short cy, const char16_t* title) : TemplateBuilder(style, 0, 0, cx, cy, title) {}
};

constexpr WORD kButton = 0x80, kEdit = 0x81, kStatic = 0x82;

class WndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // One device folder for the test program, taken away when it ends.
    static char device[] = "/tmp/mfcwnd-test-XXXXXX";  // outlives every exit handler
    static const bool made = [] {
      if (mkdtemp(device) == nullptr) return false;
      std::atexit([] { std::filesystem::remove_all(device); });
      return true;
    }();
    ASSERT_TRUE(made);
    wince::OpenDevice(device);
    gwes::EnsureApplication();
    gwes::SetMessageBoxesAnswered(true);
    wince::ClearMessageBoxTranscript();
    gwes::test::ClearFailures();
    gwes::test::ClearScripts();
    gwes::test::SetModalTimeout(3000);
    gwes::test::SetFailureHandler([](const std::string& what) { ADD_FAILURE() << what; });
  }
  void TearDown() override {
    gwes::test::Pump();
    gwes::test::SetFailureHandler(nullptr);
  }
};

// The texts of the boxes shown so far.
inline std::vector<std::u16string> BoxTexts() {
  std::vector<std::u16string> texts;
  for (const auto& box : wince::MessageBoxTranscript()) texts.push_back(box.text);
  return texts;
}

}  // namespace wnd_test
