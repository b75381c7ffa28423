/*
 * Paints each icon as vector shapes on a grid 24 units square, with y growing downwards. drawIcon
 * fits that grid into the middle of the caller's box, and draw picks the shapes for the icon.
 * Small helpers build paths and strokes, larger ones combine them into objects, and badges are
 * laid on top. Whatever is painted later covers what came before, so the order of calls is part of
 * each picture. The helpers share only the painter and leave their pen and brush behind, so each
 * step sets the ones it depends on; drawIcon restores the caller's state at the end.
 */
#include "icons.h"

#include "theme.h"

#include <QPainterPath>
#include <QPolygonF>
#include <QTransform>

#include <cmath>

namespace {

using namespace theme;

// Outlines stay one device pixel wide at every size.
QPen outline(const QColor& fill) {
  // A cosmetic pen ignores the painter's scale. Without that, a width of 1.0 would become 2 pixels
  // on a 48-pixel icon.
  QPen pen(fill.darker(165), 1.0);
  pen.setCosmetic(true);
  pen.setJoinStyle(Qt::RoundJoin);
  return pen;
}

// The pen and brush stay set afterwards, so code that calls the painter directly after a shape
// must choose its own.
void shape(QPainter& p, const QPainterPath& path, const QColor& fill) {
  p.setPen(outline(fill));
  p.setBrush(fill);
  p.drawPath(path);
}

void rect(QPainter& p, const QRectF& r, const QColor& fill, qreal radius = 0) {
  QPainterPath path;
  if (radius > 0) path.addRoundedRect(r, radius, radius);
  else path.addRect(r);
  shape(p, path, fill);
}

void ellipse(QPainter& p, const QPointF& c, qreal rx, qreal ry, const QColor& fill) {
  QPainterPath path;
  path.addEllipse(c, rx, ry);
  shape(p, path, fill);
}

// A stroke of the grid's own width (scales with the icon).
void line(QPainter& p, const QPointF& a, const QPointF& b, const QColor& c, qreal width) {
  // This width is in grid units and not cosmetic: 1.1 becomes 2.2 pixels when the icon is 48
  // pixels wide.
  QPen pen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  p.setPen(pen);
  p.drawLine(a, b);
}

void polyline(QPainter& p, const QPolygonF& points, const QColor& c, qreal width) {
  QPen pen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  p.drawPolyline(points);
}

// A sheet of paper with a folded corner and text lines.
void document(QPainter& p, const QRectF& r, int lines = 4, const QColor& paper = kPaper) {
  // The fold follows the width, so a sheet 15 wide loses a corner of 4.5 by 4.5.
  const qreal fold = r.width() * 0.3;
  QPainterPath path;
  path.moveTo(r.topLeft());
  path.lineTo(r.right() - fold, r.top());
  path.lineTo(r.right(), r.top() + fold);
  path.lineTo(r.bottomRight());
  path.lineTo(r.bottomLeft());
  path.closeSubpath();
  p.setPen(outline(kSlate.lighter(130)));
  p.setBrush(paper);
  p.drawPath(path);
  QPainterPath corner;
  corner.moveTo(r.right() - fold, r.top());
  corner.lineTo(r.right() - fold, r.top() + fold);
  corner.lineTo(r.right(), r.top() + fold);
  corner.closeSubpath();
  // The sheet's pen is still set, so the folded corner gets the same edge colour as the paper.
  p.setBrush(kSky);
  p.drawPath(corner);
  // The lines share the height below the fold. A 15 by 20 sheet with 4 lines has a step of (20 -
  // 4.5 - 2) / 5 = 2.7, which puts them from 5.4 to 13.5 below the top. With 0 lines the loop is
  // skipped, leaving a blank sheet for callers that draw their own content.
  const qreal step = (r.height() - fold - 2) / (lines + 1);
  for (int i = 1; i <= lines; ++i) {
    const qreal y = r.top() + fold * 0.6 + step * i;
    // The last line stops at 55% of the width, like the end of a paragraph.
    const qreal end = (i == lines) ? r.left() + r.width() * 0.55 : r.right() - 2.2;
    line(p, {r.left() + 2.2, y}, {end, y}, kSlate.lighter(150), 1.1);
  }
}

// A closed carton in three-quarter view with a tape band.
void carton(QPainter& p, const QRectF& r) {
  // The depth is both the sideways and the upward shift of the rear edges, so the top and side
  // faces meet the front without gaps. A height of 17 gives 4.76.
  const qreal depth = r.height() * 0.28;
  QPainterPath top;
  top.moveTo(r.left(), r.top() + depth);
  top.lineTo(r.left() + depth, r.top());
  top.lineTo(r.right(), r.top());
  top.lineTo(r.right() - depth, r.top() + depth);
  top.closeSubpath();
  shape(p, top, kCardboard.lighter(118));
  QPainterPath side;
  side.moveTo(r.right() - depth, r.top() + depth);
  side.lineTo(r.right(), r.top());
  side.lineTo(r.right(), r.bottom() - depth);
  side.lineTo(r.right() - depth, r.bottom());
  side.closeSubpath();
  shape(p, side, kCardboard.darker(118));
  rect(p, QRectF(r.left(), r.top() + depth, r.width() - depth, r.height() - depth), kCardboard);
  // This is the middle of the front face, not of the whole rectangle: a carton at x 2 and 20 wide
  // with depth 4.76 gets its tape at 9.62.
  const qreal mid = r.left() + (r.width() - depth) / 2;
  QPainterPath tape;
  // The band is 2.6 wide. It slants across the top by the same depth as the lid and then hangs 4.5
  // down the front, so it has to be painted after both faces.
  tape.moveTo(mid - 1.3, r.top() + depth);
  tape.lineTo(mid - 1.3 + depth, r.top());
  tape.lineTo(mid + 1.3 + depth, r.top());
  tape.lineTo(mid + 1.3, r.top() + depth);
  tape.lineTo(mid + 1.3, r.top() + depth + 4.5);
  tape.lineTo(mid - 1.3, r.top() + depth + 4.5);
  tape.closeSubpath();
  p.setPen(Qt::NoPen);
  p.setBrush(kCardboard.lighter(135));
  p.drawPath(tape);
}

// A symbol drawn as an outline path, so it scales with the icon's grid.
void symbol(QPainter& p, const QPointF& centre, qreal height, const QString& text, const QColor& colour) {
  QPainterPath path;
  path.addText(0, 0, font(64, true), text);
  const QRectF bounds = path.boundingRect();
  // The scale comes from the measured outline, so the font size of 64 cancels out: an outline 50
  // high drawn at height 10 is scaled by 0.2. The text must have a visible outline, because its
  // height is the divisor.
  const qreal scale = height / bounds.height();
  QTransform t;
  // QTransform applies the last call first: the outline's middle moves to the origin, is scaled
  // there, and then goes to centre. In another order the scale would also move the symbol.
  t.translate(centre.x(), centre.y());
  t.scale(scale, scale);
  t.translate(-bounds.center().x(), -bounds.center().y());
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  p.drawPath(t.map(path));
}

// A round badge with a white symbol drawn by the caller in grid units.
void badge(QPainter& p, const QPointF& c, qreal radius, const QColor& fill) {
  // The ring is centred on the circle's edge and reaches 0.6 beyond the radius, so a badge of
  // radius 5 needs 5.6 units around its centre.
  QPen ring(kWhite, 1.2);
  p.setPen(ring);
  p.setBrush(fill);
  p.drawEllipse(c, radius, radius);
}

void arrow(QPainter& p, const QPointF& from, const QPointF& to, const QColor& c, qreal width) {
  line(p, from, to, c, width);
  const QPointF d = to - from;
  // The two ends must differ, since this length is the divisor for the direction.
  const qreal length = std::hypot(d.x(), d.y());
  // u points along the arrow and n is u turned a quarter, so the head can be built the same way
  // for any direction.
  const QPointF u = d / length, n(-u.y(), u.x());
  const qreal head = width * 1.7;
  // Both barbs run back at 45 degrees. From (13.5, 12) to (22, 12) at width 2.2 the head is 3.74,
  // giving barbs at (18.26, 15.74) and (18.26, 8.26).
  polyline(p, QPolygonF{to - u * head + n * head, to, to - u * head - n * head}, c, width);
}

void badgeArrow(QPainter& p, const QPointF& c, const QColor& fill, bool down) {
  badge(p, c, 5.0, fill);
  // y grows downwards, so the downward arrow starts at -2.8 and ends at +2.8.
  arrow(p, c + QPointF(0, down ? -2.8 : 2.8), c + QPointF(0, down ? 2.8 : -2.8), kWhite, 1.6);
}

void badgeCheck(QPainter& p, const QPointF& c, const QColor& fill) {
  badge(p, c, 5.0, fill);
  polyline(p, QPolygonF{c + QPointF(-2.6, 0.2), c + QPointF(-0.6, 2.2), c + QPointF(2.8, -2.0)}, kWhite, 1.6);
}

void badgeText(QPainter& p, const QPointF& c, const QColor& fill, const QString& text, qreal radius = 5.0) {
  badge(p, c, radius, fill);
  // At 1.15 times the radius the symbol is 5.75 high in a badge 10 across, which leaves a margin
  // inside the ring.
  symbol(p, c, radius * 1.15, text, kWhite);
}

void person(QPainter& p, qreal cx, qreal top, qreal scale, const QColor& shirt) {
  QPainterPath body;
  // The scale multiplies every measure: at 1.0 the figure is 17 wide and 16.1 high, counted from
  // top to the lower edge of the body.
  const qreal w = 8.5 * scale, h = 7.5 * scale, y = top + 8.6 * scale;
  body.moveTo(cx - w, y + h);
  body.cubicTo(cx - w, y + h * 0.15, cx - w * 0.6, y, cx, y);
  body.cubicTo(cx + w * 0.6, y, cx + w, y + h * 0.15, cx + w, y + h);
  body.closeSubpath();
  shape(p, body, shirt);
  // The head comes after the body, and its lower edge at 8.7 just overlaps the shoulders that
  // begin at 8.6, so no gap shows between them.
  ellipse(p, {cx, top + 4.4 * scale}, 4.1 * scale, 4.3 * scale, kSkin);
  // Hair.
  QPainterPath hair;
  hair.moveTo(cx - 4.1 * scale, top + 4.0 * scale);
  // This curve arches over the head and the next one returns lower down, so the area between them
  // fills as a crescent that leaves the face free.
  hair.cubicTo(cx - 4.2 * scale, top - 0.4 * scale, cx + 4.2 * scale, top - 0.4 * scale, cx + 4.1 * scale, top + 4.0 * scale);
  hair.cubicTo(cx + 2.0 * scale, top + 2.2 * scale, cx - 2.0 * scale, top + 2.2 * scale, cx - 4.1 * scale, top + 4.0 * scale);
  p.setPen(Qt::NoPen);
  p.setBrush(kBrown.darker(150));
  p.drawPath(hair);
}

void coin(QPainter& p, const QPointF& c, qreal r) {
  ellipse(p, c, r, r, kGold);
  // The rim's width follows the radius, unlike the one-pixel outline of the disc, so small and
  // large coins keep the same proportions.
  QPen rim(kGold.darker(140), r * 0.14);
  p.setPen(rim);
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(c, r * 0.72, r * 0.72);
  symbol(p, c, r * 1.0, QStringLiteral("$"), kGold.darker(170));
}

void clockFace(QPainter& p, const QPointF& c, qreal r, const QColor& rim) {
  ellipse(p, c, r, r, rim);
  ellipse(p, c, r * 0.8, r * 0.8, kWhite);
  // Steps of 3 mark only 12, 3, 6 and 9 o'clock.
  for (int i = 0; i < 12; i += 3) {
    const qreal a = i * M_PI / 6;
    // Angles run clockwise from 12 with y pointing down: i = 0 gives (0, -1) and i = 3 gives (1,
    // 0).
    const QPointF u(std::sin(a), -std::cos(a));
    line(p, c + u * r * 0.62, c + u * r * 0.74, kSlate, 0.9);
  }
  // The hands are fixed: the longer one points at 12, the shorter one just before 4. The red dot
  // is painted last to cover the point where they meet.
  line(p, c, c + QPointF(0, -r * 0.55), kText, 1.3);
  line(p, c, c + QPointF(r * 0.42, r * 0.18), kText, 1.3);
  ellipse(p, c, 0.9, 0.9, kRed);
}

void truck(QPainter& p) {
  rect(p, QRectF(1.5, 5, 13.5, 11), kBlue, 1.2);  // cargo box
  QPainterPath cab;
  cab.moveTo(15, 8);
  cab.lineTo(19.5, 8);
  cab.lineTo(22.5, 12);
  cab.lineTo(22.5, 16);
  cab.lineTo(15, 16);
  cab.closeSubpath();
  shape(p, cab, kRed);
  QPainterPath window;
  window.moveTo(16.4, 9.3);
  window.lineTo(19.0, 9.3);
  window.lineTo(21.0, 12);
  window.lineTo(16.4, 12);
  window.closeSubpath();
  shape(p, window, kSky);
  line(p, {3.5, 8}, {12.8, 8}, kBlue.lighter(150), 1.0);
  // The wheels come last because they overlap the lower edges of the box and cab, which end at 16
  // while the wheels begin at 14.5.
  for (qreal x : {6.0, 18.5}) {
    ellipse(p, {x, 17.2}, 2.7, 2.7, kText);
    ellipse(p, {x, 17.2}, 1.1, 1.1, kSlate.lighter(160));
  }
}

void bank(QPainter& p) {
  QPainterPath roof;
  roof.moveTo(12, 2);
  roof.lineTo(22.5, 7.5);
  roof.lineTo(1.5, 7.5);
  roof.closeSubpath();
  shape(p, roof, kNavy);
  rect(p, QRectF(3, 7.5, 18, 1.8), kSlate.lighter(150));
  // The columns fill exactly the space from the beam's lower edge at 9.3 to the step at 18.3;
  // moving either one means changing the 9 here.
  for (qreal x : {4.5, 9.2, 13.8, 18.5}) rect(p, QRectF(x - 0.3, 9.3, 1.6, 9), kPaper);
  rect(p, QRectF(2.5, 18.3, 19, 1.8), kSlate.lighter(150));
  rect(p, QRectF(1.5, 20.1, 21, 2), kNavy);
  ellipse(p, {12, 5.3}, 1.2, 1.2, kGold);
}

void card(QPainter& p, const QRectF& r) {
  rect(p, r, kBlue, 1.6);
  p.setPen(Qt::NoPen);
  p.setBrush(kNavy);
  // The stripe is inset by 0.5 on both sides so that it does not paint over the card's outline.
  p.drawRect(QRectF(r.left() + 0.5, r.top() + r.height() * 0.22, r.width() - 1, r.height() * 0.2));
  rect(p, QRectF(r.left() + 2.2, r.top() + r.height() * 0.55, 4, 3), kGold, 0.6);
  line(p, {r.left() + 8.5, r.bottom() - 2.2}, {r.right() - 2.5, r.bottom() - 2.2}, kSky, 1.0);
}

// Most offsets are fixed distances from an edge and not shares of the size, so they suit a
// rectangle of about 22 by 12.
void cheque(QPainter& p, const QRectF& r) {
  rect(p, r, QColor(0xe3, 0xf2, 0xe6), 0.8);
  line(p, {r.left() + 2, r.top() + 3}, {r.left() + 9, r.top() + 3}, kGreen, 1.0);
  line(p, {r.left() + 2, r.top() + 6.2}, {r.right() - 7, r.top() + 6.2}, kSlate.lighter(140), 0.9);
  rect(p, QRectF(r.right() - 6, r.top() + 4.8, 4, 2.8), kWhite);
  QPainterPath sig;
  sig.moveTo(r.right() - 9.5, r.bottom() - 2.2);
  sig.cubicTo(r.right() - 8.5, r.bottom() - 5, r.right() - 6.5, r.bottom() - 0.5, r.right() - 5, r.bottom() - 3);
  // This curve continues from the end point of the one before, which makes the signature a single
  // stroke.
  sig.cubicTo(r.right() - 4, r.bottom() - 4, r.right() - 3.5, r.bottom() - 2, r.right() - 2, r.bottom() - 2.6);
  QPen pen(kNavy, 0.9);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  p.drawPath(sig);
}

void house(QPainter& p) {
  QPainterPath roof;
  roof.moveTo(12, 2.5);
  roof.lineTo(22.5, 11.5);
  roof.lineTo(1.5, 11.5);
  roof.closeSubpath();
  // The chimney and walls precede the roof, which hides the chimney's foot and overlaps the top of
  // the walls by one unit.
  rect(p, QRectF(16.5, 4, 2.6, 5), kRed.darker(120));
  rect(p, QRectF(4.5, 10.5, 15, 11), kPaper);
  shape(p, roof, kRed);
  rect(p, QRectF(10, 14.5, 4.5, 7), kBrown);
  rect(p, QRectF(6.2, 13.2, 2.8, 2.8), kSky);
  rect(p, QRectF(15.5, 13.2, 2.8, 2.8), kSky);
}

void magnifier(QPainter& p, const QPointF& c, qreal r) {
  // The handle is drawn first so that the lens covers its inner end. With centre 9.5 and radius
  // 6.5 it runs out to 20.875, and its round cap still fits in the grid.
  line(p, c + QPointF(r * 0.7, r * 0.7), c + QPointF(r * 1.75, r * 1.75), kBrown.darker(130), r * 0.5);
  ellipse(p, c, r, r, kSlate);
  ellipse(p, c, r * 0.75, r * 0.75, QColor(0xe4, 0xf0, 0xfb));
}

void bars(QPainter& p, const QRectF& r) {
  const QColor colours[] = {kBlue, kGreen, kOrange};
  const qreal heights[] = {0.55, 0.9, 0.7};
  // Three bars set 1.3 widths apart take 2.6 + 1 = 3.6 widths, so they fill the rectangle exactly.
  const qreal w = r.width() / 3.6;
  for (int i = 0; i < 3; ++i) {
    const qreal h = r.height() * heights[i];
    rect(p, QRectF(r.left() + i * w * 1.3, r.bottom() - h, w, h), colours[i]);
  }
}

void pie(QPainter& p, const QPointF& c, qreal r) {
  const QRectF box(c.x() - r, c.y() - r, 2 * r, 2 * r);
  const QColor colours[] = {kBlue, kGreen, kGold, kRed};
  // The spans are degrees and must add up to 360, or the pie would show a gap or an overlap.
  const int spans[] = {140, 90, 70, 60};
  // Qt counts pie angles in sixteenths of a degree, anticlockwise from 3 o'clock. Starting at 90 *
  // 16 = 1440 and using negative spans runs the slices clockwise from the top; the second one
  // starts at 1440 - 2240 = -800.
  int start = 90 * 16;
  for (int i = 0; i < 4; ++i) {
    p.setPen(QPen(kWhite, 0.8));
    p.setBrush(colours[i]);
    p.drawPie(box, start, -spans[i] * 16);
    start -= spans[i] * 16;
  }
}

void calendar(QPainter& p, const QRectF& r) {
  rect(p, r, kWhite, 1.2);
  p.setPen(Qt::NoPen);
  p.setBrush(kRed);
  p.drawRoundedRect(QRectF(r.left() + 0.5, r.top() + 0.5, r.width() - 1, 4.2), 1, 1);
  for (qreal x : {r.left() + 4, r.right() - 4}) line(p, {x, r.top() - 1.2}, {x, r.top() + 2}, kSlate, 1.2);
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 4; ++col) {
      // A cell's pitch includes a gap of one unit. On a 17 by 16 sheet the pitch is 3.5 by 3, so
      // each cell is painted 2.5 by 2.
      const qreal cw = (r.width() - 3) / 4, ch = (r.height() - 7) / 3;
      // The binding rings above left their own pen set; without this reset the cells would be
      // outlined with it.
      p.setPen(Qt::NoPen);
      p.setBrush(row == 1 && col == 1 ? kBlue : kSky);
      p.drawRect(QRectF(r.left() + 1.8 + col * cw, r.top() + 6 + row * ch, cw - 1, ch - 1));
    }
}

