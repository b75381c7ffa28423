// The device folder, device id, soft reset and other device controls.
#pragma once

#include "wince/types.h"

#include <string>

namespace wince {

// The device is a host folder holding everything the handheld would: the
// object store, the device file system, the clock offset and the device id.
// OpenDevice selects it (creating and laying it out, owner-only, when new)
// and lets go of whatever the previous device had open. Until a device is
// opened, the default folder ($XDG_DATA_HOME/bqppc/device) is used.
bool OpenDevice(const std::string& folder);
const std::string& DeviceFolder();

// The object store file of the current device; closed when the device changes.
std::string ObjectStorePath();
void CloseObjectStore();

// True when the program runs under its tests (BQ_TEST_MODE=1): sockets refuse
// destinations outside 127.0.0.0/8 and the shell opens nothing on the host.
bool TestMode();

}  // namespace wince
