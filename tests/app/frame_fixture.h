// Runs the program's application object in this process on a device
// folder of the test's own: the main dialog's modal run is driven by a
// script, process exits are recorded instead of taken, and driver failures
// are test failures.
#pragma once

#include "app/frame/client_app.h"
#include "app/frame/main_dlg.h"
#include "app/settings_store.h"
#include "gwes/msgbox.h"
#include "gwes/screen.h"
#include "gwes/testdriver.h"
#include "wince/device.h"
#include "wince/msgbox.h"
#include "wince/process.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace frame_test {

inline std::vector<int>& ExitCodes() {
  static std::vector<int> codes;
  return codes;
}
inline void RecordExit(int code) { ExitCodes().push_back(code); }

inline LONG Rotate(DWORD orientation) {
  DEVMODE dm = {};
  dm.dmSize = sizeof dm;
  dm.dmFields = DM_DISPLAYORIENTATION;
  dm.dmDisplayOrientation = orientation;
  return ChangeDisplaySettingsEx(nullptr, &dm, nullptr, CDS_RESET, nullptr);
}

// The centre of a rectangle of client pixels of a window, in screen pixels.
inline POINT ScreenPoint(HWND window, int x, int y) {
  POINT p = {x, y};
  ClientToScreen(window, &p);
  return p;
}

inline std::u16string Text(HWND window) { return gwes::test::WindowText(window); }

class FrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    wince::SetTestMode(true);
    if (std::getenv("BQ_SCREENSHOT_DIR") == nullptr) {
      // Beside the build's programs: <build>/screenshots.
      std::error_code ignored;
      const auto exe = std::filesystem::read_symlink("/proc/self/exe", ignored);
      if (!exe.empty()) setenv("BQ_SCREENSHOT_DIR", (exe.parent_path().parent_path() / "screenshots").c_str(), 1);
    }
    char pattern[] = "/tmp/bq-frame-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
    ASSERT_TRUE(wince::OpenDevice(folder_));
    gwes::EnsureApplication();
    gwes::SetMessageBoxesAnswered(true);
    Rotate(DMDO_0);
    wince::ClearMessageBoxTranscript();
    gwes::test::ClearFailures();
    gwes::test::ClearScripts();
    gwes::test::SetModalTimeout(4000);
    gwes::test::SetFailureHandler([](const std::string& what) { ADD_FAILURE() << what; });
    ExitCodes().clear();
    CMainDlg::s_pfnExitProcess = &RecordExit;
  }
  void TearDown() override {
    gwes::test::Pump();
    app_.reset();
    Rotate(DMDO_0);
    gwes::test::ClearScripts();
    gwes::test::SetFailureHandler(nullptr);
    wince::CloseObjectStore();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  // Builds the application object as the runtime does before main.
  CClientApp& NewApp(const char16_t* commandLine = u"") {
    app_.reset();
    app_ = std::make_unique<CClientApp>();
    app_->SetCommandLine(commandLine);
    return *app_;
  }

  // Starts the program; `inMain` runs inside the main dialog's modal loop
  // and must end it (Exit, OK or Cancel). Returns InitInstance's answer.
  BOOL Start(const char16_t* commandLine, std::function<void(HWND)> inMain) {
    CClientApp& app = NewApp(commandLine);
    if (inMain) gwes::test::OnModal(180, std::move(inMain));
    return app.InitInstance();
  }

  // Ends the run as the program does at process exit: the state object
  // saves its settings.
  void EndProcess() { app_.reset(); }

  CMainDlg* MainDlg() { return static_cast<CMainDlg*>(AfxGetMainWnd()); }

  static std::vector<std::u16string> BoxTexts() {
    std::vector<std::u16string> texts;
    for (const auto& box : wince::MessageBoxTranscript()) texts.push_back(box.text);
    return texts;
  }

  std::string folder_;
  std::unique_ptr<CClientApp> app_;
};

}  // namespace frame_test
