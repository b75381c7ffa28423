// A fresh device folder and a fresh state object per test, and helpers to
// read the boxes shown and to put rows straight into a database.
#pragma once

#include "app/appdata.h"
#include "app/services.h"
#include "app/settings_store.h"
#include "wince/device.h"
#include "wince/files.h"
#include "wince/msgbox.h"
#include "wince/process.h"
#include "../support/message_boxes.h"
#include "../support/temp_folder.h"
#include "../support/text.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class AppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    wince::SetTestMode(true);
    folder_ = test_support::NewFolder("bq-app");
    ASSERT_FALSE(folder_.empty());
    ASSERT_TRUE(wince::OpenDevice(folder_));
    wince::ClearMessageBoxTranscript();
    wince::ClearShellOpenRequests();
    Services() = ProgramServices();
    app_ = std::make_unique<CAppData>();
  }
  void TearDown() override {
    app_.reset();
    wince::CloseObjectStore();
    test_support::RemoveFolder(folder_);
  }

  // A new state object, as after an exit and a restart.
  void Restart() {
    app_.reset();
    app_ = std::make_unique<CAppData>();
  }

  // The texts of the boxes shown since the last call.
  static std::vector<std::u16string> TakeBoxes() { return test_support::TakeBoxes(); }

  std::string folder_;
  std::unique_ptr<CAppData> app_;
};

using test_support::Str;

// One property of a raw row: a text, or absent when null.
struct RawText {
  WORD prop;
  const char16_t* text;
};

// Adds a row with exactly these text properties, so a test can store rows
// that lack a property altogether.
inline void AddRawRow(CTable& table, std::initializer_list<RawText> props) {
  ASSERT_TRUE(table.Open(0));
  CCeOwnedRecord row;
  for (const RawText& p : props) {
    CCeDBProp* value = row.NewProp();
    value->SetIdent(p.prop);
    value->SetString(p.text);
    row.AddProp(value);
  }
  ASSERT_TRUE(table.GetDatabase().AddRecord(&row));
}

inline std::vector<std::u16string> Names(const CStringArray& names) {
  std::vector<std::u16string> out;
  for (INT_PTR i = 0; i < names.GetSize(); ++i) out.push_back(Str(names[i]));
  return out;
}
