// Finding the server by broadcast as a user meets it: answers that come
// empty, cut or odd beside a good one, two servers chosen in the Server
// List and a server name chosen in the Address List with the screen turned
// while each list is up, and the server found by Auto Config shown again
// after the dialog is cancelled and the program restarted.
#include "sync_test_fixture.h"

#include "discovery_answers.h"

#include "resources/resource.h"
#include "server/discovery.h"
#include "server/discovery_dialogs.h"
#include "server/netconfig.h"
#include "wince/winsock.h"

#include "../support/message_boxes.h"
#include "../support/screen_rotation.h"


namespace {

class RoadsNetwork9DiscoveryTest : public DiscoveryTest {
 protected:
  RoadsNetwork9DiscoveryTest() : DiscoveryTest(30000) {}
  void TearDown() override {
    test_support::Rotate(DMDO_0);
    wince::ClearHostAddresses();
    DiscoveryTest::TearDown();
  }
  static std::u16string Shown(HWND dlg, int id) { return gwes::test::WindowText(gwes::test::FindControl(dlg, id)); }
  static void Select(HWND dlg, int line) {
    HWND list = gwes::test::FindControl(dlg, IDC_NET_LIST);
    ::SendMessage(list, LB_SETCURSEL, line, 0);
    ::SendMessage(dlg, WM_COMMAND, MAKEWPARAM(IDC_NET_LIST, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
  }
  void ExpectServer(const char16_t* address, const char16_t* port) {
    EXPECT_EQ(Str(app_->m_strServerAddress), address);
    EXPECT_EQ(Str(app_->m_strServerPort), port);
  }
};

// An answer that is empty, cut or names no server is left out, and the
// good server answering after it in the same pass is still found.
TEST_F(RoadsNetwork9DiscoveryTest, AnOddAnswerBeforeAGoodOneHidesNothing) {
  const struct {
    const char* what;
    std::string odd;
  } cases[] = {
      {"empty", std::string()},
      {"one zero byte", std::string(1, '\0')},
      {"blanks", "   "},
      {"cut in the port", "[127.0.0.8:30"},
      {"a line break alone", "\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    app_->m_strServerAddress = u"127.0.0.7";
    app_->m_strServerPort = u"3005";
    DiscoveryAnswers answers(DetectPort(), {c.odd, "[127.0.0.9:3011][Desk][false]"});
    ASSERT_TRUE(answers.bound());
    EXPECT_TRUE(DiscoverServers(*app_));
    ExpectServer(u"127.0.0.9", u"3011");
  }
}

// Two servers: the second chosen, the screen turned there and back with the
// list up, shows and stores the second, warehouse and all.
TEST_F(RoadsNetwork9DiscoveryTest, TheServerChosenInATurnedListIsTheOneStored) {
  DiscoveryAnswers answers(DetectPort(),
                           {"[127.0.0.8:3011][Front desk][false]", "[127.0.0.9:3012][Back office][TRUE]"});
  ASSERT_TRUE(answers.bound());
  int count = 0;
  std::u16string name, address, port;
  LRESULT warehouse = -1;
  gwes::test::OnModal(kServerListTemplate, [&](HWND dlg) {
    count = static_cast<int>(::SendMessage(gwes::test::FindControl(dlg, IDC_NET_LIST), LB_GETCOUNT, 0, 0));
    Select(dlg, 1);
    gwes::test::ScreenshotsInBothOrientations("network9_server_list");
    name = Shown(dlg, IDC_NET_NAME);
    address = Shown(dlg, IDC_NET_ADDRESS);
    port = Shown(dlg, IDC_NET_PORT);
    warehouse = ::SendMessage(gwes::test::FindControl(dlg, IDC_NET_WAREHOUSE), BM_GETCHECK, 0, 0);
    gwes::test::Command(dlg, IDOK);
  });
  EXPECT_TRUE(DiscoverServers(*app_));
  EXPECT_EQ(count, 2);
  EXPECT_EQ(name, u"Back office");
  EXPECT_EQ(address, u"127.0.0.9");
  EXPECT_EQ(port, u"3012");
  EXPECT_EQ(warehouse, BST_CHECKED);
  ExpectServer(u"127.0.0.9", u"3012");
  test_support::ExpectNoBoxes();
}

// A server that answers with a host name of two addresses: the one chosen
// in the Address List, turned while it is up, is stored with its port.
TEST_F(RoadsNetwork9DiscoveryTest, AServerNamedByHostTakesTheAddressChosenInATurnedList) {
  wince::SetHostAddresses("deskpc", {"127.0.0.2", "127.0.0.3"});
  DiscoveryAnswers answers(DetectPort(), {"[deskpc:3013][Desk][false]"});
  ASSERT_TRUE(answers.bound());
  std::u16string prompt;
  gwes::test::OnModal(kAddressListTemplate, [&](HWND dlg) {
    prompt = Shown(dlg, IDC_NET_HEADING);
    ::SendMessage(gwes::test::FindControl(dlg, IDC_NET_LIST), LB_SETCURSEL, 0, 0);
    gwes::test::ScreenshotsInBothOrientations("network9_address_list");
    gwes::test::Command(dlg, IDOK);
  });
  EXPECT_TRUE(DiscoverServers(*app_));
  EXPECT_EQ(prompt, u"Please choose Address for server:deskpc");
  ExpectServer(u"127.0.0.2", u"3013");
}

// Auto Config in the Config Server dialog finds the server; the dialog shows
// it through a turn, its Cancel keeps it, and after a restart of the program
// the dialog shows it again.
TEST_F(RoadsNetwork9DiscoveryTest, AServerFoundByAutoConfigStaysThroughCancelAndRestart) {
  DiscoveryAnswers answers(DetectPort(), {"[127.0.0.9:3011][Desk][false]"});
  ASSERT_TRUE(answers.bound());
  std::u16string address, port;
  std::vector<std::u16string> said;
  gwes::test::OnModal(kConfigServerTemplate, [&](HWND dlg) {
    wince::ScriptMessageBoxAnswer(IDNO);  // wireless network
    gwes::test::Command(dlg, IDC_NET_AUTO_CONFIG);
    said = test_support::TakeBoxes();
    gwes::test::ScreenshotsInBothOrientations("network9_config_server_found");
    address = Shown(dlg, IDC_NET_ADDRESS);
    port = Shown(dlg, IDC_NET_PORT);
    gwes::test::Command(dlg, IDCANCEL);
  });
  EXPECT_EQ(CConfigServerDlg().DoModal(), IDCANCEL);
  ASSERT_EQ(said.size(), 2u);
  EXPECT_EQ(said[1], u"Auto Config connection succeed!");
  EXPECT_EQ(address, u"127.0.0.9");
  EXPECT_EQ(port, u"3011");
  ExpectServer(u"127.0.0.9", u"3011");

  // The program ends and starts again.
  app_->SaveLoadSettings(TRUE);
  app_ = std::make_unique<CAppData>();
  app_->SaveLoadSettings(FALSE);
  ExpectServer(u"127.0.0.9", u"3011");
  gwes::test::OnModal(kConfigServerTemplate, [&](HWND dlg) {
    test_support::Rotate(DMDO_90);
    address = Shown(dlg, IDC_NET_ADDRESS);
    port = Shown(dlg, IDC_NET_PORT);
    test_support::Rotate(DMDO_0);
    gwes::test::Command(dlg, IDOK);
  });
  EXPECT_EQ(CConfigServerDlg().DoModal(), IDOK);
  EXPECT_EQ(address, u"127.0.0.9");
  EXPECT_EQ(port, u"3011");
  ExpectServer(u"127.0.0.9", u"3011");
  test_support::ExpectNoBoxes();
}

}  // namespace
