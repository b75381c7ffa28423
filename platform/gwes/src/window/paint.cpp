// Invalidation and painting: update regions, WM_PAINT and WM_ERASEBKGND,
// paint and window device contexts on each window's surface.
#include <QPainter>

#include <algorithm>
#include <map>

#include "gdi/dc_target.h"
#include "gwes/gdi.h"
#include "window/host_widget.h"
#include "window/window.h"

namespace gwes {
namespace {

// Windows waiting for WM_PAINT, in the order they were marked and without duplicates. The vector
// is never freed, so it stays usable while statics are being destroyed.
std::vector<HWND>& NeedPaint() {
  static auto* v = new std::vector<HWND>;
  return *v;
}
// Ties each device context handed out for a window to that window. BeginPaint, GetDC and
// GetWindowDC add entries; EndPaint and ReleaseDC remove them. Screen contexts get no entry.
std::map<HDC, HWND>& WindowDCs() {
  static auto* m = new std::map<HDC, HWND>;
  return *m;
}
// A one-pixel target lent to callers whose window has no surface, for instance one of zero width,
// so that they still get a device context to draw on.
QImage& Dummy() {
  static auto* img = new QImage(1, 1, QImage::Format_RGB32);
  return *img;
}

QRegion ClientRegion(HWND hwnd) { return QRegion(0, 0, ClientWidth(hwnd), ClientHeight(hwnd)); }

// The window is listed once, but its thread is woken on every call, listed or not.
void MarkForPaint(HWND hwnd) {
  auto& list = NeedPaint();
  if (std::find(list.begin(), list.end(), hwnd) == list.end()) list.push_back(hwnd);
  WakeThread(hwnd->thread);
}

// Counts the parents above a window: 0 for a top-level window, 2 for a child's child.
int Depth(HWND hwnd) {
  int d = 0;
  for (; hwnd->parent; hwnd = hwnd->parent) ++d;
  return d;
}

// A null rectangle means the whole client area. The right and bottom edges are exclusive, so {10,
// 20, 30, 50} gives a region 20 wide and 30 high.
QRegion RegionFromRect(HWND hwnd, const RECT* r) {
  if (!r) return ClientRegion(hwnd);
  return QRegion(r->left, r->top, r->right - r->left, r->bottom - r->top);
}

// A region is taken as its bounding box, so an L-shaped one counts as the full rectangle around
// it. A failed GetRgnBox gives an empty region, and a null handle the whole client area.
QRegion RegionFromHrgn(HWND hwnd, HRGN rgn) {
  if (!rgn) return ClientRegion(hwnd);
  RECT box;
  if (GetRgnBox(rgn, &box) == 0) return QRegion();
  return RegionFromRect(hwnd, &box);
}

// After a resize the kept pixels were drawn for the old size: a window that
// paints only part of itself (a group box's frame) would show its old edges.
void ClearResizedSurface(HWND hwnd, const QRegion& region) {
  if (!hwnd->surfaceResized || hwnd->surface.isNull()) return;
  hwnd->surfaceResized = false;
  QPainter p(&hwnd->surface);
  // With the default blending, a transparent fill would leave the old pixels as they are; Source
  // mode overwrites them.
  p.setCompositionMode(QPainter::CompositionMode_Source);
  // The region is in client coordinates but the surface includes the border, hence the shift.
  p.setClipRegion(region.translated(ClientOffset(hwnd)));
  p.fillRect(hwnd->surface.rect(), Qt::transparent);
}

// A partial validation keeps both the erase request and the place in the paint list; they go only
// when nothing is left to update.
void Validate(HWND hwnd, const QRegion& region) {
  hwnd->update -= region;
  if (hwnd->update.isEmpty()) {
    hwnd->erasePending = false;
    ForgetPaint(hwnd);
  }
}

}  // namespace

// The region is in the window's client coordinates and is clipped to them here. Callers may
// therefore pass rectangles that reach outside the window.
void InvalidateInternal(HWND hwnd, const QRegion& region, bool erase, bool children) {
  QRegion r = region & ClientRegion(hwnd);
  if (!r.isEmpty()) {
    hwnd->update += r;
    // The flag is only raised here, so a later call without erase does not cancel an erase already
    // asked for.
    if (erase) hwnd->erasePending = true;
    MarkForPaint(hwnd);
  }
  if (!children) return;
  for (HWND child : hwnd->children) {
    if (!(child->style & WS_VISIBLE)) continue;
    QPoint offset(child->rect.left, child->rect.top);
    // A child's rectangle is relative to its parent's client area. For a 50 by 50 child at (40,
    // 30), a region covering (0, 0) to (100, 100) becomes (0, 0) to (50, 50) of the child; the
    // recursive call then takes off the child's border.
    QRegion part = region.translated(-offset) & QRegion(0, 0, child->rect.right - child->rect.left,
                                                        child->rect.bottom - child->rect.top);
    if (part.isEmpty()) continue;
    InvalidateInternal(child, part.translated(-ClientOffset(child)), erase, true);
  }
}

// DestroyTree needs this to keep dead handles off the list, since NextWindowToPaint dereferences
// entries without a liveness check. Forgetting an unlisted window changes nothing.
void ForgetPaint(HWND hwnd) {
  auto& list = NeedPaint();
  list.erase(std::remove(list.begin(), list.end(), hwnd), list.end());
}

// Picks the window with the fewest parents, so that a parent paints before its children; among
// equals the one marked first wins. Hidden, painting or redraw-disabled windows are passed over
// but stay listed for later.
HWND NextWindowToPaint(DWORD thread) {
  HWND best = nullptr;
  int bestDepth = 0;
  for (HWND w : NeedPaint()) {
    if (w->thread != thread || !IsVisibleChain(w) || w->inPaint || w->noRedraw) continue;
    int d = Depth(w);
    if (!best || d < bestDepth) {
      best = w;
      bestDepth = d;
    }
  }
  return best;
}

void PaintWindow(HWND hwnd) {
  // The inPaint test stops a handler that is between BeginPaint and EndPaint from being sent a
  // nested WM_PAINT.
  if (!IsLive(hwnd) || hwnd->inPaint) return;
  if (hwnd->update.isEmpty() && !hwnd->erasePending) {
    ForgetPaint(hwnd);
    return;
  }
  SendMessageW(hwnd, WM_PAINT, 0, 0);
  // A window procedure that never validates would be sent WM_PAINT forever.
  if (IsLive(hwnd) && !hwnd->inPaint) {
    hwnd->update = QRegion();
    hwnd->erasePending = false;
    ForgetPaint(hwnd);
  }
}

// Draws the frame straight onto the surface in window coordinates. A one-pixel pen covers one more
// pixel than the given width, so on a 100-pixel surface the outer rectangle of width 99 spans
// columns 0 to 99, and the inner one of width 97 spans 1 to 98.
void DrawNonClient(HWND hwnd) {
  int b = BorderWidth(hwnd);
  if (b == 0 || hwnd->surface.isNull()) return;
  QPainter p(&hwnd->surface);
  int w = hwnd->surface.width(), h = hwnd->surface.height();
  if (b == 2) {
    p.setPen(QColor(128, 128, 128));
    p.drawRect(0, 0, w - 1, h - 1);
    p.setPen(Qt::black);
    p.drawRect(1, 1, w - 3, h - 3);
  } else {
    p.setPen(Qt::black);
    p.drawRect(0, 0, w - 1, h - 1);
  }
}

void WidgetNeedsBlit(HWND hwnd) {
  // QWidget::update only schedules a repaint; the surface reaches the screen later, in
  // HostWidget::paintEvent.
  if (hwnd->widget && ApplicationRunning()) hwnd->widget->update();
}

}  // namespace gwes

