// Lines, shapes, rectangle fills and frames, edges, focus rectangles and
// the frame controls (check boxes, radio buttons, push buttons, arrows).
#include <cstdlib>
#include <functional>
#include <vector>

#include "gdi/gdi_state.h"
#include "wince/errors.h"

namespace gwes::gdi {
namespace {

// Turns exclusive RECT edges into a QRect without swapping them, so a reversed rectangle has a
// negative size and counts as empty unless the caller normalises it.
QRect Edges(int l, int t, int r, int b) { return QRect(l, t, r - l, b - t); }
QRect Edges(const RECT& r) { return Edges(r.left, r.top, r.right, r.bottom); }

// R2_NOT shares the XOR mode because PenColor supplies white for it, and XOR with white inverts:
// 0x10 becomes 0xEF. Other modes leave the painter as it is.
void SetRop2(QPainter& p, int rop2) {
  if (rop2 == R2_XORPEN || rop2 == R2_NOT)
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
}

QColor PenColor(DeviceContext* dc) {
  if (dc->state.rop2 == R2_NOT || dc->state.rop2 == R2_WHITE) return Qt::white;
  if (dc->state.rop2 == R2_BLACK) return Qt::black;
  return ToQColor(dc->state.pen->log.lopnColor);
}

// A monochrome pattern is recoloured at draw time, since the DC's text and background colours may
// change after the brush was made: black pixels take the text colour and the rest the background.
// The row access needs 32-bit pattern pixels.
QBrush QtBrush(DeviceContext* dc, Brush* b) {
  if (!b || b->style == BS_NULL) return Qt::NoBrush;
  if (b->style == BS_PATTERN && !b->pattern.isNull()) {
    QImage pattern = b->pattern;
    if (b->color == 1) {  // monochrome: text colour on background colour
      QRgb fg = ToQColor(dc->state.text_color).rgb(), bg = ToQColor(dc->state.bk_color).rgb();
      pattern = pattern.copy();
      for (int y = 0; y < pattern.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(pattern.scanLine(y));
        for (int x = 0; x < pattern.width(); ++x) row[x] = (row[x] & 0xFFFFFF) ? bg : fg;
      }
    }
    return QBrush(pattern);
  }
  return QBrush(ToQColor(b->color));
}

QPen QtPen(DeviceContext* dc) {
  const LOGPEN& lp = dc->state.pen->log;
  if (lp.lopnStyle == PS_NULL) return Qt::NoPen;
  QPen pen(PenColor(dc));
  // Width 0 is Qt's cosmetic pen, one device pixel wide under any transform.
  pen.setWidth(lp.lopnWidth.x <= 1 ? 0 : lp.lopnWidth.x);
  pen.setStyle(lp.lopnStyle == PS_DASH ? Qt::DashLine : Qt::SolidLine);
  return pen;
}

bool ThinPen(DeviceContext* dc) { return dc->state.pen->log.lopnWidth.x <= 1; }

// The pixels of a line from a to b, the end point left out, as the
// platform draws one-pixel lines; dashed pens skip the gaps.
void ThinLine(DeviceContext* dc, QPoint a, QPoint b) {
  const LOGPEN& lp = dc->state.pen->log;
  if (lp.lopnStyle == PS_NULL || a == b) return;
  Canvas canvas(dc);
  if (!canvas.ok()) return;
  QPainter& p = canvas.painter();
  SetRop2(p, dc->state.rop2);
  QColor color = PenColor(dc);
  bool dashed = lp.lopnStyle == PS_DASH;
  int dx = std::abs(b.x() - a.x()), dy = std::abs(b.y() - a.y());
  int sx = a.x() < b.x() ? 1 : -1, sy = a.y() < b.y() ? 1 : -1;
  if (!dashed && (dx == 0 || dy == 0)) {  // straight runs as one rectangle
    // Steps back one pixel from b to leave the end point out: (2,5) to (6,5) ends at (5,5) and
    // fills four pixels.
    QPoint last = b - QPoint(dy == 0 ? sx : 0, dx == 0 ? sy : 0);
    p.fillRect(QRect(a, last).normalized(), color);
    return;
  }
  // Bresenham stepping: err weighs the two axes, and either or both may advance in one turn. From
  // (0,0) to (3,1), err starts at 2 and the pixels are (0,0), (1,0) and (2,1); the loop stops on
  // reaching (3,1) without drawing it.
  int err = dx - dy, step = 0;
  QPoint c = a;
  while (c != b) {
    if (!dashed || (step % 9) < 6) p.fillRect(QRect(c, QSize(1, 1)), color);
    ++step;
    int e2 = 2 * err;
    if (e2 > -dy) err -= dy, c.rx() += sx;
    if (e2 < dx) err += dx, c.ry() += sy;
  }
}

void Fill(DeviceContext* dc, const QRect& r, COLORREF color) {
  if (r.isEmpty()) return;
  Canvas canvas(dc);
  if (canvas.ok()) canvas.painter().fillRect(r, ToQColor(color));
}

// Fills with any brush: solid colours directly, patterns as a pattern copy.
void FillWith(DeviceContext* dc, const QRect& r, Brush* b) {
  if (!b || b->style == BS_NULL || r.isEmpty()) return;
  if (b->style != BS_PATTERN) {
    Fill(dc, r, b->color);
    return;
  }
  // PatBlt paints with the brush selected in the DC, so b is put there for the call and the old
  // one put back. The callers hold the lock, which keeps other locked calls from seeing the swap.
  Brush* old = dc->state.brush;
  dc->state.brush = b;
  PatBlt(static_cast<HDC>(static_cast<void*>(dc)), r.x(), r.y(), r.width(), r.height(), PATCOPY);
  dc->state.brush = old;
}

// Sets up a painter with the DC's raster operation, pen and brush, then lets draw issue the one
// call that differs between shapes.
void Shape(DeviceContext* dc, const std::function<void(QPainter&)>& draw) {
  Canvas canvas(dc);
  if (!canvas.ok()) return;
  QPainter& p = canvas.painter();
  SetRop2(p, dc->state.rop2);
  p.setPen(QtPen(dc));
  p.setBrush(QtBrush(dc, dc->state.brush));
  draw(p);
}

// One border of an edge: top and left in one colour, bottom and right in another.
void Border(DeviceContext* dc, QRect& r, UINT flags, COLORREF tl, COLORREF br) {
  // Bottom and right are painted after top and left, so they own the top right and bottom left
  // corners. The rectangle shrinks only after the fills, and the caller's r is changed so that the
  // next Border lands one pixel further in.
  if (flags & BF_TOP) Fill(dc, QRect(r.left(), r.top(), r.width(), 1), tl);
  if (flags & BF_LEFT) Fill(dc, QRect(r.left(), r.top(), 1, r.height()), tl);
  if (flags & BF_BOTTOM) Fill(dc, QRect(r.left(), r.bottom(), r.width(), 1), br);
  if (flags & BF_RIGHT) Fill(dc, QRect(r.right(), r.top(), 1, r.height()), br);
  if (flags & BF_TOP) r.setTop(r.top() + 1);
  if (flags & BF_LEFT) r.setLeft(r.left() + 1);
  if (flags & BF_BOTTOM) r.setBottom(r.bottom() - 1);
  if (flags & BF_RIGHT) r.setRight(r.right() - 1);
}

void Triangle(DeviceContext* dc, const QRect& r, int dir, COLORREF color) {
  // dir: 0 up, 1 down, 2 left, 3 right; a solid arrow centred in r.
  int size = std::max(2, std::min(r.width(), r.height()) / 3);
  QPoint c = r.center();
  for (int i = 0; i < size; ++i) {
    // Up and left start at the tip, down and right at the base. In a 13 x 13 box size is 4, so a
    // down arrow has rows 7, 5, 3 and 1 pixels wide.
    int half = (dir == 0 || dir == 2) ? i : size - 1 - i;
    QRect line = (dir <= 1) ? QRect(c.x() - half, c.y() - size / 2 + i, 2 * half + 1, 1)
                            : QRect(c.x() - size / 2 + i, c.y() - half, 1, 2 * half + 1);
    Fill(dc, line, color);
  }
}

}  // namespace
}  // namespace gwes::gdi

