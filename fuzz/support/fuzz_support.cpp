/*
 * Gives targets their input as text and keeps the run's temporary folders. NewRunFolder lists each
 * folder it makes, and an exit handler deletes them at normal exit; an abort or a crash leaves
 * them in /tmp. Bytes copies nothing, so its view lasts only as long as the input.
 */
#include "fuzz_support.h"

#include "wince/codepage.h"
#include "wince/device.h"

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace fuzz {
namespace {

// Never freed, so the list still exists when the exit handler walks it.
std::vector<std::string>& RunFolders() {
  static auto* folders = new std::vector<std::string>;
  return *folders;
}

void RemoveRunFolders() {
  for (const std::string& folder : RunFolders()) {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
}

}  // namespace

std::string_view Bytes(const uint8_t* data, size_t size) {
  return std::string_view(reinterpret_cast<const char*>(data), size);
}

std::u16string DeviceText(const uint8_t* data, size_t size) { return wince::FromAnsi(Bytes(data, size)); }

std::string NewRunFolder(const char* prefix) {
  std::string pattern = std::string("/tmp/") + prefix + "-XXXXXX";
  // mkdtemp replaces the six X characters in place, so pattern then holds the real path.
  if (mkdtemp(pattern.data()) == nullptr) {
    std::perror("mkdtemp");
    std::abort();
  }
  // Tested before the push, so the handler is registered only once.
  if (RunFolders().empty()) std::atexit(RemoveRunFolders);
  RunFolders().push_back(pattern);
  return pattern;
}

const std::string& OpenRunDevice() {
  static const std::string folder = [] {
    std::string device = NewRunFolder("fuzz-device") + "/device";
    if (!wince::OpenDevice(device)) {
      std::fprintf(stderr, "cannot open the device folder %s\n", device.c_str());
      std::abort();
    }
    return device;
  }();
  return folder;
}

}  // namespace fuzz
