/*
 * Encodes pictures as GIF, BMP, JPEG or ICO bytes and puts them on disk. Each public writer builds
 * its complete output in memory and hands it to save, so an encoding failure never touches the
 * target file. GIF and 8-bit BMP take their pixels as indices from palette::quantise and must
 * store palette::colours in the same order, or the indices would point at wrong colours. The BMP
 * and ICO writers lay out their bytes by hand, sharing the put helpers and the info header. On
 * failure the writers fill *error, so it must point to a string.
 */
#include "image_writers.h"

#include "palette.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImageWriter>
#include <QSaveFile>

#include <gif_lib.h>

#include <cstdint>

namespace writers {

namespace {

// Low byte first, as BMP and ICO require, whatever the host's byte order: 0x1234 goes out as 34
// 12.
void put16(QByteArray& out, uint16_t v) {
  out.append(static_cast<char>(v & 0xff));
  out.append(static_cast<char>(v >> 8));
}

void put32(QByteArray& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.append(static_cast<char>((v >> (8 * i)) & 0xff));
}

// Bytes of one bottom-up bitmap row, padded to a multiple of four.
int rowStride(int width, int bitsPerPixel) { return ((width * bitsPerPixel + 31) / 32) * 4; }

// A positive height tells readers that the rows run from the bottom up, which is why the pixel
// loops count y down.
void putInfoHeader(QByteArray& out, int width, int height, int bits, uint32_t imageSize, uint32_t coloursUsed) {
  put32(out, 40);
  put32(out, static_cast<uint32_t>(width));
  put32(out, static_cast<uint32_t>(height));
  put16(out, 1);
  put16(out, static_cast<uint16_t>(bits));
  put32(out, 0);  // no compression
  put32(out, imageSize);
  put32(out, 2835);  // 72 dpi
  put32(out, 2835);
  put32(out, coloursUsed);
  put32(out, 0);
}

// QSaveFile writes to a temporary file and replaces the target in commit(). An early return after
// a short write drops the temporary file, so an existing picture stays as it was.
bool save(const QString& path, const QByteArray& bytes, QString* error) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
    *error = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
    return false;
  }
  return true;
}

// pixelOffset counts from the start of the file, so it includes these 14 header bytes as well as
// the info header and any colour table.
QByteArray bmpFile(const QByteArray& infoAndPixels, uint32_t pixelOffset) {
  QByteArray out;
  out.append("BM", 2);
  put32(out, static_cast<uint32_t>(14 + infoAndPixels.size()));
  put32(out, 0);
  put32(out, pixelOffset);
  out.append(infoAndPixels);
  return out;
}

int writeToBuffer(GifFileType* gif, const GifByteType* data, int length) {
  static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(data), length);
  return length;
}

}  // namespace

bool writeGif(const QString& path, const QImage& image, QString* error) {
  const std::vector<uint8_t> indices = palette::quantise(image, false);
  const QVector<QRgb>& table = palette::colours();
  // giflib accepts only colour maps whose size is a power of two, so a shorter palette is filled
  // up to 256 with black.
  std::vector<GifColorType> entries(256, GifColorType{0, 0, 0});
  for (int i = 0; i < table.size(); ++i)
    entries[i] = GifColorType{static_cast<GifByteType>(qRed(table[i])), static_cast<GifByteType>(qGreen(table[i])),
                              static_cast<GifByteType>(qBlue(table[i]))};

  QByteArray bytes;
  int code = 0;
  GifFileType* gif = EGifOpen(&bytes, writeToBuffer, &code);
  if (!gif) {
    *error = QStringLiteral("cannot start GIF %1: %2").arg(path, QLatin1String(GifErrorString(code)));
    return false;
  }
  ColorMapObject* map = GifMakeMapObject(256, entries.data());
  bool ok = map && EGifPutScreenDesc(gif, image.width(), image.height(), 8, 0, map) == GIF_OK &&
            EGifPutImageDesc(gif, 0, 0, image.width(), image.height(), false, nullptr) == GIF_OK;
  for (int y = 0; ok && y < image.height(); ++y) {
    auto* line = const_cast<GifPixelType*>(indices.data() + static_cast<size_t>(y) * image.width());
    ok = EGifPutLine(gif, line, image.width()) == GIF_OK;
  }
  // The error must be read before EGifCloseFile, which frees gif. If closing fails, its own code
  // is reported instead.
  const int failure = gif->Error;
  GifFreeMapObject(map);
  if (EGifCloseFile(gif, &code) != GIF_OK) ok = false;
  else code = failure;
  if (!ok) {
    *error = QStringLiteral("cannot encode GIF %1: %2").arg(path, QLatin1String(GifErrorString(code)));
    return false;
  }
  return save(path, bytes, error);
}