using namespace gwes::gdi;

BOOL MoveToEx(HDC hdc, int x, int y, LPPOINT lppt) {
  Guard g(Lock());
  DeviceContext* dc = LookupDC(hdc);
  if (!dc) return FALSE;
  if (lppt) *lppt = {dc->state.position.x(), dc->state.position.y()};
  dc->state.position = QPoint(x, y);
  return TRUE;
}

// Thin lines go through ThinLine to leave the end point out; wider pens use Qt's own stroke. The
// position moves to the end either way, even when a null pen draws nothing, so that calls chain.
BOOL LineTo(HDC hdc, int x, int y) {
  Guard g(Lock());
  DeviceContext* dc = LookupDC(hdc);
  if (!dc) return FALSE;
  QPoint from = dc->state.position, to(x, y);
  if (ThinPen(dc)) ThinLine(dc, from, to);
  else Shape(dc, [&](QPainter& p) { p.drawLine(from, to); });
  dc->state.position = to;
  return TRUE;
}

// Draws through LineTo, which takes the recursive lock again. With a thin solid pen each segment
// leaves out its end point and the next one starts on it, so the final point stays undrawn. LineTo
// moves the DC's position, hence the save and restore.
BOOL Polyline(HDC hdc, const POINT* apt, int cpt) {
  Guard g(Lock());
  DeviceContext* dc = LookupDC(hdc);
  if (!dc || !apt || cpt < 2) return FALSE;
  QPoint saved = dc->state.position;
  dc->state.position = QPoint(apt[0].x, apt[0].y);
  for (int i = 1; i < cpt; ++i) LineTo(hdc, apt[i].x, apt[i].y);
  dc->state.position = saved;
  return TRUE;
}

