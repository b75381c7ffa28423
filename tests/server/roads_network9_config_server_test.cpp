// The Config Server dialog at the edges of what a user may type or pick:
// "Cable" picked from the dropped list while the screen turns, IPv6 forms
// and host names typed for the address, the port at its limits; what is
// taken is stored, shown again after a restart, and what is refused leaves
// the stored server as it was.
#include "sync_test_fixture.h"

#include "resources/resource.h"
#include "server/discovery_dialogs.h"
#include "server/netconfig.h"
#include "wince/winsock.h"

#include "../support/box_turns.h"
#include "../support/message_boxes.h"
#include "../support/screen_rotation.h"

namespace {

class RoadsNetwork9ConfigServerTest : public SyncTest {
 protected:
  void SetUp() override {
    SyncTest::SetUp();
    app_->m_strServerAddress = u"127.0.0.7";
    app_->m_strServerPort = u"3005";
  }
  void TearDown() override {
    test_support::Rotate(DMDO_0);
    wince::ClearHostAddresses();
    SyncTest::TearDown();
  }
  static std::u16string Shown(HWND dlg, int id) { return gwes::test::WindowText(gwes::test::FindControl(dlg, id)); }
  static void Type(HWND dlg, int id, const char16_t* text) {
    ::SetWindowText(gwes::test::FindControl(dlg, id), text);
  }
  // The program ends, saving its settings, and starts again.
  void RestartProgram() {
    app_->SaveLoadSettings(TRUE);
    app_.reset();
    app_ = std::make_unique<CAppData>();
    app_->SaveLoadSettings(FALSE);
  }
  // What the dialog shows when it opens, in landscape as in portrait.
  std::pair<std::u16string, std::u16string> ShownOnOpening() {
    std::pair<std::u16string, std::u16string> shown;
    gwes::test::OnModal(kConfigServerTemplate, [&](HWND dlg) {
      shown = {Shown(dlg, IDC_NET_ADDRESS), Shown(dlg, IDC_NET_PORT)};
      test_support::Rotate(DMDO_90);
      EXPECT_EQ(Shown(dlg, IDC_NET_ADDRESS), shown.first);
      EXPECT_EQ(Shown(dlg, IDC_NET_PORT), shown.second);
      test_support::Rotate(DMDO_0);
      gwes::test::Command(dlg, IDCANCEL);
    });
    EXPECT_EQ(CConfigServerDlg().DoModal(), IDCANCEL);
    return shown;
  }
};

// "Cable" tapped in the dropped address list, the screen turned with the
// list down and back: the cable address is stored with the port typed, and
// after a restart the dialog shows "Cable" and that port again.
TEST_F(RoadsNetwork9ConfigServerTest, CablePickedInATurnedListIsStoredAndShownAfterARestart) {
  gwes::test::OnModal(kConfigServerTemplate, [&](HWND dlg) {
    HWND combo = gwes::test::FindControl(dlg, IDC_NET_ADDRESS);
    HWND list = test_support::DropDown(combo);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(::SendMessage(list, LB_GETCOUNT, 0, 0), 1);
    test_support::Rotate(DMDO_90);
    list = test_support::DroppedListOf(combo);
    if (list == nullptr) list = test_support::DropDown(combo);
    test_support::TapOption(list, 0);
    gwes::test::Pump();
    EXPECT_EQ(Shown(dlg, IDC_NET_ADDRESS), u"Cable");
    Type(dlg, IDC_NET_PORT, u"65535");
    test_support::Rotate(DMDO_0);
    EXPECT_EQ(Shown(dlg, IDC_NET_ADDRESS), u"Cable");
    EXPECT_EQ(Shown(dlg, IDC_NET_PORT), u"65535");
    gwes::test::Command(dlg, IDOK);
  });
  EXPECT_EQ(CConfigServerDlg().DoModal(), IDOK);
  test_support::ExpectNoBoxes();
  EXPECT_EQ(Str(app_->m_strServerAddress), u"192.168.55.100");
  EXPECT_EQ(Str(app_->m_strServerPort), u"65535");

  RestartProgram();
  EXPECT_EQ(ShownOnOpening(), (std::pair<std::u16string, std::u16string>{u"Cable", u"65535"}));
}

// The program ended without its own shut-down (a reset, a kill) right after
// OK: the next start calls the server set, not the one before.
TEST_F(RoadsNetwork9ConfigServerTest, TheServerSetOutlivesAProgramEndedWithoutItsShutDown) {
  app_->SaveLoadSettings(TRUE);
  gwes::test::OnModal(kConfigServerTemplate, [&](HWND dlg) {
    Type(dlg, IDC_NET_ADDRESS, u"127.0.0.9");
    Type(dlg, IDC_NET_PORT, u"3011");
    gwes::test::Command(dlg, IDOK);
  });
  ASSERT_EQ(CConfigServerDlg().DoModal(), IDOK);
  CAppData afterKill;
  afterKill.SaveLoadSettings(FALSE);
  EXPECT_EQ(Str(afterKill.m_strServerAddress), u"127.0.0.9");
  EXPECT_EQ(Str(afterKill.m_strServerPort), u"3011");
}

// Address forms the handheld cannot call are said and the stored server
// kept; a host name is stored as the address it resolves to, the one
// chosen in the Address List when it has two; the port from 1 to 65535.
TEST_F(RoadsNetwork9ConfigServerTest, TypedAddressesAndPortsAtTheirLimits) {
  wince::SetHostAddresses("deskpc", {"127.0.0.9"});
  wince::SetHostAddresses("twinpc", {"127.0.0.2", "127.0.0.3"});
  const std::u16string kPort = u"The port must be a number from 1 to 65535.";
  const auto noServer = [](const char16_t* typed) { return u"\"" + std::u16string(typed) + u"\" is not a server address."; };
  const struct {
    const char16_t* address;
    const char16_t* port;
    std::u16string said;        // empty: taken
    const char16_t* stored;     // the address stored when taken
  } cases[] = {
      {u"::1", u"3001", noServer(u"::1"), nullptr},
      {u"[::1]", u"3001", noServer(u"[::1]"), nullptr},
      {u"fe80::1", u"3001", noServer(u"fe80::1"), nullptr},
      {u"::ffff:127.0.0.1", u"3001", noServer(u"::ffff:127.0.0.1"), nullptr},
      {u"127.0.0.9", u"65536", kPort, nullptr},
      {u"127.0.0.9", u"port", kPort, nullptr},
      {u"127.0.0.9", u"1", u"", u"127.0.0.9"},
      {u"DeskPC", u"65535", u"", u"127.0.0.9"},
      {u"twinpc", u"3010", u"", u"127.0.0.3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(test_support::Utf8(std::u16string(c.address) + u"|" + c.port));
    app_->m_strServerAddress = u"127.0.0.7";
    app_->m_strServerPort = u"3005";
    std::vector<std::u16string> said;
    if (std::u16string(c.address) == u"twinpc") {
      gwes::test::OnModal(kAddressListTemplate, [&](HWND dlg) {
        ::SendMessage(gwes::test::FindControl(dlg, IDC_NET_LIST), LB_SETCURSEL, 1, 0);
        gwes::test::Command(dlg, IDOK);
      });
    }
    gwes::test::OnModal(kConfigServerTemplate, [&](HWND dlg) {
      Type(dlg, IDC_NET_ADDRESS, c.address);
      Type(dlg, IDC_NET_PORT, c.port);
      gwes::test::Command(dlg, IDOK);
      said = test_support::TakeBoxes();
      if (!said.empty()) gwes::test::Command(dlg, IDCANCEL);
    });
    const int ended = CConfigServerDlg().DoModal();
    if (c.said.empty()) {
      EXPECT_EQ(ended, IDOK);
      EXPECT_TRUE(said.empty());
      EXPECT_EQ(Str(app_->m_strServerAddress), c.stored);
      EXPECT_EQ(Str(app_->m_strServerPort), c.port);
    } else {
      EXPECT_EQ(ended, IDCANCEL);
      EXPECT_EQ(said, std::vector<std::u16string>{c.said});
      EXPECT_EQ(Str(app_->m_strServerAddress), u"127.0.0.7");
      EXPECT_EQ(Str(app_->m_strServerPort), u"3005");
    }
  }
}

}  // namespace
