#include "picture_menu.h"

#include "theme.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

using namespace theme;

constexpr int kHeaderHeight = 26;  // the height of the device's title bar
// The work areas a centre page fills, between the title bar and the menu bar.
constexpr QSize kPortraitWorkArea{240, 268};
constexpr QSize kLandscapeWorkArea{320, 188};
const QString kProductName = QStringLiteral("Brookmere");

QImage blank(QSize size) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  return image;
}

// A vertical gradient in eight bands, each a palette colour, so the
// palette pictures show no dithering.
void fillBackground(QPainter& p, const QRect& area) {
  constexpr int kBands = 8;
  for (int i = 0; i < kBands; ++i) {
    const double t = i / double(kBands);
    const QColor c(qRound(kPage.red() + (kPageLow.red() - kPage.red()) * t),
                   qRound(kPage.green() + (kPageLow.green() - kPage.green()) * t),
                   qRound(kPage.blue() + (kPageLow.blue() - kPage.blue()) * t));
    const int top = area.top() + area.height() * i / kBands;
    const int bottom = area.top() + area.height() * (i + 1) / kBands;
    p.fillRect(QRect(area.left(), top, area.width(), bottom - top), c);
  }
}

// The caption font of one picture: the largest size up to maxPixels at which
// every word of every caption fits its tile, so the tiles read alike.
QFont captionFont(const std::vector<MenuZone>& zones, const QRect& clip, int maxPixels, bool condensed, bool bold) {
  auto make = [&](int px) { return condensed ? condensedFont(px, bold) : font(px, bold); };
  for (int px = maxPixels; px > 8; --px) {
    const QFontMetrics metrics(make(px));
    bool fits = true;
    for (const MenuZone& zone : zones) {
      const int width = int(QRectF(zone.rect.intersected(clip)).width()) - 6;
      for (const QString& word : QString::fromUtf8(zone.caption).split(QLatin1Char(' ')))
        if (metrics.horizontalAdvance(word) > width) fits = false;
    }
    if (fits) return make(px);
  }
  return make(8);
}

void drawTileFrame(QPainter& p, const QRectF& r) {
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(Qt::NoPen);
  p.setBrush(kShadow);
  p.drawRoundedRect(r.translated(0, 1.0), 5, 5);
  p.setPen(QPen(kTileEdge, 1.0));
  p.setBrush(kTile);
  p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
}

// The tile keeps a pixel of the background around it, so zones that touch
// still read as two.
QRectF tileRect(const MenuZone& zone, const QRect& clip) {
  return QRectF(zone.rect.intersected(clip)).adjusted(1, 1, -1, -2);
}

// Icon over caption, the pair centred in the zone.
void drawTile(QPainter& p, const MenuZone& zone, const QRect& clip, const QFont& captionFont) {
  const QRectF tile = tileRect(zone, clip);
  drawTileFrame(p, tile);

  const QString caption = QString::fromUtf8(zone.caption);
  const int textWidth = int(tile.width()) - 4;
  p.setFont(captionFont);
  const QRect textBounds = p.fontMetrics().boundingRect(QRect(0, 0, textWidth, 1000),
                                                         Qt::AlignHCenter | Qt::TextWordWrap, caption);
  const int gap = 2;
  const int iconSide = std::max(12, std::min({int(tile.width()) - 12, int(tile.height()) - textBounds.height() - gap - 6, 40}));
  const qreal blockTop = std::floor(tile.top() + (tile.height() - (iconSide + gap + textBounds.height())) / 2.0);
  drawIcon(p, zone.icon, QRectF(std::floor(tile.center().x() - iconSide / 2.0), blockTop, iconSide, iconSide));

  p.setPen(kText);
  const QRectF textBox(tile.left() + 2, blockTop + iconSide + gap, textWidth, textBounds.height() + 2);
  p.drawText(textBox, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, caption);
}

const MenuZone* findZone(const std::vector<MenuZone>& zones, int id) {
  for (const MenuZone& zone : zones)
    if (zone.id == id) return &zone;
  return nullptr;
}

// Where the line from the rectangle's centre towards target leaves it.
QPointF exitPoint(const QRectF& r, const QPointF& target) {
  const QPointF c = r.center(), d = target - c;
  qreal t = 1.0;
  if (d.x() != 0) t = std::min(t, (r.width() / 2) / std::abs(d.x()));
  if (d.y() != 0) t = std::min(t, (r.height() / 2) / std::abs(d.y()));
  return c + d * t;
}