BOOL Polygon(HDC hdc, const POINT* apt, int cpt) {
  Guard g(Lock());
  DeviceContext* dc = LookupDC(hdc);
  if (!dc || !apt || cpt < 2) return FALSE;
  QPolygon poly;
  for (int i = 0; i < cpt; ++i) poly << QPoint(apt[i].x, apt[i].y);
  Shape(dc, [&](QPainter& p) { p.drawPolygon(poly, Qt::OddEvenFill); });
  return TRUE;
}

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom) {
  Guard g(Lock());
  DeviceContext* dc = LookupDC(hdc);
  if (!dc) return FALSE;
  QRect r = Edges(left, top, right, bottom).normalized();
  const LOGPEN& lp = dc->state.pen->log;
  if (lp.lopnStyle == PS_NULL) {
    // Without a pen the platform fills one pixel less on the right and bottom.
    FillWith(dc, r.adjusted(0, 0, -1, -1), dc->state.brush);
    return TRUE;
  }
  // The plain case needs no Qt stroke: for a 10 x 10 rectangle the brush fills the inner 8 x 8 and
  // four one-pixel strips make the frame.
  if (ThinPen(dc) && lp.lopnStyle == PS_SOLID && dc->state.rop2 == R2_COPYPEN) {
    FillWith(dc, r.adjusted(1, 1, -1, -1), dc->state.brush);
    COLORREF c = lp.lopnColor;
    Fill(dc, QRect(r.left(), r.top(), r.width(), 1), c);
    Fill(dc, QRect(r.left(), r.bottom(), r.width(), 1), c);
    Fill(dc, QRect(r.left(), r.top(), 1, r.height()), c);
    Fill(dc, QRect(r.right(), r.top(), 1, r.height()), c);
    return TRUE;
  }
  FillWith(dc, r.adjusted(1, 1, -1, -1), dc->state.brush);
  // The interior is already filled, so the null brush keeps drawRect from painting it a second
  // time; under XOR a second pass would change it.
  Brush* old = dc->state.brush;
  dc->state.brush = StockBrush(NULL_BRUSH);
  Shape(dc, [&](QPainter& p) { p.drawRect(r.adjusted(0, 0, -1, -1)); });
  dc->state.brush = old;
  return TRUE;
}

BOOL RoundRect(HDC hdc, int left, int top, int right, int bottom, int width, int height) {
  Guard g(Lock());
  DeviceContext* dc = LookupDC(hdc);
  if (!dc) return FALSE;
  QRect r = Edges(left, top, right, bottom).normalized().adjusted(0, 0, -1, -1);
  Shape(dc, [&](QPainter& p) { p.drawRoundedRect(r, width / 2.0, height / 2.0); });
  return TRUE;
}

BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom) {
  Guard g(Lock());
  DeviceContext* dc = LookupDC(hdc);
  if (!dc) return FALSE;
  QRect r = Edges(left, top, right, bottom).normalized().adjusted(0, 0, -1, -1);
  Shape(dc, [&](QPainter& p) { p.drawEllipse(r); });
  return TRUE;
}

int FillRect(HDC hDC, const RECT* lprc, HBRUSH hbr) {
  Guard g(Lock());
  DeviceContext* dc = LookupDC(hDC);
  Brush* b = ResolveBrush(hbr);
  if (!dc || !lprc || !b) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  FillWith(dc, Edges(*lprc), b);
  return 1;
}

