/*
 * Passes one shared services object through the layers' wiring functions, after binding its exit
 * hook here.
 */
#include "wiring.h"

#include "banking/wiring.h"
#include "inventory/wiring.h"
#include "purchasing/wiring.h"
#include "sales/wiring.h"
#include "server/wiring.h"
#include "shut_down.h"

void WireProgram(ProgramServices& services) {
  // Code that ends the process through this service gets the program's full shut-down first.
  services.exitProcess.Wire(&EndProgram);
  WireServerLink(services);
  WireSalesScreens(services);
  WirePurchasingScreens(services);
  WireInventoryScreens(services);
  WireBankingScreens(services);
}
