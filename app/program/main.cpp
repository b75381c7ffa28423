// The handheld program: its one application object, built before main, the
// server link's operations handed to it, and the framework's entry.
#include "app/frame/app_services.h"
#include "app/frame/client_app.h"

#include "server/logon.h"
#include "server/netconfig.h"
#include "server/sync_jobs.h"
#include "server/upload_full_sync.h"
#include "server_start.h"

CClientApp theApp;

namespace {

// Filled before main, after the application object.
struct ServerLinkWiring {
  ServerLinkWiring() {
    AppServices().pfnEnsureLoggedOn = &EnsureLoggedOn;
    AppServices().pfnLogOff = &LogOff;
    AppServices().pfnDownloadItems = &DownloadItemsAtStart;
    AppServices().pfnServerStartDownloads = &RunServerStartDownloads;
    InstallNetworkServices();
    InstallFullSyncRun();
    InstallSyncLogOnHook();  // names added on the handheld go up after each log-on
  }
} g_serverLinkWiring;

}  // namespace

BQ_IMPLEMENT_APP_MAIN()
