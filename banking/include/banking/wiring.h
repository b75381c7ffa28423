// The banking library's part of the program's services: the Employee page's
// screens.
#pragma once

#include "app/services.h"

void WireBankingScreens(ProgramServices& services);
