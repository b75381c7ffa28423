// The device folder, device id, soft reset and other device controls.
#pragma once

#include "wince/types.h"
