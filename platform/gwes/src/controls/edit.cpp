// The "EDIT" class: single and multi-line text with caret, selection,
// typing, read-only and password modes and the EM_* messages.
#include <algorithm>

#include "controls/basic_util.h"
#include "gwes/scrollbar.h"
#include "window/window.h"

namespace gwes {
namespace {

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

std::u16string& Clipboard() {
  static auto* c = new std::u16string;
  return *c;
}

DWORD Style(HWND h) { return DWORD(GetWindowLongW(h, GWL_STYLE)); }
bool Multi(HWND h) { return (Style(h) & ES_MULTILINE) != 0; }
bool ReadOnly(HWND h) { return (Style(h) & ES_READONLY) != 0; }
int SelMin(const EditState* s) { return std::min(s->anchor, s->caret); }
int SelMax(const EditState* s) { return std::max(s->anchor, s->caret); }

// Measures text with the control's font on a scratch DC.
class Measure {
 public:
  explicit Measure(HWND h) : dc_(CreateCompatibleDC(nullptr)) { old_ = SelectObject(dc_, FontOfControl(h)); }
  ~Measure() {
    SelectObject(dc_, old_);
    DeleteDC(dc_);
  }
  int Width(const char16_t* s, int n) {
    if (n <= 0) return 0;
    SIZE sz{0, 0};
    GetTextExtentPoint32W(dc_, s, n, &sz);
    return sz.cx;
  }
  int Height() {
    TEXTMETRICW tm{};
    GetTextMetricsW(dc_, &tm);
    return std::max<int>(1, tm.tmHeight);
  }
  // The character boundary nearest to x within s[0..n).
  int Hit(const char16_t* s, int n, int x) {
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
  // How many characters of s[0..n) fit in `width` pixels.
  int Fit(const char16_t* s, int n, int width) {
    if (n <= 0) return 0;
    int fit = 0;
    SIZE sz{0, 0};
    GetTextExtentExPointW(dc_, s, n, width, &fit, nullptr, &sz);
    return std::clamp(fit, 0, n);
  }

 private:
  HDC dc_;
  HGDIOBJ old_;
};

std::u16string Shown(const EditState* s) {
  if (!s->password) return s->text;
  return std::u16string(s->text.size(), s->password);
}

bool HasVScroll(HWND h) { return (Style(h) & (ES_MULTILINE | WS_VSCROLL)) == (ES_MULTILINE | WS_VSCROLL); }

int TextAreaWidth(HWND h, const EditState* s) {
  RECT rc;
  GetClientRect(h, &rc);
  int bar = HasVScroll(h) ? GetSystemMetrics(SM_CXVSCROLL) : 0;
  return std::max<int>(1, rc.right - s->marginLeft - s->marginRight - bar);
}

// Lines of a multi-line edit: breaks at CR LF (and lone LF), and word wrap
// unless the edit scrolls sideways.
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
    do {
      size_t stop = end;
      if (wrap && m.Width(t.data() + p, int(end - p)) > width) {
        size_t fit = p + size_t(m.Fit(t.data() + p, int(end - p), width));
        size_t brk = fit;
        while (brk > p && t[brk] != u' ' && t[brk - 1] != u' ') --brk;
        if (brk == p) brk = std::max(fit, p + 1);
        stop = brk;
      }
      out.push_back(Line{int(p), int(stop - p)});
      p = stop;
      while (wrap && p < end && t[p] == u' ' && p != i) {
        ++out.back().length;
        ++p;
      }
    } while (p < end);
    if (end >= t.size()) break;
    i = end + ((t[end] == u'\r' && end + 1 < t.size() && t[end + 1] == u'\n') ? 2 : 1);
    if (i >= t.size()) {
      out.push_back(Line{int(t.size()), 0});
      break;
    }
  }
  if (out.empty()) out.push_back(Line{0, 0});
  return out;
}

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
  return std::max(1, int(rc.bottom - 2) / m.Height());
}

