// The "EDIT" class: single and multi-line text with caret, selection,
// typing, read-only and password modes and the EM_* messages.
#include <algorithm>

#include "controls/control_trace.h"
#include "controls/control_util.h"
#include "controls/edit_view.h"
#include "gwes/scrollbar.h"
#include "window/window.h"

namespace gwes {
namespace {

using namespace edit;

// Used twice: as a template argument of ControlProc at the end, and by EditMessage for the
// messages it has no case for.
const ControlTrace kTrace("edit", "EM_");

// A single-line edit keeps no line breaks.
void DropLineBreaks(std::u16string& text) {
  // remove_if moves the kept characters to the front and returns the new end, and erase cuts off
  // the tail. "a\r\nb" becomes "ab".
  text.erase(std::remove_if(text.begin(), text.end(), [](char16_t c) { return c == u'\r' || c == u'\n'; }),
             text.end());
}

// With anchor and caret equal the length is 0 and the result is an empty string.
std::u16string Selected(const EditState* s) {
  return s->text.substr(size_t(SelMin(s)), size_t(SelMax(s) - SelMin(s)));
}


// One text shared by the edits of this process, separate from the platform's clipboard calls. The
// string is built on first use and kept behind a pointer, so no destructor runs on it at exit.
std::u16string& Clipboard() {
  static auto* c = new std::u16string;
  return *c;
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
  // Positions count from 0, so 10 lines give a maximum of 9. With a page of 4 the thumb stops at 9
  // - 4 + 1 = 6, the same top line that ScrollToLine allows.
  si.nMax = std::max(0, count - 1);
  si.nPage = UINT(VisibleLines(h));
  si.nPos = s->firstLine;
  SetScrollInfo(h, SB_VERT, &si, TRUE);
}

// Takes a wanted top line, not a distance. Nothing is repainted or notified when the clamped line
// is already at the top.
void ScrollToLine(HWND h, EditState* s, int line) {
  int count = int(Lines(h, s).size());
  // Stops when the last line reaches the bottom: 10 lines with 4 visible allow a top line of 0 to
  // 6. When the text is shorter than the view the inner max keeps the upper bound at 0, as clamp
  // needs a bound that is not below the lower one.
  line = std::clamp(line, 0, std::max(0, count - VisibleLines(h)));
  if (line == s->firstLine) return;
  s->firstLine = line;
  InvalidateRect(h, nullptr, TRUE);
  UpdateScrollBar(h, s);
  NotifyParent(h, EN_VSCROLL);
}

// To be called after s->text has been edited. The parent hears EN_UPDATE before the repaint is
// requested and EN_CHANGE after it, and a handler may send messages back, so the state must be
// consistent by then.
void Changed(HWND h, EditState* s) {
  s->modified = true;
  UpdateScrollBar(h, s);
  NotifyParent(h, EN_UPDATE);
  InvalidateRect(h, nullptr, TRUE);
  NotifyParent(h, EN_CHANGE);
}

// Adjusts firstLine or scrollX by the least that shows the caret's line, or by a jump on a single
// line. It does not request a repaint; callers do that themselves, directly or through Changed.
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
  // Measures what is drawn, so in a password edit the offset follows the mask characters and not
  // the hidden text.
  std::u16string shown = Shown(s);
  int x = m.Width(shown.data(), s->caret);
  int width = TextAreaWidth(h, s);
  // Leaves a third of the width to the left of the caret, so that further moves don't scroll at
  // once. With width 90 and x 50, scrollX becomes 20 and the caret stands 30 pixels in.
  if (x < s->scrollX) s->scrollX = std::max(0, x - width / 3);
  // The mirror case on the right: with width 90 and x 200, scrollX becomes 140 and the caret
  // stands 60 pixels in.
  if (x > s->scrollX + width) s->scrollX = x - width + width / 3;
  if (!(Style(h) & ES_AUTOHSCROLL)) s->scrollX = 0;
}

// Replaces the selection; false when the limit refuses it.
bool ReplaceSelection(HWND h, EditState* s, std::u16string with, bool undoable) {
  // The text is filtered by style first and measured against the limit afterwards, since dropping
  // line breaks can make it shorter. Because it is passed by value, the caller's string, such as
  // the shared clipboard, stays as it was.
  DWORD style = Style(h);
  if (!Multi(h)) {
    DropLineBreaks(with);
  }
  // Case is changed for the letters A to Z alone; the two alphabets lie 32 apart, and other
  // characters pass unchanged.
  if (style & ES_UPPERCASE)
    for (auto& c : with)
      if (c >= 'a' && c <= 'z') c = char16_t(c - 32);
  if (style & ES_LOWERCASE)
    for (auto& c : with)
      if (c >= 'A' && c <= 'Z') c = char16_t(c + 32);
  int a = SelMin(s), b = SelMax(s);
  // The selection is about to go, so its length does not count against the limit.
  size_t newSize = s->text.size() - size_t(b - a) + with.size();
  if (newSize > size_t(s->limit)) {
    // Inserts as much as fits. With limit 10, 8 characters of which 2 are selected, and 6 to
    // insert, room is 10 - 6 = 4 and the last 2 are dropped.
    size_t room = size_t(s->limit) - (s->text.size() - size_t(b - a));
    if (room < with.size()) with.resize(room);
    NotifyParent(h, EN_MAXTEXT);
    // Nothing to insert and nothing to remove: report no change, so that callers skip Changed.
    // With a selection the call goes on, because removing it is still a change.
    if (with.empty() && a == b) return false;
  }
  // Must be saved before the replace below. The copy holds the whole text, and one step is kept.
  if (undoable) {
    s->undo = s->text;
    s->canUndo = true;
  }
  s->text.replace(size_t(a), size_t(b - a), with);
  // The selection collapses to a caret just after the inserted text, which also keeps both indexes
  // inside the new text.
  s->anchor = s->caret = a + int(with.size());
  ScrollCaretIntoView(h, s);
  return true;
}

// The anchor goes to start and the caret to end, so the caret side is the one scrolled into view.
// A negative start drops the selection and leaves the caret alone; a negative end means the end of
// the text, so 0 and -1 select everything.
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

// Skips the spaces left of pos, then the word before them. In "one two", 7 gives 4, and 4 gives 0.
// Only the space character separates words, so line breaks do not stop the search.
int WordStart(const std::u16string& t, int pos) {
  while (pos > 0 && t[size_t(pos - 1)] == u' ') --pos;
  while (pos > 0 && t[size_t(pos - 1)] != u' ') --pos;
  return pos;
}
// Stops at the next space or at the end. A pos already past the end comes back unchanged, so
// Ctrl+Right relies on MoveCaret to clamp it.
int WordEnd(const std::u16string& t, int pos) {
  int n = int(t.size());
  while (pos < n && t[size_t(pos)] != u' ') ++pos;
  return pos;
}

// Callers may pass a position one step outside the text, because it is clamped here. With extend
// the anchor stays behind, and the range between it and the caret becomes the selection.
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
      // Without Shift an existing selection collapses to its left edge, and the caret does not
      // step further.
      if (!shift && s->anchor != s->caret) MoveCaret(h, s, SelMin(s), false);
      else MoveCaret(h, s, control ? WordStart(s->text, s->caret) : s->caret - 1, shift);
      return 0;
    case VK_RIGHT:
      // Collapses to the right edge, as the left arrow does to the left one. Ctrl starts the word
      // search one character on, so from the end of a word it reaches the end of the next: 3
      // becomes 7 in "one two".
      if (!shift && s->anchor != s->caret) MoveCaret(h, s, SelMax(s), false);
      else MoveCaret(h, s, control ? WordEnd(s->text, s->caret + 1) : s->caret + 1, shift);
      return 0;
    case VK_HOME:
    case VK_END: {
      // Works on the displayed line, which may be a wrapped part of a paragraph. Ctrl, or a
      // single-line edit, goes to the ends of the whole text.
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
      // Lines hold characters of different widths, so the caret's pixel offset is carried to the
      // target line, not its character count. Hit then finds the nearest character boundary there.
      int x = m.Width(s->text.data() + lines[size_t(line)].start, s->caret - lines[size_t(line)].start);
      const Line& t = lines[size_t(target)];
      MoveCaret(h, s, t.start + m.Hit(s->text.data() + t.start, t.length, x), shift);
      return 0;
    }
    case VK_DELETE:
      if (ReadOnly(h)) return 0;
      // With no selection, the text after the caret is made one, so that a single path does the
      // deletion and saves the undo text.
      if (s->anchor == s->caret) {
        if (s->caret >= n) return 0;
        s->anchor = s->caret + ((s->text[size_t(s->caret)] == u'\r' && s->caret + 1 < n) ? 2 : 1);
      }
      if (shift) Clipboard() = Selected(s);
      ReplaceSelection(h, s, u"", true);
      Changed(h, s);
      return 0;
    default:
      return 0;
  }
}

