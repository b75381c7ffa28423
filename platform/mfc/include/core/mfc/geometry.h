// Points, sizes and rectangles with the framework's arithmetic, layout
// compatible with POINT, SIZE and RECT so they pass wherever those do.
#pragma once

#include "wince/types.h"

// Value types for integer coordinates that add operators and conversions to the plain POINT, SIZE
// and RECT structs. CPoint and CSize convert into each other, and CRect builds on both for its
// corners, its extent and its moves. Right and bottom lie just outside a rectangle, so width is
// right minus left, and a rectangle whose edges meet or cross is empty. Nothing puts crossed edges
// in order except NormalizeRect, so call it before hit tests, intersections or unions on a
// rectangle built from arbitrary corners.
class CSize;
class CRect;

class CPoint : public POINT {
 public:
  CPoint() : POINT{0, 0} {}
  CPoint(int initX, int initY) : POINT{initX, initY} {}
  CPoint(POINT pt) : POINT(pt) {}
  CPoint(SIZE size);
  // A point packed into a message parameter: x in the low word, y in the high word.
  explicit CPoint(LPARAM dwPoint) : POINT{static_cast<short>(LOWORD(dwPoint)), static_cast<short>(HIWORD(dwPoint))} {}

  void Offset(int xOffset, int yOffset) { x += xOffset; y += yOffset; }
  void Offset(POINT point) { Offset(point.x, point.y); }
  void SetPoint(int X, int Y) { x = X; y = Y; }
  bool operator==(POINT point) const { return x == point.x && y == point.y; }
  bool operator!=(POINT point) const { return !(*this == point); }
  CPoint& operator+=(SIZE size) { x += size.cx; y += size.cy; return *this; }
  CPoint& operator-=(SIZE size) { x -= size.cx; y -= size.cy; return *this; }
  CPoint& operator+=(POINT point) { x += point.x; y += point.y; return *this; }
  CPoint& operator-=(POINT point) { x -= point.x; y -= point.y; return *this; }
  CPoint operator+(SIZE size) const { return CPoint(x + size.cx, y + size.cy); }
  CPoint operator-(SIZE size) const { return CPoint(x - size.cx, y - size.cy); }
  CPoint operator+(POINT point) const { return CPoint(x + point.x, y + point.y); }
  // The difference of two points is a distance, hence CSize, while subtracting a SIZE gives
  // another point. The body has to follow CSize, which is still incomplete here.
  CSize operator-(POINT point) const;
  CPoint operator-() const { return CPoint(-x, -y); }
};

class CSize : public SIZE {
 public:
  CSize() : SIZE{0, 0} {}
  CSize(int initCX, int initCY) : SIZE{initCX, initCY} {}
  CSize(SIZE size) : SIZE(size) {}
  CSize(POINT pt) : SIZE{pt.x, pt.y} {}

  bool operator==(SIZE size) const { return cx == size.cx && cy == size.cy; }
  bool operator!=(SIZE size) const { return !(*this == size); }
  CSize& operator+=(SIZE size) { cx += size.cx; cy += size.cy; return *this; }
  CSize& operator-=(SIZE size) { cx -= size.cx; cy -= size.cy; return *this; }
  CSize operator+(SIZE size) const { return CSize(cx + size.cx, cy + size.cy); }
  CSize operator-(SIZE size) const { return CSize(cx - size.cx, cy - size.cy); }
  CSize operator-() const { return CSize(-cx, -cy); }
};

inline CPoint::CPoint(SIZE size) : POINT{size.cx, size.cy} {}
inline CSize CPoint::operator-(POINT point) const { return CSize(x - point.x, y - point.y); }

