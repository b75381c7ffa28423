// Set-up shared by the screen libraries' tests: a device folder and a state
// object of the test's own, the window system, and the program's services
// with one screen library's openers wired in.
#pragma once

#include "app/appdata.h"
#include "app/frame/default_backgrounds.h"
#include "app/services.h"
#include "gwes/screen.h"
#include "gwes/testdriver.h"
#include "wince/device.h"
#include "wince/msgbox.h"
#include "wince/process.h"
#include "screen_rotation.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace test_support {

class ScreenTest : public ::testing::Test {
 protected:
  using WireScreens = void (*)(ProgramServices&);

  ScreenTest(const char* folderPrefix, WireScreens wire) : prefix_(folderPrefix), wire_(wire) {}

  void SetUp() override {
    wince::SetTestMode(true);
    UseBuildScreenshotFolder();
    folder_ = NewFolder(prefix_);
    ASSERT_FALSE(folder_.empty());
    ASSERT_TRUE(wince::OpenDevice(folder_));
    gwes::EnsureApplication();
    Rotate(DMDO_0);
    wince::ClearMessageBoxTranscript();
    gwes::test::ClearFailures();
    gwes::test::ClearScripts();
    gwes::test::SetModalTimeout(4000);
    gwes::test::SetFailureHandler([](const std::string& what) { ADD_FAILURE() << what; });
    Services() = ProgramServices();
    wire_(Services());
    app_ = std::make_unique<CAppData>();
    EnsureDefaultBackgrounds(app_.get());
    SipShowIM(SIPF_OFF);
  }
  void TearDown() override {
    gwes::test::Pump();
    Rotate(DMDO_0);
    gwes::test::ClearScripts();
    gwes::test::SetFailureHandler(nullptr);
    app_.reset();
    wince::CloseObjectStore();
    RemoveFolder(folder_);
  }

  std::string folder_;
  std::unique_ptr<CAppData> app_;

 private:
  const char* prefix_;
  WireScreens wire_;
};

}  // namespace test_support
