#include "wiring.h"

#include "banking/wiring.h"
#include "inventory/wiring.h"
#include "purchasing/wiring.h"
#include "sales/wiring.h"
#include "server/wiring.h"

#include <cstdlib>

namespace {

// The normal exit runs the static destructors, which save the settings.
void ExitProcessNow(int nCode) { std::exit(nCode); }

}  // namespace

void WireProgram(ProgramServices& services) {
  services.exitProcess.Wire(&ExitProcessNow);
  WireServerLink(services);
  WireSalesScreens(services);
  WirePurchasingScreens(services);
  WireInventoryScreens(services);
  WireBankingScreens(services);
}
