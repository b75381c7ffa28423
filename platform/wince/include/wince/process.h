// Processes, shell execution, shortcuts and run-at-event registrations.
#pragma once

#include "wince/types.h"
