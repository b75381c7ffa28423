// The framework's socket start-up (include it where needed; the core
// header leaves the socket names out).
#pragma once

#include "wince/winsock.h"

// Starts the socket layer (version 1.1); the layer's details are copied to
// lpwsaData when given. FALSE when the layer cannot start.
BOOL AfxSocketInit(WSADATA* lpwsaData = nullptr);
