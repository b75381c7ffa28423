// The one place where the program wires its services.
#pragma once

#include "app/services.h"

// Every layer's part: the server link's, then each screen library's.
void WireProgram(ProgramServices& services);
