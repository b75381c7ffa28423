// What the server link offers the layers below it.
#include "server/wiring.h"

#include "server/discovery.h"
#include "server/discovery_dialogs.h"
#include "server/logon.h"
#include "server/netconfig.h"
#include "server/start_downloads.h"
#include "server/sync_jobs.h"
#include "server/upload_full_sync.h"

namespace {

// Fits the two-argument upload to the service's single argument, passing null for the second.
void UploadNewNamesAfterLogOn(CAppData& app) { UploadPendingNewComponents(app, nullptr); }

}  // namespace


// Hands the layers below the addresses of server functions, so they can call upwards without
// including the server's headers. This has to run before a service is used, since it is what
// connects each one to its function.
void WireServerLink(ProgramServices& services) {
  services.ensureLoggedOn.Wire(&EnsureLoggedOn);
  services.logOff.Wire(&LogOff);
  services.downloadItems.Wire(&DownloadItemsAtStart);
  services.serverStartDownloads.Wire(&RunServerStartDownloads);
  services.activeSyncRun.Wire(&ActiveSyncRun);
  services.autoConfigNetwork.Wire(&AutoConfigNetwork);
  services.configConnection.Wire(&RunConfigConnection);
  services.chooseFromList.Wire(&ChooseFromList);
  services.chooseServerAddress.Wire(&ChooseServerAddress);
  services.uploadNewNames.Wire(&UploadNewNamesAfterLogOn);
}
