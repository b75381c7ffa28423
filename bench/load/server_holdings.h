// What the stand-in server holds at the end of a load campaign: the stored
// uploads of each kind, and the stock transfers read back from its stock
// levels.
#pragma once

#include <string>

#include "upload_kinds.h"

struct KindHeld {
  int rows = 0;       // stored requests
  int documents = 0;  // distinct documents among them
};

struct ServerHolds {
  KindHeld kinds[KIND_COUNT];
};

// Reads the server's data folder once the server has stopped.
ServerHolds ReadServerHolds(const std::string& data);
