// A fresh device folder per test, so that every table runs on a real object
// store of its own, and helpers to read the message-box transcript.
#pragma once

#include "store/store.h"
#include "wince/device.h"
#include "wince/msgbox.h"
#include "../support/message_boxes.h"
#include "../support/temp_folder.h"
#include "../support/text.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

class DeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = test_support::NewFolder("bq-store");
    ASSERT_FALSE(folder_.empty());
    ASSERT_TRUE(wince::OpenDevice(folder_));
    wince::ClearMessageBoxTranscript();
  }
  void TearDown() override {
    wince::CloseObjectStore();
    test_support::RemoveFolder(folder_);
  }

  // The texts of the boxes shown since the last call.
  static std::vector<std::u16string> TakeBoxes() { return test_support::TakeBoxes(); }

  std::string folder_;
};

using test_support::Str;

// The number of rows and the sort orders of a database, read from the platform.
struct DatabaseShape {
  bool exists = false;
  DWORD type = 0;
  WORD rows = 0;
  std::vector<SORTORDERSPEC> sorts;
};
DatabaseShape ReadDatabaseShape(LPCTSTR name);
