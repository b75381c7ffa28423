// Files and the device file system.
#pragma once

#include "wince/types.h"
