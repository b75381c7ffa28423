// The inventory library's part of the program's services: the Inventory
// page's screens and the Customer page's inventory check.
#pragma once

#include "app/services.h"

void WireInventoryScreens(ProgramServices& services);