using namespace gwes;

BOOL InvalidateRect(HWND hWnd, const RECT* r, BOOL erase) {
  // With a null window the rectangle is ignored and every top-level window is invalidated whole.
  if (!hWnd) {
    for (HWND top : TopLevelWindows()) InvalidateRect(top, nullptr, erase);
    return TRUE;
  }
  if (!IsLive(hWnd)) return FALSE;
  if (!IsUiThread()) return OnUi<BOOL>([&] { return InvalidateRect(hWnd, r, erase); });
  // A parent with WS_CLIPCHILDREN keeps its children out of the invalidation.
  InvalidateInternal(hWnd, RegionFromRect(hWnd, r), erase != 0, !(hWnd->style & WS_CLIPCHILDREN));
  return TRUE;
}

BOOL InvalidateRgn(HWND hWnd, HRGN rgn, BOOL erase) {
  if (!IsLive(hWnd)) return FALSE;
  if (!IsUiThread()) return OnUi<BOOL>([&] { return InvalidateRgn(hWnd, rgn, erase); });
  InvalidateInternal(hWnd, RegionFromHrgn(hWnd, rgn), erase != 0, !(hWnd->style & WS_CLIPCHILDREN));
  return TRUE;
}

BOOL ValidateRect(HWND hWnd, const RECT* r) {
  if (!IsLive(hWnd)) return FALSE;
  if (!IsUiThread()) return OnUi<BOOL>([&] { return ValidateRect(hWnd, r); });
  Validate(hWnd, RegionFromRect(hWnd, r));
  return TRUE;
}

