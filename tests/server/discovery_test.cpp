// Server discovery: reading replies, the broadcast against stand-in servers
// on loopback, the server list and the host-name choice.
#include "sync_test_fixture.h"

#include "resources/resource.h"
#include "server/discovery.h"
#include "server/discovery_dialogs.h"
#include "server/wiring.h"
#include "wince/winsock.h"

#include <unistd.h>

namespace {

// One row of the table below: a reply as it arrives, and the text expected in each field after
// parsing. The expected side is a pointer, but Str() gives a std::u16string, so the checks compare
// characters and not addresses.
struct ReplyCase {
  const char* text;
  const char16_t* address;
  const char16_t* port;
  const char16_t* name;
  const char16_t* warehouse;
};

TEST(DiscoveryReplyTest, FieldsFollowTheBracketRules) {
  const ReplyCase cases[] = {
      {"[10.0.0.5:3001][Front desk][false]", u"10.0.0.5", u"3001", u"Front desk", u"false"},
      {"[host-a:3002][Store][TRUE]", u"host-a", u"3002", u"Store", u"TRUE"},
      // No ":" in the first group: empty address, the whole group as port.
      {"[3001][Desk][false]", u"", u"3001", u"Desk", u"false"},
      // A fourth group and a line break are ignored.
      {"[1.2.3.4:9][A][true][extra]\r\n", u"1.2.3.4", u"9", u"A", u"true"},
      // No "[" before the first "]": the whole head is the field.
      {"5.6.7.8:10]N]x]", u"5.6.7.8", u"10", u"N", u"x"},
      // No "]" at all: everything is rest, so every field is empty.
      {"garbage", u"", u"", u"", u""},
  };
  for (const ReplyCase& c : cases) {
    // The row number comes from pointer subtraction, so c has to stay a reference into the array;
    // a copy would have an unrelated address.
    SCOPED_TRACE(testing::Message() << "row " << (&c - &cases[0]));
    DiscoveryReply r = ParseDiscoveryReply(CString(c.text));
    EXPECT_EQ(Str(r.address), c.address) << c.text;
    EXPECT_EQ(Str(r.port), c.port) << c.text;
    EXPECT_EQ(Str(r.name), c.name) << c.text;
    EXPECT_EQ(Str(r.warehouse), c.warehouse) << c.text;
  }
}

TEST(DiscoveryReplyTest, EqualRepliesAreKeptOnce) {
  DiscoveredServers servers;
  EXPECT_TRUE(servers.Add(ParseDiscoveryReply(u"[1.1.1.1:1][A][false]")));
  EXPECT_FALSE(servers.Add(ParseDiscoveryReply(u"[1.1.1.1:1][A][false]")));
  // Only the flag differs from the first reply, so the warehouse field counts when two replies are
  // compared.
  EXPECT_TRUE(servers.Add(ParseDiscoveryReply(u"[1.1.1.1:1][A][true]")));
  // Addresses and keys grow together, and the refused repeat is in neither: three calls, two
  // entries.
  EXPECT_EQ(servers.addresses.GetSize(), 2);
  EXPECT_EQ(servers.keys.GetSize(), 2);
}

// A detection port of this test run, so that parallel runs do not meet.
int TestDetectPort() { return 20000 + static_cast<int>(getpid() % 20000); }

class DiscoveryTest : public SyncTest {
 protected:
  void SetUp() override {
    SyncTest::SetUp();
    // The loopback broadcast reaches every stand-in server on the port.
    wince::SetBroadcastTarget("127.255.255.255");
    app_->m_nServerDetectPort = TestDetectPort();
    app_->m_strServerAddress = u"unchanged";
    app_->m_strServerPort = u"0";
  }
  // The broadcast target and the host addresses are set through free functions and not held by the
  // fixture, so they are put back here; otherwise names such as "twin" would still resolve in a
  // later test.
  void TearDown() override {
    wince::SetBroadcastTarget("");
    wince::ClearHostAddresses();
    SyncTest::TearDown();
  }
  // The caller has to hold on to the returned pointer for as long as the server should answer.
  // Port 0 counts as a failed start, and it is checked with EXPECT because the ASSERT macros
  // cannot be used in a function that returns a value.
  std::unique_ptr<DeskServer> StartResponder(const std::string& name) {
    auto server = std::make_unique<DeskServer>(std::vector<std::string>{
        "--discovery", "127.255.255.255:" + std::to_string(TestDetectPort()), "--server-name", name});
    EXPECT_NE(server->port(), 0);
    return server;
  }
};

TEST_F(DiscoveryTest, OneServerIsTakenWithoutAsking) {
  auto server = StartResponder("Desk one");
  EXPECT_TRUE(DiscoverServers(*app_));
  EXPECT_EQ(Str(app_->m_strServerAddress), u"127.0.0.1");
  EXPECT_EQ(Str(app_->m_strServerPort), std::u16string(CString(std::to_string(server->port()).c_str())));
}

TEST_F(DiscoveryTest, TwoServersAreOfferedInTheServerList) {
  auto first = StartResponder("Desk one");
  auto second = StartResponder("Desk two");
  // The list box reports -1 when nothing is selected, so -2 can only mean that the handler never
  // ran.
  int listed = 0, selected = -2;
  std::u16string shownName, shownPort;
  // The handler is registered before the discovery starts, because the list is modal and
  // DiscoverServers does not return until it is closed.
  gwes::test::OnModal(kServerListTemplate, [&](HWND dlg) {
    HWND list = gwes::test::FindControl(dlg, IDC_NET_LIST);
    listed = static_cast<int>(::SendMessage(list, LB_GETCOUNT, 0, 0));
    selected = static_cast<int>(::SendMessage(list, LB_GETCURSEL, 0, 0));
    shownName = gwes::test::WindowText(gwes::test::FindControl(dlg, IDC_NET_NAME));
    shownPort = gwes::test::WindowText(gwes::test::FindControl(dlg, IDC_NET_PORT));
    gwes::test::Command(dlg, IDOK);
  });
  EXPECT_TRUE(DiscoverServers(*app_));
  EXPECT_EQ(listed, 2);
  EXPECT_EQ(selected, 0);
  // The first reply is the one shown and taken; either server may be first.
  EXPECT_TRUE(shownName == u"Desk one" || shownName == u"Desk two");
  // Which server replied first is not known, so the port taken is compared with the one the dialog
  // showed, not with that of a particular server.
  EXPECT_EQ(Str(app_->m_strServerPort), shownPort);
  EXPECT_EQ(Str(app_->m_strServerAddress), u"127.0.0.1");
}

TEST_F(DiscoveryTest, CancelledListOrNoAnswerKeepsTheStoredServer) {
  EXPECT_FALSE(DiscoverServers(*app_));
  auto first = StartResponder("Desk one");
  auto second = StartResponder("Desk two");
  gwes::test::OnModal(kServerListTemplate, [](HWND dlg) { gwes::test::Command(dlg, IDCANCEL); });
  EXPECT_FALSE(DiscoverServers(*app_));
  EXPECT_EQ(Str(app_->m_strServerAddress), u"unchanged");
  EXPECT_EQ(Str(app_->m_strServerPort), u"0");
}

TEST_F(DiscoveryTest, HostNamesResolveThroughTheAddressList) {
  // An address in digits and a name that does not resolve both come back as given, and a name with
  // a single address is replaced by it. No dialog handler is set for these three calls; only
  // several addresses lead to a question.
  EXPECT_EQ(Str(ChooseServerAddress(*app_, u"10.1.2.3")), u"10.1.2.3");
  EXPECT_EQ(Str(ChooseServerAddress(*app_, u"no-such-host")), u"no-such-host");
  wince::SetHostAddresses("single", {"127.0.0.9"});
  EXPECT_EQ(Str(ChooseServerAddress(*app_, u"single")), u"127.0.0.9");

  wince::SetHostAddresses("twin", {"127.0.0.2", "127.0.0.3"});
  std::u16string prompt;
  int items = 0;
  gwes::test::OnModal(kAddressListTemplate, [&](HWND dlg) {
    prompt = gwes::test::WindowText(gwes::test::FindControl(dlg, IDC_NET_HEADING));
    items = static_cast<int>(::SendMessage(gwes::test::FindControl(dlg, IDC_NET_LIST), LB_GETCOUNT, 0, 0));
    gwes::test::Command(dlg, IDCANCEL);
  });
  // Cancel takes the last address.
  EXPECT_EQ(Str(ChooseServerAddress(*app_, u"twin")), u"127.0.0.3");
  EXPECT_EQ(prompt, u"Please choose Address for server:twin");
  EXPECT_EQ(items, 2);

  gwes::test::OnModal(kAddressListTemplate, [&](HWND dlg) {
    ::SendMessage(gwes::test::FindControl(dlg, IDC_NET_LIST), LB_SETCURSEL, 0, 0);
    gwes::test::Command(dlg, IDOK);
  });
  EXPECT_EQ(Str(ChooseServerAddress(*app_, u"twin")), u"127.0.0.2");
}

TEST_F(DiscoveryTest, ChangeLocationOffersTheCompaniesInTheAddressList) {
  WireServerLink(Services());
  for (const char16_t* name : {u"Harbour", u"Mill Lane", u"Quay"}) app_->m_companyList.Add(name);
  app_->m_strDefaultCompany = u"Harbour";
  app_->m_strCurrentCompany = u"Harbour";
  std::u16string prompt;
  std::u16string preselected;
  int items = 0;
  gwes::test::OnModal(kAddressListTemplate, [&](HWND dlg) {
    HWND list = gwes::test::FindControl(dlg, IDC_NET_LIST);
    prompt = gwes::test::WindowText(gwes::test::FindControl(dlg, IDC_NET_HEADING));
    items = static_cast<int>(::SendMessage(list, LB_GETCOUNT, 0, 0));
    // LB_GETTEXT is given no buffer length; the longest name here, "Mill Lane", needs ten
    // characters with its terminator.
    TCHAR text[64] = {};
    ::SendMessage(list, LB_GETTEXT, ::SendMessage(list, LB_GETCURSEL, 0, 0), reinterpret_cast<LPARAM>(text));
    preselected = text;
    // Taken before the selection is moved, so the pictures show the list as it opens, with the
    // current company selected.
    gwes::test::ScreenshotsInBothOrientations("location_chooser");
    ::SendMessage(list, LB_SETCURSEL, 2, 0);
    gwes::test::Command(dlg, IDOK);
  });
  EXPECT_TRUE(app_->ChooseLocation());
  EXPECT_EQ(prompt, u"Please choose location");
  EXPECT_EQ(items, 3);
  EXPECT_EQ(preselected, u"Harbour");
  EXPECT_EQ(Str(app_->m_strCurrentCompany), u"Quay");

  // Cancelled: the current company stays.
  gwes::test::OnModal(kAddressListTemplate, [](HWND dlg) { gwes::test::Command(dlg, IDCANCEL); });
  EXPECT_FALSE(app_->ChooseLocation());
  EXPECT_EQ(Str(app_->m_strCurrentCompany), u"Quay");
}

}  // namespace
