// Shared set-up for the framework's window tests: the window system, a
// device folder of the test's own, driver failures as test failures, and
// in-memory dialog templates.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "gwes/msgbox.h"
#include "gwes/screen.h"
#include "gwes/testdriver.h"
#include "mfc/mfc.h"
#include "wince/device.h"
#include "wince/msgbox.h"

namespace wnd_test {

// A DLGTEMPLATE with its items, built in memory.
class Template {
 public:
  Template(DWORD style, short cx, short cy, const char16_t* title) {
    Dword(style | DS_SETFONT);
    Dword(0);
    countAt_ = words_.size();
    Word(0);
    Word(0);
    Word(0);
    Word(WORD(cx));
    Word(WORD(cy));
    Word(0);  // menu
    Word(0);  // class
    String(title);
    Word(8);
    String(u"System");
  }
  Template& Add(WORD atom, DWORD style, short x, short y, short cx, short cy, WORD id, const char16_t* title) {
    if (words_.size() % 2) Word(0);
    Dword(style | WS_CHILD | WS_VISIBLE);
    Dword(0);
    Word(WORD(x));
    Word(WORD(y));
    Word(WORD(cx));
    Word(WORD(cy));
    Word(id);
    Word(0xFFFF);
    Word(atom);
    String(title);
    Word(0);
    ++words_[countAt_];
    return *this;
  }
  const DLGTEMPLATE* get() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }

 private:
  void Word(WORD w) { words_.push_back(w); }
  void Dword(DWORD d) {
    Word(LOWORD(d));
    Word(HIWORD(d));
  }
  void String(const char16_t* s) {
    for (; s && *s; ++s) Word(*s);
    Word(0);
  }
  size_t countAt_ = 0;
  std::vector<WORD> words_;
};

constexpr WORD kButton = 0x80, kEdit = 0x81, kStatic = 0x82;

class WndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // One device folder for the test program, taken away when it ends.
    static char device[] = "/tmp/mfcwnd-test-XXXXXX";  // outlives every exit handler
    static const bool made = [] {
      if (mkdtemp(device) == nullptr) return false;
      std::atexit([] { std::filesystem::remove_all(device); });
      return true;
    }();
    ASSERT_TRUE(made);
    wince::OpenDevice(device);
    gwes::EnsureApplication();
    gwes::SetMessageBoxesAnswered(true);
    wince::ClearMessageBoxTranscript();
    gwes::test::ClearFailures();
    gwes::test::ClearScripts();
    gwes::test::SetModalTimeout(3000);
    gwes::test::SetFailureHandler([](const std::string& what) { ADD_FAILURE() << what; });
  }
  void TearDown() override {
    gwes::test::Pump();
    gwes::test::SetFailureHandler(nullptr);
  }
};

// The texts of the boxes shown so far.
inline std::vector<std::u16string> BoxTexts() {
  std::vector<std::u16string> texts;
  for (const auto& box : wince::MessageBoxTranscript()) texts.push_back(box.text);
  return texts;
}

}  // namespace wnd_test
