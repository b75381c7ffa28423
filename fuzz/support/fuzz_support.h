// What the fuzz targets share: the input as device text, and folders of
// the run's own that go when it ends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fuzz {

// The input as bytes, and as text in the device code page.
std::string_view Bytes(const uint8_t* data, size_t size);
std::u16string DeviceText(const uint8_t* data, size_t size);

// A new folder under /tmp, removed when the program ends.
std::string NewRunFolder(const char* prefix);
// Opens a new empty device for the run (once); its folder.
const std::string& OpenRunDevice();

}  // namespace fuzz