void drawFlow(QPainter& p, const QRectF& from, const QRectF& to) {
  const QPointF a = exitPoint(from.adjusted(-2, -2, 2, 2), to.center());
  const QPointF b = exitPoint(to.adjusted(-2, -2, 2, 2), from.center());
  const QPointF d = b - a;
  const qreal length = std::hypot(d.x(), d.y());
  if (length < 7) return;  // the tiles nearly touch: no room for an arrow
  const QPointF u = d / length, n(-u.y(), u.x());
  const QColor ink = kBlue.lighter(150);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(QPen(ink, 2.0, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(a, b - u * 3);
  QPolygonF head{b, b - u * 6 + n * 4, b - u * 6 - n * 4};
  p.setPen(Qt::NoPen);
  p.setBrush(ink);
  p.drawPolygon(head);
}

// The largest rectangle of the picture that no tile, panel or arrow uses,
// found on a grid of 2-pixel cells.
QRect largestFreeArea(const QImage& used) {
  constexpr int kCell = 2;
  const int columns = used.width() / kCell, rows = used.height() / kCell;
  std::vector<int> height(columns, 0);
  QRect best;
  for (int row = 0; row < rows; ++row) {
    for (int col = 0; col < columns; ++col) {
      bool free = true;
      for (int dy = 0; dy < kCell && free; ++dy)
        for (int dx = 0; dx < kCell && free; ++dx)
          free = qAlpha(used.pixel(col * kCell + dx, row * kCell + dy)) == 0;
      height[col] = free ? height[col] + 1 : 0;
    }
    // Largest rectangle under the histogram ending at this row.
    std::vector<int> stack;
    for (int col = 0; col <= columns; ++col) {
      const int h = col < columns ? height[col] : 0;
      while (!stack.empty() && height[stack.back()] >= h) {
        const int top = height[stack.back()];
        stack.pop_back();
        const int left = stack.empty() ? 0 : stack.back() + 1;
        const QRect candidate(left * kCell, (row - top + 1) * kCell, (col - left) * kCell, top * kCell);
        // Prefer areas that hold a square emblem well over long thin strips.
        auto score = [](const QRect& r) { return std::min(r.width(), r.height() * 4 / 3); };
        if (top > 0 && score(candidate) > score(best)) best = candidate;
      }
      stack.push_back(col);
    }
  }
  return best;
}

// The page's emblem and title in one soft colour, so they sit behind the
// tiles without competing with them.
void drawEmblem(QPainter& p, const QRect& area, const MenuPage& page) {
  const QString title = QString::fromUtf8(page.title);
  const QFont titleFont = font(13, true);
  const int titleHeight = QFontMetrics(titleFont).height();
  const int side = std::min({area.width() - 16, area.height() - titleHeight - 16, 72});
  if (side < 28) return;  // no room worth decorating
  // The icon in soft blues: its light parts fade into the page, its dark
  // parts stay a muted blue, so the emblem keeps its detail.
  QImage mask(side, side, QImage::Format_ARGB32);
  mask.fill(Qt::transparent);
  {
    QPainter m(&mask);
    drawIcon(m, page.emblem, QRectF(0, 0, side, side));
  }
  const QColor dark = kSky.darker(122), light = kPage;
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      const QRgb c = mask.pixel(x, y);
      const double t = qGray(c) / 255.0 * 0.7 + 0.3 * (qAlpha(c) < 255 ? 1.0 : 0.0);
      const QColor soft(qRound(dark.red() + (light.red() - dark.red()) * t),
                        qRound(dark.green() + (light.green() - dark.green()) * t),
                        qRound(dark.blue() + (light.blue() - dark.blue()) * t), qAlpha(c));
      mask.setPixel(x, y, soft.rgba());
    }
  const int top = area.top() + (area.height() - side - titleHeight - 2) / 2;
  p.drawImage(area.left() + (area.width() - side) / 2, top, mask);
  p.setFont(titleFont);
  p.setPen(kSky.darker(118));
  p.drawText(QRect(area.left(), top + side + 2, area.width(), titleHeight), Qt::AlignHCenter | Qt::AlignTop, title);
}

void drawListPanel(QPainter& p, const std::vector<MenuZone>& zones, const std::vector<int>& ids, const QRect& clip) {
  QRectF panel;
  for (int id : ids)
    if (const MenuZone* zone = findZone(zones, id)) panel = panel.united(tileRect(*zone, clip));
  if (panel.isEmpty()) return;
  panel = panel.adjusted(-3, -3, 3, 3).intersected(QRectF(clip).adjusted(0.5, 0.5, -0.5, -0.5));
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(QPen(kTileEdge, 1.0));
  p.setBrush(kSky);
  p.drawRoundedRect(panel, 6, 6);
}

// The logo zone of the main menu: mark, name and a small "About" line.
void drawLogoTile(QPainter& p, const MenuZone& zone) {
  const QRectF tile = QRectF(zone.rect).adjusted(1, 1, -1, -2);
  drawTileFrame(p, tile);
  const int mark = int(tile.height()) - 8;
  drawIcon(p, Icon::Brand, QRectF(tile.left() + 5, tile.top() + 4, mark, mark));
  const QRectF text(tile.left() + mark + 10, tile.top() + 2, tile.width() - mark - 12, tile.height() - 4);
  p.setFont(font(14, true));
  p.setPen(kNavy);
  p.drawText(text.adjusted(0, 0, 0, -9), Qt::AlignLeft | Qt::AlignVCenter, kProductName);
  p.setFont(font(9, false));
  p.setPen(kTextSoft);
  p.drawText(text.adjusted(1, 0, 0, -1), Qt::AlignLeft | Qt::AlignBottom, QStringLiteral("About"));
}

// Two soft waves along the bottom of the main menu, the brook of the
// product's mark.
void drawWaves(QPainter& p, QSize size) {
  const qreal w = size.width(), h = size.height();
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(Qt::NoPen);
  const struct {
    qreal base, swing;
    QColor colour;
  } waves[] = {{h - 40, 7, kSky.lighter(104)}, {h - 24, 6, kSky}};
  for (const auto& wave : waves) {
    QPainterPath path;
    path.moveTo(0, wave.base);
    path.cubicTo(w * 0.25, wave.base - wave.swing * 2, w * 0.45, wave.base + wave.swing * 2, w * 0.7, wave.base);
    path.cubicTo(w * 0.85, wave.base - wave.swing, w * 0.95, wave.base - wave.swing, w, wave.base - wave.swing * 0.5);
    path.lineTo(w, h);
    path.lineTo(0, h);
    path.closeSubpath();
    p.setBrush(wave.colour);
    p.drawPath(path);
  }
}

void drawHeader(QPainter& p, int width) {
  p.fillRect(QRect(0, 0, width, kHeaderHeight), kWhite);
  p.fillRect(QRect(0, kHeaderHeight - 2, width, 2), kBlue);
  drawIcon(p, Icon::Brand, QRectF(4, 3, 18, 18));
  p.setFont(font(13, true));
  p.setPen(kNavy);
  p.drawText(QRect(27, 0, 110, kHeaderHeight - 2), Qt::AlignLeft | Qt::AlignVCenter, kProductName);
}

}  // namespace

