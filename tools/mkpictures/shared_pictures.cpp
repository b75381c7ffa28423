/*
 * Draws the option tree's images on a magenta background that serves as the mask. The check glyphs
 * are painted directly, while the icon strip reuses the tool-bar drawing and has its grey key
 * colour swapped afterwards.
 */
#include "shared_pictures.h"

#include "picture_menu.h"
#include "theme.h"

#include <QPainter>

namespace {

const QColor kMagenta(0xff, 0x00, 0xff);

}  // namespace

QImage drawCheckGlyphs(QSize size) {
  const int cell = size.height();
  QImage out(size, QImage::Format_RGB32);
  out.fill(kMagenta);
  QPainter p(&out);
  p.setRenderHint(QPainter::Antialiasing, false);
  const QColor ink = theme::kNavy;
  // In a 13-pixel cell the outline covers pixels 1 to 11, leaving a one-pixel magenta margin; box
  // 1 therefore starts at x 14.
  auto box = [&](int i, bool ticked) {
    const QRect r(i * cell + 1, 1, cell - 3, cell - 3);
    p.setPen(ink);
    p.setBrush(theme::kWhite);
    p.drawRect(r);
    if (!ticked) return;
    QPen pen(theme::kGreen, 2);
    p.setPen(pen);
    p.drawLine(QPoint(r.left() + 2, r.center().y()), QPoint(r.center().x() - 1, r.bottom() - 2));
    p.drawLine(QPoint(r.center().x() - 1, r.bottom() - 2), QPoint(r.right() - 2, r.top() + 2));
  };
  auto radio = [&](int i, const QColor* dot, bool filled) {
    p.setRenderHint(QPainter::Antialiasing, true);
    const QRectF r(i * cell + 1, 1, cell - 3, cell - 3);
    p.setPen(ink);
    p.setBrush(filled ? theme::kGreen : theme::kWhite);
    p.drawEllipse(r);
    if (dot != nullptr) {
      p.setPen(Qt::NoPen);
      p.setBrush(*dot);
      p.drawEllipse(r.adjusted(3, 3, -3, -3));
    }
    p.setRenderHint(QPainter::Antialiasing, false);
  };
  // Cells 0 to 4 are painted; the sixth keeps the magenta fill and is the blank glyph.
  box(0, true);
  box(1, false);
  radio(2, &theme::kNavy, false);
  radio(3, nullptr, false);
  radio(4, nullptr, true);
  p.end();
  // Anti-aliased edges must never land on the mask colour.
  for (int y = 0; y < out.height(); ++y)
    for (int x = 0; x < out.width(); ++x) {
      // A near-magenta blend such as (245, 8, 248) becomes exact magenta and so counts as
      // background.
      const QRgb c = out.pixel(x, y);
      if (c != kMagenta.rgb() && qRed(c) > 0xf0 && qBlue(c) > 0xf0 && qGreen(c) < 0x20) out.setPixel(x, y, kMagenta.rgb());
    }
  return out;
}

QImage drawMagentaStrip(const std::vector<Icon>& icons, int cell) {
  // Any pixel of exactly the key grey turns magenta, even inside an icon.
  QImage strip = drawToolbarStrip(icons, cell);
  for (int y = 0; y < strip.height(); ++y)
    for (int x = 0; x < strip.width(); ++x)
      if (strip.pixel(x, y) == theme::kToolbarKey.rgb()) strip.setPixel(x, y, kMagenta.rgb());
  return strip;
}
