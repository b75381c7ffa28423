// Conversions between UTF-16 and the device code page.
#pragma once

#include "wince/types.h"
