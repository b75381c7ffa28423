// The server link's part of the program's services: the log-on and log-off,
// the start-up downloads, the full synchronisation and its upload routines,
// the network configuration and the discovery's pick-one lists.
#pragma once

#include "app/services.h"

void WireServerLink(ProgramServices& services);