QImage drawBackground(QSize size) {
  QImage image = blank(size);
  QPainter p(&image);
  fillBackground(p, image.rect());
  return image;
}

QImage drawPageMenu(QSize size, const std::vector<MenuZone>& zones, const MenuPage& page) {
  // A page picture is a few pixels larger than the work area it fills:
  // tiles stay inside what the screen shows, so none is cut at an edge.
  const QSize work = size.width() > size.height() ? kLandscapeWorkArea : kPortraitWorkArea;
  const QRect shown(QPoint(0, 0), size.boundedTo(work));
  // Everything but the background goes on a layer first, so the emblem can
  // take the largest area that layer leaves free.
  QImage layer = blank(size);
  {
    QPainter p(&layer);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    drawListPanel(p, zones, page.listZones, shown);
    for (const auto& [from, to] : page.flows) {
      const MenuZone* a = findZone(zones, from);
      const MenuZone* b = findZone(zones, to);
      if (a && b) drawFlow(p, tileRect(*a, shown), tileRect(*b, shown));
    }
    const QFont caption = captionFont(zones, shown, 9, true, false);
    for (const MenuZone& zone : zones) drawTile(p, zone, shown, caption);
  }
  QImage used = blank(size);
  {
    QPainter p(&used);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    for (const MenuZone& zone : zones) p.drawRect(zone.rect.adjusted(-4, -4, 4, 4));
    p.drawRect(QRect(shown.right() + 1, 0, size.width(), size.height()));
    p.drawRect(QRect(0, shown.bottom() + 1, size.width(), size.height()));
    p.drawImage(0, 0, layer);
  }
  QImage image = drawBackground(size);
  QPainter p(&image);
  drawEmblem(p, largestFreeArea(used), page);
  p.drawImage(0, 0, layer);
  return image;
}

