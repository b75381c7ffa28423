// Shared set-up for the window system tests: the application, a recording
// window class, in-memory dialog templates, and driver failures reported as
// test failures.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gwes/controls.h"
#include "gwes/dialogs.h"
#include "gwes/gdi.h"
#include "gwes/msgbox.h"
#include "gwes/screen.h"
#include "gwes/testdriver.h"
#include "gwes/testdriver_gtest.h"
#include "gwes/winuser.h"

namespace gwes_test {

struct Seen {
  HWND hwnd;
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
};

// Every message to windows of the "Recorder" class.
inline std::vector<Seen>& Log() {
  static std::vector<Seen> log;
  return log;
}

// Strings sent with CB_ADDSTRING, as a combo box would keep them.
inline std::vector<std::u16string>& AddedStrings() {
  static std::vector<std::u16string> added;
  return added;
}

inline LRESULT CALLBACK RecorderProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  Log().push_back(Seen{h, m, w, l});
  if (m == 0x0143 && l) AddedStrings().push_back(reinterpret_cast<const WCHAR*>(l));
  if (m == WM_APP) return LRESULT(w) * 2;
  return DefWindowProcW(h, m, w, l);
}

inline int Count(HWND h, UINT m) {
  int n = 0;
  for (const Seen& s : Log())
    if (s.hwnd == h && s.msg == m) ++n;
  return n;
}

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gwes::EnsureApplication();
    static bool registered = false;
    if (!registered) {
      registered = true;
      WNDCLASSW wc{};
      wc.lpfnWndProc = RecorderProc;
      wc.lpszClassName = u"Recorder";
      wc.cbWndExtra = 8;
      wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
      RegisterClassW(&wc);
    }
    Log().clear();
    AddedStrings().clear();
    gwes::test::ClearFailures();
    gwes::test::ClearScripts();
    gwes::test::SetModalTimeout(2000);
  }
  void TearDown() override {
    for (HWND w : created_)
      if (IsWindow(w)) DestroyWindow(w);
    gwes::test::Pump();
    gwes::test::ReportFailuresToGoogleTest();  // a test may have put its own in
    gwes::SetMessageBoxesAnswered(true);
  }
  HWND Make(DWORD style, int x, int y, int w, int h, HWND parent = nullptr, int id = 0,
            const WCHAR* cls = u"Recorder", const WCHAR* text = u"") {
    HWND hwnd = CreateWindowExW(0, cls, text, style, x, y, w, h, parent,
                                reinterpret_cast<HMENU>(UINT_PTR(id)), nullptr, nullptr);
    if (!parent) created_.push_back(hwnd);
    return hwnd;
  }
  std::vector<HWND> created_;
};

// Builds a DLGTEMPLATE (or DLGTEMPLATEEX) with its items in memory.
class TemplateBuilder {
 public:
  TemplateBuilder(DWORD style, short x, short y, short cx, short cy, const char16_t* title, bool extended = false,
                  WORD pointSize = 8, const char16_t* face = u"System")
      : extended_(extended) {
    if (extended) {
      Word(1);
      Word(0xFFFF);
      Dword(0);  // help id
      Dword(0);  // extended style
      Dword(style | DS_SETFONT);
    } else {
      Dword(style | DS_SETFONT);
      Dword(0);
    }
    countAt_ = words_.size();
    Word(0);
    Word(WORD(x));
    Word(WORD(y));
    Word(WORD(cx));
    Word(WORD(cy));
    Word(0);  // menu
    Word(0);  // class
    String(title);
    Word(pointSize);
    if (extended) {
      Word(FW_NORMAL);
      Word(0);  // italic, charset
    }
    String(face);
  }
  TemplateBuilder& Add(WORD atom, DWORD style, short x, short y, short cx, short cy, WORD id, const char16_t* title,
                       WORD titleId = 0) {
    if (words_.size() % 2) Word(0);
    if (extended_) {
      Dword(0);
      Dword(0);
      Dword(style | WS_CHILD | WS_VISIBLE);
    } else {
      Dword(style | WS_CHILD | WS_VISIBLE);
      Dword(0);
    }
    Word(WORD(x));
    Word(WORD(y));
    Word(WORD(cx));
    Word(WORD(cy));
    if (extended_) Dword(id);
    else Word(id);
    Word(0xFFFF);
    Word(atom);
    if (titleId) {
      Word(0xFFFF);
      Word(titleId);
    } else {
      String(title);
    }
    Word(0);  // no creation data
    ++words_[countAt_];
    return *this;
  }
  const DLGTEMPLATE* get() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }
  size_t size() const { return words_.size() * 2; }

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
  bool extended_;
  size_t countAt_ = 0;
  std::vector<WORD> words_;
};

constexpr WORD kButton = 0x80, kEdit = 0x81, kStatic = 0x82;

}  // namespace gwes_test
