// The server address and port the handheld calls.
#include "server/netconfig.h"

#include "app/appdata.h"
#include "app/settings_store.h"

void SetServerConnection(CAppData& app, const CString& address, const CString& port) {
  // A session is the server's it was opened on: another server would meet
  // it as an invalid one and refuse the first request made under it.
  if (address.CompareNoCase(app.m_strServerAddress) != 0 || port != app.m_strServerPort) app.m_bLoggedOn = FALSE;
  app.m_strServerAddress = address;
  app.m_strServerPort = port;
  // Kept at once, not only at the program's shut-down: a program killed or
  // out of power would start again calling the server before, with the
  // network marked as configured all the same.
  CSettingsStore::WriteString(u"config", u"pcserveraddress", address);
  CSettingsStore::WriteString(u"config", u"pcserverport", port);
}
