/*
 * Builds the shared colour table once and maps pictures onto it. The order in which build adds
 * colours decides their indices, and the key colour has to come first to sit at kKeyIndex.
 * quantise does the matching; toIndexed wraps its result in a QImage with the same table.
 */
#include "palette.h"

#include "theme.h"

#include <QColor>

#include <algorithm>
#include <limits>
#include <unordered_map>

namespace palette {

namespace {

// Adding 0.5 before the cast rounds to nearest, which holds for t from 0 to 1: 0 to 255 at 0.25 is
// 63.75 and gives 64.
QRgb mix(const QColor& a, const QColor& b, double t) {
  auto channel = [t](int x, int y) { return static_cast<int>(x + (y - x) * t + 0.5); };
  return qRgb(channel(a.red(), b.red()), channel(a.green(), b.green()), channel(a.blue(), b.blue()));
}

QVector<QRgb> build() {
  QVector<QRgb> out;
  auto add = [&out](QRgb c) {
    // Full alpha is forced so that equal colours compare equal; a repeated colour keeps its first
    // index.
    c |= 0xff000000u;
    if (!out.contains(c)) out.push_back(c);
  };
  using namespace theme;
  add(kToolbarKey.rgb());

  const QColor surfaces[] = {kNavy, kBlue, kSky, kPage, kPageLow, kTile, kTileEdge, kShadow,
                             kText, kTextSoft, kWhite, kBlack, kPaper};
  const QColor inks[] = {kNavy, kBlue, kGreen, kOrange, kRed, kPurple, kTeal,
                         kGold, kBrown, kCardboard, kSlate, kSkin, kText};
  for (const QColor& c : surfaces) add(c.rgb());
  for (const QColor& c : inks) add(c.rgb());

  // Greys for text edges.
  for (int i = 0; i <= 16; ++i) {
    // The last step would be 256, so it is capped at 255.
    const int v = std::min(255, i * 16);
    add(qRgb(v, v, v));
  }
  // Each ink fading into white (edges on tiles) and into black (outlines).
  for (const QColor& c : inks) {
    for (double t : {0.2, 0.4, 0.6, 0.8}) add(mix(c, kWhite, t));
    for (double t : {0.25, 0.5}) add(mix(c, kBlack, t));
  }
  // Text fading into the page and the tile, and the page's own gradient.
  for (double t : {0.15, 0.3, 0.45, 0.6, 0.75, 0.9}) add(mix(kText, kPage, t));
  // These eighths match the bands fillBackground paints, so the page gradient finds its exact
  // colours here. Step 0 is kPage itself, added above.
  for (int i = 1; i < 8; ++i) add(mix(kPage, kPageLow, i / 8.0));
  for (double t : {0.25, 0.5, 0.75}) add(mix(kNavy, kSky, t));

  // The remaining entries: an even colour cube.
  for (int r = 0; r < 5; ++r)
    for (int g = 0; g < 5; ++g)
      for (int b = 0; b < 5; ++b) {
        // Up to 138 colours come before the cube, and its 125 could make 263. Stopping at 256
        // keeps every index within a byte.
        if (out.size() >= 256) return out;
        add(qRgb(r * 255 / 4, g * 255 / 4, b * 255 / 4));
      }
  return out;
}

// A squared distance weighted by channel: a difference of 10 costs 400 in green, 300 in red and
// 200 in blue. The largest result, 9 * 255 * 255, fits an int.
int distance(QRgb a, QRgb b) {
  const int dr = qRed(a) - qRed(b), dg = qGreen(a) - qGreen(b), db = qBlue(a) - qBlue(b);
  return 3 * dr * dr + 4 * dg * dg + 2 * db * db;
}

}  // namespace

const QVector<QRgb>& colours() {
  static const QVector<QRgb> table = build();
  return table;
}

std::vector<uint8_t> quantise(const QImage& source, bool keepKey) {
  const QImage image = source.convertToFormat(QImage::Format_RGB32);
  const QVector<QRgb>& table = colours();
  const QRgb key = table[kKeyIndex];
  // Remembers the answer for each colour met, so the table is searched once per distinct colour,
  // not once per pixel.
  std::unordered_map<QRgb, uint8_t> nearest;
  std::vector<uint8_t> out;
  out.reserve(static_cast<size_t>(image.width()) * image.height());
  for (int y = 0; y < image.height(); ++y) {
    const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const QRgb pixel = row[x] | 0xff000000u;
      if (keepKey && pixel == key) {
        out.push_back(kKeyIndex);
        continue;
      }
      auto found = nearest.find(pixel);
      if (found == nearest.end()) {
        int best = keepKey ? 1 : 0;
        int bestDistance = std::numeric_limits<int>::max();
        // With keepKey the search skips index 0, so a colour merely close to the key goes to
        // another entry.
        for (int i = keepKey ? 1 : 0; i < table.size(); ++i) {
          const int d = distance(pixel, table[i]);
          // The strict comparison lets the lowest index win a tie.
          if (d < bestDistance) {
            bestDistance = d;
            best = i;
          }
        }
        found = nearest.emplace(pixel, static_cast<uint8_t>(best)).first;
      }
      out.push_back(found->second);
    }
  }
  return out;
}

QImage toIndexed(const QImage& image, bool keepKey) {
  const std::vector<uint8_t> indices = quantise(image, keepKey);
  QImage out(image.size(), QImage::Format_Indexed8);
  out.setColorTable(colours());
  // Copied row by row because QImage pads its scan lines to four bytes, while the indices are
  // packed without gaps.
  for (int y = 0; y < image.height(); ++y)
    std::copy_n(indices.begin() + static_cast<ptrdiff_t>(y) * image.width(), image.width(), out.scanLine(y));
  return out;
}

}  // namespace palette