class CRect : public RECT {
 public:
  CRect() : RECT{0, 0, 0, 0} {}
  // Edges are stored as given, so l may exceed r; the rectangle then has a negative width and
  // counts as empty.
  CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
  CRect(const RECT& srcRect) : RECT(srcRect) {}
  // The pointer is dereferenced at once and must not be null.
  CRect(LPCRECT lpSrcRect) : RECT(*lpSrcRect) {}
  // Point (10, 20) with size (30, 40) gives the edges 10, 20, 40, 60.
  CRect(POINT point, SIZE size) : RECT{point.x, point.y, point.x + size.cx, point.y + size.cy} {}
  CRect(POINT topLeft, POINT bottomRight) : RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y} {}

  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  CSize Size() const { return CSize(Width(), Height()); }
  // Returns a view of left and top, not a copy, so writing through it moves the edges. This relies
  // on CPoint adding no data to POINT and on RECT holding left, top, right, bottom in that order.
  CPoint& TopLeft() { return *reinterpret_cast<CPoint*>(this); }
  // One CPoint further on lie right and bottom.
  CPoint& BottomRight() { return *(reinterpret_cast<CPoint*>(this) + 1); }
  const CPoint& TopLeft() const { return *reinterpret_cast<const CPoint*>(this); }
  const CPoint& BottomRight() const { return *(reinterpret_cast<const CPoint*>(this) + 1); }
  // Integer division drops the half towards zero: edges 0 and 5 give 2, edges -5 and 0 give -2.
  CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }

  operator LPRECT() { return this; }
  operator LPCRECT() const { return this; }

  // Crossed edges count as empty too. 5, 5, 5, 5 is empty but not null, since IsRectNull wants
  // four zeros.
  BOOL IsRectEmpty() const { return left >= right || top >= bottom; }
  BOOL IsRectNull() const { return left == 0 && right == 0 && top == 0 && bottom == 0; }
  // With left 0 and right 10, x = 9 is inside and x = 10 is not, so adjoining rectangles never
  // share a point.
  BOOL PtInRect(POINT point) const {
    return point.x >= left && point.x < right && point.y >= top && point.y < bottom;
  }
  BOOL EqualRect(LPCRECT r) const {
    return left == r->left && top == r->top && right == r->right && bottom == r->bottom;
  }

  void SetRect(int x1, int y1, int x2, int y2) { left = x1; top = y1; right = x2; bottom = y2; }
  void SetRect(POINT topLeft, POINT bottomRight) { SetRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y); }
  void SetRectEmpty() { SetRect(0, 0, 0, 0); }
  void CopyRect(LPCRECT lpSrcRect) { *static_cast<RECT*>(this) = *lpSrcRect; }

  // Both sides move, so the width grows by twice x: edges 10 and 20 with x = 3 become 7 and 23.
  void InflateRect(int x, int y) { left -= x; top -= y; right += x; bottom += y; }
  void InflateRect(SIZE size) { InflateRect(size.cx, size.cy); }
  void InflateRect(int l, int t, int r, int b) { left -= l; top -= t; right += r; bottom += b; }
  // The four fields serve as amounts for each side, not as a position.
  void InflateRect(LPCRECT lpRect) { InflateRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }
  // Deflating by more than half the width crosses the edges: width 4 with x = 3 ends at -2, which
  // IsRectEmpty reports as empty.
  void DeflateRect(int x, int y) { InflateRect(-x, -y); }
  void DeflateRect(SIZE size) { InflateRect(-size.cx, -size.cy); }
  void DeflateRect(int l, int t, int r, int b) { InflateRect(-l, -t, -r, -b); }
  void DeflateRect(LPCRECT lpRect) { DeflateRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }
  void OffsetRect(int x, int y) { left += x; right += x; top += y; bottom += y; }
  void OffsetRect(POINT point) { OffsetRect(point.x, point.y); }
  void OffsetRect(SIZE size) { OffsetRect(size.cx, size.cy); }
  void NormalizeRect();
  // Each returns FALSE when the result is empty (and then sets it to 0,0,0,0).
  BOOL IntersectRect(LPCRECT lpRect1, LPCRECT lpRect2);
  BOOL UnionRect(LPCRECT lpRect1, LPCRECT lpRect2);

  // Compares coordinates, so two empty rectangles at different places are unequal.
  bool operator==(const RECT& rect) const { return EqualRect(&rect) != 0; }
  bool operator!=(const RECT& rect) const { return !EqualRect(&rect); }
  CRect& operator+=(POINT point) { OffsetRect(point); return *this; }
  CRect& operator-=(POINT point) { OffsetRect(-point.x, -point.y); return *this; }
  CRect& operator&=(const RECT& rect) { IntersectRect(this, &rect); return *this; }
  CRect& operator|=(const RECT& rect) { UnionRect(this, &rect); return *this; }
  CRect operator+(POINT point) const { CRect r(*this); r.OffsetRect(point); return r; }
  CRect operator-(POINT point) const { CRect r(*this); r.OffsetRect(-point.x, -point.y); return r; }
  CRect operator&(const RECT& rect) const { CRect r; r.IntersectRect(this, &rect); return r; }
  CRect operator|(const RECT& rect) const { CRect r; r.UnionRect(this, &rect); return r; }
};

inline void CRect::NormalizeRect() {
  if (left > right) { LONG t = left; left = right; right = t; }
  if (top > bottom) { LONG t = top; top = bottom; bottom = t; }
}

inline BOOL CRect::IntersectRect(LPCRECT a, LPCRECT b) {
  // The result is built in a local because either operand may be this rectangle, as in operator&=.
  // 0, 0, 10, 10 with 5, 5, 20, 20 gives 5, 5, 10, 10.
  RECT r{a->left > b->left ? a->left : b->left, a->top > b->top ? a->top : b->top,
         a->right < b->right ? a->right : b->right, a->bottom < b->bottom ? a->bottom : b->bottom};
  // Rectangles that merely touch, such as one ending at x = 10 and one starting there, end up
  // here.
  if (r.left >= r.right || r.top >= r.bottom) {
    SetRectEmpty();
    return FALSE;
  }
  *static_cast<RECT*>(this) = r;
  return TRUE;
}

inline BOOL CRect::UnionRect(LPCRECT a, LPCRECT b) {
  // Empty operands are left out, otherwise an empty rectangle at 0, 0 would stretch the union to
  // the origin.
  const bool aEmpty = a->left >= a->right || a->top >= a->bottom;
  const bool bEmpty = b->left >= b->right || b->top >= b->bottom;
  if (aEmpty && bEmpty) {
    SetRectEmpty();
    return FALSE;
  }
  if (aEmpty) { RECT r = *b; *static_cast<RECT*>(this) = r; return TRUE; }
  if (bEmpty) { RECT r = *a; *static_cast<RECT*>(this) = r; return TRUE; }
  // The smallest rectangle around both, including any gap: 0, 0, 10, 10 with 20, 20, 30, 30 gives
  // 0, 0, 30, 30.
  RECT r{a->left < b->left ? a->left : b->left, a->top < b->top ? a->top : b->top,
         a->right > b->right ? a->right : b->right, a->bottom > b->bottom ? a->bottom : b->bottom};
  *static_cast<RECT*>(this) = r;
  return TRUE;
}
