// The scroll-bar control ("SCROLLBAR") and the scroll bars of windows with
// WS_VSCROLL / WS_HSCROLL, which are scroll-bar controls placed along the
// window's right or bottom edge that report with a null control handle.
#include <algorithm>
#include <map>

// Any use of the common controls keeps their class registration in the program.
#include "gwes/commctrl.h"
#include "controls/control_trace.h"
#include "controls/control_util.h"
#include "gwes/controls.h"
#include "gwes/scrollbar.h"

namespace gwes {
namespace {

// Turns presses and drags on a bar into WM_VSCROLL or WM_HSCROLL for the parent, and backs the
// public scroll functions. The mouse handlers don't move the bar: they only notify, and the parent
// sets the new position, which passes through SetInfo and its clamping. Thumb gives the one
// geometry that painting, hit testing and dragging share. For a window's own bars the public
// functions find or create a child bar by its reserved id and send it the same SBM_ messages; a
// window without such a bar has its values kept in a map.
const ControlTrace kTrace("scrollbar", "SBM_");

struct ScrollBar {
  int min = 0, max = 100;
  UINT page = 0;
  int pos = 0;
  // The position under a dragged thumb; pos stays as it was until the parent sets it.
  int trackPos = 0;
  bool vertical = false;
  bool windowBar = false;  // stands for its parent's own scroll bar
  bool disabled = false;
  // Tracking
  enum Part { kNone, kLineUp, kLineDown, kPageUp, kPageDown, kThumb } part = kNone;
  // Distance from the thumb's start to the point where it was gripped, so that the thumb doesn't
  // jump under the pointer.
  int grabOffset = 0;
  UINT_PTR timer = 0;
};

int Length(HWND hwnd, const ScrollBar& s) {
  RECT r;
  GetClientRect(hwnd, &r);
  return s.vertical ? r.bottom : r.right;
}
int Breadth(HWND hwnd, const ScrollBar& s) {
  RECT r;
  GetClientRect(hwnd, &r);
  return s.vertical ? r.right : r.bottom;
}

int MaxPos(const ScrollBar& s) {
  // The last page ends at max, so the highest position is max - page + 1: for 0..99 with a page of
  // 10 it is 90. A page of 0 or 1 leaves max itself reachable.
  int top = s.max - std::max(int(s.page) - 1, 0);
  return std::max(top, s.min);
}

// The thumb's start and size along the bar, in pixels (size 0 = no thumb).
void Thumb(HWND hwnd, const ScrollBar& s, int* start, int* size) {
  int arrow = Breadth(hwnd, s);
  int track = Length(hwnd, s) - 2 * arrow;
  int range = s.max - s.min + 1;
  *start = arrow;
  *size = 0;
  // No thumb on a track too short for one, on a disabled bar, or when the page covers the whole
  // range. HitPart then reports kNone for the track, so only the arrows react.
  if (track < 8 || range <= 0 || s.disabled || (s.page && int(s.page) >= range)) return;
  // The thumb takes the page's share of the track, at least 8 pixels; without a page it is as long
  // as an arrow. A bar 200 long and 16 broad has a track of 168; for 0..100 with a page of 10 the
  // thumb is 168 * 10 / 101 = 16.
  int sz = s.page ? int(track * double(s.page) / range) : arrow;
  sz = std::clamp(sz, std::min(8, track), track);
  int span = MaxPos(s) - s.min;
  // Spreads the free part of the track over the reachable positions. In the same example position
  // 91, the highest, gives offset 152, so the thumb ends at 184, just before the far arrow.
  int off = span > 0 ? int(double(track - sz) * (s.pos - s.min) / span + 0.5) : 0;
  *start = arrow + off;
  *size = sz;
}

void Notify(HWND hwnd, const ScrollBar& s, int code, int pos = 0) {
  HWND parent = GetParent(hwnd);
  if (!parent) return;
  // The message carries only 16 bits of the position; a parent with a larger range has to ask for
  // SIF_TRACKPOS while the thumb is dragged. The call is synchronous, so the parent may already
  // have changed this bar when it returns.
  SendMessageW(parent, s.vertical ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(WORD(code), WORD(pos)),
               s.windowBar ? 0 : reinterpret_cast<LPARAM>(hwnd));
}

RECT Along(const ScrollBar& s, int from, int to, int breadth) {
  return s.vertical ? RECT{0, from, breadth, to} : RECT{from, 0, to, breadth};
}

// Covers the whole client area, which lets WM_ERASEBKGND be answered without erasing. The thumb is
// drawn at pos, so during a drag it moves only as the parent follows the notifications.
void Paint(HWND hwnd, ScrollBar& s) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  int len = Length(hwnd, s), br = Breadth(hwnd, s);
  FillSolid(dc, Along(s, 0, len, br), RGB(0xF0, 0xF0, 0xF0));
  COLORREF arrowColor = s.disabled ? kGrayTextColor : kTextColor;
  RECT a1 = Along(s, 0, br, br), a2 = Along(s, len - br, len, br);
  for (RECT* a : {&a1, &a2}) {
    FillSolid(dc, *a, kFaceColor);
    FrameSolid(dc, *a, kFrameColor);
  }
  if (s.vertical) {
    DrawArrow(dc, a1, false, arrowColor);
    DrawArrow(dc, a2, true, arrowColor);
  } else {
    // Left and right arrows: drawn as triangles on their side.
    for (int k = 0; k < 2; ++k) {
      RECT& a = k ? a2 : a1;
      int cx = (a.left + a.right) / 2, cy = (a.top + a.bottom) / 2, w = 3;
      POINT pts[3] = {{k ? cx - w / 2 : cx + w / 2, cy - w}, {k ? cx - w / 2 : cx + w / 2, cy + w},
                      {k ? cx + w / 2 + 1 : cx - w / 2 - 1, cy}};
      HBRUSH b = CreateSolidBrush(arrowColor);
      HGDIOBJ ob = SelectObject(dc, b);
      // Without a pen the polygon is only filled, with no outline to widen the small triangle.
      HGDIOBJ op = SelectObject(dc, GetStockObject(NULL_PEN));
      Polygon(dc, pts, 3);
      // The brush must be out of the DC before it is deleted.
      SelectObject(dc, ob);
      SelectObject(dc, op);
      DeleteObject(b);
    }
  }
  int start, size;
  Thumb(hwnd, s, &start, &size);
  if (size > 0) {
    RECT t = Along(s, start, start + size, br);
    FillSolid(dc, t, kFaceColor);
    FrameSolid(dc, t, kFrameColor);
  }
  RECT all = Along(s, 0, len, br);
  // Drawn last so that the outline lies over the edges of the arrows and the thumb.
  FrameSolid(dc, all, kFrameColor);
  EndPaint(hwnd, &ps);
}

int SetInfo(HWND hwnd, ScrollBar& s, const SCROLLINFO& si, bool redraw) {
  // Range, then page, then position: each is limited by the one before, so this order matters when
  // several come in one call.
  if (si.fMask & SIF_RANGE) {
    s.min = si.nMin;
    s.max = std::max(si.nMax, si.nMin);
  }
  if (si.fMask & SIF_PAGE) s.page = std::min<UINT>(si.nPage, UINT(s.max - s.min + 1));
  if (si.fMask & SIF_POS) s.pos = si.nPos;
  // Done even when no position was given, since a new range or page can push the old one out: with
  // 0..99 and position 95, setting a page of 10 moves it to 90.
  s.pos = std::clamp(s.pos, s.min, MaxPos(s));
  if (redraw) InvalidateRect(hwnd, nullptr, TRUE);
  return s.pos;
}

void GetInfo(const ScrollBar& s, SCROLLINFO* si) {
  if (si->fMask & SIF_RANGE) si->nMin = s.min, si->nMax = s.max;
  if (si->fMask & SIF_PAGE) si->nPage = s.page;
  if (si->fMask & SIF_POS) si->nPos = s.pos;
  // A separate track position exists only while the thumb is held; otherwise the plain position
  // answers.
  if (si->fMask & SIF_TRACKPOS) si->nTrackPos = s.part == ScrollBar::kThumb ? s.trackPos : s.pos;
}

ScrollBar::Part HitPart(HWND hwnd, const ScrollBar& s, POINT pt) {
  int at = s.vertical ? pt.y : pt.x, len = Length(hwnd, s), br = Breadth(hwnd, s);
  // The arrows are tested first, so they work even where there is no thumb.
  if (at < br) return ScrollBar::kLineUp;
  if (at >= len - br) return ScrollBar::kLineDown;
  int start, size;
  Thumb(hwnd, s, &start, &size);
  if (size == 0) return ScrollBar::kNone;
  if (at < start) return ScrollBar::kPageUp;
  if (at >= start + size) return ScrollBar::kPageDown;
  return ScrollBar::kThumb;
}

int PartCode(ScrollBar::Part p) {
  switch (p) {
    case ScrollBar::kLineUp: return SB_LINEUP;
    case ScrollBar::kLineDown: return SB_LINEDOWN;
    case ScrollBar::kPageUp: return SB_PAGEUP;
    case ScrollBar::kPageDown: return SB_PAGEDOWN;
    default: return -1;
  }
}

// The reverse of Thumb's offset: pixels the thumb has moved along its free track become a
// position. With 152 free pixels and positions 0..91, a thumb start 76 pixels past the arrow gives
// 46.
int PosFromPoint(HWND hwnd, const ScrollBar& s, POINT pt) {
  int start, size;
  Thumb(hwnd, s, &start, &size);
  int br = Breadth(hwnd, s), track = Length(hwnd, s) - 2 * br - size;
  int at = (s.vertical ? pt.y : pt.x) - s.grabOffset - br;
  // Without free track the division below has no meaning, so the position stays.
  if (track <= 0) return s.pos;
  int span = MaxPos(s) - s.min;
  // The pointer can leave the bar while captured; the clamp holds the result at the nearest end.
  return std::clamp(s.min + int(double(at) * span / track + 0.5), s.min, MaxPos(s));
}

// ---- Message handlers -------------------------------------------------------

LRESULT OnNcCreate(HWND hwnd, ScrollBar& s, WPARAM wParam, LPARAM lParam) {
  auto* cs = reinterpret_cast<CREATESTRUCTW*>(lParam);
  s.vertical = (cs->style & SBS_VERT) != 0;
  int id = int(reinterpret_cast<UINT_PTR>(cs->hMenu));
  // For a child window hMenu carries the control id. The two reserved ids mark a bar made by
  // WindowBar, whose notifications then go out with a null handle.
  s.windowBar = (cs->style & WS_CHILD) && (id == kWindowVScrollId || id == kWindowHScrollId);
  return kTrace.Default(hwnd, WM_NCCREATE, wParam, lParam);
}

LRESULT OnPaint(HWND hwnd, ScrollBar& s) {
  Paint(hwnd, s);
  return 0;
}

// WM_ENABLE (enabled) and SBM_ENABLE_ARROWS (disabled when both arrows are).
LRESULT SetDisabled(HWND hwnd, ScrollBar& s, bool disabled, LRESULT result) {
  // A disabled bar loses its thumb, gets grey arrows and ignores presses. With SBM_ENABLE_ARROWS,
  // values other than ESB_DISABLE_BOTH enable the bar.
  s.disabled = disabled;
  InvalidateRect(hwnd, nullptr, TRUE);
  return result;
}

LRESULT OnSetPos(HWND hwnd, ScrollBar& s, WPARAM wParam, LPARAM lParam) {
  int old = s.pos;
  SCROLLINFO si{sizeof si, SIF_POS, 0, 0, 0, int(wParam), 0};
  SetInfo(hwnd, s, si, lParam != 0);
  // The answer is the position from before, though SetInfo returns the new one.
  return old;
}

LRESULT OnSetRange(HWND hwnd, ScrollBar& s, UINT msg, WPARAM wParam, LPARAM lParam) {
  int old = s.pos;
  SCROLLINFO si{sizeof si, SIF_RANGE, int(wParam), int(lParam), 0, 0, 0};
  SetInfo(hwnd, s, si, msg == SBM_SETRANGEREDRAW);
  return old;
}

LRESULT OnGetRange(const ScrollBar& s, WPARAM wParam, LPARAM lParam) {
  if (wParam) *reinterpret_cast<int*>(wParam) = s.min;
  if (lParam) *reinterpret_cast<int*>(lParam) = s.max;
  return 0;
}

LRESULT OnSetScrollInfo(HWND hwnd, ScrollBar& s, WPARAM wParam, LPARAM lParam) {
  return lParam ? SetInfo(hwnd, s, *reinterpret_cast<SCROLLINFO*>(lParam), wParam != 0) : 0;
}

LRESULT OnGetScrollInfo(const ScrollBar& s, LPARAM lParam) {
  if (lParam) GetInfo(s, reinterpret_cast<SCROLLINFO*>(lParam));
  return TRUE;
}

LRESULT OnButtonDown(HWND hwnd, ScrollBar& s, LPARAM lParam) {
  if (s.disabled) return 0;
  POINT pt{short(LOWORD(lParam)), short(HIWORD(lParam))};
  s.part = HitPart(hwnd, s, pt);
  if (s.part == ScrollBar::kNone) return 0;
  // With the capture, moves and the release arrive here even when the pointer has left the bar.
  SetCapture(hwnd);
  if (s.part == ScrollBar::kThumb) {
    int start, size;
    Thumb(hwnd, s, &start, &size);
    s.grabOffset = (s.vertical ? pt.y : pt.x) - start;
    // Starts at the current position, so a press without movement sends no SB_THUMBTRACK.
    s.trackPos = s.pos;
  } else {
    // The first step is sent at once; repeats begin after 300 ms.
    Notify(hwnd, s, PartCode(s.part));
    s.timer = SetTimer(hwnd, 1, 300, nullptr);
  }
  return 0;
}

// An arrow or the track held down repeats.
LRESULT OnTimer(HWND hwnd, ScrollBar& s) {
  // A tick can still arrive after the press has ended, and a held thumb doesn't repeat.
  if (s.part == ScrollBar::kNone || s.part == ScrollBar::kThumb) return 0;
  Notify(hwnd, s, PartCode(s.part));
  // Setting the same timer id again replaces its interval, which shortens the first wait of 300 ms
  // to 80 ms between repeats.
  SetTimer(hwnd, 1, 80, nullptr);
  return 0;
}

LRESULT OnMouseMove(HWND hwnd, ScrollBar& s, LPARAM lParam) {
  if (s.part != ScrollBar::kThumb) return 0;
  POINT pt{short(LOWORD(lParam)), short(HIWORD(lParam))};
  int p = PosFromPoint(hwnd, s, pt);
  // Several pixels may map to one position; the parent hears only of changes.
  if (p == s.trackPos) return 0;
  s.trackPos = p;
  Notify(hwnd, s, SB_THUMBTRACK, p);
  return 0;
}

// The stylus lifted, or the capture lost: the scroll ends.
LRESULT OnButtonUp(HWND hwnd, ScrollBar& s, UINT msg) {
  if (s.part == ScrollBar::kNone) return 0;
  ScrollBar::Part part = s.part;
  // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED back into this handler; that
  // nested call must find kNone, or the end of the scroll would be reported twice.
  s.part = ScrollBar::kNone;
  KillTimer(hwnd, 1);
  if (msg == WM_LBUTTONUP) ReleaseCapture();
  // The final position comes before SB_ENDSCROLL, which closes arrow, page and thumb scrolls
  // alike.
  if (part == ScrollBar::kThumb) Notify(hwnd, s, SB_THUMBPOSITION, s.trackPos);
  Notify(hwnd, s, SB_ENDSCROLL);
  return 0;
}

LRESULT ScrollBarMessage(HWND hwnd, ScrollBar* s, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_NCCREATE: return OnNcCreate(hwnd, *s, wParam, lParam);
    case WM_PAINT: return OnPaint(hwnd, *s);
    case WM_ERASEBKGND: return 1;
    case WM_ENABLE: return SetDisabled(hwnd, *s, !wParam, 0);
    case SBM_SETPOS: return OnSetPos(hwnd, *s, wParam, lParam);
    case SBM_GETPOS: return s->pos;
    case SBM_SETRANGE: return OnSetRange(hwnd, *s, msg, wParam, lParam);
    case SBM_SETRANGEREDRAW: return OnSetRange(hwnd, *s, msg, wParam, lParam);
    case SBM_GETRANGE: return OnGetRange(*s, wParam, lParam);
    case SBM_SETSCROLLINFO: return OnSetScrollInfo(hwnd, *s, wParam, lParam);
    case SBM_GETSCROLLINFO: return OnGetScrollInfo(*s, lParam);
    case SBM_ENABLE_ARROWS: return SetDisabled(hwnd, *s, wParam == ESB_DISABLE_BOTH, TRUE);
    case WM_LBUTTONDOWN: return OnButtonDown(hwnd, *s, lParam);
    case WM_TIMER: return OnTimer(hwnd, *s);
    case WM_MOUSEMOVE: return OnMouseMove(hwnd, *s, lParam);
    case WM_LBUTTONUP: return OnButtonUp(hwnd, *s, msg);
    case WM_CAPTURECHANGED: return OnButtonUp(hwnd, *s, msg);
    default: return kTrace.Default(hwnd, msg, wParam, lParam);
  }
}

