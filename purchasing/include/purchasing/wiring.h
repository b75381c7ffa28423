// The purchasing library's part of the program's services: the Vendor
// page's screens.
#pragma once

#include "app/services.h"

void WirePurchasingScreens(ProgramServices& services);