// Handles the characters that key presses turn into. Control codes for selecting, copying and undo
// come before the read-only test, so a read-only edit can still be selected and copied from.
LRESULT Char(HWND h, EditState* s, WPARAM wp) {
  char16_t c = char16_t(wp);
  if (c == 1) {  // Ctrl+A
    SetSelection(h, s, 0, -1);
    return 0;
  }
  if (c == 3 || c == 24) {  // copy, cut
    // Sent as messages, not called directly, so the password and read-only checks of OnCopy and
    // OnCut apply, and so a window procedure placed over this one sees them.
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
      // A "\r\n" pair is one line break to the user, so Backspace takes both characters. Taking
      // one would leave half a break in the text.
      int back = (s->caret >= 2 && s->text[size_t(s->caret - 2)] == u'\r' && s->text[size_t(s->caret - 1)] == u'\n')
                     ? 2
                     : 1;
      s->anchor = s->caret - back;
    }
    ReplaceSelection(h, s, u"", true);
    Changed(h, s);
    return 0;
  }
  // Either character is stored as "\r\n". The length limit can cut the pair like other text.
  if (c == u'\r' || c == u'\n') {
    if (!Multi(h)) return 0;
    if (ReplaceSelection(h, s, u"\r\n", true)) Changed(h, s);
    return 0;
  }
  if (c == u'\t' && !Multi(h)) return 0;
  // Drops the remaining control characters; a tab gets this far in a multi-line edit.
  if (c < 0x20 && c != u'\t') return 0;
  // Filters typed characters alone. Pasted or replaced text does not pass through here.
  if ((Style(h) & ES_NUMBER) && (c < '0' || c > '9')) {
    MessageBeep(0);
    return 0;
  }
  if (ReplaceSelection(h, s, std::u16string(1, c), true)) Changed(h, s);
  return 0;
}