// Scroll values of windows without a bar window (kept so that Get answers
// what Set stored).
std::map<HWND, SCROLLINFO[2]>& WindowValues() {
  // Allocated once and not destroyed, so it stays usable while other static objects are torn down.
  // Each entry's array is indexed by SB_HORZ (0) and SB_VERT (1).
  static auto* m = new std::map<HWND, SCROLLINFO[2]>;
  return *m;
}

// The bar window that stands for a window's own bar, made on first use when
// the window has the style.
HWND WindowBar(HWND hwnd, int bar, bool create) {
  int id = bar == SB_VERT ? kWindowVScrollId : kWindowHScrollId;
  HWND child = GetDlgItem(hwnd, id);
  if (child || !create) return child;
  DWORD style = DWORD(GetWindowLongW(hwnd, GWL_STYLE));
  if (!(style & (bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL))) return nullptr;
  // Created hidden and without size: ShowWhenNeeded or ShowScrollBar shows it and PlaceBars gives
  // it its place.
  return CreateWindowExW(0, WC_SCROLLBAR, u"", WS_CHILD | (bar == SB_VERT ? SBS_VERT : SBS_HORZ), 0, 0, 0, 0, hwnd,
                         reinterpret_cast<HMENU>(UINT_PTR(id)), nullptr, nullptr);
}