void door(QPainter& p) {
  rect(p, QRectF(3, 2, 12, 20), kSlate.lighter(150));  // frame
  QPainterPath leaf;
  leaf.moveTo(3, 2);
  // The leaf's free edge ends at 11 and drops lower than its hinge side, so the door seems to
  // swing open. The frame, 3 to 15 wide, stays visible to the right as the opening from which the
  // arrow starts.
  leaf.lineTo(11, 4.5);
  leaf.lineTo(11, 23);
  leaf.lineTo(3, 22);
  leaf.closeSubpath();
  shape(p, leaf, kBrown);
  ellipse(p, {9.5, 13}, 0.9, 0.9, kGold);
  arrow(p, {13.5, 12}, {22, 12}, kRed, 2.2);
}

void brand(QPainter& p) {
  rect(p, QRectF(1, 1, 22, 22), kNavy, 5);
  // The letter sits above the middle of the grid to make room for the wave below it.
  symbol(p, {12, 10.2}, 11.5, QStringLiteral("B"), kWhite);
  QPainterPath wave;
  wave.moveTo(4.5, 18.8);
  wave.cubicTo(7.5, 16.3, 9.5, 21.3, 12, 18.8);
  // The control points on both sides of (12, 18.8) lie on one straight line through it, so the
  // wave passes the join without a kink.
  wave.cubicTo(14.5, 16.3, 16.5, 21.3, 19.5, 18.8);
  p.setPen(QPen(QColor(0x8c, 0xc4, 0xf0), 1.6, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  p.drawPath(wave);
}

// A diskette: shutter at the top, label below.
void floppy(QPainter& p) {
  QPainterPath body;
  body.moveTo(3, 3);
  body.lineTo(18, 3);
  body.lineTo(21, 6);
  body.lineTo(21, 21);
  body.lineTo(3, 21);
  body.closeSubpath();
  shape(p, body, kBlue);
  rect(p, QRectF(7, 3, 10, 6.5), kSlate.lighter(170));
  rect(p, QRectF(13, 4.2, 2.4, 4), kNavy);
  rect(p, QRectF(6, 12.5, 12, 8.5), kPaper);
  line(p, {8, 15.5}, {16, 15.5}, kSlate.lighter(130), 0.9);
  line(p, {8, 18}, {16, 18}, kSlate.lighter(130), 0.9);
}

// A server tower with its drive bays and lamp, linked to the network.
void server(QPainter& p) {
  // The stand begins at 19, inside the tower's area, and is painted first so the tower hides its
  // upper end.
  line(p, {12, 19}, {12, 22.5}, kSlate, 1.4);
  line(p, {4, 22.5}, {20, 22.5}, kSlate, 1.4);
  rect(p, QRectF(6, 1.5, 12, 18), kSlate.lighter(140), 1.5);
  for (qreal y : {4.5, 8.0, 11.5}) rect(p, QRectF(8, y, 8, 2.2), kNavy);
  ellipse(p, {15.2, 16}, 1.1, 1.1, kGreen);
}

// Printer and bin are drawn in full colour: in light greys they read as
// buttons that are switched off.
void printer(QPainter& p) {
  rect(p, QRectF(7, 2, 10, 8), kPaper);
  // The body covers the lower edge of the paper fed in at the top, while the printed sheet is
  // drawn last and lies over the front.
  rect(p, QRectF(2, 9, 20, 9), kSlate, 2);
  ellipse(p, {18.5, 11.8}, 0.9, 0.9, kGreen);
  document(p, QRectF(6, 13.5, 12, 9), 2);
}

// A broad block arrow along the icon, pointing the given way.
void blockArrow(QPainter& p, qreal angle, const QColor& fill) {
  QPainterPath path;
  path.moveTo(12, 2);
  path.lineTo(21, 11.5);
  path.lineTo(15.2, 11.5);
  path.lineTo(15.2, 21.5);
  path.lineTo(8.8, 21.5);
  path.lineTo(8.8, 11.5);
  path.lineTo(3, 11.5);
  path.closeSubpath();
  QTransform turn;
  // The turn goes around the grid's middle. At 90 degrees the tip moves from (12, 2) to (22, 12):
  // positive angles run clockwise because y points down. Only the path is transformed, so the
  // painter's own transform stays as it was.
  turn.translate(12, 12);
  turn.rotate(angle);
  turn.translate(-12, -12);
  shape(p, turn.map(path), fill);
}

// An arrow that leaves to the right and bends back: take up again.
void curvedArrow(QPainter& p) {
  QPainterPath bend;
  bend.moveTo(5, 21);
  bend.cubicTo(4, 11, 9, 7, 15.5, 7);
  // A dark stroke of 5.4 under a bright one of 3.4 leaves an edge of 1 unit on each side. The head
  // follows last and covers the shaft's round end.
  p.setPen(QPen(kOrange.darker(140), 5.4, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  p.drawPath(bend);
  p.setPen(QPen(kOrange, 3.4, Qt::SolidLine, Qt::RoundCap));
  p.drawPath(bend);
  QPainterPath head;
  head.moveTo(14, 1.5);
  head.lineTo(22, 7);
  head.lineTo(14, 12.5);
  head.closeSubpath();
  shape(p, head, kOrange);
}

void wasteBin(QPainter& p) {
  QPainterPath body;
  body.moveTo(5.5, 7.5);
  body.lineTo(18.5, 7.5);
  body.lineTo(17, 22);
  body.lineTo(7, 22);
  body.closeSubpath();
  shape(p, body, kBlue);
  for (qreal x : {9.3, 12.0, 14.7}) line(p, {x, 10}, {x, 19.5}, kNavy, 1.0);
  // The rim starts where the body ends at 7.5 and is wider than it on both sides, so it reads as a
  // lid.
  rect(p, QRectF(3.5, 4.5, 17, 3), kNavy, 1);
  rect(p, QRectF(9.5, 2.5, 5, 2), kNavy);
}

void playTriangle(QPainter& p) {
  QPainterPath triangle;
  triangle.moveTo(6, 3.5);
  triangle.lineTo(20, 12);
  triangle.lineTo(6, 20.5);
  triangle.closeSubpath();
  shape(p, triangle, kGreen);
}

void pauseBars(QPainter& p) {
  rect(p, QRectF(5.5, 4, 4.5, 16), kNavy, 1);
  rect(p, QRectF(14, 4, 4.5, 16), kNavy, 1);
}

void stopSquare(QPainter& p) { rect(p, QRectF(5, 5, 14, 14), kRed, 2); }

// All coordinates here are grid units from 0 to 24, and within a case the calls go from back to
// front. An icon value without a case paints nothing.
void draw(QPainter& p, Icon icon) {
  switch (icon) {
    case Icon::Box:
      carton(p, QRectF(2, 4, 20, 17));
      break;
    case Icon::BoxIn:
      carton(p, QRectF(1.5, 6, 17, 15));
      // The badge takes the upper right corner, up to 23.1 with its ring, so the carton is drawn
      // smaller and lower than for the plain box.
      badgeArrow(p, {17.5, 6.5}, kGreen, true);
      break;
    case Icon::BoxOut:
      carton(p, QRectF(1.5, 6, 17, 15));
      badgeArrow(p, {17.5, 6.5}, kOrange, false);
      break;
    case Icon::BoxAdjust:
      carton(p, QRectF(1.5, 7, 17, 15));
      badgeText(p, {17.5, 6.5}, kPurple, QStringLiteral("±"));
      break;
    case Icon::StockCheck: {
      rect(p, QRectF(3.5, 3, 15, 19.5), kBrown.lighter(115), 1.5);
      document(p, QRectF(5.3, 5, 11.4, 15.5), 3);
      // The clip goes over both the board and the top of the sheet, so it follows them.
      rect(p, QRectF(7.5, 1.5, 7, 3.5), kSlate, 1);
      badgeCheck(p, {17.5, 17.5}, kGreen);
      break;
    }
    case Icon::Tag: {
      QPainterPath tag;
      tag.moveTo(2.5, 11.5);
      tag.lineTo(11.5, 2.5);
      tag.lineTo(20.5, 2.5);
      tag.lineTo(20.5, 11.5);
      tag.lineTo(11.5, 20.5);
      tag.closeSubpath();
      shape(p, tag, kOrange);
      ellipse(p, {16.5, 6.5}, 1.6, 1.6, kWhite);
      line(p, {8.5, 12}, {13.5, 7}, kWhite, 1.3);
      line(p, {10.8, 14.3}, {14.8, 10.3}, kWhite, 1.3);
      break;
    }
    case Icon::Truck:
      truck(p);
      break;
    case Icon::ListDoc: {
      document(p, QRectF(4, 2, 16, 20), 0);
      for (int i = 0; i < 4; ++i) {
        const qreal y = 8.5 + i * 3.3;
        ellipse(p, {7.3, y}, 0.9, 0.9, kBlue);
        line(p, {9.5, y}, {17, y}, kSlate.lighter(130), 1.1);
      }
      break;
    }
    case Icon::Report:
      document(p, QRectF(3, 2, 17, 20), 0);
      bars(p, QRectF(6, 9, 11, 10));
      break;
    case Icon::Person:
      person(p, 12, 2.5, 1.1, kBlue);
      break;
    case Icon::People:
      // The person behind is painted first and smaller, then partly covered by the one in front.
      person(p, 16, 3, 0.85, kTeal);
      person(p, 9, 5, 1.0, kBlue);
      break;
    case Icon::Employee:
      person(p, 11, 2.5, 1.05, kGreen);
      rect(p, QRectF(14.5, 13.5, 7.5, 9), kWhite, 1);
      rect(p, QRectF(16.2, 15.2, 4, 2.8), kBlue);
      line(p, {16, 20}, {20.5, 20}, kSlate, 0.9);
      break;
    case Icon::Bank:
      bank(p);
      break;
    case Icon::Deposit:
      bank(p);
      badgeArrow(p, {18.5, 17.5}, kGreen, true);
      break;
    case Icon::Card:
      card(p, QRectF(1.5, 5, 21, 14));
      break;
    case Icon::Cheque:
      cheque(p, QRectF(1, 6, 22, 12));
      break;
    case Icon::Register: {
      rect(p, QRectF(4, 2, 16, 20), kTeal, 1.2);
      rect(p, QRectF(4, 2, 3, 20), kTeal.darker(130));
      rect(p, QRectF(8.5, 4.5, 9.5, 15), kPaper);
      for (int i = 0; i < 4; ++i) line(p, {10, 7.5 + i * 3.2}, {16.5, 7.5 + i * 3.2}, kSlate.lighter(130), 1.0);
      line(p, {13.2, 5.5}, {13.2, 18.5}, kRed.lighter(140), 0.6);
      break;
    }
    case Icon::Accounts:
      document(p, QRectF(2.5, 2, 15, 20), 4);
      pie(p, {16.5, 16}, 6);
      break;
    case Icon::Invoice:
      document(p, QRectF(3.5, 2, 16, 20), 3);
      badgeText(p, {16.5, 17.5}, kGreen, QStringLiteral("$"));
      break;
    case Icon::Estimate: {
      document(p, QRectF(2.5, 2, 15, 20), 4);
      rect(p, QRectF(13, 10, 9.5, 12.5), kSlate, 1.2);
      rect(p, QRectF(14.4, 11.4, 6.7, 3), QColor(0xd8, 0xf0, 0xd8));
      // The keys are spaced 2.3 across and 2.9 down, ending at x 20.8 and y 20.7, inside the
      // calculator's edges at 22.5.
      for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c) rect(p, QRectF(14.4 + c * 2.3, 15.6 + r * 2.9, 1.8, 2.2), kWhite);
      break;
    }
    case Icon::Payment: {
      rect(p, QRectF(1.5, 5, 17, 10), QColor(0x9c, 0xcf, 0x9f), 1);
      ellipse(p, {10, 10}, 2.8, 2.8, QColor(0xc8, 0xe6, 0xc9));
      coin(p, {16.5, 16}, 5.5);
      break;
    }
    case Icon::Payroll: {
      rect(p, QRectF(1.5, 6, 21, 14), QColor(0xf3, 0xe3, 0xc3), 1);
      // The points run from the upper corners down to the middle and form the envelope's flap; the
      // coin then covers part of it.
      polyline(p, QPolygonF{{2, 6.8}, {12, 14}, {22, 6.8}}, kBrown, 1.0);
      coin(p, {17, 16.5}, 5.2);
      break;
    }
    case Icon::Stopwatch: {
      rect(p, QRectF(10.2, 1, 3.6, 2.6), kSlate, 0.6);
      line(p, {18.2, 5.2}, {19.8, 3.6}, kSlate, 1.8);
      clockFace(p, {12, 13.5}, 9.5, kTeal);
      break;
    }
    case Icon::Timesheet:
      calendar(p, QRectF(1.5, 3.5, 17, 16));
      clockFace(p, {17, 17}, 5.8, kOrange);
      break;
    case Icon::PurchaseOrder: {
      document(p, QRectF(2.5, 2, 15, 20), 4);
      badge(p, {16.5, 16.5}, 6.2, kBlue);
      polyline(p, QPolygonF{{12.5, 13.5}, {14, 13.5}, {15.2, 18}, {19.8, 18}, {20.8, 14.5}, {14.5, 14.5}}, kWhite, 1.1);
      ellipse(p, {15.6, 19.8}, 0.8, 0.8, kWhite);
      ellipse(p, {19.2, 19.8}, 0.8, 0.8, kWhite);
      break;
    }
    case Icon::ReceiveBill:
      carton(p, QRectF(1.5, 8, 15, 14));
      document(p, QRectF(12, 2, 10.5, 13.5), 2);
      break;
    case Icon::Bill: {
      document(p, QRectF(2.5, 2, 15, 20), 4);
      QPainterPath pen;
      pen.moveTo(20.5, 7.5);
      pen.lineTo(22.5, 9.5);
      pen.lineTo(13.5, 18.5);
      pen.lineTo(10.8, 19.2);
      pen.lineTo(11.5, 16.5);
      pen.closeSubpath();
      shape(p, pen, kGold);
      break;
    }
    case Icon::PayBill:
      document(p, QRectF(2.5, 2, 15, 20), 4);
      coin(p, {16.5, 16.5}, 6);
      break;
    case Icon::Exit:
      door(p);
      break;
    case Icon::Home:
      house(p);
      break;
    case Icon::Brand:
      brand(p);
      break;
    case Icon::Check:
      // The same points are drawn twice, and the difference in width leaves a darker edge of (4.2
      // - 2.6) / 2 = 0.8 on each side.
      polyline(p, QPolygonF{{3.5, 12.5}, {9.5, 18.5}, {20.5, 5.5}}, kGreen.darker(115), 4.2);
      polyline(p, QPolygonF{{3.5, 12.5}, {9.5, 18.5}, {20.5, 5.5}}, kGreen, 2.6);
      break;
    case Icon::Cross:
      // Both dark strokes come before the bright ones. Finishing one diagonal at a time would run
      // the second one's dark edge across the first at the crossing.
      line(p, {5, 5}, {19, 19}, kRed.darker(115), 4.2);
      line(p, {19, 5}, {5, 19}, kRed.darker(115), 4.2);
      line(p, {5, 5}, {19, 19}, kRed, 2.6);
      line(p, {19, 5}, {5, 19}, kRed, 2.6);
      break;
    case Icon::Find:
      magnifier(p, {9.5, 9.5}, 6.5);
      break;
    case Icon::Save:
      floppy(p);
      break;
    case Icon::Print:
      printer(p);
      break;
    case Icon::Server:
      server(p);
      break;
    case Icon::ArrowUp:
      blockArrow(p, 0, kBlue);
      break;
    case Icon::ArrowDown:
      blockArrow(p, 180, kGreen);
      break;
    case Icon::ArrowForward:
      blockArrow(p, 90, kGreen);
      break;
    case Icon::CurvedArrow:
      curvedArrow(p);
      break;
    case Icon::Bin:
      wasteBin(p);
      break;
    case Icon::Play:
      playTriangle(p);
      break;
    case Icon::Pause:
      pauseBars(p);
      break;
    case Icon::Stop:
      stopSquare(p);
      break;
  }
}

}  // namespace

void drawIcon(QPainter& painter, Icon icon, const QRectF& box) {
  // The smaller side is used so that the icon keeps its square shape and fits in a box of any
  // proportions.
  const qreal side = std::min(box.width(), box.height());
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  // The offset is in the caller's units, so it must come before the scale. A 60 by 48 box at the
  // origin gives side 48, offset (6, 0) and scale 2, so grid point (12, 12) lands on the box's
  // centre (30, 24).
  painter.translate(box.center().x() - side / 2, box.center().y() - side / 2);
  painter.scale(side / 24.0, side / 24.0);
  draw(painter, icon);
  painter.restore();
}
