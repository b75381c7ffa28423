// Sockets over the host's BSD sockets.
#pragma once

#include "wince/types.h"