// Places a window's bars along its right and bottom edges; where both show,
// each leaves the corner free.
void PlaceBars(HWND hwnd) {
  RECT rc;
  GetClientRect(hwnd, &rc);
  int w = GetSystemMetrics(SM_CXVSCROLL), h = GetSystemMetrics(SM_CYHSCROLL);
  HWND v = WindowBar(hwnd, SB_VERT, false), hz = WindowBar(hwnd, SB_HORZ, false);
  // Visibility decides the lengths, so callers show or hide the bars before they place them.
  bool vShown = v && IsWindowVisible(v), hShown = hz && IsWindowVisible(hz);
  if (v) SetWindowPos(v, HWND_TOP, rc.right - w, 0, w, rc.bottom - (hShown ? h : 0), SWP_NOACTIVATE);
  if (hz) SetWindowPos(hz, HWND_TOP, 0, rc.bottom - h, rc.right - (vShown ? w : 0), h, SWP_NOACTIVATE);
}

// Shows a window's bar while there is something to scroll (or always, with
// SIF_DISABLENOSCROLL, its arrows then disabled).
void ShowWhenNeeded(HWND hwnd, HWND barWnd, bool keepShown) {
  SCROLLINFO si{sizeof si, SIF_ALL, 0, 0, 0, 0, 0};
  SendMessageW(barWnd, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(&si));
  // A page that covers the range leaves nothing to scroll: for 0..99 a page of 100 hides the bar
  // and a page of 99 keeps it. A page of 0 counts as unknown, so any real range shows the bar.
  bool needed = si.nMax > si.nMin && (si.nPage == 0 || int(si.nPage) <= si.nMax - si.nMin);
  SendMessageW(barWnd, SBM_ENABLE_ARROWS, needed ? ESB_ENABLE_BOTH : ESB_DISABLE_BOTH, 0);
  // SW_SHOWNA shows the bar without taking the activation from the current window.
  ShowWindow(barWnd, needed || keepShown ? SW_SHOWNA : SW_HIDE);
  PlaceBars(hwnd);
}

}  // namespace