bool writeBmp8(const QString& path, const QImage& image, bool keepKey, QString* error) {
  const std::vector<uint8_t> indices = palette::quantise(image, keepKey);
  const QVector<QRgb>& table = palette::colours();
  // A row 21 pixels wide gives (168 + 31) / 32 = 6 words, or 24 bytes, so three zero bytes follow
  // its pixels.
  const int stride = rowStride(image.width(), 8);
  QByteArray body;
  putInfoHeader(body, image.width(), image.height(), 8, static_cast<uint32_t>(stride * image.height()), 256);
  for (int i = 0; i < 256; ++i) {
    // The header and the pixel offset both promise 256 entries of four bytes (blue, green, red,
    // zero), so missing colours are written as black.
    const QRgb c = i < table.size() ? table[i] : 0;
    body.append(static_cast<char>(qBlue(c)));
    body.append(static_cast<char>(qGreen(c)));
    body.append(static_cast<char>(qRed(c)));
    body.append('\0');
  }
  for (int y = image.height() - 1; y >= 0; --y) {
    body.append(reinterpret_cast<const char*>(indices.data() + static_cast<size_t>(y) * image.width()), image.width());
    body.append(QByteArray(stride - image.width(), '\0'));
  }
  return save(path, bmpFile(body, 14 + 40 + 256 * 4), error);
}

bool writeBmp24(const QString& path, const QImage& source, QString* error) {
  const QImage image = source.convertToFormat(QImage::Format_RGB32);
  const int stride = rowStride(image.width(), 24);
  QByteArray body;
  putInfoHeader(body, image.width(), image.height(), 24, static_cast<uint32_t>(stride * image.height()), 0);
  for (int y = image.height() - 1; y >= 0; --y) {
    const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      body.append(static_cast<char>(qBlue(row[x])));
      body.append(static_cast<char>(qGreen(row[x])));
      body.append(static_cast<char>(qRed(row[x])));
    }
    // At 24 bits a row 21 pixels wide holds 63 bytes and has a stride of 64, so one byte is added.
    body.append(QByteArray(stride - image.width() * 3, '\0'));
  }
  return save(path, bmpFile(body, 14 + 40), error);
}

bool writeJpeg(const QString& path, const QImage& image, QString* error) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "jpeg");
  writer.setQuality(95);
  // JPEG has no alpha channel, so the picture is made opaque first.
  if (!writer.write(image.convertToFormat(QImage::Format_RGB32))) {
    *error = QStringLiteral("cannot encode JPEG %1: %2").arg(path, writer.errorString());
    return false;
  }
  return save(path, bytes, error);
}

bool writeIco(const QString& path, const std::vector<QImage>& images, QString* error) {
  QByteArray directory, data;
  put16(directory, 0);
  put16(directory, 1);  // icon
  put16(directory, static_cast<uint16_t>(images.size()));
  // Image data starts after the 6-byte header and one 16-byte entry per image. With 32 and 16
  // pixel images that is 38; the first takes 40 + 4096 + 128 = 4264 bytes, so the second starts at
  // 4302.
  const uint32_t firstOffset = static_cast<uint32_t>(6 + 16 * images.size());
  for (const QImage& source : images) {
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    // The width serves as the height too, so the images must be square.
    const int size = image.width();
    const int maskStride = rowStride(size, 1);
    QByteArray entry;
    // An icon image has no bitmap file header, and its height is doubled because it counts the
    // colour rows and the mask rows below them.
    putInfoHeader(entry, size, size * 2, 32, static_cast<uint32_t>(size * size * 4 + maskStride * size), 0);
    for (int y = size - 1; y >= 0; --y) {
      const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
      // Written low byte first, an ARGB value comes out as blue, green, red, alpha, the order a
      // 32-bit bitmap uses.
      for (int x = 0; x < size; ++x) put32(entry, row[x]);
    }
    // The mask marks what an alpha-blind reader leaves out.
    for (int y = size - 1; y >= 0; --y) {
      const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
      // The leftmost pixel is the highest bit: x = 10 sets 0x20 in byte 1. A set bit means
      // transparent, here alpha below 128.
      QByteArray bits(maskStride, '\0');
      for (int x = 0; x < size; ++x)
        if (qAlpha(row[x]) < 128) bits[x / 8] = static_cast<char>(bits[x / 8] | (0x80 >> (x % 8)));
      entry.append(bits);
    }
    // One byte cannot hold 256, so the format writes that size as 0.
    directory.append(static_cast<char>(size >= 256 ? 0 : size));
    directory.append(static_cast<char>(size >= 256 ? 0 : size));
    directory.append('\0');  // no palette
    directory.append('\0');
    put16(directory, 1);
    put16(directory, 32);
    put32(directory, static_cast<uint32_t>(entry.size()));
    put32(directory, firstOffset + static_cast<uint32_t>(data.size()));
    data.append(entry);
  }
  return save(path, directory + data, error);
}

}  // namespace writers