// Keeps the vertical scroll bar of a multi-line edit with WS_VSCROLL in step
// with its lines.
void UpdateScrollBar(HWND h, EditState* s) {
  if (!HasVScroll(h)) return;
  int count = int(Lines(h, s).size());
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.fMask = SIF_ALL;
  si.nMin = 0;
  si.nMax = std::max(0, count - 1);
  si.nPage = UINT(VisibleLines(h));
  si.nPos = s->firstLine;
  SetScrollInfo(h, SB_VERT, &si, TRUE);
}

void ScrollToLine(HWND h, EditState* s, int line) {
  int count = int(Lines(h, s).size());
  line = std::clamp(line, 0, std::max(0, count - VisibleLines(h)));
  if (line == s->firstLine) return;
  s->firstLine = line;
  InvalidateRect(h, nullptr, TRUE);
  UpdateScrollBar(h, s);
  NotifyParent(h, EN_VSCROLL);
}

void Changed(HWND h, EditState* s) {
  s->modified = true;
  UpdateScrollBar(h, s);
  NotifyParent(h, EN_UPDATE);
  InvalidateRect(h, nullptr, TRUE);
  NotifyParent(h, EN_CHANGE);
}

void ScrollCaretIntoView(HWND h, EditState* s) {
  Measure m(h);
  if (Multi(h)) {
    RECT rc;
    GetClientRect(h, &rc);
    auto lines = Lines(h, s);
    int visible = std::max(1, int(rc.bottom - 2) / m.Height());
    int line = LineOf(lines, s->caret);
    int before = s->firstLine;
    if (line < s->firstLine) s->firstLine = line;
    if (line >= s->firstLine + visible) s->firstLine = line - visible + 1;
    if (s->firstLine != before) UpdateScrollBar(h, s);
    return;
  }
  std::u16string shown = Shown(s);
  int x = m.Width(shown.data(), s->caret);
  int width = TextAreaWidth(h, s);
  if (x < s->scrollX) s->scrollX = std::max(0, x - width / 3);
  if (x > s->scrollX + width) s->scrollX = x - width + width / 3;
  if (!(Style(h) & ES_AUTOHSCROLL)) s->scrollX = 0;
}

// Replaces the selection; false when the limit refuses it.
bool ReplaceSelection(HWND h, EditState* s, std::u16string with, bool undoable) {
  DWORD style = Style(h);
  if (!Multi(h)) {
    with.erase(std::remove_if(with.begin(), with.end(), [](char16_t c) { return c == u'\r' || c == u'\n'; }),
               with.end());
  }
  if (style & ES_UPPERCASE)
    for (auto& c : with)
      if (c >= 'a' && c <= 'z') c = char16_t(c - 32);
  if (style & ES_LOWERCASE)
    for (auto& c : with)
      if (c >= 'A' && c <= 'Z') c = char16_t(c + 32);
  int a = SelMin(s), b = SelMax(s);
  size_t newSize = s->text.size() - size_t(b - a) + with.size();
  if (newSize > size_t(s->limit)) {
    size_t room = size_t(s->limit) - (s->text.size() - size_t(b - a));
    if (room < with.size()) with.resize(room);
    NotifyParent(h, EN_MAXTEXT);
    if (with.empty() && a == b) return false;
  }
  if (undoable) {
    s->undo = s->text;
    s->canUndo = true;
  }
  s->text.replace(size_t(a), size_t(b - a), with);
  s->anchor = s->caret = a + int(with.size());
  ScrollCaretIntoView(h, s);
  return true;
}

