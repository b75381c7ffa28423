// A fresh device per test with the Today plug-in at hand, and helpers to
// register it the way the program does.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "gwes/gwes.h"
#include "gwes/testdriver.h"
#include "ppcshell/today_items.h"
#include "wince/device.h"
#include "wince/errors.h"
#include "wince/library.h"
#include "wince/files.h"
#include "wince/msgbox.h"
#include "wince/process.h"
#include "wince/registry.h"
#include "../support/temp_folder.h"

// Gives each shell test its own device folder and the steps that put the Today item and the
// program on it. SetUp opens the device before a test registers anything; TearDown drops the
// scripts, closes the store and only then removes the folder. InstallItem provides the library and
// its key, InstallProgram the settings key and the shortcut. After a tap, ConfigDword and
// ProgramStarted tell what was stored and whether the probe ran.
inline constexpr const char16_t* kItemKey = u"SOFTWARE\\Microsoft\\Today\\Items\\\"Corvane BQ\"";
inline constexpr const char16_t* kConfigKey = u"SOFTWARE\\Brookmere\\BQPPC\\config";
inline constexpr const char16_t* kInstalledLibrary = u"\\Windows\\BQToday.dll";

class ShellTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { gwes::EnsureApplication(); }

  void SetUp() override {
    wince::SetTestMode(true);
    folder_ = test_support::NewFolder("bq-shell");
    ASSERT_FALSE(folder_.empty());
    ASSERT_TRUE(wince::OpenDevice(folder_));
    wince::ClearMessageBoxTranscript();
    // Failures found by the test driver are recorded against the running test without ending it.
    gwes::test::SetFailureHandler([](const std::string& failure) { ADD_FAILURE() << failure; });
  }
  void TearDown() override {
    gwes::test::ClearScripts();
    wince::CloseObjectStore();
    test_support::RemoveFolder(folder_);
  }

  // What the program's installation leaves: the library in \Windows and its
  // key with the six values.
  static void RegisterItem(const std::u16string& key, const std::u16string& dll, DWORD type = 4, DWORD enabled = 1,
                           DWORD order = 1, DWORD options = 0) {
    HKEY h = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, key.c_str(), 0, nullptr, 0, 0, nullptr, &h, nullptr), 0);
    RegSetValueExW(h, u"DLL", 0, REG_SZ, reinterpret_cast<const BYTE*>(dll.c_str()),
                   DWORD((dll.size() + 1) * sizeof(char16_t)));
    const std::pair<const char16_t*, DWORD> values[] = {
        {u"Type", type}, {u"Enabled", enabled}, {u"Order", order}, {u"Options", options}, {u"Flags", 0}};
    for (const auto& [name, value] : values)
      RegSetValueExW(h, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
    RegCloseKey(h);
  }
  static void CopyLibraryToDevice() {
    // Overwriting lets a test install the item again while an earlier copy is still on the device.
    std::filesystem::copy_file(wince::ProgramHostFolder() + "/libBQToday.so", wince::HostPath(kInstalledLibrary),
                               std::filesystem::copy_options::overwrite_existing);
  }
  static void InstallItem() {
    CopyLibraryToDevice();
    // The bare file name is enough: the loaded item's record carries the full path,
    // \Windows\BQToday.dll.
    RegisterItem(kItemKey, u"BQToday.dll");
  }
  // The program's settings key, and its shortcut pointing at the probe
  // program that stands in for it.
  static void InstallProgram() {
    HKEY h = nullptr;
    // Only the key is made, with no values in it, so ConfigDword answers DWORD(-1) until something
    // is stored.
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kConfigKey, 0, nullptr, 0, 0, nullptr, &h, nullptr), 0);
    RegCloseKey(h);
    TCHAR link[] = u"\\Windows\\Start Menu\\Programs\\Brookmere.lnk";
    TCHAR target[] = u"\\Program Files\\Brookmere\\today_launch_probe.exe";
    ASSERT_TRUE(SHCreateShortcut(link, target));
  }
  // A missing key and a missing value both give DWORD(-1), so a stored 0xFFFFFFFF could not be
  // told from them.
  static DWORD ConfigDword(const char16_t* name) {
    HKEY h = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kConfigKey, 0, KEY_READ, &h) != 0) return DWORD(-1);
    DWORD value = DWORD(-1), size = sizeof value, type = 0;
    if (RegQueryValueExW(h, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) != 0) value = DWORD(-1);
    RegCloseKey(h);
    return value;
  }
  // Waits for the probe program's mark.
  bool ProgramStarted() const {
    const std::string mark = folder_ + "/My Documents/started.txt";
    // Looks first and sleeps afterwards: 5000 / 20 = 250 looks, so a program that never starts
    // costs at least five seconds.
    for (int waited = 0; waited < 5000; waited += 20) {
      if (std::filesystem::exists(mark)) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }
  static bool LibraryLoaded() {
    // GetModuleHandleW sets the last error when the library is not loaded. Restoring it keeps this
    // query from disturbing a test that reads the error later.
    const DWORD saved = GetLastError();
    const bool loaded = GetModuleHandleW(u"BQToday.dll") != nullptr;
    SetLastError(saved);
    return loaded;
  }

  std::string folder_;
};
