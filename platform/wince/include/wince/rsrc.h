// Module resources: finding, loading and the per-module resource tables.
#pragma once

#include "wince/types.h"
