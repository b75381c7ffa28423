// The set-up the program's window and screen tests share: a device folder of the
// test's own, the window system in portrait with an empty message box
// transcript, and driver failures reported as test failures.
#pragma once

#include "gwes/msgbox.h"
#include "gwes/screen.h"
#include "gwes/testdriver.h"
#include "wince/device.h"
#include "wince/msgbox.h"
#include "wince/process.h"
#include "screen_rotation.h"
#include "temp_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace test_support {

// The window is active and it or one of its controls has the focus.
inline bool HoldsTheKeys(HWND window) {
  HWND focus = ::GetFocus();
  return ::GetActiveWindow() == window && (focus == window || ::IsChild(window, focus));
}

class DeviceTest : public ::testing::Test {
 protected:
  // The device folder is made under /tmp with this name and a unique end.
  explicit DeviceTest(const char* folderPrefix) : folderPrefix_(folderPrefix) {}

  void SetUp() override {
    wince::SetTestMode(true);
    test_support::UseBuildScreenshotFolder();
    folder_ = test_support::NewFolder(folderPrefix_);
    ASSERT_FALSE(folder_.empty());
    ASSERT_TRUE(wince::OpenDevice(folder_));
    gwes::EnsureApplication();
    Rotate(DMDO_0);
    wince::ClearMessageBoxTranscript();
    DropScriptedAnswers();
    gwes::test::ClearFailures();
    gwes::test::ClearScripts();
    gwes::test::SetModalTimeout(4000);
    gwes::test::SetFailureHandler([](const std::string& what) { ADD_FAILURE() << what; });
  }

  // The two halves of the tear-down; the program's objects end between or
  // before them as each fixture needs.
  void EndWindowSystem() {
    Rotate(DMDO_0);
    gwes::test::ClearScripts();
    DropScriptedAnswers();
    gwes::test::SetFailureHandler(nullptr);
  }
  void EndDevice() {
    wince::CloseObjectStore();
    test_support::RemoveFolder(folder_);
  }

  static std::vector<std::u16string> BoxTexts() {
    std::vector<std::u16string> texts;
    for (const auto& box : wince::MessageBoxTranscript()) texts.push_back(box.text);
    return texts;
  }

  std::string folder_;

 private:
  // An answer scripted for a box that never came must not answer the next
  // test's box when tests share a process.
  static void DropScriptedAnswers() {
    int answer = 0;
    while (wince::TakeScriptedMessageBoxAnswer(answer)) {
    }
  }

  std::string folderPrefix_;
};

}  // namespace test_support
