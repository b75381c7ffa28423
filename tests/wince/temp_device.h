// A fresh device folder for one test, removed afterwards.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "wince/device.h"

// Makes a uniquely named folder under the system's temporary directory, opens a device in a
// subfolder of it, and deletes the whole tree on destruction.
class TempDevice {
 public:
  TempDevice() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kernel_test_XXXXXX").string();
    // mkdtemp fills in the X characters in place, so pattern then holds the real path.
    base_ = mkdtemp(pattern.data()) ? pattern : std::string();
    folder_ = base_ + "/device";
    ok_ = !base_.empty() && wince::OpenDevice(folder_);
  }
  ~TempDevice() {
    std::error_code ignored;
    std::filesystem::remove_all(base_, ignored);
  }
  bool ok() const { return ok_; }
  const std::string& folder() const { return folder_; }
  std::string Host(const std::string& relative) const { return folder_ + "/" + relative; }

 private:
  std::string base_;
  std::string folder_;
  bool ok_ = false;
};
