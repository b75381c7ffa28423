// Runs the program's application object in this process on a device
// folder of the test's own: the main dialog's modal run is driven by a
// script, process exits are recorded instead of taken, and driver failures
// are test failures.
#pragma once

#include "app/frame/client_app.h"
#include "app/frame/main_dlg.h"
#include "app/services.h"
#include "app/settings_store.h"
#include "resources/resource.h"
#include "../support/device_fixture.h"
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

// The main menu's commands of the centre pages, with the names their
// pictures take.
struct CenterPageShot {
  int command;
  const char* name;
};
inline constexpr CenterPageShot kCenterPages[] = {
    {ID_COMPANY_PAGE, "company"},     {ID_CUSTOMER_PAGE, "customer"}, {ID_EMPLOYEE_PAGE, "employee"},
    {ID_INVENTORY_PAGE, "inventory"}, {ID_VENDOR_PAGE, "vendor"},
};

inline std::vector<int>& ExitCodes() {
  static std::vector<int> codes;
  return codes;
}
inline void RecordExit(int code) { ExitCodes().push_back(code); }

using test_support::Rotate;

// The centre of a rectangle of client pixels of a window, in screen pixels.
inline POINT ScreenPoint(HWND window, int x, int y) {
  POINT p = {x, y};
  ClientToScreen(window, &p);
  return p;
}

inline std::u16string Text(HWND window) { return gwes::test::WindowText(window); }

class FrameTest : public test_support::DeviceTest {
 protected:
  FrameTest() : DeviceTest("bq-frame") {}

  void SetUp() override {
    DeviceTest::SetUp();
    if (HasFatalFailure()) return;
    gwes::SetMessageBoxesAnswered(true);
    ExitCodes().clear();
    Services() = ProgramServices();
    Services().exitProcess.Wire(&RecordExit);
  }
  void TearDown() override {
    gwes::test::Pump();
    app_.reset();
    EndWindowSystem();
    EndDevice();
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
    if (inMain) gwes::test::OnModal(IDD_MAIN_LANDSCAPE, std::move(inMain));
    return app.InitInstance();
  }

  // Ends the run as the program does at process exit: the state object
  // saves its settings.
  void EndProcess() { app_.reset(); }

  CMainDlg* MainDlg() { return static_cast<CMainDlg*>(AfxGetMainWnd()); }

  // The program's settings for a server on the loopback port, logged on to
  // as the demo company's counter staff.
  static void UseServer(int port) {
    CSettingsStore::WriteString(u"config", u"pcserveraddress", u"127.0.0.1");
    CString text;
    text.Format(u"%d", port);
    CSettingsStore::WriteString(u"config", u"pcserverport", text);
    CSettingsStore::WriteString(u"session", u"logonstaff", u"1001");
    CSettingsStore::WriteString(u"session", u"logonpassword", u"counter");
  }

  std::unique_ptr<CClientApp> app_;
};

}  // namespace frame_test
