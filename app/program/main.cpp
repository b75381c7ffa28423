// The handheld program: its one application object, built before main, the
// server link's operations handed to it, and the framework's entry.
#include "app/frame/app_services.h"
#include "app/frame/client_app.h"

#if defined(BQ_HAVE_SERVERLINK)
#include "server/logon.h"
#endif

CClientApp theApp;

namespace {

// Filled before main, after the application object.
struct ServerLinkWiring {
  ServerLinkWiring() {
#if defined(BQ_HAVE_SERVERLINK)
    AppServices().pfnEnsureLoggedOn = &EnsureLoggedOn;
    AppServices().pfnLogOff = &LogOff;
#endif
  }
} g_serverLinkWiring;

}  // namespace

BQ_IMPLEMENT_APP_MAIN()
