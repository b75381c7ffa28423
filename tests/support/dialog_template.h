// In-memory dialog templates for the window system and framework tests.
#pragma once

#include <cstddef>
#include <vector>

#include "gwes/dialogs.h"
#include "gwes/gdi.h"
#include "gwes/winuser.h"

namespace test_support {

// Builds a DLGTEMPLATE (or DLGTEMPLATEEX) with its items in memory.
class TemplateBuilder {
 public:
  TemplateBuilder(DWORD style, short x, short y, short cx, short cy, const char16_t* title, bool extended = false,
                  WORD pointSize = 8, const char16_t* face = u"System")
      : extended_(extended) {
    if (extended) {
      // Version 1 followed by 0xFFFF marks the extended form; a plain template has its style in
      // these two words.
      Word(1);
      Word(0xFFFF);
      Dword(0);  // help id
      Dword(0);  // extended style
      Dword(style | DS_SETFONT);
    } else {
      Dword(style | DS_SETFONT);
      Dword(0);
    }
    // Kept as an index, since a pointer would dangle once words_ grows; Add raises the count
    // stored here.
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
    // Each item must start on a DWORD boundary. A plain header titled "A" with the default face
    // takes 21 words, so one word of padding makes it 22.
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
    // The extended item layout has a 32-bit id, the plain one 16 bits.
    if (extended_) Dword(id);
    else Word(id);
    Word(0xFFFF);
    Word(atom);
    // A nonzero titleId is written as a resource ordinal, and title is then ignored.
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
  // Points into words_, so a later Add may invalidate it and the builder must outlive its use.
  const DLGTEMPLATE* get() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }
  size_t size() const { return words_.size() * 2; }

 private:
  void Word(WORD w) { words_.push_back(w); }
  void Dword(DWORD d) {
    Word(LOWORD(d));
    Word(HIWORD(d));
  }
  // A null string is written as an empty one, just the terminator.
  void String(const char16_t* s) {
    for (; s && *s; ++s) Word(*s);
    Word(0);
  }
  bool extended_;
  size_t countAt_ = 0;
  std::vector<WORD> words_;
};

}  // namespace test_support
