// The screens of this library behind the centre pages' zones.
#include "inventory/wiring.h"

void WireInventoryScreens(ProgramServices& /*services*/) {}