void RegisterScrollBarClass() {
  RegisterControl(WC_SCROLLBAR, ControlProc<ScrollBar, kTrace, ScrollBarMessage>, CS_DBLCLKS);
}

}  // namespace gwes

using namespace gwes;

int SetScrollInfo(HWND hwnd, int nBar, LPCSCROLLINFO lpsi, BOOL redraw) {
  if (!IsWindow(hwnd) || !lpsi) return 0;
  if (nBar == SB_CTL) return int(SendMessageW(hwnd, SBM_SETSCROLLINFO, redraw, reinterpret_cast<LPARAM>(lpsi)));
  if (nBar != SB_VERT && nBar != SB_HORZ) return 0;
  if (HWND bar = WindowBar(hwnd, nBar, true)) {
    int pos = int(SendMessageW(bar, SBM_SETSCROLLINFO, redraw, reinterpret_cast<LPARAM>(lpsi)));
    ShowWhenNeeded(hwnd, bar, (lpsi->fMask & SIF_DISABLENOSCROLL) != 0);
    return pos;
  }
  auto& values = WindowValues();
  // Each store first drops the entries of destroyed windows, so the map doesn't keep growing.
  for (auto it = values.begin(); it != values.end();) it = IsWindow(it->first) ? std::next(it) : values.erase(it);
  auto [it, added] = values.try_emplace(hwnd);
  SCROLLINFO& si = it->second[nBar];
  // A new entry starts both bars at 0..100. The reference si above points into the same entry and
  // sees these values.
  if (added) it->second[0] = it->second[1] = SCROLLINFO{sizeof(SCROLLINFO), 0, 0, 100, 0, 0, 0};
  if (lpsi->fMask & SIF_RANGE) si.nMin = lpsi->nMin, si.nMax = std::max(lpsi->nMin, lpsi->nMax);
  if (lpsi->fMask & SIF_PAGE) si.nPage = std::min<UINT>(lpsi->nPage, UINT(si.nMax - si.nMin + 1));
  if (lpsi->fMask & SIF_POS) si.nPos = lpsi->nPos;
  int top = std::max(si.nMax - std::max(int(si.nPage) - 1, 0), si.nMin);
  // The same limits as SetInfo and MaxPos apply, so a window gets equal answers with or without a
  // bar window.
  si.nPos = std::clamp(si.nPos, si.nMin, top);
  return si.nPos;
}

