// A fresh folder for a benchmark's files. It lives on /dev/shm when that
// exists, so that the figures measure the work rather than the disk's
// syncs; BQ_BENCH_DIR chooses another place.
#pragma once

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

// Where the benchmarks' folders are made.
inline std::string BenchFolderBase() {
  const char* chosen = std::getenv("BQ_BENCH_DIR");
  return chosen != nullptr                               ? chosen
         : std::filesystem::is_directory("/dev/shm") ? "/dev/shm"
                                                     : "/tmp";
}

// The folder's path, its name starting with the prefix; "" when it cannot
// be made.
inline std::string NewBenchFolder(const std::string& prefix) {
  std::string pattern = BenchFolderBase() + "/" + prefix + "XXXXXX";
  return mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
}
