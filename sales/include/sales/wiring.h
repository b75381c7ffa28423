// The sales library's part of the program's services: the Customer page's
// screens.
#pragma once

#include "app/services.h"

void WireSalesScreens(ProgramServices& services);
