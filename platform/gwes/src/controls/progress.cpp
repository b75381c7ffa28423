// The progress bar ("msctls_progress32"): a range, a position and a step,
// drawn as a row of blocks (or a smooth bar) in a sunken frame.
#include <algorithm>

#include "controls/control_trace.h"
#include "controls/control_util.h"
#include "gwes/controls.h"
#include "gwes/progress.h"

namespace gwes {
namespace {

// Keeps a clamped position within a range for each bar window and paints it as a filled share of
// the client area. ProgressMessage receives the messages; the handlers change the window's
// Progress and invalidate it, and the next WM_PAINT draws from that state. Changes of position go
// through SetPos, which keeps the value inside the range, and the setters return the value from
// before. The style is read once, at WM_NCCREATE.
const ControlTrace kTrace("progress", "PBM_");

struct Progress {
  int low = 0, high = 100;
  int pos = 0;
  int step = 10;
  COLORREF bar = CLR_DEFAULT;
  COLORREF back = CLR_DEFAULT;
  DWORD style = 0;
};

int SetPos(HWND hwnd, Progress& s, int pos) {
  int old = s.pos;
  // The range may be given backwards, and std::clamp needs its lower bound first, hence min and
  // max. An unchanged position isn't repainted.
  s.pos = std::clamp(pos, std::min(s.low, s.high), std::max(s.low, s.high));
  if (s.pos != old) InvalidateRect(hwnd, nullptr, FALSE);
  return old;
}

LRESULT SetRange(HWND hwnd, Progress& s, int low, int high) {
  LRESULT old = MAKELONG(WORD(s.low), WORD(s.high));
  s.low = low;
  s.high = high;
  // Setting the same position again clamps it to the new limits: 80 becomes 50 when the range
  // shrinks to 0..50.
  SetPos(hwnd, s, s.pos);
  InvalidateRect(hwnd, nullptr, FALSE);
  return old;
}

void Paint(HWND hwnd, Progress& s) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  RECT rc;
  GetClientRect(hwnd, &rc);
  FillSolid(dc, rc, s.back == CLR_DEFAULT ? kWindowColor : s.back);
  FrameSolid(dc, rc, kFrameColor);
  RECT in = rc;
  InflateRect(&in, -2, -2);
  bool vertical = (s.style & PBS_VERTICAL) != 0;
  int length = vertical ? in.bottom - in.top : in.right - in.left;
  int span = s.high - s.low;
  // Computed in double so that a wide range can't overflow the product; 0.5 rounds to the nearest
  // pixel. A length of 96 at 50 of 0..100 fills 48. An empty or backward range fills nothing.
  int filled = span > 0 ? int(double(length) * (s.pos - s.low) / span + 0.5) : 0;
  COLORREF color = s.bar == CLR_DEFAULT ? kSelectColor : s.bar;
  if (s.style & PBS_SMOOTH) {
    RECT f = in;
    if (vertical) f.top = f.bottom - filled;
    else f.right = f.left + filled;
    if (filled > 0) FillSolid(dc, f, color);
  } else {
    // Blocks as wide as two thirds of the bar's height, one pixel apart.
    int block = std::max(3, ((vertical ? in.right - in.left : in.bottom - in.top) * 2) / 3);
    // Blocks are drawn whole: with block 8 and filled 20 they start at 0, 9 and 18, and the last
    // reaches 26 unless the bar ends sooner.
    for (int at = 0; at < filled; at += block + 1) {
      int end = std::min(at + block, length);
      RECT b = vertical ? RECT{in.left, in.bottom - end, in.right, in.bottom - at}
                        : RECT{in.left + at, in.top, in.left + end, in.bottom};
      FillSolid(dc, b, color);
    }
  }
  EndPaint(hwnd, &ps);
}

LRESULT OnNcCreate(HWND hwnd, Progress& s, WPARAM wParam, LPARAM lParam) {
  s.style = DWORD(reinterpret_cast<CREATESTRUCTW*>(lParam)->style);
  return kTrace.Default(hwnd, WM_NCCREATE, wParam, lParam);
}

LRESULT OnPaint(HWND hwnd, Progress& s) {
  Paint(hwnd, s);
  return 0;
}

LRESULT OnGetRange(const Progress& s, WPARAM wParam, LPARAM lParam) {
  if (lParam) *reinterpret_cast<PBRANGE*>(lParam) = PBRANGE{s.low, s.high};
  return wParam ? s.low : s.high;
}

LRESULT OnSetStep(Progress& s, WPARAM wParam) {
  int old = s.step;
  s.step = int(wParam);
  return old;
}

LRESULT OnStepIt(HWND hwnd, Progress& s) {
  // Past the end the bar starts over from the beginning.
  int next = s.pos + s.step, span = s.high - s.low;
  // 95 plus a step of 10 in 0..100 gives 105, which wraps to 5; 100 itself isn't past the end and
  // shows a full bar. A negative step wraps the other way: -5 becomes 95.
  if (span > 0 && next > s.high) next = s.low + (next - s.low) % span;
  if (span > 0 && next < s.low) next = s.high - (s.low - next) % span;
  return SetPos(hwnd, s, next);
}

// PBM_SETBARCOLOR and PBM_SETBKCOLOR: the colour before.
LRESULT SetColour(HWND hwnd, COLORREF& colour, LPARAM lParam) {
  COLORREF old = colour;
  colour = COLORREF(lParam);
  InvalidateRect(hwnd, nullptr, FALSE);
  return LRESULT(old);
}

LRESULT ProgressMessage(HWND hwnd, Progress* s, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_NCCREATE: return OnNcCreate(hwnd, *s, wParam, lParam);
    case WM_PAINT: return OnPaint(hwnd, *s);
    case WM_ERASEBKGND: return 1;
    case PBM_SETRANGE: return SetRange(hwnd, *s, LOWORD(lParam), HIWORD(lParam));
    case PBM_SETRANGE32: return SetRange(hwnd, *s, int(wParam), int(lParam));
    case PBM_GETRANGE: return OnGetRange(*s, wParam, lParam);
    case PBM_SETPOS: return SetPos(hwnd, *s, int(wParam));
    case PBM_DELTAPOS: return SetPos(hwnd, *s, s->pos + int(wParam));
    case PBM_GETPOS: return s->pos;
    case PBM_SETSTEP: return OnSetStep(*s, wParam);
    case PBM_STEPIT: return OnStepIt(hwnd, *s);
    case PBM_SETBARCOLOR: return SetColour(hwnd, s->bar, lParam);
    case PBM_SETBKCOLOR: return SetColour(hwnd, s->back, lParam);
    default: return kTrace.Default(hwnd, msg, wParam, lParam);
  }
}

}  // namespace

void RegisterProgressClass() {
  RegisterControl(PROGRESS_CLASSW, ControlProc<Progress, kTrace, ProgressMessage>, 0);
}

}  // namespace gwes
