// A folder of the test's own in the temporary folder (a new device, a
// server's data), and the screenshot folder of the tests that take pictures.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <set>
#include <string>

namespace test_support {

namespace temp_folder_detail {

// The folders this process made and has not removed yet. A fixture removes
// its own in its tear-down; whatever a failed set-up or an early return left
// goes when the process ends, but only in the process that made it (a forked
// child's exit must not take its parent's folders).
struct MadeFolders {
  std::mutex lock;
  std::set<std::string> folders;
  pid_t owner = getpid();
};

inline MadeFolders& Made() {
  static auto* made = [] {
    auto* list = new MadeFolders;  // outlives every exit handler
    std::atexit([] {
      MadeFolders& left = Made();
      if (getpid() != left.owner) return;
      std::lock_guard<std::mutex> guard(left.lock);
      std::error_code ignored;
      for (const std::string& folder : left.folders) std::filesystem::remove_all(folder, ignored);
      left.folders.clear();
    });
    return list;
  }();
  return *made;
}

}  // namespace temp_folder_detail

// The temporary folder: $TMPDIR, else /tmp.
inline std::string TempRoot() {
  std::error_code ignored;
  const std::filesystem::path root = std::filesystem::temp_directory_path(ignored);
  return root.empty() ? std::string("/tmp") : root.string();
}

// Makes TEMP/PREFIX-XXXXXX; its path, or empty when it could not be made.
inline std::string NewFolder(const std::string& prefix) {
  std::string pattern = TempRoot() + "/" + prefix + "-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) return std::string();
  temp_folder_detail::MadeFolders& made = temp_folder_detail::Made();
  std::lock_guard<std::mutex> guard(made.lock);
  made.folders.insert(pattern);
  return pattern;
}

inline void RemoveFolder(const std::string& folder) {
  if (folder.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  temp_folder_detail::MadeFolders& made = temp_folder_detail::Made();
  std::lock_guard<std::mutex> guard(made.lock);
  made.folders.erase(folder);
}

// A test-mode program that opened no device of its own (or not yet) lays
// one out in TEMP/bqppc-test-<pid> and takes it away when it ends; one that
// was killed cannot, so whoever killed it does.
inline void RemoveKilledProgramFolder(pid_t pid) {
  std::error_code ignored;
  std::filesystem::remove_all(TempRoot() + "/bqppc-test-" + std::to_string(pid), ignored);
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