// ---- Message handlers -------------------------------------------------------

LRESULT OnNcCreate(EditState* st, const CREATESTRUCTW* cs) {
  // The styles are read from the creation data here. A multi-line edit gets no mask character,
  // which matches OnSetPasswordChar.
  if (cs && (cs->style & ES_PASSWORD) && !(cs->style & ES_MULTILINE)) st->password = u'*';
  // A title that is an ordinal is a number in place of a pointer, so it must not be read as a
  // string.
  if (cs && cs->lpszName && !IsOrdinalTitle(cs->lpszName)) st->text = cs->lpszName;
  if (!(cs && (cs->style & ES_MULTILINE))) DropLineBreaks(st->text);
  return TRUE;
}

// Tells the dialog manager which keys the edit wants. A multi-line edit asks for them all, except
// that on a key press Tab, Escape and, without ES_WANTRETURN, Enter are left to the dialog. lp may
// be null when no particular message is being asked about.
LRESULT OnGetDlgCode(HWND h, WPARAM wp, LPARAM lp) {
  LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
  if (!Multi(h)) return code;
  code |= DLGC_WANTALLKEYS;
  auto* m = reinterpret_cast<const MSG*>(lp);
  if (m && m->message == WM_KEYDOWN &&
      (wp == VK_TAB || wp == VK_ESCAPE || (wp == VK_RETURN && !(Style(h) & ES_WANTRETURN))))
    code &= ~DLGC_WANTALLKEYS;
  return code;
}