BOOL GetScrollInfo(HWND hwnd, int nBar, LPSCROLLINFO lpsi) {
  if (!IsWindow(hwnd) || !lpsi) return FALSE;
  if (nBar == SB_CTL) return BOOL(SendMessageW(hwnd, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(lpsi)));
  if (nBar != SB_VERT && nBar != SB_HORZ) return FALSE;
  // Asking never creates a bar; only setting or showing does.
  if (HWND bar = WindowBar(hwnd, nBar, false))
    return BOOL(SendMessageW(bar, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(lpsi)));
  auto it = WindowValues().find(hwnd);
  SCROLLINFO si{sizeof si, 0, 0, 100, 0, 0, 0};
  if (it != WindowValues().end()) si = it->second[nBar];
  if (lpsi->fMask & SIF_RANGE) lpsi->nMin = si.nMin, lpsi->nMax = si.nMax;
  if (lpsi->fMask & SIF_PAGE) lpsi->nPage = si.nPage;
  if (lpsi->fMask & SIF_POS) lpsi->nPos = si.nPos;
  // There is no bar to drag here, so the track position is the position.
  if (lpsi->fMask & SIF_TRACKPOS) lpsi->nTrackPos = si.nPos;
  return TRUE;
}

int SetScrollPos(HWND hWnd, int nBar, int nPos, BOOL bRedraw) {
  // Read before the change, because SetScrollInfo returns the new position.
  int old = GetScrollPos(hWnd, nBar);
  SCROLLINFO si{sizeof si, SIF_POS, 0, 0, 0, nPos, 0};
  SetScrollInfo(hWnd, nBar, &si, bRedraw);
  return old;
}

