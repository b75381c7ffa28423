// A fresh device folder per test, so that every table runs on a real object
// store of its own, and helpers to read the message-box transcript.
#pragma once

#include "store/store.h"
#include "wince/device.h"
#include "wince/msgbox.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

class DeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/bq-store-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
    ASSERT_TRUE(wince::OpenDevice(folder_));
    wince::ClearMessageBoxTranscript();
  }
  void TearDown() override {
    wince::CloseObjectStore();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  // The texts of the boxes shown since the last call.
  static std::vector<std::u16string> TakeBoxes() {
    std::vector<std::u16string> texts;
    for (const auto& box : wince::MessageBoxTranscript()) texts.push_back(box.text);
    wince::ClearMessageBoxTranscript();
    return texts;
  }

  std::string folder_;
};

inline std::u16string Str(const CString& s) { return std::u16string(static_cast<LPCTSTR>(s)); }

// The number of rows and the sort orders of a database, read from the platform.
struct DatabaseShape {
  bool exists = false;
  DWORD type = 0;
  WORD rows = 0;
  std::vector<SORTORDERSPEC> sorts;
};
DatabaseShape ReadDatabaseShape(LPCTSTR name);
