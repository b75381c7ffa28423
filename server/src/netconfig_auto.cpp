// The automatic network configuration: the cradle link or a wireless server.
#include "server/netconfig.h"

#include "app/appdata.h"
#include "app/settings_store.h"
#include "mfc/winapp.h"
#include "server/call_executor.h"
#include "server/discovery.h"
#include "server/logon.h"

namespace {
constexpr const TCHAR* kConfig = u"config";
}  // namespace

// Returns 1 when a connection was configured and 0 on cancel or failure; OnAutoConfig in the
// dialog refills its fields only on a nonzero answer.
int AutoConfigNetwork(CAppData& app) {
  int answer = AfxMessageBox(
      u"Are you using usb cable or wireless network?\r\n\r\n Yes: USB cable\r\n  No: Wireless network\r\n",
      MB_YESNOCANCEL | MB_ICONQUESTION);
  if (answer == IDCANCEL) return 0;

  if (answer == IDYES) {
    // A mark left by an earlier configuration must not count.
    CSettingsStore::WriteInt(kConfig, u"ppccableconfig", 0);
    // The box holds this function until OK is pressed, so the mark cleared above can be set
    // meanwhile; still 0 afterwards means the cable set-up did not happen.
    AfxMessageBox(
        u"Please connect ppc device using the USB cable and goto server to config!\r\n After finish, click OK to "
        u"continue",
        MB_OK);
    if (CSettingsStore::GetInt(kConfig, u"ppccableconfig", 0) == 0) {
      AfxMessageBox(u"Server config fail!", MB_ICONSTOP);
      return 0;
    }
    // The port already stored is kept, with 3001 used only where none is set.
    SetServerConnection(app, kCableAddress, CSettingsStore::GetString(kConfig, u"pcserverport", u"3001"));
    CSettingsStore::WriteInt(kConfig, u"firsttimeconfig", 1);
    return 1;
  }

  // No address is set in this branch, unlike the cable one; only the outcome of the search is
  // judged here.
  if (DiscoverServers(app)) {
    CSettingsStore::WriteInt(kConfig, u"firsttimeconfig", 1);
    return 1;
  }
  AfxMessageBox(u"cannot detect any wireless server!", MB_ICONSTOP);
  return 0;
}

void RunConfigConnection(CAppData& /*app*/) {
  CConfigServerDlg dlg(nullptr);
  dlg.DoModal();
}