BOOL ValidateRgn(HWND hWnd, HRGN rgn) {
  if (!IsLive(hWnd)) return FALSE;
  Validate(hWnd, RegionFromHrgn(hWnd, rgn));
  return TRUE;
}

BOOL GetUpdateRect(HWND hWnd, LPRECT r, BOOL erase) {
  if (!IsLive(hWnd)) return FALSE;
  QRect b = hWnd->update.boundingRect();
  // QRect::right() is the last pixel inside, one less than a RECT needs, so the edges are computed
  // as left plus width and top plus height. An empty update region gives all zeros.
  if (r) *r = RECT{b.left(), b.top(), b.left() + b.width(), b.top() + b.height()};
  if (erase && !hWnd->update.isEmpty() && hWnd->erasePending) {
    HDC dc = GetDC(hWnd);
    // Only a nonzero answer settles the erase; otherwise the flag stays up and BeginPaint asks
    // again. The update region itself is left alone.
    if (SendMessageW(hWnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0)) hWnd->erasePending = false;
    ReleaseDC(hWnd, dc);
  }
  return hWnd->update.isEmpty() ? FALSE : TRUE;
}

BOOL UpdateWindow(HWND hWnd) {
  if (!IsLive(hWnd)) return FALSE;
  if (!IsUiThread()) return OnUi<BOOL>([&] { return UpdateWindow(hWnd); });
  // Paints at once, without waiting for NextWindowToPaint. A hidden or redraw-disabled window
  // keeps its update region, and the call still reports success.
  if (IsVisibleChain(hWnd) && !hWnd->noRedraw) PaintWindow(hWnd);
  return TRUE;
}

namespace {
void UpdateTree(HWND hwnd) {
  if (!IsLive(hwnd)) return;
  if (IsVisibleChain(hwnd)) PaintWindow(hwnd);
  // Works on a copy because a paint handler may create or destroy children; the liveness test at
  // the top drops those that died. Parents paint before their children.
  std::vector<HWND> kids = hwnd->children;
  for (HWND c : kids) UpdateTree(c);
}
}  // namespace

