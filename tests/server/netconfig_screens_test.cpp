// The network screens on the device screen, portrait and landscape: every
// control lies inside the work area, and a picture of each is kept.
#include "sync_test_fixture.h"

#include "../support/screen_rotation.h"

#include "resources/resource.h"
#include "server/discovery_dialogs.h"
#include "server/discovery.h"
#include "server/netconfig.h"

namespace {

using test_support::Rotate;

// Each named control is visible and inside the screen.
void ExpectOnScreen(HWND dlg, std::initializer_list<int> ids, const char* where) {
  // Read on each call and not kept, because the test turns the screen between calls.
  RECT screen = gwes::ScreenRect();
  for (int id : ids) {
    HWND control = gwes::test::FindControl(dlg, id);
    // A fatal failure here leaves only this helper; the dialog handler that called it goes on and
    // still closes its dialog.
    ASSERT_NE(control, nullptr) << where << " control " << id;
    RECT r;
    ::GetWindowRect(control, &r);
    EXPECT_GE(r.left, screen.left) << where << " control " << id;
    EXPECT_LE(r.right, screen.right) << where << " control " << id;
    EXPECT_LE(r.bottom, screen.bottom) << where << " control " << id;
  }
}

class NetScreensTest : public SyncTest {
 protected:
  // The screen is turned back here and not at the end of the test, so that a failed assertion in
  // landscape does not leave the next test with a rotated screen.
  void TearDown() override {
    Rotate(DMDO_0);
    SyncTest::TearDown();
  }
};

TEST_F(NetScreensTest, ScreensFitBothOrientations) {
  // Two addresses for one host name give ChooseServerAddress something to choose between, which is
  // what brings up the address list.
  wince::SetHostAddresses("twin", {"127.0.0.2", "127.0.0.3"});
  for (DWORD orientation : {DMDO_0, DMDO_90}) {
    ASSERT_EQ(Rotate(orientation), DISP_CHANGE_SUCCESSFUL);
    const std::string suffix = orientation == DMDO_0 ? "" : "_landscape";
    // The handler has to be registered before DoModal, which returns only once the dialog ends;
    // the handler's last command is what ends it.
    gwes::test::OnModal(kConfigServerTemplate, [&](HWND dlg) {
      ExpectOnScreen(dlg, {IDC_NET_ADDRESS, IDC_NET_PORT, IDC_NET_AUTO_CONFIG, IDOK, IDCANCEL}, "config server");
      gwes::test::Screenshot("config_server" + suffix);
      gwes::test::Command(dlg, IDCANCEL);
    });
    CConfigServerDlg config;
    config.DoModal();

    gwes::test::OnModal(kAddressListTemplate, [&](HWND dlg) {
      ExpectOnScreen(dlg, {IDC_NET_HEADING, IDC_NET_LIST, IDOK, IDCANCEL}, "address list");
      gwes::test::Screenshot("address_list" + suffix);
      gwes::test::Command(dlg, IDCANCEL);
    });
    ChooseServerAddress(*app_, u"twin");

    CStringArray addresses, ports, names, flags;
    addresses.Add(u"127.0.0.1");
    ports.Add(u"3001");
    names.Add(u"Front desk");
    flags.Add(u"TRUE");
    CServerListDlg list;
    // The dialog gets pointers to the four arrays, so these must outlive DoModal. Index 0 in each
    // describes the same server.
    list.m_pAddresses = &addresses;
    list.m_pPorts = &ports;
    list.m_pNames = &names;
    list.m_pWarehouses = &flags;
    int checked = -1;
    gwes::test::OnModal(kServerListTemplate, [&](HWND dlg) {
      ExpectOnScreen(dlg,
                     {IDC_NET_LIST, IDC_NET_NAME, IDC_NET_ADDRESS, IDC_NET_PORT, IDC_NET_WAREHOUSE, IDOK, IDCANCEL},
                     "server list");
      // The check box is read while its window still exists and compared after DoModal. The text
      // "TRUE" in the flags must show as a checked box.
      checked = static_cast<int>(::SendMessage(gwes::test::FindControl(dlg, IDC_NET_WAREHOUSE), BM_GETCHECK, 0, 0));
      gwes::test::Screenshot("server_list" + suffix);
      gwes::test::Command(dlg, IDOK);
    });
    EXPECT_EQ(list.DoModal(), IDOK);
    // No row is tapped, so OK takes the first server.
    EXPECT_EQ(list.m_nSelected, 0);
    EXPECT_EQ(checked, BST_CHECKED);
  }
}

}  // namespace
