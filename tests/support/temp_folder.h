// A folder of the test's own under /tmp (a new device, a server's data),
// and the screenshot folder of the tests that take pictures.
#pragma once

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace test_support {

// Makes /tmp/PREFIX-XXXXXX; its path, or empty when it could not be made.
inline std::string NewFolder(const std::string& prefix) {
  std::string pattern = "/tmp/" + prefix + "-XXXXXX";
  return mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
}

inline void RemoveFolder(const std::string& folder) {
  std::error_code ignored;
  if (!folder.empty()) std::filesystem::remove_all(folder, ignored);
}

// Screenshots go to $BQ_SCREENSHOT_DIR; unset, beside the build's programs
// (<build>/screenshots).
inline void UseBuildScreenshotFolder() {
  if (std::getenv("BQ_SCREENSHOT_DIR") != nullptr) return;
  std::error_code ignored;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ignored);
  if (!exe.empty()) setenv("BQ_SCREENSHOT_DIR", (exe.parent_path().parent_path() / "screenshots").c_str(), 1);
}

}  // namespace test_support
