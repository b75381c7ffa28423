// Writers for the picture file formats the resource compiler takes: GIF on
// the shared palette (through giflib, as Qt writes no GIF), BMP at 8 or 24
// bits, ICO and JPEG. Each writes the whole file or nothing and says why it
// failed.
#pragma once

#include <QImage>
#include <QString>

#include <vector>

namespace writers {

bool writeGif(const QString& path, const QImage& image, QString* error);
bool writeBmp8(const QString& path, const QImage& image, bool keepKey, QString* error);
bool writeBmp24(const QString& path, const QImage& image, QString* error);
bool writeJpeg(const QString& path, const QImage& image, QString* error);
// One icon file holding the images given, each square, with alpha and mask.
bool writeIco(const QString& path, const std::vector<QImage>& images, QString* error);

}  // namespace writers