void SetSelection(HWND h, EditState* s, int start, int end) {
  int n = int(s->text.size());
  if (start < 0) {
    s->anchor = s->caret;
  } else {
    if (end < 0 || end > n) end = n;
    if (start > n) start = n;
    s->anchor = start;
    s->caret = end;
  }
  ScrollCaretIntoView(h, s);
  InvalidateRect(h, nullptr, TRUE);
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

void DrawRun(HDC dc, int x, int y, const char16_t* t, int n, bool selected, int height, Measure& m) {
  if (n <= 0) return;
  int w = m.Width(t, n);
  if (selected) {
    RECT r{x, y, x + w, y + height};
    FillRect(dc, &r, GetSysColorBrush(COLOR_HIGHLIGHT));
    COLORREF old = SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    ExtTextOutW(dc, x, y, 0, nullptr, t, UINT(n), nullptr);
    SetTextColor(dc, old);
  } else {
    ExtTextOutW(dc, x, y, 0, nullptr, t, UINT(n), nullptr);
  }
}

void Paint(HWND h, EditState* s, HDC dc) {
  RECT rc;
  GetClientRect(h, &rc);
  bool gray = ReadOnly(h) || !IsWindowEnabled(h);
  HBRUSH bg = ParentColorBrush(h, dc, gray ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT);
  if (bg) FillRect(dc, &rc, bg);
  if (!IsWindowEnabled(h)) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  HGDIOBJ oldFont = SelectObject(dc, FontOfControl(h));
  SetBkMode(dc, TRANSPARENT);
  Measure m(h);
  int height = m.Height();
  bool showSel = s->focused || (Style(h) & ES_NOHIDESEL);
  int a = showSel ? SelMin(s) : 0, b = showSel ? SelMax(s) : 0;
  std::u16string shown = Shown(s);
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
    if (w < avail) {
      if (style & ES_CENTER) x = s->marginLeft + (avail - w) / 2;
      else if (style & ES_RIGHT) x = s->marginLeft + avail - w;
    }
    int y = std::max(0, int(rc.bottom - height) / 2);
    if (rc.bottom > 3 * height) y = 1;
    drawLine(0, int(shown.size()), x, y);
    caretX = x + m.Width(shown.data(), s->caret);
    caretY = y;
  }
  if (s->focused && caretX >= 0 && IsWindowEnabled(h)) {
    RECT caret{caretX, caretY, caretX + 1, caretY + height};
    FillRect(dc, &caret, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  }
  SelectObject(dc, oldFont);
}

int WordStart(const std::u16string& t, int pos) {
  while (pos > 0 && t[size_t(pos - 1)] == u' ') --pos;
  while (pos > 0 && t[size_t(pos - 1)] != u' ') --pos;
  return pos;
}
int WordEnd(const std::u16string& t, int pos) {
  int n = int(t.size());
  while (pos < n && t[size_t(pos)] != u' ') ++pos;
  return pos;
}

void MoveCaret(HWND h, EditState* s, int pos, bool extend) {
  pos = std::clamp(pos, 0, int(s->text.size()));
  s->caret = pos;
  if (!extend) s->anchor = pos;
  ScrollCaretIntoView(h, s);
  InvalidateRect(h, nullptr, TRUE);
}

LRESULT KeyDown(HWND h, EditState* s, WPARAM vk) {
  bool shift = GetKeyState(VK_SHIFT) < 0;
  bool control = GetKeyState(VK_CONTROL) < 0;
  int n = int(s->text.size());
  switch (vk) {
    case VK_LEFT:
      if (!shift && s->anchor != s->caret) MoveCaret(h, s, SelMin(s), false);
      else MoveCaret(h, s, control ? WordStart(s->text, s->caret) : s->caret - 1, shift);
      return 0;
    case VK_RIGHT:
      if (!shift && s->anchor != s->caret) MoveCaret(h, s, SelMax(s), false);
      else MoveCaret(h, s, control ? WordEnd(s->text, s->caret + 1) : s->caret + 1, shift);
      return 0;
    case VK_HOME:
    case VK_END: {
      if (Multi(h) && !control) {
        auto lines = Lines(h, s);
        const Line& l = lines[size_t(LineOf(lines, s->caret))];
        MoveCaret(h, s, vk == VK_HOME ? l.start : l.start + l.length, shift);
      } else {
        MoveCaret(h, s, vk == VK_HOME ? 0 : n, shift);
      }
      return 0;
    }
    case VK_UP:
    case VK_DOWN: {
      if (!Multi(h)) {
        MoveCaret(h, s, vk == VK_UP ? s->caret - 1 : s->caret + 1, shift);
        return 0;
      }
      auto lines = Lines(h, s);
      int line = LineOf(lines, s->caret);
      int target = line + (vk == VK_UP ? -1 : 1);
      if (target < 0 || target >= int(lines.size())) return 0;
      Measure m(h);
      int x = m.Width(s->text.data() + lines[size_t(line)].start, s->caret - lines[size_t(line)].start);
      const Line& t = lines[size_t(target)];
      MoveCaret(h, s, t.start + m.Hit(s->text.data() + t.start, t.length, x), shift);
      return 0;
    }
    case VK_DELETE:
      if (ReadOnly(h)) return 0;
      if (s->anchor == s->caret) {
        if (s->caret >= n) return 0;
        s->anchor = s->caret + ((s->text[size_t(s->caret)] == u'\r' && s->caret + 1 < n) ? 2 : 1);
      }
      if (shift) Clipboard() = s->text.substr(size_t(SelMin(s)), size_t(SelMax(s) - SelMin(s)));
      ReplaceSelection(h, s, u"", true);
      Changed(h, s);
      return 0;
    default:
      return 0;
  }
}

LRESULT Char(HWND h, EditState* s, WPARAM wp) {
  char16_t c = char16_t(wp);
  if (c == 1) {  // Ctrl+A
    SetSelection(h, s, 0, -1);
    return 0;
  }
  if (c == 3 || c == 24) {  // copy, cut
    SendMessageW(h, c == 3 ? WM_COPY : WM_CUT, 0, 0);
    return 0;
  }
  if (c == 22) {
    SendMessageW(h, WM_PASTE, 0, 0);
    return 0;
  }
  if (c == 26) {
    SendMessageW(h, EM_UNDO, 0, 0);
    return 0;
  }
  if (ReadOnly(h)) return 0;
  if (c == 8) {
    if (s->anchor == s->caret) {
      if (s->caret == 0) return 0;
      int back = (s->caret >= 2 && s->text[size_t(s->caret - 2)] == u'\r' && s->text[size_t(s->caret - 1)] == u'\n')
                     ? 2
                     : 1;
      s->anchor = s->caret - back;
    }
    ReplaceSelection(h, s, u"", true);
    Changed(h, s);
    return 0;
  }
  if (c == u'\r' || c == u'\n') {
    if (!Multi(h)) return 0;
    if (ReplaceSelection(h, s, u"\r\n", true)) Changed(h, s);
    return 0;
  }
  if (c == u'\t' && !Multi(h)) return 0;
  if (c < 0x20 && c != u'\t') return 0;
  if ((Style(h) & ES_NUMBER) && (c < '0' || c > '9')) {
    MessageBeep(0);
    return 0;
  }
  if (ReplaceSelection(h, s, std::u16string(1, c), true)) Changed(h, s);
  return 0;
}

LRESULT CALLBACK EditProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  auto* s = BasicState<EditState>(h);
  switch (msg) {
    case WM_NCCREATE: {
      auto* st = new EditState;
      SetWindowLongPtrW(h, 0, reinterpret_cast<LONG_PTR>(st));
      auto* cs = reinterpret_cast<CREATESTRUCTW*>(lp);
      if (cs && (cs->style & ES_PASSWORD) && !(cs->style & ES_MULTILINE)) st->password = u'*';
      if (cs && cs->lpszName && !IsOrdinalTitle(cs->lpszName)) st->text = cs->lpszName;
      if (!(cs && (cs->style & ES_MULTILINE))) {
        st->text.erase(std::remove_if(st->text.begin(), st->text.end(),
                                      [](char16_t c) { return c == u'\r' || c == u'\n'; }),
                       st->text.end());
      }
      return TRUE;
    }
    case WM_NCDESTROY:
      delete s;
      SetWindowLongPtrW(h, 0, 0);
      return 0;
    default:
      break;
  }
  if (!s) return DefWindowProcW(h, msg, wp, lp);
  switch (msg) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(h, &ps);
      Paint(h, s, dc);
      EndPaint(h, &ps);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;
    case WM_GETDLGCODE: {
      LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
      if (Multi(h)) {
        code |= DLGC_WANTALLKEYS;
        auto* m = reinterpret_cast<const MSG*>(lp);
        if (m && m->message == WM_KEYDOWN &&
            (wp == VK_TAB || wp == VK_ESCAPE || (wp == VK_RETURN && !(Style(h) & ES_WANTRETURN))))
          code &= ~DLGC_WANTALLKEYS;
      }
      return code;
    }
    case WM_SETTEXT: {
      s->text = lp ? ToU16(reinterpret_cast<LPCWSTR>(lp)) : std::u16string();
      if (!Multi(h))
        s->text.erase(std::remove_if(s->text.begin(), s->text.end(),
                                     [](char16_t c) { return c == u'\r' || c == u'\n'; }),
                      s->text.end());
      if (s->text.size() > size_t(s->limit)) s->text.resize(size_t(s->limit));
      s->anchor = s->caret = 0;
      s->scrollX = 0;
      s->firstLine = 0;
      s->canUndo = false;
      s->modified = false;
      UpdateScrollBar(h, s);
      NotifyParent(h, EN_UPDATE);
      InvalidateRect(h, nullptr, TRUE);
      NotifyParent(h, EN_CHANGE);
      return TRUE;
    }
    case WM_GETTEXT: {
      auto* buf = reinterpret_cast<LPWSTR>(lp);
      int max = int(wp);
      if (!buf || max <= 0) return 0;
      int n = std::min<int>(int(s->text.size()), max - 1);
      std::copy(s->text.begin(), s->text.begin() + n, buf);
      buf[n] = 0;
      return n;
    }
    case WM_GETTEXTLENGTH:
      return LRESULT(s->text.size());
    case WM_CHAR:
      return Char(h, s, wp);
    case WM_KEYDOWN:
      return KeyDown(h, s, wp);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      if (GetFocus() != h) SetFocus(h);
      int pos = PositionFromPoint(h, s, short(LOWORD(lp)), short(HIWORD(lp)));
      if (msg == WM_LBUTTONDBLCLK) {
        s->anchor = WordStart(s->text, pos);
        s->caret = WordEnd(s->text, pos);
        InvalidateRect(h, nullptr, TRUE);
        return 0;
      }
      MoveCaret(h, s, pos, (wp & MK_SHIFT) != 0);
      SetCapture(h);
      s->tracking = true;
      return 0;
    }
    case WM_MOUSEMOVE:
      if (s->tracking) MoveCaret(h, s, PositionFromPoint(h, s, short(LOWORD(lp)), short(HIWORD(lp))), true);
      return 0;
    case WM_LBUTTONUP:
      if (s->tracking) {
        s->tracking = false;
        if (GetCapture() == h) ReleaseCapture();
      }
      return 0;
    case WM_CAPTURECHANGED:
      s->tracking = false;
      return 0;
    case WM_SETFOCUS:
      s->focused = true;
      InvalidateRect(h, nullptr, TRUE);
      NotifyParent(h, EN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      s->focused = false;
      InvalidateRect(h, nullptr, TRUE);
      NotifyParent(h, EN_KILLFOCUS);
      return 0;
    case WM_ENABLE:
      InvalidateRect(h, nullptr, TRUE);
      return 0;
    case WM_SETFONT:
      DefWindowProcW(h, msg, wp, lp);
      ScrollCaretIntoView(h, s);
      return 0;
    case WM_SIZE:
      ScrollCaretIntoView(h, s);
      UpdateScrollBar(h, s);
      return 0;
    case WM_VSCROLL: {
      if (!Multi(h)) return 0;
      int page = VisibleLines(h);
      switch (LOWORD(wp)) {
        case SB_LINEUP: ScrollToLine(h, s, s->firstLine - 1); break;
        case SB_LINEDOWN: ScrollToLine(h, s, s->firstLine + 1); break;
        case SB_PAGEUP: ScrollToLine(h, s, s->firstLine - page); break;
        case SB_PAGEDOWN: ScrollToLine(h, s, s->firstLine + page); break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: ScrollToLine(h, s, short(HIWORD(wp))); break;
        case SB_TOP: ScrollToLine(h, s, 0); break;
        case SB_BOTTOM: ScrollToLine(h, s, 0x7FFF); break;
        default: break;
      }
      return 0;
    }
    case WM_COPY:
      if (!s->password && s->anchor != s->caret)
        Clipboard() = s->text.substr(size_t(SelMin(s)), size_t(SelMax(s) - SelMin(s)));
      return 0;
    case WM_CUT:
      if (s->password || ReadOnly(h) || s->anchor == s->caret) return 0;
      Clipboard() = s->text.substr(size_t(SelMin(s)), size_t(SelMax(s) - SelMin(s)));
      ReplaceSelection(h, s, u"", true);
      Changed(h, s);
      return 0;
    case WM_CLEAR:
      if (ReadOnly(h) || s->anchor == s->caret) return 0;
      ReplaceSelection(h, s, u"", true);
      Changed(h, s);
      return 0;
    case WM_PASTE:
      if (ReadOnly(h)) return 0;
      if (ReplaceSelection(h, s, Clipboard(), true)) Changed(h, s);
      return 0;
    case WM_UNDO:
    case EM_UNDO:
      if (!s->canUndo || ReadOnly(h)) return FALSE;
      std::swap(s->text, s->undo);
      s->anchor = s->caret = int(s->text.size());
      Changed(h, s);
      return TRUE;
    case EM_CANUNDO:
      return s->canUndo;
    case EM_EMPTYUNDOBUFFER:
      s->canUndo = false;
      return 0;
    case EM_GETSEL: {
      if (wp) *reinterpret_cast<DWORD*>(wp) = DWORD(SelMin(s));
      if (lp) *reinterpret_cast<DWORD*>(lp) = DWORD(SelMax(s));
      return MAKELRESULT(SelMin(s), SelMax(s));
    }
    case EM_SETSEL:
      SetSelection(h, s, int(LONG(wp)), int(LONG(lp)));
      return 0;
    case EM_REPLACESEL:
      if (ReplaceSelection(h, s, lp ? ToU16(reinterpret_cast<LPCWSTR>(lp)) : std::u16string(), wp != 0))
        Changed(h, s);
      return 0;
    case EM_LIMITTEXT:
      s->limit = wp ? int(std::min<WPARAM>(wp, 0x7FFFFFFE)) : 0x7FFFFFFE;
      return 0;
    case EM_GETLIMITTEXT:
      return s->limit;
    case EM_SETREADONLY: {
      DWORD style = Style(h);
      style = wp ? (style | ES_READONLY) : (style & ~ES_READONLY);
      SetWindowLongW(h, GWL_STYLE, LONG(style));
      InvalidateRect(h, nullptr, TRUE);
      return TRUE;
    }
    case EM_SETPASSWORDCHAR:
      if (Multi(h)) return 0;
      s->password = WCHAR(wp);
      {
        DWORD style = Style(h);
        SetWindowLongW(h, GWL_STYLE, LONG(wp ? (style | ES_PASSWORD) : (style & ~ES_PASSWORD)));
      }
      InvalidateRect(h, nullptr, TRUE);
      return 0;
    case EM_GETPASSWORDCHAR:
      return s->password;
    case EM_GETMODIFY:
      return s->modified;
    case EM_SETMODIFY:
      s->modified = wp != 0;
      return 0;
    case EM_GETLINECOUNT:
      return Multi(h) ? LRESULT(Lines(h, s).size()) : 1;
    case EM_LINEINDEX: {
      auto lines = Lines(h, s);
      int line = int(LONG(wp)) < 0 ? LineOf(lines, s->caret) : int(wp);
      return line < int(lines.size()) ? lines[size_t(line)].start : -1;
    }
    case EM_LINEFROMCHAR: {
      auto lines = Lines(h, s);
      int pos = int(LONG(wp)) < 0 ? s->caret : int(wp);
      return LineOf(lines, pos);
    }
    case EM_LINELENGTH: {
      auto lines = Lines(h, s);
      int pos = int(LONG(wp));
      if (pos < 0) {
        // The unselected characters of the lines the selection touches.
        const Line& a = lines[size_t(LineOf(lines, SelMin(s)))];
        const Line& b = lines[size_t(LineOf(lines, SelMax(s)))];
        return (SelMin(s) - a.start) + (b.start + b.length - SelMax(s));
      }
      return lines[size_t(LineOf(lines, pos))].length;
    }
    case EM_GETLINE: {
      auto lines = Lines(h, s);
      auto* buf = reinterpret_cast<WCHAR*>(lp);
      if (!buf || wp >= lines.size()) return 0;
      int max = *reinterpret_cast<WORD*>(buf);
      const Line& l = lines[wp];
      int n = std::min(max, l.length);
      std::copy(s->text.begin() + l.start, s->text.begin() + l.start + n, buf);
      return n;
    }
    case EM_GETFIRSTVISIBLELINE:
      return Multi(h) ? s->firstLine : 0;
    case EM_SCROLLCARET:
      ScrollCaretIntoView(h, s);
      InvalidateRect(h, nullptr, TRUE);
      return TRUE;
    case EM_LINESCROLL:
      if (Multi(h)) ScrollToLine(h, s, s->firstLine + int(LONG(lp)));
      return TRUE;
    case EM_SETMARGINS:
      if (wp & 1) s->marginLeft = LOWORD(lp);
      if (wp & 2) s->marginRight = HIWORD(lp);
      InvalidateRect(h, nullptr, TRUE);
      return 0;
    case EM_GETMARGINS:
      return MAKELRESULT(s->marginLeft, s->marginRight);
    case EM_GETRECT: {
      auto* r = reinterpret_cast<RECT*>(lp);
      if (r) {
        GetClientRect(h, r);
        r->left += s->marginLeft;
        r->right -= s->marginRight;
      }
      return 0;
    }
    case EM_POSFROMCHAR: {
      Measure m(h);
      int pos = std::clamp(int(wp), 0, int(s->text.size()));
      if (Multi(h)) {
        auto lines = Lines(h, s);
        int line = LineOf(lines, pos);
        const Line& l = lines[size_t(line)];
        return MAKELRESULT(s->marginLeft + m.Width(s->text.data() + l.start, pos - l.start),
                           (line - s->firstLine) * m.Height() + 1);
      }
      std::u16string shown = Shown(s);
      return MAKELRESULT(s->marginLeft - s->scrollX + m.Width(shown.data(), pos), 1);
    }
    case EM_CHARFROMPOS: {
      int pos = PositionFromPoint(h, s, short(LOWORD(lp)), short(HIWORD(lp)));
      int line = Multi(h) ? LineOf(Lines(h, s), pos) : 0;
      return MAKELRESULT(pos, line);
    }
    default:
      return DefWindowProcW(h, msg, wp, lp);
  }
}

}  // namespace

void RegisterEditClass() {
  WNDCLASSW wc{};
  wc.style = CS_DBLCLKS | CS_PARENTDC;
  wc.lpfnWndProc = EditProc;
  wc.cbWndExtra = sizeof(LONG_PTR);
  wc.lpszClassName = WC_EDIT;
  RegisterControlClass(wc);
}

}  // namespace gwes
