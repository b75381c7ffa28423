// A handheld of the load benchmarks: a device folder of its own, the
// program's server link wired, and the program's state pointed at the
// stand-in server on a loopback port. One per process; the device is closed
// and its folder removed at the end.
#pragma once

#include <memory>
#include <string>

class CAppData;

class BenchHandheld {
 public:
  BenchHandheld(const char* folderPrefix, int port);
  ~BenchHandheld();
  BenchHandheld(const BenchHandheld&) = delete;
  BenchHandheld& operator=(const BenchHandheld&) = delete;

  // False when the device folder could not be made or opened.
  bool IsOpen() const { return m_app != nullptr; }
  CAppData& App() { return *m_app; }

 private:
  std::string m_folder;
  std::unique_ptr<CAppData> m_app;
};