QImage drawMainMenu(QSize size, const std::vector<MenuZone>& zones, int logoZoneId) {
  QImage image = drawBackground(size);
  QPainter p(&image);
  p.setRenderHint(QPainter::TextAntialiasing, true);
  drawWaves(p, size);
  drawHeader(p, size.width());
  const QFont caption = captionFont(zones, image.rect(), 11, false, true);
  for (const MenuZone& zone : zones) {
    if (zone.id == logoZoneId) drawLogoTile(p, zone);
    else drawTile(p, zone, image.rect(), caption);
  }
  return image;
}

QImage drawLogo(QSize size) {
  // Drawn on the page colour so its soft edges suit the box's background,
  // then every untouched pixel gets the colour the skin leaves out.
  QImage art = blank(size);
  {
    QPainter p(&art);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    const int mark = size.height() - 12;
    drawIcon(p, Icon::Brand, QRectF(3, 6, mark, mark));
    const QRect text(mark + 9, 4, size.width() - mark - 11, size.height() - 8);
    int px = 24;
    while (px > 10 && QFontMetrics(font(px, true)).horizontalAdvance(kProductName) > text.width()) --px;
    p.setPen(kNavy);
    p.setFont(font(px, true));
    p.drawText(text.adjusted(0, 0, 0, -13), Qt::AlignLeft | Qt::AlignVCenter, kProductName);
    p.setPen(kTextSoft);
    p.setFont(font(10, false));
    p.drawText(text.adjusted(1, 0, 0, 0), Qt::AlignLeft | Qt::AlignBottom, QStringLiteral("by Corvane"));
  }
  const QColor key(0xff, 0x00, 0xff);
  QImage out(size, QImage::Format_RGB32);
  for (int y = 0; y < size.height(); ++y)
    for (int x = 0; x < size.width(); ++x) {
      const QRgb c = art.pixel(x, y);  // premultiplied
      const int a = qAlpha(c);
      if (a == 0) {
        out.setPixel(x, y, key.rgb());
        continue;
      }
      auto blend = [a](int fg, int bg) { return fg + (bg * (255 - a) + 127) / 255; };
      out.setPixel(x, y, qRgb(blend(qRed(c), kPage.red()), blend(qGreen(c), kPage.green()), blend(qBlue(c), kPage.blue())));
    }
  return out;
}

QImage drawToolbarStrip(const std::vector<Icon>& icons, int cell) {
  QImage art = blank(QSize(cell * int(icons.size()), cell));
  {
    QPainter p(&art);
    for (size_t i = 0; i < icons.size(); ++i) drawIcon(p, icons[i], QRectF(int(i) * cell + 1, 1, cell - 2, cell - 2));
  }
  // Hard edges: a pixel is either the key colour or fully drawn, blended
  // over a light bar colour, and never rounds to the key itself.
  const QColor bar(0xd8, 0xd8, 0xd8);
  QImage out(art.size(), QImage::Format_RGB32);
  for (int y = 0; y < art.height(); ++y)
    for (int x = 0; x < art.width(); ++x) {
      const QRgb c = art.pixel(x, y);  // premultiplied
      const int a = qAlpha(c);
      QRgb result = kToolbarKey.rgb();
      if (a >= 80) {
        auto blend = [a](int fg, int bg) { return fg + (bg * (255 - a) + 127) / 255; };
        result = qRgb(blend(qRed(c), bar.red()), blend(qGreen(c), bar.green()), blend(qBlue(c), bar.blue()));
        if (result == kToolbarKey.rgb()) result = qRgb(0xc1, 0xc1, 0xc1);
      }
      out.setPixel(x, y, result);
    }
  return out;
}

QImage drawIconImage(Icon icon, int size) {
  QImage image = blank(QSize(size, size));
  QPainter p(&image);
  drawIcon(p, icon, QRectF(0, 0, size, size));
  return image;
}