// Replaces the text without going through ReplaceSelection, so case styles and EN_MAXTEXT play no
// part. Text over the limit is cut without notice.
LRESULT OnSetText(HWND h, EditState* s, LPARAM lp) {
  s->text = lp ? ToU16(reinterpret_cast<LPCWSTR>(lp)) : std::u16string();
  if (!Multi(h)) DropLineBreaks(s->text);
  if (s->text.size() > size_t(s->limit)) s->text.resize(size_t(s->limit));
  // Positions and scroll offsets refer to the old text and could lie outside the new one, so they
  // go back to 0 before the parent is notified.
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

LRESULT OnButtonDown(HWND h, EditState* s, UINT msg, WPARAM wp, LPARAM lp) {
  if (GetFocus() != h) SetFocus(h);
  // The coordinates are signed 16-bit values. The cast through short keeps a point left of or
  // above the window negative; without it -5 would read as 65531.
  int pos = PositionFromPoint(h, s, short(LOWORD(lp)), short(HIWORD(lp)));
  // Selects the word around the point and starts no drag. In "one two" a hit at 5 gives 4 to 7.
  if (msg == WM_LBUTTONDBLCLK) {
    s->anchor = WordStart(s->text, pos);
    s->caret = WordEnd(s->text, pos);
    InvalidateRect(h, nullptr, TRUE);
    return 0;
  }
  MoveCaret(h, s, pos, (wp & MK_SHIFT) != 0);
  // Capture keeps mouse moves coming when the pointer leaves the window, so a drag can go on
  // outside it.
  SetCapture(h);
  s->tracking = true;
  return 0;
}

LRESULT OnMouseMove(HWND h, EditState* s, LPARAM lp) {
  if (s->tracking) MoveCaret(h, s, PositionFromPoint(h, s, short(LOWORD(lp)), short(HIWORD(lp))), true);
  return 0;
}

LRESULT OnButtonUp(HWND h, EditState* s) {
  if (!s->tracking) return 0;
  // Cleared before the release, because ReleaseCapture brings a WM_CAPTURECHANGED back to this
  // window.
  s->tracking = false;
  if (GetCapture() == h) ReleaseCapture();
  return 0;
}

// Capture can be taken by another window in mid-drag. Ending the drag here stops later mouse moves
// from extending the selection.
LRESULT OnCaptureChanged(EditState* s) {
  s->tracking = false;
  return 0;
}

LRESULT OnFocus(HWND h, EditState* s, bool focused) {
  s->focused = focused;
  InvalidateRect(h, nullptr, TRUE);
  NotifyParent(h, focused ? EN_SETFOCUS : EN_KILLFOCUS);
  return 0;
}

LRESULT Repaint(HWND h) {
  InvalidateRect(h, nullptr, TRUE);
  return 0;
}

LRESULT OnSetFont(HWND h, EditState* s, WPARAM wp, LPARAM lp) {
  // Comes first, because the caret's place is then measured with the control's font.
  DefWindowProcW(h, WM_SETFONT, wp, lp);
  ScrollCaretIntoView(h, s);
  return 0;
}

// A new width can rewrap the lines and a new height changes the page size, so both the caret's
// place and the scroll bar are worked out again.
LRESULT OnSize(HWND h, EditState* s) {
  ScrollCaretIntoView(h, s);
  UpdateScrollBar(h, s);
  return 0;
}

LRESULT OnVScroll(HWND h, EditState* s, WPARAM wp) {
  if (!Multi(h)) return 0;
  int page = VisibleLines(h);
  switch (LOWORD(wp)) {
    case SB_LINEUP: ScrollToLine(h, s, s->firstLine - 1); break;
    case SB_LINEDOWN: ScrollToLine(h, s, s->firstLine + 1); break;
    case SB_PAGEUP: ScrollToLine(h, s, s->firstLine - page); break;
    case SB_PAGEDOWN: ScrollToLine(h, s, s->firstLine + page); break;
    case SB_THUMBTRACK:
    // The thumb position arrives in the high word, so it is limited to 16 bits.
    case SB_THUMBPOSITION: ScrollToLine(h, s, short(HIWORD(wp))); break;
    case SB_TOP: ScrollToLine(h, s, 0); break;
    // Stands for a line past the end; ScrollToLine clamps it to the last top line.
    case SB_BOTTOM: ScrollToLine(h, s, 0x7FFF); break;
    default: break;
  }
  return 0;
}

LRESULT OnCopy(EditState* s) {
  // A password edit does not give its text out by copying; an empty selection leaves the earlier
  // clipboard text in place.
  if (!s->password && s->anchor != s->caret) Clipboard() = Selected(s);
  return 0;
}

LRESULT OnCut(HWND h, EditState* s) {
  if (s->password || ReadOnly(h) || s->anchor == s->caret) return 0;
  Clipboard() = Selected(s);
  ReplaceSelection(h, s, u"", true);
  Changed(h, s);
  return 0;
}

LRESULT OnClear(HWND h, EditState* s) {
  if (ReadOnly(h) || s->anchor == s->caret) return 0;
  ReplaceSelection(h, s, u"", true);
  Changed(h, s);
  return 0;
}

LRESULT OnPaste(HWND h, EditState* s) {
  if (ReadOnly(h)) return 0;
  if (ReplaceSelection(h, s, Clipboard(), true)) Changed(h, s);
  return 0;
}

LRESULT OnUndo(HWND h, EditState* s) {
  if (!s->canUndo || ReadOnly(h)) return FALSE;
  // Swapping keeps the undone text, and canUndo stays set, so a second undo brings it back.
  std::swap(s->text, s->undo);
  s->anchor = s->caret = int(s->text.size());
  Changed(h, s);
  return TRUE;
}

LRESULT OnEmptyUndoBuffer(EditState* s) {
  s->canUndo = false;
  return 0;
}

LRESULT OnGetSel(EditState* s, WPARAM wp, LPARAM lp) {
  // Both pointers are optional. They carry full 32-bit positions, while the packed return value
  // has 16 bits for each end.
  if (wp) *reinterpret_cast<DWORD*>(wp) = DWORD(SelMin(s));
  if (lp) *reinterpret_cast<DWORD*>(lp) = DWORD(SelMax(s));
  return MAKELRESULT(SelMin(s), SelMax(s));
}

LRESULT OnSetSel(HWND h, EditState* s, WPARAM wp, LPARAM lp) {
  SetSelection(h, s, int(LONG(wp)), int(LONG(lp)));
  return 0;
}

LRESULT OnReplaceSel(HWND h, EditState* s, WPARAM wp, LPARAM lp) {
  // wp says whether the change can be undone. A null lp inserts nothing and so deletes the
  // selection.
  if (ReplaceSelection(h, s, lp ? ToU16(reinterpret_cast<LPCWSTR>(lp)) : std::u16string(), wp != 0)) Changed(h, s);
  return 0;
}

LRESULT OnLimitText(EditState* s, WPARAM wp) {
  // Zero asks for the largest limit. The comparison is made in WPARAM before the cast, so a huge
  // value cannot turn into a negative int. Text already present is not cut.
  s->limit = wp ? int(std::min<WPARAM>(wp, 0x7FFFFFFE)) : 0x7FFFFFFE;
  return 0;
}

LRESULT OnSetReadOnly(HWND h, WPARAM wp) {
  DWORD style = Style(h);
  SetWindowLongW(h, GWL_STYLE, LONG(wp ? (style | ES_READONLY) : (style & ~ES_READONLY)));
  InvalidateRect(h, nullptr, TRUE);
  return TRUE;
}

LRESULT OnSetPasswordChar(HWND h, EditState* s, WPARAM wp) {
  if (Multi(h)) return 0;
  // Zero turns masking off and shows the text itself. The style bit is changed along with it so
  // that the two agree.
  s->password = WCHAR(wp);
  DWORD style = Style(h);
  SetWindowLongW(h, GWL_STYLE, LONG(wp ? (style | ES_PASSWORD) : (style & ~ES_PASSWORD)));
  InvalidateRect(h, nullptr, TRUE);
  return 0;
}

LRESULT OnSetModify(EditState* s, WPARAM wp) {
  s->modified = wp != 0;
  return 0;
}

LRESULT OnLineIndex(HWND h, EditState* s, WPARAM wp) {
  auto lines = Lines(h, s);
  // A negative wp means the caret's line. A line past the last one gives -1.
  int line = int(LONG(wp)) < 0 ? LineOf(lines, s->caret) : int(wp);
  return line < int(lines.size()) ? lines[size_t(line)].start : -1;
}

LRESULT OnLineFromChar(HWND h, EditState* s, WPARAM wp) {
  int pos = int(LONG(wp)) < 0 ? s->caret : int(wp);
  return LineOf(Lines(h, s), pos);
}

LRESULT OnLineLength(HWND h, EditState* s, WPARAM wp) {
  auto lines = Lines(h, s);
  int pos = int(LONG(wp));
  // wp is a character position, not a line number.
  if (pos >= 0) return lines[size_t(LineOf(lines, pos))].length;
  // The unselected characters of the lines the selection touches.
  const Line& a = lines[size_t(LineOf(lines, SelMin(s)))];
  const Line& b = lines[size_t(LineOf(lines, SelMax(s)))];
  // With "hello" on one line and 1 to 3 selected, this is 1 before plus 5 - 3 = 2 after, so 3.
  return (SelMin(s) - a.start) + (b.start + b.length - SelMax(s));
}

LRESULT OnGetLine(HWND h, EditState* s, WPARAM wp, LPARAM lp) {
  auto lines = Lines(h, s);
  auto* buf = reinterpret_cast<WCHAR*>(lp);
  if (!buf || wp >= lines.size()) return 0;
  // The caller puts the buffer's capacity in its first word, so it must be read before the copy
  // overwrites it. No terminating null is written; the caller relies on the returned count.
  int max = *reinterpret_cast<WORD*>(buf);
  const Line& l = lines[wp];
  int n = std::min(max, l.length);
  std::copy(s->text.begin() + l.start, s->text.begin() + l.start + n, buf);
  return n;
}

LRESULT OnScrollCaret(HWND h, EditState* s) {
  ScrollCaretIntoView(h, s);
  InvalidateRect(h, nullptr, TRUE);
  return TRUE;
}

LRESULT OnLineScroll(HWND h, EditState* s, LPARAM lp) {
  if (Multi(h)) ScrollToLine(h, s, s->firstLine + int(LONG(lp)));
  return TRUE;
}

LRESULT OnSetMargins(HWND h, EditState* s, WPARAM wp, LPARAM lp) {
  // Bit 1 selects the left margin and bit 2 the right, so one can be set without touching the
  // other.
  if (wp & 1) s->marginLeft = LOWORD(lp);
  if (wp & 2) s->marginRight = HIWORD(lp);
  InvalidateRect(h, nullptr, TRUE);
  return 0;
}

LRESULT OnGetRect(HWND h, EditState* s, LPARAM lp) {
  auto* r = reinterpret_cast<RECT*>(lp);
  if (!r) return 0;
  GetClientRect(h, r);
  r->left += s->marginLeft;
  r->right -= s->marginRight;
  return 0;
}

LRESULT OnPosFromChar(HWND h, EditState* s, WPARAM wp) {
  Measure m(h);
  int pos = std::clamp(int(wp), 0, int(s->text.size()));
  if (!Multi(h)) {
    std::u16string shown = Shown(s);
    return MAKELRESULT(s->marginLeft - s->scrollX + m.Width(shown.data(), pos), 1);
  }
  auto lines = Lines(h, s);
  int line = LineOf(lines, pos);
  const Line& l = lines[size_t(line)];
  // The row is counted from the top visible line, so a character scrolled off above gets a
  // negative y.
  return MAKELRESULT(s->marginLeft + m.Width(s->text.data() + l.start, pos - l.start),
                     (line - s->firstLine) * m.Height() + 1);
}

LRESULT OnCharFromPos(HWND h, EditState* s, LPARAM lp) {
  int pos = PositionFromPoint(h, s, short(LOWORD(lp)), short(HIWORD(lp)));
  int line = Multi(h) ? LineOf(Lines(h, s), pos) : 0;
  return MAKELRESULT(pos, line);
}

// Sends each message to its handler. Handlers share the EditState and rebuild the line list when
// they need it, so there is no layout cache to refresh after an edit.
LRESULT EditMessage(HWND h, EditState* s, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_NCCREATE: return OnNcCreate(s, reinterpret_cast<CREATESTRUCTW*>(lp));
    case WM_NCDESTROY: return 0;
    case WM_PAINT: return PaintControl(h, s, Paint);
    // Reports the background as erased, because Paint fills it itself.
    case WM_ERASEBKGND: return 1;
    case WM_GETDLGCODE: return OnGetDlgCode(h, wp, lp);
    case WM_SETTEXT: return OnSetText(h, s, lp);
    case WM_GETTEXT: return AnswerGetText(s->text, msg, wp, lp);
    case WM_GETTEXTLENGTH: return LRESULT(s->text.size());
    case WM_CHAR: return Char(h, s, wp);
    case WM_KEYDOWN: return KeyDown(h, s, wp);
    case WM_LBUTTONDOWN: return OnButtonDown(h, s, msg, wp, lp);
    case WM_LBUTTONDBLCLK: return OnButtonDown(h, s, msg, wp, lp);
    case WM_MOUSEMOVE: return OnMouseMove(h, s, lp);
    case WM_LBUTTONUP: return OnButtonUp(h, s);
    case WM_CAPTURECHANGED: return OnCaptureChanged(s);
    case WM_SETFOCUS: return OnFocus(h, s, true);
    case WM_KILLFOCUS: return OnFocus(h, s, false);
    case WM_ENABLE: return Repaint(h);
    case WM_SETFONT: return OnSetFont(h, s, wp, lp);
    case WM_SIZE: return OnSize(h, s);
    case WM_VSCROLL: return OnVScroll(h, s, wp);
    case WM_COPY: return OnCopy(s);
    case WM_CUT: return OnCut(h, s);
    case WM_CLEAR: return OnClear(h, s);
    case WM_PASTE: return OnPaste(h, s);
    case WM_UNDO: return OnUndo(h, s);
    case EM_UNDO: return OnUndo(h, s);
    case EM_CANUNDO: return s->canUndo;
    case EM_EMPTYUNDOBUFFER: return OnEmptyUndoBuffer(s);
    case EM_GETSEL: return OnGetSel(s, wp, lp);
    case EM_SETSEL: return OnSetSel(h, s, wp, lp);
    case EM_REPLACESEL: return OnReplaceSel(h, s, wp, lp);
    case EM_LIMITTEXT: return OnLimitText(s, wp);
    case EM_GETLIMITTEXT: return s->limit;
    case EM_SETREADONLY: return OnSetReadOnly(h, wp);
    case EM_SETPASSWORDCHAR: return OnSetPasswordChar(h, s, wp);
    case EM_GETPASSWORDCHAR: return s->password;
    case EM_GETMODIFY: return s->modified;
    case EM_SETMODIFY: return OnSetModify(s, wp);
    case EM_GETLINECOUNT: return Multi(h) ? LRESULT(Lines(h, s).size()) : 1;
    case EM_LINEINDEX: return OnLineIndex(h, s, wp);
    case EM_LINEFROMCHAR: return OnLineFromChar(h, s, wp);
    case EM_LINELENGTH: return OnLineLength(h, s, wp);
    case EM_GETLINE: return OnGetLine(h, s, wp, lp);
    case EM_GETFIRSTVISIBLELINE: return Multi(h) ? s->firstLine : 0;
    case EM_SCROLLCARET: return OnScrollCaret(h, s);
    case EM_LINESCROLL: return OnLineScroll(h, s, lp);
    case EM_SETMARGINS: return OnSetMargins(h, s, wp, lp);
    case EM_GETMARGINS: return MAKELRESULT(s->marginLeft, s->marginRight);
    case EM_GETRECT: return OnGetRect(h, s, lp);
    case EM_POSFROMCHAR: return OnPosFromChar(h, s, wp);
    case EM_CHARFROMPOS: return OnCharFromPos(h, s, lp);
    default: return kTrace.Default(h, msg, wp, lp);
  }
}

}  // namespace

void RegisterEditClass() {
  // CS_DBLCLKS is needed for WM_LBUTTONDBLCLK to arrive, and with it selecting a word by double
  // click.
  RegisterControl(WC_EDIT, ControlProc<EditState, kTrace, EditMessage>, CS_DBLCLKS | CS_PARENTDC);
}

}  // namespace gwes
