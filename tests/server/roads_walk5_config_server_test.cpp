// The Config Server dialog as a user types into it: an address and port
// kept through a turn are the ones stored, without the blanks around them;
// an empty address, one that names no server or a port the server cannot
// listen on is said at once, the dialog stays open and the stored ones are
// kept.
#include "sync_test_fixture.h"

#include "server/netconfig.h"

#include "../support/message_boxes.h"
#include "../support/screen_rotation.h"
#include "resources/resource.h"

namespace {

class RoadsConfigServerTest : public SyncTest {
 protected:
  void SetUp() override {
    SyncTest::SetUp();
    app_->m_strServerAddress = u"10.0.0.1";
    app_->m_strServerPort = u"4000";
  }
  static void Type(HWND dlg, const char16_t* address, const char16_t* port) {
    ::SetWindowText(gwes::test::FindControl(dlg, IDC_NET_ADDRESS), address);
    ::SetWindowText(gwes::test::FindControl(dlg, IDC_NET_PORT), port);
  }
  static std::u16string Shown(HWND dlg, int id) { return gwes::test::WindowText(gwes::test::FindControl(dlg, id)); }
};

TEST_F(RoadsConfigServerTest, AWrongEntryIsSaidAndTheStoredOneKept) {
  const std::u16string kAddress = u"Please enter the server's address.";
  const std::u16string kPort = u"The port must be a number from 1 to 65535.";
  const auto noServer = [](const char16_t* typed) { return u"\"" + std::u16string(typed) + u"\" is not a server address."; };
  const struct {
    const char16_t* address;
    const char16_t* port;
    std::u16string said;
  } cases[] = {
      {u"", u"3001", kAddress},
      {u"   ", u"3001", kAddress},
      {u"127.0.0", u"3009", noServer(u"127.0.0")},
      {u"127.0.0.256", u"3009", noServer(u"127.0.0.256")},
      {u"1.2.3.4.5", u"3009", noServer(u"1.2.3.4.5")},
      {u"desk pc", u"3009", noServer(u"desk pc")},
      {u"127.0.0.5/wsp", u"3009", noServer(u"127.0.0.5/wsp")},
      {u"127.0.0.5:3001", u"3009", noServer(u"127.0.0.5:3001")},
      {u"127.0.0.9", u"99999", kPort},
      {u"127.0.0.9", u"0", kPort},
      {u"127.0.0.9", u"30a1", kPort},
      {u"127.0.0.9", u"-1", kPort},
      {u"127.0.0.9", u"3001.5", kPort},
      {u"127.0.0.9", u"000065536", kPort},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(test_support::Utf8(std::u16string(c.address) + u"|" + c.port));
    std::vector<std::u16string> said;
    std::u16string address, port;
    gwes::test::OnModal(kConfigServerTemplate, [&](HWND dlg) {
      Type(dlg, c.address, c.port);
      gwes::test::Command(dlg, IDOK);
      said = test_support::TakeBoxes();
      // Still open with what was typed, for the user to mend.
      address = Shown(dlg, IDC_NET_ADDRESS);
      port = Shown(dlg, IDC_NET_PORT);
      gwes::test::Command(dlg, IDCANCEL);
    });
    CConfigServerDlg dlg;
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(said, std::vector<std::u16string>{c.said});
    EXPECT_EQ(address, c.address);
    EXPECT_EQ(port, c.port);
    EXPECT_EQ(Str(app_->m_strServerAddress), u"10.0.0.1");
    EXPECT_EQ(Str(app_->m_strServerPort), u"4000");
  }

  // Mended in the same run and turned before OK: what was shown is stored,
  // the address and port without the blanks around them.
  gwes::test::OnModal(kConfigServerTemplate, [&](HWND dlg) {
    Type(dlg, u"127.0.0.9", u"99999");
    gwes::test::Command(dlg, IDOK);
    test_support::TakeBoxes();
    Type(dlg, u" 127.0.0.9 ", u" 65535 ");
    for (DWORD turn : {DMDO_90, DMDO_0}) {
      test_support::Rotate(turn);
      EXPECT_EQ(Shown(dlg, IDC_NET_ADDRESS), u" 127.0.0.9 ");
      EXPECT_EQ(Shown(dlg, IDC_NET_PORT), u" 65535 ");
    }
    gwes::test::Command(dlg, IDOK);
  });
  CConfigServerDlg dlg;
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(Str(app_->m_strServerAddress), u"127.0.0.9");
  EXPECT_EQ(Str(app_->m_strServerPort), u"65535");
  EXPECT_TRUE(test_support::TakeBoxes().empty());
}

}  // namespace
