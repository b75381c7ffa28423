/*
 * Measures, lays out and draws the text of an edit control. The text is split into lines from
 * scratch on each request, using the control's font and the width left between the margins, and
 * nothing is kept between calls. Hit testing and painting both start from that line list, or from
 * the masked text of a single-line edit, so that a click lands on the character drawn there.
 * Positions are indexes into the state's text throughout, and a line is a start and a length in
 * it.
 */
#include "controls/edit_view.h"

#include <QPainter>

#include "controls/control_util.h"
#include "gwes/gdi_qt.h"

namespace gwes::edit {

// A memory DC of its own lets text be measured outside painting.
Measure::Measure(HWND h) : dc_(CreateCompatibleDC(nullptr)) { old_ = SelectObject(dc_, ControlFont(h)); }

Measure::~Measure() {
  // The old object goes back first, since a font should not stay selected in a DC that is being
  // deleted.
  SelectObject(dc_, old_);
  DeleteDC(dc_);
}

int Measure::Width(const char16_t* s, int n) {
  if (n <= 0) return 0;
  SIZE sz{0, 0};
  GetTextExtentPoint32W(dc_, s, n, &sz);
  return sz.cx;
}

int Measure::Height() {
  TEXTMETRICW tm{};
  GetTextMetricsW(dc_, &tm);
  // At least 1, because callers divide by it.
  return std::max<int>(1, tm.tmHeight);
}

// Returns the character boundary nearest to x, from 0 to n, by comparing x with the middle of each
// character. With ends at 10 and 20, x = 4 gives 0, x = 5 gives 1 and x = 15 gives 2.
int Measure::Hit(const char16_t* s, int n, int x) {
  if (n <= 0 || x <= 0) return 0;
  std::vector<int> ends(static_cast<size_t>(n));
  int fit = 0;
  SIZE sz{0, 0};
  GetTextExtentExPointW(dc_, s, n, 0x7FFFFFFF, &fit, ends.data(), &sz);
  int prev = 0;
  for (int i = 0; i < n; ++i) {
    if (x < (prev + ends[size_t(i)] + 1) / 2) return i;
    prev = ends[size_t(i)];
  }
  return n;
}

int Measure::Fit(const char16_t* s, int n, int width) {
  // A prefix is never narrower than a shorter one, so the longest that fits
  // is found by doubling, then halving: a few prefixes about as long as the
  // line are measured, not every prefix of the whole paragraph.
  if (n <= 0 || Width(s, 1) > width) return 0;
  int fits = 1;
  // From here on a prefix of fits characters fits and one of tooWide does not; n + 1 stands for
  // "none found yet". If 11 of 100 fit, doubling tries 2, 4, 8 and 16, then halving tries 12, 10
  // and 11.
  int tooWide = n + 1;
  for (int step = 1; fits < n; step *= 2) {
    int next = std::min(n, fits + step);
    if (Width(s, next) > width) {
      tooWide = next;
      break;
    }
    fits = next;
  }
  while (tooWide - fits > 1) {
    int middle = fits + (tooWide - fits) / 2;
    if (Width(s, middle) > width) tooWide = middle;
    else fits = middle;
  }
  return fits;
}

std::u16string Shown(const EditState* s) {
  if (!s->password) return s->text;
  // Same length as the text, so caret and selection indexes work in either string.
  return std::u16string(s->text.size(), s->password);
}

int TextAreaWidth(HWND h, const EditState* s) {
  RECT rc;
  GetClientRect(h, &rc);
  int bar = HasVScroll(h) ? GetSystemMetrics(SM_CXVSCROLL) : 0;
  return std::max<int>(1, rc.right - s->marginLeft - s->marginRight - bar);
}


// Returns at least one line, even for empty text, and callers index the result relying on that. A
// multi-line edit with ES_AUTOHSCROLL is not wrapped.
std::vector<Line> Lines(HWND h, const EditState* s) {
  std::vector<Line> out;
  const std::u16string& t = s->text;
  bool wrap = Multi(h) && !(Style(h) & ES_AUTOHSCROLL);
  int width = TextAreaWidth(h, s);
  Measure m(h);
  size_t i = 0;
  for (;;) {
    size_t end = i;
    while (end < t.size() && t[end] != u'\r' && t[end] != u'\n') ++end;
    // Wrap the paragraph [i, end).
    size_t p = i;
    // Runs once even when the paragraph is empty, which gives a blank line its own entry.
    do {
      size_t stop = end;
      size_t fit = wrap ? p + size_t(m.Fit(t.data() + p, int(end - p), width)) : end;
      if (fit < end) {
        // Goes back from the last character that fits to a place beside a space. In "one two
        // three" with 9 fitting, it goes from 9 to 8, so the line is "one two ".
        size_t brk = fit;
        while (brk > p && t[brk] != u' ' && t[brk - 1] != u' ') --brk;
        // A word wider than the line is split where it stops fitting. Taking at least one
        // character keeps the loop moving when not even one fits.
        if (brk == p) brk = std::max(fit, p + 1);
        stop = brk;
      }
      out.push_back(Line{int(p), int(stop - p)});
      p = stop;
      // Spaces at the break join the line just ended, even beyond the width, so the next line
      // starts with a word.
      while (wrap && p < end && t[p] == u' ' && p != i) {
        ++out.back().length;
        ++p;
      }
    } while (p < end);
    if (end >= t.size()) break;
    i = end + ((t[end] == u'\r' && end + 1 < t.size() && t[end + 1] == u'\n') ? 2 : 1);
    // Text that ends in a break has an empty line after it for the caret: "ab\r\n" gives {0, 2}
    // and {4, 0}.
    if (i >= t.size()) {
      out.push_back(Line{int(t.size()), 0});
      break;
    }
  }
  if (out.empty()) out.push_back(Line{0, 0});
  return out;
}

// A position where a wrapped line ends and the next starts belongs to the next. One inside a line
// break belongs to the line before it, and one past the end to the last line.
int LineOf(const std::vector<Line>& lines, int pos) {
  for (size_t i = 0; i < lines.size(); ++i) {
    int end = lines[i].start + lines[i].length;
    bool last = i + 1 == lines.size();
    if (pos < lines[i].start) return int(i ? i - 1 : 0);
    if (pos <= end && (last || pos < lines[i + 1].start)) return int(i);
  }
  return int(lines.size()) - 1;
}

// Lines that fit in the client area.
int VisibleLines(HWND h) {
  RECT rc;
  GetClientRect(h, &rc);
  Measure m(h);
  // Leaves out one pixel at the top and one at the bottom; a line that shows in part is not
  // counted. A height of 100 with lines of 16 gives 98 / 16 = 6.
  return std::max(1, int(rc.bottom - 2) / m.Height());
}

int PositionFromPoint(HWND h, EditState* s, int x, int y) {
  Measure m(h);
  if (Multi(h)) {
    auto lines = Lines(h, s);
    int line = std::clamp(s->firstLine + std::max(0, y - 1) / m.Height(), 0, int(lines.size()) - 1);
    const Line& l = lines[size_t(line)];
    return l.start + m.Hit(s->text.data() + l.start, l.length, x - s->marginLeft);
  }
  std::u16string shown = Shown(s);
  return m.Hit(shown.data(), int(shown.size()), x - s->marginLeft + s->scrollX);
}

namespace {

void DrawRun(HDC dc, int x, int y, const char16_t* t, int n, bool selected, int height, Measure& m) {
  if (n <= 0) return;
  int w = m.Width(t, n);
  if (selected) {
    RECT r{x, y, x + w, y + height};
    FillRect(dc, &r, GetSysColorBrush(COLOR_HIGHLIGHT));
    COLORREF old = SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    ExtTextOutW(dc, x, y, 0, nullptr, t, UINT(n), nullptr);
    // The colour is put back because the run after the selection uses the same DC.
    SetTextColor(dc, old);
  } else {
    ExtTextOutW(dc, x, y, 0, nullptr, t, UINT(n), nullptr);
  }
}

// Clears the box's pixels, so that the window beneath shows through.
void ShowParentBackground(HDC dc, const RECT& rc) {
  QPainter* p = gdi::PainterOf(dc);
  if (p == nullptr) return;
  p->save();
  // Source mode overwrites the pixels. Under normal blending a transparent fill would change
  // nothing.
  p->setCompositionMode(QPainter::CompositionMode_Source);
  p->fillRect(QRect(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top), Qt::transparent);
  p->restore();
}

}  // namespace

void Paint(HWND h, EditState* s, HDC dc) {
  RECT rc;
  GetClientRect(h, &rc);
  bool gray = ReadOnly(h) || !IsWindowEnabled(h);
  HBRUSH bg = ParentColorBrush(h, dc, gray ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT);
  // A box that cannot be typed into and that its dialog gives no colour of
  // its own shows the dialog's background, so that it reads as a value.
  if (gray && bg == GetSysColorBrush(COLOR_STATIC)) ShowParentBackground(dc, rc);
  else if (bg) FillRect(dc, &rc, bg);
  // Set after the parent has been asked for its brush, so that grey wins over a text colour the
  // parent may have put in the DC.
  if (!IsWindowEnabled(h)) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  HGDIOBJ oldFont = SelectObject(dc, ControlFont(h));
  SetBkMode(dc, TRANSPARENT);
  Measure m(h);
  int height = m.Height();
  bool showSel = s->focused || (Style(h) & ES_NOHIDESEL);
  // A hidden selection becomes 0 to 0, which leaves the first two runs of drawLine empty and draws
  // the line as plain text.
  int a = showSel ? SelMin(s) : 0, b = showSel ? SelMax(s) : 0;
  std::u16string shown = Shown(s);
  // Clamping the selection to the line handles lines outside it as well: for a line starting at 12
  // and a selection of 3 to 5, both ends become 12 and the third run draws it whole.
  auto drawLine = [&](int start, int len, int x, int y) {
    // Three runs: before, in and after the selection.
    int s0 = std::clamp(a, start, start + len), s1 = std::clamp(b, start, start + len);
    const char16_t* t = shown.data();
    DrawRun(dc, x, y, t + start, s0 - start, false, height, m);
    int x1 = x + m.Width(t + start, s0 - start);
    DrawRun(dc, x1, y, t + s0, s1 - s0, true, height, m);
    int x2 = x1 + m.Width(t + s0, s1 - s0);
    DrawRun(dc, x2, y, t + s1, start + len - s1, false, height, m);
  };
  // Stays -1 when the caret's line is not among those drawn, and then no caret is painted.
  int caretX = -1, caretY = 0;
  DWORD style = Style(h);
  if (Multi(h)) {
    auto lines = Lines(h, s);
    int caretLine = LineOf(lines, s->caret);
    for (int i = s->firstLine, y = 1; i < int(lines.size()) && y < rc.bottom; ++i, y += height) {
      const Line& l = lines[size_t(i)];
      int w = m.Width(shown.data() + l.start, l.length);
      int x = s->marginLeft;
      if (style & ES_CENTER) x = (rc.right - w) / 2;
      else if (style & ES_RIGHT) x = rc.right - s->marginRight - w;
      drawLine(l.start, l.length, x, y);
      if (i == caretLine) {
        caretX = x + m.Width(shown.data() + l.start, s->caret - l.start);
        caretY = y;
      }
    }
  } else {
    int w = m.Width(shown.data(), int(shown.size()));
    int x = s->marginLeft - s->scrollX;
    int avail = TextAreaWidth(h, s);
    // Text wider than the area ignores centring and right alignment and follows scrollX.
    if (w < avail) {
      if (style & ES_CENTER) x = s->marginLeft + (avail - w) / 2;
      else if (style & ES_RIGHT) x = s->marginLeft + avail - w;
    }
    int y = std::max(0, int(rc.bottom - height) / 2);
    // A box more than three lines high keeps its text at the top; a lower one centres it. With
    // lines of 16, a height of 24 gives y = 4 and a height of 60 gives y = 1.
    if (rc.bottom > 3 * height) y = 1;
    drawLine(0, int(shown.size()), x, y);
    caretX = x + m.Width(shown.data(), s->caret);
    caretY = y;
  }
  if (s->focused && caretX >= 0 && IsWindowEnabled(h)) {
    // The caret is part of the painted picture, so moving it needs a repaint.
    RECT caret{caretX, caretY, caretX + 1, caretY + height};
    FillRect(dc, &caret, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  }
  SelectObject(dc, oldFont);
}

}  // namespace gwes::edit
