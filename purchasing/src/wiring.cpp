// The screens of this library behind the centre pages' zones.
#include "purchasing/wiring.h"

void WirePurchasingScreens(ProgramServices& /*services*/) {}
