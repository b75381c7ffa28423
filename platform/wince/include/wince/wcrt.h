// Wide-character runtime: string, conversion and formatting functions on UTF-16 text.
#pragma once

#include "wince/types.h"
