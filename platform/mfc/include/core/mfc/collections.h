// The framework's collections: arrays, lists and maps.
#pragma once

#include "mfc/carray.h"
#include "mfc/clist.h"
#include "mfc/cmap.h"