BOOL RedrawWindow(HWND hWnd, const RECT* r, HRGN rgn, UINT flags) {
  if (!hWnd) {
    for (HWND top : TopLevelWindows()) RedrawWindow(top, r, rgn, flags);
    return TRUE;
  }
  if (!IsLive(hWnd)) return FALSE;
  if (!IsUiThread()) return OnUi<BOOL>([&] { return RedrawWindow(hWnd, r, rgn, flags); });
  // When both are given, the region handle wins over the rectangle.
  QRegion region = rgn ? RegionFromHrgn(hWnd, rgn) : RegionFromRect(hWnd, r);
  // RDW_ALLCHILDREN overrides WS_CLIPCHILDREN; without it, children are included unless
  // RDW_NOCHILDREN or that style excludes them.
  bool children = (flags & RDW_ALLCHILDREN) || (!(flags & RDW_NOCHILDREN) && !(hWnd->style & WS_CLIPCHILDREN));
  if (flags & RDW_INVALIDATE) InvalidateInternal(hWnd, region, (flags & RDW_ERASE) != 0, children);
  if (flags & RDW_VALIDATE) Validate(hWnd, region);
  if (flags & RDW_FRAME) DrawNonClient(hWnd), WidgetNeedsBlit(hWnd);
  // RDW_ERASENOW is handled like RDW_UPDATENOW: both lead to a full WM_PAINT.
  if (flags & (RDW_UPDATENOW | RDW_ERASENOW)) {
    if (children) UpdateTree(hWnd);
    else UpdateWindow(hWnd);
  }
  return TRUE;
}

HDC BeginPaint(HWND hWnd, LPPAINTSTRUCT ps) {
  if (!IsLive(hWnd) || !ps) return nullptr;
  *ps = PAINTSTRUCT{};
  // The pending region and erase flag are saved before being reset, as the clip, rcPaint and the
  // erase step below still need them.
  QRegion region = hWnd->update & ClientRegion(hWnd);
  bool erase = hWnd->erasePending;
  hWnd->update = QRegion();
  hWnd->erasePending = false;
  ForgetPaint(hWnd);
  ClearResizedSurface(hWnd, region);
  QImage* target = hWnd->surface.isNull() ? &Dummy() : &hWnd->surface;
  HDC dc = gdi::CreateTargetDC(target, ClientOffset(hWnd), region.isEmpty() ? QRegion(0, 0, 0, 0) : region);
  // Set before WM_ERASEBKGND goes out, so that a handler cannot start a second paint of this
  // window. Only EndPaint clears it, so each successful BeginPaint needs its EndPaint, or the
  // window is no longer chosen for painting.
  hWnd->inPaint = true;
  ps->hdc = dc;
  QRect b = region.boundingRect();
  ps->rcPaint = RECT{b.left(), b.top(), b.left() + b.width(), b.top() + b.height()};
  ps->fErase = FALSE;
  // fErase ends up TRUE only when an erase was pending and the handler answered zero, leaving the
  // background to the caller.
  if (erase) ps->fErase = SendMessageW(hWnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) ? FALSE : TRUE;
  WindowDCs()[dc] = hWnd;
  return dc;
}

BOOL EndPaint(HWND hWnd, const PAINTSTRUCT* ps) {
  if (!ps || !ps->hdc) return FALSE;
  WindowDCs().erase(ps->hdc);
  gdi::DestroyTargetDC(ps->hdc);
  // The context is freed even if the window died while painting; only the steps that touch the
  // window are skipped.
  if (!IsLive(hWnd)) return TRUE;
  hWnd->inPaint = false;
  // The frame is drawn after the client area, and before the blit is scheduled so that it is part
  // of it.
  DrawNonClient(hWnd);
  WidgetNeedsBlit(hWnd);
  return TRUE;
}

HDC GetDC(HWND hWnd) {
  if (!hWnd) {
    // The screen: draw on a scratch image the size of the screen.
    static auto* screen = new QImage(320, 320, QImage::Format_RGB32);
    return gdi::CreateTargetDC(screen, QPoint(), QRegion());
  }
  if (!IsLive(hWnd)) return nullptr;
  QImage* target = hWnd->surface.isNull() ? &Dummy() : &hWnd->surface;
  HDC dc = gdi::CreateTargetDC(target, ClientOffset(hWnd), ClientRegion(hWnd));
  WindowDCs()[dc] = hWnd;
  return dc;
}

