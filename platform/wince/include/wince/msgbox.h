// The message-box entry point, its presenter and the scripted responder for tests.
#pragma once

#include "wince/types.h"