int GetScrollPos(HWND hWnd, int nBar) {
  SCROLLINFO si{sizeof si, SIF_POS, 0, 0, 0, 0, 0};
  return GetScrollInfo(hWnd, nBar, &si) ? si.nPos : 0;
}

BOOL SetScrollRange(HWND hWnd, int nBar, int nMinPos, int nMaxPos, BOOL bRedraw) {
  SCROLLINFO si{sizeof si, SIF_RANGE, nMinPos, nMaxPos, 0, 0, 0};
  SetScrollInfo(hWnd, nBar, &si, bRedraw);
  return IsWindow(hWnd);
}

BOOL GetScrollRange(HWND hWnd, int nBar, LPINT lpMinPos, LPINT lpMaxPos) {
  SCROLLINFO si{sizeof si, SIF_RANGE, 0, 0, 0, 0, 0};
  if (!GetScrollInfo(hWnd, nBar, &si)) return FALSE;
  if (lpMinPos) *lpMinPos = si.nMin;
  if (lpMaxPos) *lpMaxPos = si.nMax;
  return TRUE;
}

BOOL ShowScrollBar(HWND hWnd, int wBar, BOOL bShow) {
  if (!IsWindow(hWnd)) return FALSE;
  if (wBar == SB_CTL) return ShowWindow(hWnd, bShow ? SW_SHOWNA : SW_HIDE), TRUE;
  // SB_BOTH matches both passes. Hiding passes create as false, so a bar that was never made isn't
  // created just to be hidden.
  for (int b : {SB_HORZ, SB_VERT})
    if (wBar == b || wBar == SB_BOTH)
      if (HWND bar = WindowBar(hWnd, b, bShow != 0)) ShowWindow(bar, bShow ? SW_SHOWNA : SW_HIDE);
  PlaceBars(hWnd);
  return TRUE;
}

BOOL EnableScrollBar(HWND hWnd, UINT wSBflags, UINT wArrows) {
  if (!IsWindow(hWnd)) return FALSE;
  HWND bar = wSBflags == SB_CTL ? hWnd : WindowBar(hWnd, int(wSBflags), false);
  if (bar) SendMessageW(bar, SBM_ENABLE_ARROWS, wArrows, 0);
  return TRUE;
}