// The origin is the window's outer corner, so the border can be drawn on too, unlike with GetDC. A
// null or dead window yields a screen context instead.
HDC GetWindowDC(HWND hWnd) {
  if (!IsLive(hWnd)) return GetDC(nullptr);
  QImage* target = hWnd->surface.isNull() ? &Dummy() : &hWnd->surface;
  HDC dc = gdi::CreateTargetDC(target, QPoint(), QRegion());
  WindowDCs()[dc] = hWnd;
  return dc;
}

// The window argument is ignored: the owner comes from the map, and may have been destroyed since
// GetDC. Drawing shows on screen only after this call schedules the blit.
int ReleaseDC(HWND, HDC dc) {
  if (!dc) return 0;
  auto it = WindowDCs().find(dc);
  HWND owner = it == WindowDCs().end() ? nullptr : it->second;
  if (it != WindowDCs().end()) WindowDCs().erase(it);
  gdi::DestroyTargetDC(dc);
  if (owner && IsLive(owner)) WidgetNeedsBlit(owner);
  return 1;
}

HWND WindowFromDC(HDC dc) {
  auto it = WindowDCs().find(dc);
  return it == WindowDCs().end() ? nullptr : it->second;
}

int ScrollWindowEx(HWND hWnd, int dx, int dy, const RECT* prcScroll, const RECT* prcClip, HRGN, LPRECT prcUpdate,
                   UINT flags) {
  if (!IsLive(hWnd) || hWnd->surface.isNull()) return 0;
  QRect area = prcScroll ? QRect(prcScroll->left, prcScroll->top, prcScroll->right - prcScroll->left,
                                 prcScroll->bottom - prcScroll->top)
                         : QRect(0, 0, ClientWidth(hWnd), ClientHeight(hWnd));
  if (prcClip)
    area &= QRect(prcClip->left, prcClip->top, prcClip->right - prcClip->left, prcClip->bottom - prcClip->top);
  QPoint off = ClientOffset(hWnd);
  QRect src = area.translated(off);
  // Source and destination usually overlap, so the pixels are copied out before being drawn back.
  QImage copy = hWnd->surface.copy(src);
  {
    QPainter p(&hWnd->surface);
    p.setCompositionMode(QPainter::CompositionMode_Source);  // moved pixels replace, never blend
    // Keeps moved pixels inside the scrolled area, so that they do not spill over the border or
    // the rest of the window.
    p.setClipRect(src);
    p.drawImage(src.topLeft() + QPoint(dx, dy), copy);
  }
  // The strip that no moved pixel covers: scrolling an 80-pixel-high area by dy = -10 fills rows 0
  // to 69 and leaves rows 70 to 79.
  QRegion uncovered = QRegion(area) - QRegion(area.translated(dx, dy));
  if (prcUpdate) {
    QRect b = uncovered.boundingRect();
    *prcUpdate = RECT{b.left(), b.top(), b.left() + b.width(), b.top() + b.height()};
  }
  if (flags & SW_SCROLLCHILDREN) {
    for (HWND c : hWnd->children) {
      QRect cr(c->rect.left, c->rect.top, c->rect.right - c->rect.left, c->rect.bottom - c->rect.top);
      if (area.intersects(cr))
        SetWindowPos(c, nullptr, c->rect.left + dx, c->rect.top + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }
  // Children are not invalidated, as each has its own surface, which the scroll leaves as it was.
  if (flags & SW_INVALIDATE) InvalidateInternal(hWnd, uncovered, (flags & SW_ERASE) != 0, false);
  WidgetNeedsBlit(hWnd);
  return uncovered.isEmpty() ? NULLREGION : SIMPLEREGION;
}