int FrameRect(HDC hDC, const RECT* lprc, HBRUSH hbr) {
  Guard g(Lock());
  DeviceContext* dc = LookupDC(hDC);
  Brush* b = ResolveBrush(hbr);
  if (!dc || !lprc || !b) return 0;
  QRect r = Edges(*lprc);
  if (r.isEmpty()) return 1;
  FillWith(dc, QRect(r.left(), r.top(), r.width(), 1), b);
  FillWith(dc, QRect(r.left(), r.bottom(), r.width(), 1), b);
  // The side strips skip the corner rows. For a rectangle one or two pixels high their height is
  // zero or less, and FillWith ignores them.
  FillWith(dc, QRect(r.left(), r.top() + 1, 1, r.height() - 2), b);
  FillWith(dc, QRect(r.right(), r.top() + 1, 1, r.height() - 2), b);
  return 1;
}

BOOL InvertRect(HDC hDC, const RECT* lprc) {
  if (!lprc) return FALSE;
  return PatBlt(hDC, lprc->left, lprc->top, lprc->right - lprc->left, lprc->bottom - lprc->top,
                DSTINVERT);
}

BOOL DrawFocusRect(HDC hDC, const RECT* lprc) {
  Guard g(Lock());
  DeviceContext* dc = LookupDC(hDC);
  if (!dc || !lprc) return FALSE;
  QRect r = Edges(*lprc);
  if (r.isEmpty()) return TRUE;
  // Every other pixel of the frame inverted, so drawing it twice removes it.
  QImage pixels = ReadLogical(dc, r);
  for (int y = 0; y < r.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(pixels.scanLine(y));
    for (int x = 0; x < r.width(); ++x) {
      bool frame = y == 0 || y == r.height() - 1 || x == 0 || x == r.width() - 1;
      // The parity uses logical coordinates rather than offsets in r, so a frame at (3,2) skips
      // its corner (3 + 2 = 5) and inverts the next pixel. The mask leaves the top byte alone.
      if (frame && ((r.left() + x + r.top() + y) & 1) == 0) row[x] ^= 0x00FFFFFF;
    }
  }
  WriteLogical(dc, r, pixels);
  return TRUE;
}

// Draws the outer border, then the inner one in the rectangle Border has shrunk, then the middle
// in what remains. With both borders on all four sides, 20 x 10 leaves 16 x 6, which BF_ADJUST
// writes back to qrc.
BOOL DrawEdge(HDC hdc, LPRECT qrc, UINT edge, UINT grfFlags) {
  Guard g(Lock());
  DeviceContext* dc = LookupDC(hdc);
  if (!dc || !qrc) return FALSE;
  QRect r = Edges(*qrc);
  UINT sides = grfFlags & BF_RECT;
  COLORREF face = GetSysColor(COLOR_BTNFACE);
  if (grfFlags & (BF_FLAT | BF_MONO)) {
    bool mono = grfFlags & BF_MONO;
    COLORREF outer = mono ? GetSysColor(COLOR_WINDOWFRAME) : GetSysColor(COLOR_BTNSHADOW);
    COLORREF inner = mono ? GetSysColor(COLOR_WINDOW) : face;
    if (edge & BDR_OUTER) Border(dc, r, sides, outer, outer);
    if (edge & BDR_INNER) Border(dc, r, sides, inner, inner);
    if (mono) face = GetSysColor(COLOR_WINDOW);
  } else {
    if (edge & BDR_RAISEDOUTER)
      Border(dc, r, sides, GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_3DDKSHADOW));
    else if (edge & BDR_SUNKENOUTER)
      Border(dc, r, sides, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
    if (edge & BDR_RAISEDINNER)
      Border(dc, r, sides, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
    else if (edge & BDR_SUNKENINNER)
      Border(dc, r, sides, GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_3DLIGHT));
  }
  if (grfFlags & BF_MIDDLE) Fill(dc, r, face);
  // Sizes are clamped at zero so a rectangle thinner than its borders does not come back reversed.
  if (grfFlags & BF_ADJUST)
    *qrc = {r.left(), r.top(), r.left() + std::max(0, r.width()), r.top() + std::max(0, r.height())};
  return TRUE;
}

