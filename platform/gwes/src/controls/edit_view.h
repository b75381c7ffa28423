// The edit control's text, its lines and how it is drawn: shared by the
// message handlers in edit.cpp.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "gwes/controls.h"
#include "gwes/gdi.h"
#include "gwes/winuser.h"

namespace gwes::edit {

constexpr int kMargin = 2;

struct Line {
  int start;
  int length;  // without the line break
};

struct EditState {
  std::u16string text;
  int anchor = 0;
  int caret = 0;
  int limit = 0x7FFFFFFE;
  WCHAR password = 0;
  bool modified = false;
  bool focused = false;
  bool tracking = false;
  int scrollX = 0;
  int firstLine = 0;
  std::u16string undo;
  bool canUndo = false;
  int marginLeft = kMargin;
  int marginRight = kMargin;
};

inline DWORD Style(HWND h) { return DWORD(GetWindowLongW(h, GWL_STYLE)); }
inline bool Multi(HWND h) { return (Style(h) & ES_MULTILINE) != 0; }
inline bool ReadOnly(HWND h) { return (Style(h) & ES_READONLY) != 0; }
inline bool HasVScroll(HWND h) { return (Style(h) & (ES_MULTILINE | WS_VSCROLL)) == (ES_MULTILINE | WS_VSCROLL); }
inline int SelMin(const EditState* s) { return std::min(s->anchor, s->caret); }
inline int SelMax(const EditState* s) { return std::max(s->anchor, s->caret); }

// Measures text with the control's font on a scratch DC.
class Measure {
 public:
  explicit Measure(HWND h);
  ~Measure();
  int Width(const char16_t* s, int n);
  int Height();
  // The character boundary nearest to x within s[0..n).
  int Hit(const char16_t* s, int n, int x);
  // How many characters of s[0..n) fit in `width` pixels.
  int Fit(const char16_t* s, int n, int width);

 private:
  HDC dc_;
  HGDIOBJ old_;
};

// The text as drawn: password characters in place of a password's.
std::u16string Shown(const EditState* s);
int TextAreaWidth(HWND h, const EditState* s);
// Lines of a multi-line edit: breaks at CR LF (and lone LF), and word wrap
// unless the edit scrolls sideways.
std::vector<Line> Lines(HWND h, const EditState* s);
int LineOf(const std::vector<Line>& lines, int pos);
// Lines that fit in the client area.
int VisibleLines(HWND h);
int PositionFromPoint(HWND h, EditState* s, int x, int y);
void Paint(HWND h, EditState* s, HDC dc);

}  // namespace gwes::edit
