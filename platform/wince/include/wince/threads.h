// Threads, events, waits and critical sections.
#pragma once

#include "wince/types.h"
