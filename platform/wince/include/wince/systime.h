// Time, the device clock and time conversions.
#pragma once

#include "wince/types.h"