BOOL DrawFrameControl(HDC hdc, LPRECT lprc, UINT uType, UINT uState) {
  Guard g(Lock());
  DeviceContext* dc = LookupDC(hdc);
  if (!dc || !lprc) return FALSE;
  QRect r = Edges(*lprc);
  bool inactive = uState & DFCS_INACTIVE, pushed = uState & DFCS_PUSHED;
  bool flat = uState & (DFCS_FLAT | DFCS_MONO);
  COLORREF mark = GetSysColor(inactive ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT);
  if (uType == DFC_BUTTON) {
    if (uState & DFCS_BUTTONPUSH) {
      RECT rc = *lprc;
      DrawEdge(hdc, &rc, pushed ? EDGE_SUNKEN : EDGE_RAISED,
               BF_RECT | BF_MIDDLE | (flat ? BF_FLAT : 0));
      return TRUE;
    }
    // Check boxes and radio buttons: a 13 x 13 glyph centred vertically at the left.
    int size = std::min(13, std::min(r.width(), r.height()));
    // In a rectangle 21 high, the 13-pixel glyph starts (21 - 13) / 2 = 4 rows down; smaller
    // rectangles shrink the glyph.
    QRect box(r.left(), r.top() + (r.height() - size) / 2, size, size);
    COLORREF back = GetSysColor((pushed || inactive) ? COLOR_BTNFACE : COLOR_WINDOW);
    bool checked = uState & DFCS_CHECKED;
    if (uState & DFCS_BUTTONRADIO) {
      Canvas canvas(dc);
      if (!canvas.ok()) return FALSE;
      QPainter& p = canvas.painter();
      p.setRenderHint(QPainter::Antialiasing, true);
      p.setPen(QPen(ToQColor(GetSysColor(flat ? COLOR_WINDOWFRAME : COLOR_BTNSHADOW)), 1));
      p.setBrush(ToQColor(back));
      // The half-pixel inset puts the antialiased one-pixel outline on pixel centres, inside the
      // box.
      p.drawEllipse(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5));
      if (checked) {
        p.setPen(Qt::NoPen);
        p.setBrush(ToQColor(mark));
        // The dot is inset by 0.3 of size on each side: 13 gives 3.9, leaving a dot 5.2 across.
        p.drawEllipse(QRectF(box).adjusted(size * 0.3, size * 0.3, -size * 0.3, -size * 0.3));
      }
      return TRUE;
    }
    RECT rc = {box.left(), box.top(), box.left() + size, box.top() + size};
    if (flat) {
      Fill(dc, box, GetSysColor(COLOR_WINDOWFRAME));
      Fill(dc, box.adjusted(1, 1, -1, -1), back);
    } else {
      // BF_ADJUST shrinks rc past both borders, so the fill below covers 9 x 9 of a 13 x 13 box
      // and leaves the edge intact.
      DrawEdge(hdc, &rc, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
      Fill(dc, Edges(rc), back);
    }
    if (checked) {
      // A tick of three-pixel strokes: down to the low point, then up to the right.
      QPoint low(box.left() + size * 5 / 13, box.top() + size * 9 / 13);
      for (int i = 0; i < 3; ++i)
        Fill(dc, QRect(low.x() - 2 + i, low.y() - 2 + i - 2, 1, 3), mark);
      // The loop is bounded by the box's right side, so the rising stroke gets shorter in a small
      // glyph instead of running over the border.
      for (int i = 0; i < 5 && low.x() + 1 + i < box.right() - 1; ++i)
        Fill(dc, QRect(low.x() + 1 + i, low.y() - 2 - i, 1, 3), mark);
    }
    return TRUE;
  }
  if (uType == DFC_SCROLL) {
    RECT rc = *lprc;
    DrawEdge(hdc, &rc, pushed || flat ? BDR_SUNKENOUTER : EDGE_RAISED,
             BF_RECT | BF_MIDDLE | (pushed || flat ? BF_FLAT : 0));
    // The low byte selects the arrow and the state flags sit above it. The scroll kinds run up,
    // down, left, right, as Triangle's dir does, and a combo box takes the down arrow.
    int kind = int(uState & 0xFF);
    int dir = kind == DFCS_SCROLLCOMBOBOX ? 1 : kind;
    if (dir > 3) return FALSE;
    QRect inner = r.adjusted(2, 2, -2, -2);
    if (pushed) inner.translate(1, 1);
    Triangle(dc, inner, dir, GetSysColor(inactive ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
    return TRUE;
  }
  SetLastError(ERROR_NOT_SUPPORTED);
  return FALSE;
}
