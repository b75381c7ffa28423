// Internal: the device's bookkeeping files and the news of a device change.
#pragma once

#include <string>

namespace wince {

// Whole-file read and an all-or-nothing write (temporary file, fsync, rename).
bool ReadStateFile(const std::string& path, std::string& contents);
bool WriteStateFile(const std::string& path, const std::string& contents);

// Counts device switches, so that caches of the previous device's state
// (clock offset, attributes) know when to reload.
unsigned DeviceGeneration();

// The bookkeeping file of the current device, or of the default device when
// none has been opened yet, without creating anything: for readers such as
// the clock, which must not lay a device out just by asking the time.
std::string DeviceStateFileIfAny(const std::string& name);

// Whether a device was opened, or the default one exists already: a look-up
// made before the program has read its options (a library loaded at static
// start) must not lay a device out.
bool DeviceFolderExists();

}  // namespace wince
