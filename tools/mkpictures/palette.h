// The one palette of 256 colours that every palette picture of the product
// shares: the theme's colours exactly, ramps for anti-aliased edges and a
// colour cube for the rest.
#pragma once

#include <QImage>
#include <QVector>

#include <cstdint>
#include <vector>

namespace palette {

// Index of the tool-bar transparent colour (0xC0C0C0) in the palette.
constexpr int kKeyIndex = 0;

// The shared palette, at most 256 entries, the same on every run.
const QVector<QRgb>& colours();

// Maps every pixel of an opaque picture to its nearest palette entry, row by
// row. With keepKey, only pixels exactly of the key colour get kKeyIndex, so
// a drawn pixel never turns transparent by rounding.
std::vector<uint8_t> quantise(const QImage& image, bool keepKey);

// The picture as an 8-bit QImage on the shared palette.
QImage toIndexed(const QImage& image, bool keepKey);

}  // namespace palette
