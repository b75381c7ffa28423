// A port left blank in the Config Server dialog: it would send every call to
// no port at all, so it is said at once like any other wrong port, the
// dialog stays open, and the stored port still reaches the server.
#include "sync_test_fixture.h"

#include "server/logon.h"
#include "server/netconfig.h"

#include "../support/message_boxes.h"
#include "resources/resource.h"

namespace {

class RoadsStartConfigServerTest : public SyncTest {};

TEST_F(RoadsStartConfigServerTest, ABlankPortIsSaidAndTheStoredOneStillReachesTheServer) {
  StartServer();
  app_->m_strServerAddress = u"127.0.0.1";
  const std::u16string stored = Str(app_->m_strServerPort);
  for (const char16_t* port : {u"", u"   "}) {
    SCOPED_TRACE(test_support::Utf8(std::u16string(u"|") + port + u"|"));
    std::vector<std::u16string> said;
    gwes::test::OnModal(kConfigServerTemplate, [&](HWND dlg) {
      ::SetWindowText(gwes::test::FindControl(dlg, IDC_NET_PORT), port);
      gwes::test::Command(dlg, IDOK);
      said = test_support::TakeBoxes();
      gwes::test::Command(dlg, IDCANCEL);
    });
    CConfigServerDlg dlg;
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(said, std::vector<std::u16string>{u"The port must be a number from 1 to 65535."});
    EXPECT_EQ(Str(app_->m_strServerPort), stored);
  }
  EXPECT_TRUE(EnsureLoggedOn(*app_, TRUE));
  test_support::ExpectNoBoxes();
}

}  // namespace
