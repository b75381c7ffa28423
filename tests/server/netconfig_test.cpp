// The network configuration: the cradle path (with deskserver's cradle
// command as the desktop side), the wireless path, and the Config Server
// dialog's "Cable" word.
#include "sync_test_fixture.h"

#include "server/netconfig.h"

#include "../support/program_run.h"
#include "resources/resource.h"

namespace {

// Drives AutoConfigNetwork through its message boxes: the presenter records each text, lets onBox
// act while the box is up, and then supplies the reply. The starting address and port differ from
// those the cradle path stores, so a test can see whether they were changed.
class NetConfigTest : public SyncTest {
 protected:
  void SetUp() override {
    SyncTest::SetUp();
    app_->m_strServerAddress = u"10.0.0.1";
    app_->m_strServerPort = u"4000";
    // A closed detection port: the wireless path finds nothing.
    app_->m_nServerDetectPort = 9;
    wince::SetBroadcastTarget("127.0.0.1");
    // The presenter captures the fixture, so TearDown has to remove it before the fixture is gone.
    wince::SetMessageBoxPresenter([this](HWND, const std::u16string& text, const std::u16string&, UINT type) {
      boxes.push_back(text);
      if (onBox) onBox(text);
      // The low four bits of the type hold the button set. Only the Yes/No/Cancel question gets
      // the answer chosen by the test; other boxes are closed with OK.
      if ((type & 0xF) == MB_YESNOCANCEL) return answer;
      return IDOK;
    });
  }
  void TearDown() override {
    wince::SetMessageBoxPresenter(nullptr);
    wince::SetBroadcastTarget("");
    SyncTest::TearDown();
  }
  // The desktop's side of the cradle, as a separate program on the device.
  int RunCradle(const std::vector<std::string>& extra) {
    // The program shares no memory with the test. What it configures reaches the application only
    // through the device folder, and its exit status is the result.
    std::vector<std::string> args{BQ_DESKSERVER, "cradle", "--device", folder_, "--no-sync-end"};
    args.insert(args.end(), extra.begin(), extra.end());
    return test_support::RunProgram(std::move(args)).status;
  }
  bool Shown(const std::u16string& text) const { return std::find(boxes.begin(), boxes.end(), text) != boxes.end(); }

  // IDYES takes the cradle path, IDNO the wireless one, and IDCANCEL gives up.
  int answer = IDYES;
  std::function<void(const std::u16string&)> onBox;
  std::vector<std::u16string> boxes;
};

// The text must match the application's prompt exactly, or onBox never runs the cradle command.
const std::u16string kConnectPrompt =
    u"Please connect ppc device using the USB cable and goto server to config!\r\n After finish, click OK to continue";

TEST_F(NetConfigTest, CradlePathTakesTheDesktopsConfiguration) {
  // The cradle command runs before the prompt returns OK, just as a user would finish at the
  // desktop first. AutoConfigNetwork then finds the configuration already in place.
  onBox = [this](const std::u16string& text) {
    if (text == kConnectPrompt) {
      EXPECT_EQ(RunCradle({"--port", "3005"}), 0);
    }
  };
  EXPECT_EQ(AutoConfigNetwork(*app_), 1);
  EXPECT_EQ(Str(app_->m_strServerAddress), u"192.168.55.100");
  EXPECT_EQ(Str(app_->m_strServerPort), u"3005");
  EXPECT_EQ(CSettingsStore::GetInt(u"config", u"firsttimeconfig", 0), 1);
}

TEST_F(NetConfigTest, CradlePathWithoutThePortTakesTheDefault) {
  // With the stored port removed and no --port given, no earlier value can pass for the default of
  // 3001.
  CSettingsStore::DeleteEntry(u"config", u"pcserverport");
  onBox = [this](const std::u16string& text) {
    if (text == kConnectPrompt) {
      EXPECT_EQ(RunCradle({}), 0);
    }
  };
  EXPECT_EQ(AutoConfigNetwork(*app_), 1);
  EXPECT_EQ(Str(app_->m_strServerPort), u"3001");
}

TEST_F(NetConfigTest, StaleCradleMarkDoesNotCount) {
  // A mark left by an earlier run. No cradle command runs in this test, so AutoConfigNetwork must
  // reset the mark before prompting, or it would report success without a desktop.
  CSettingsStore::WriteInt(u"config", u"ppccableconfig", 1);
  EXPECT_EQ(AutoConfigNetwork(*app_), 0);
  EXPECT_TRUE(Shown(u"Server config fail!"));
  // The default passed here is 1, so reading 0 proves that the mark was written back and is not
  // merely absent.
  EXPECT_EQ(CSettingsStore::GetInt(u"config", u"ppccableconfig", 1), 0);
  EXPECT_EQ(Str(app_->m_strServerAddress), u"10.0.0.1");
  EXPECT_EQ(Str(app_->m_strServerPort), u"4000");
}

TEST_F(NetConfigTest, WirelessWithoutServerAndCancelChangeNothing) {
  answer = IDNO;
  EXPECT_EQ(AutoConfigNetwork(*app_), 0);
  EXPECT_TRUE(Shown(u"cannot detect any wireless server!"));
  answer = IDCANCEL;
  boxes.clear();
  EXPECT_EQ(AutoConfigNetwork(*app_), 0);
  // The one box is the question itself: after Cancel neither path is tried and no failure is
  // reported.
  EXPECT_EQ(boxes.size(), 1u);
  EXPECT_EQ(Str(app_->m_strServerAddress), u"10.0.0.1");
  EXPECT_EQ(CSettingsStore::GetInt(u"config", u"firsttimeconfig", 0), 0);
}

TEST_F(NetConfigTest, CradleCommandRefusesBadArguments) {
  // A port that is not a number and an unknown option both end with status 2, while a successful
  // run gives 0.
  EXPECT_EQ(RunCradle({"--port", "nope"}), 2);
  EXPECT_EQ(RunCradle({"--bogus"}), 2);
}

// Sets the dialog's address and port texts and presses OK.
void TypeAndOk(HWND dlg, const char16_t* address, const char16_t* port) {
  ::SetWindowText(gwes::test::FindControl(dlg, IDC_NET_ADDRESS), address);
  ::SetWindowText(gwes::test::FindControl(dlg, IDC_NET_PORT), port);
  gwes::test::Command(dlg, IDOK);
}

TEST_F(NetConfigTest, DialogShowsAndStoresTheCableWord) {
  app_->m_strServerAddress = u"192.168.55.100";
  std::u16string shown, port;
  gwes::test::OnModal(kConfigServerTemplate, [&](HWND dlg) {
    shown = gwes::test::WindowText(gwes::test::FindControl(dlg, IDC_NET_ADDRESS));
    port = gwes::test::WindowText(gwes::test::FindControl(dlg, IDC_NET_PORT));
    gwes::test::Command(dlg, IDOK);
  });
  CConfigServerDlg first;
  EXPECT_EQ(first.DoModal(), IDOK);
  EXPECT_EQ(shown, u"Cable");
  EXPECT_EQ(port, u"4000");
  EXPECT_EQ(Str(app_->m_strServerAddress), u"192.168.55.100");

  // Any letter case is the word.
  gwes::test::OnModal(kConfigServerTemplate, [](HWND dlg) { TypeAndOk(dlg, u"127.0.0.5", u"3009"); });
  // Storing a plain address in between makes the next step meaningful: the cradle address can then
  // only come from the typed word.
  CConfigServerDlg second;
  second.DoModal();
  EXPECT_EQ(Str(app_->m_strServerAddress), u"127.0.0.5");
  EXPECT_EQ(Str(app_->m_strServerPort), u"3009");
  gwes::test::OnModal(kConfigServerTemplate, [](HWND dlg) { TypeAndOk(dlg, u"cABLE", u"3010"); });
  CConfigServerDlg third;
  third.DoModal();
  EXPECT_EQ(Str(app_->m_strServerAddress), u"192.168.55.100");
  EXPECT_EQ(Str(app_->m_strServerPort), u"3010");
}

TEST_F(NetConfigTest, AutoConfigInTheDialogSurvivesCancel) {
  onBox = [this](const std::u16string& text) {
    if (text == kConnectPrompt) RunCradle({"--port", "3007"});
  };
  std::u16string shown, port;
  gwes::test::OnModal(kConfigServerTemplate, [&](HWND dlg) {
    // The whole configuration, boxes included, runs inside this command, so the two controls can
    // be read right after it and must already show the new values.
    gwes::test::Command(dlg, IDC_NET_AUTO_CONFIG);
    shown = gwes::test::WindowText(gwes::test::FindControl(dlg, IDC_NET_ADDRESS));
    port = gwes::test::WindowText(gwes::test::FindControl(dlg, IDC_NET_PORT));
    gwes::test::Command(dlg, IDCANCEL);
  });
  CConfigServerDlg dlg;
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(shown, u"Cable");
  EXPECT_EQ(port, u"3007");
  EXPECT_TRUE(Shown(u"Auto Config connection succeed!"));
  EXPECT_EQ(Str(app_->m_strServerAddress), u"192.168.55.100");
  EXPECT_EQ(Str(app_->m_strServerPort), u"3007");
}

}  // namespace
