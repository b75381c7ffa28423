// Bitmaps: device-dependent bitmaps, monochrome bitmaps, DIB sections,
// packed DIBs from resources, and single pixels.
#include <cstring>

#include "gdi/gdi_state.h"
#include "gwes/gdi_qt.h"
#include "wince/errors.h"

namespace gwes::gdi {
namespace {

// Creates bitmaps as Bitmap objects around a QImage, decodes resource pictures, and reads or
// writes single pixels through a device context. Device-dependent bitmaps hold RGB32 pixels
// whatever depth was asked for, with bits_pixel recording whether they count as monochrome. A DIB
// section instead lays its QImage over a buffer that the program also writes to, in the program's
// own format and row order. The Create functions finish with Register, which yields the handle
// that ImageOf and ImageCopyOf later look up under the lock.
constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kWhite = 0xFFFFFFFF;

// Copies the bytes because a field in packed data may lie at an address unfit for T. The caller
// checks the bounds first.
template <class T> T Read(const BYTE* p) {
  T v;
  std::memcpy(&v, p, sizeof(T));
  return v;
}

// Counts the zero bits below the mask: 0x7C00 gives 10. A zero mask gives 0 instead of looping
// forever.
int MaskShift(DWORD mask) {
  int s = 0;
  while (mask && !(mask & 1)) mask >>= 1, ++s;
  return s;
}

int MaskBits(DWORD mask) {
  mask >>= MaskShift(mask);
  int n = 0;
  while (mask & 1) mask >>= 1, ++n;
  return n;
}

// Scales a masked field to 0..255. Wide fields keep their top 8 bits; narrow ones are scaled with
// rounding, so with mask 0x7C00 a field of 16 gives (16 * 255 + 15) / 31 = 132 and 31 gives 255.
// The test for a zero mask also prevents a division by zero.
BYTE Channel(DWORD pixel, DWORD mask) {
  if (!mask) return 0;
  int bits = MaskBits(mask);
  DWORD v = (pixel & mask) >> MaskShift(mask);
  return bits >= 8 ? BYTE(v >> (bits - 8)) : BYTE((v * 255 + ((1u << bits) - 1) / 2) / ((1u << bits) - 1));
}

}  // namespace

// The result is not registered, so the caller has to register or delete it.
Bitmap* NewDdb(const QImage& image) {
  auto* b = new Bitmap;
  b->image = image.convertToFormat(QImage::Format_RGB32);
  b->bits_pixel = 32;
  return b;
}

// Expects header, optional masks, palette and pixel rows back to back, and moves p over each part
// after checking that it fits. Bad or unsupported data gives a null image.
QImage DecodePackedDib(const BYTE* data, size_t size) {
  if (!data || size < sizeof(BITMAPINFOHEADER)) return QImage();
  DWORD header_size = Read<DWORD>(data);
  if (header_size < sizeof(BITMAPINFOHEADER) || header_size > size) return QImage();
  LONG width = Read<LONG>(data + 4);
  LONG height = Read<LONG>(data + 8);
  WORD bpp = Read<WORD>(data + 14);
  DWORD compression = Read<DWORD>(data + 16);
  DWORD colors_used = Read<DWORD>(data + 32);
  // The lower limit on height also makes the negation below free of overflow.
  if (width <= 0 || height == 0 || width > 32768 || height > 32768 || height < -32768)
    return QImage();
  if (compression != BI_RGB && compression != BI_BITFIELDS) return QImage();
  // Any other depth has rows of no size, which would let a few bytes stand
  // for a picture of any size.
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) return QImage();
  bool top_down = height < 0;
  int rows = top_down ? -height : height;

  const BYTE* p = data + header_size;
  DWORD masks[3] = {0, 0, 0};
  if (compression == BI_BITFIELDS) {
    if (bpp != 16 && bpp != 32) return QImage();
    // The masks follow a plain header; larger headers hold them inside.
    const BYTE* m = header_size == sizeof(BITMAPINFOHEADER) ? p : data + 40;
    if (m + 12 > data + size) return QImage();
    for (int i = 0; i < 3; ++i) masks[i] = Read<DWORD>(m + 4 * i);
    if (header_size == sizeof(BITMAPINFOHEADER)) p += 12;
  } else if (bpp == 16) {
    masks[0] = 0x7C00, masks[1] = 0x03E0, masks[2] = 0x001F;
  } else if (bpp == 32) {
    masks[0] = 0xFF0000, masks[1] = 0xFF00, masks[2] = 0xFF;
  }

  std::vector<QRgb> palette;
  if (bpp <= 8) {
    // Zero colours used means a full palette, 16 entries at 4 bits. The limit of 256 is tested
    // first, so n * 4 cannot wrap.
    DWORD n = colors_used ? colors_used : (1u << bpp);
    if (n > 256 || p + n * 4 > data + size) return QImage();
    for (DWORD i = 0; i < n; ++i)
      palette.push_back(qRgb(p[4 * i + 2], p[4 * i + 1], p[4 * i]));
    p += n * 4;
  }

  // Rows are padded to 32 bits: 10 pixels of 24 bits take 30 bytes and occupy 32.
  size_t stride = ((size_t(width) * bpp + 31) / 32) * 4;
  if (p + stride * rows > data + size) return QImage();

  QImage image(width, rows, QImage::Format_RGB32);
  for (int y = 0; y < rows; ++y) {
    // A positive height stores the bottom row first, so with 3 rows y = 0 reads stored row 2.
    const BYTE* src = p + stride * size_t(top_down ? y : rows - 1 - y);
    auto* dst = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < width; ++x) {
      QRgb c = kBlack;
      switch (bpp) {
        case 1:
        case 4:
        case 8: {
          int bit = x * bpp;
          // The leftmost pixel is in the high bits: at 4 bits, x = 3 starts at bit 12, which is
          // byte 1 with shift 0, the low half.
          int index = (src[bit / 8] >> (8 - bpp - bit % 8)) & ((1 << bpp) - 1);
          c = size_t(index) < palette.size() ? palette[size_t(index)] : kBlack;
          break;
        }
        case 16: {
          DWORD v = Read<WORD>(src + 2 * x);
          c = qRgb(Channel(v, masks[0]), Channel(v, masks[1]), Channel(v, masks[2]));
          break;
        }
        case 24:
          c = qRgb(src[3 * x + 2], src[3 * x + 1], src[3 * x]);
          break;
        case 32: {
          DWORD v = Read<DWORD>(src + 4 * x);
          c = qRgb(Channel(v, masks[0]), Channel(v, masks[1]), Channel(v, masks[2]));
          break;
        }
      }
      dst[x] = c;
    }
  }
  return image;
}

// Hands out the bitmap's own image, so the pointer is good only while the bitmap lives, and the
// lock is released on return. Rows are in stored order; a bottom-up section is upside down here,
// unlike in ImageCopyOf.
QImage* ImageOf(HBITMAP bitmap) {
  Guard g(Lock());
  auto* b = LookupAs<Bitmap>(bitmap, Kind::Bitmap);
  if (!b) return nullptr;
  EndLingering(&b->image);
  return &b->image;
}

QImage ImageCopyOf(HBITMAP bitmap) {
  Guard g(Lock());
  auto* b = LookupAs<Bitmap>(bitmap, Kind::Bitmap);
  if (!b) return QImage();
  EndLingering(&b->image);
  QImage copy = b->image.convertToFormat(QImage::Format_RGB32);
  // An image already in RGB32 comes back sharing its pixels. The deep copy cuts that tie:
  // otherwise writes to a section's buffer would show in the copy, and painting on the bitmap
  // could detach it from that buffer.
  if (copy.constBits() == b->image.constBits()) copy = b->image.copy();
  return b->bottom_up ? copy.mirrored(false, true) : copy;
}

}  // namespace gwes::gdi

using namespace gwes::gdi;

HBITMAP CreateCompatibleBitmap(HDC hdc, int cx, int cy) {
  Guard g(Lock());
  if (cx <= 0 || cy <= 0 || cx > 16384 || cy > 16384) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // An unknown DC is not an error here; the bitmap is then a colour one.
  DeviceContext* dc = LookupDC(hdc);
  // A memory DC that still holds its 1 x 1 default bitmap is monochrome,
  // so its compatible bitmaps are too.
  bool mono = dc && SurfaceMono(dc);
  auto* b = new Bitmap;
  b->image = QImage(cx, cy, QImage::Format_RGB32);
  if (b->image.isNull()) {
    delete b;
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  b->image.fill(0xFF000000);
  b->bits_pixel = mono ? 1 : 32;
  return static_cast<HBITMAP>(Register(b));
}

HBITMAP CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitCount, const void* lpBits) {
  if (nWidth <= 0 || nHeight <= 0 || nWidth > 16384 || nHeight > 16384 || nPlanes != 1 ||
      (nBitCount != 1 && nBitCount != 16 && nBitCount != 24 && nBitCount != 32)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto* b = new Bitmap;
  b->image = QImage(nWidth, nHeight, QImage::Format_RGB32);
  b->image.fill(0xFF000000);
  // Depths 16 and 24 are recorded as 32 because the pixels are converted below.
  b->bits_pixel = nBitCount == 1 ? 1 : 32;
  if (lpBits) {
    // Device-dependent rows are padded to 16 bits.
    const auto* bits = static_cast<const BYTE*>(lpBits);
    // For 9 monochrome pixels this gives (9 + 15) / 16 * 2 = 2 bytes. The size of lpBits is
    // unknown, so the caller must supply stride * nHeight bytes.
    size_t stride = ((size_t(nWidth) * nBitCount + 15) / 16) * 2;
    for (int y = 0; y < nHeight; ++y) {
      const BYTE* src = bits + stride * size_t(y);
      auto* dst = reinterpret_cast<QRgb*>(b->image.scanLine(y));
      for (int x = 0; x < nWidth; ++x) {
        switch (nBitCount) {
          case 1: dst[x] = (src[x / 8] >> (7 - x % 8)) & 1 ? kWhite : kBlack; break;
          case 16: {
            WORD v = Read<WORD>(src + 2 * x);
            dst[x] = qRgb(Channel(v, 0x7C00), Channel(v, 0x03E0), Channel(v, 0x001F));
            break;
          }
          case 24: dst[x] = qRgb(src[3 * x + 2], src[3 * x + 1], src[3 * x]); break;
          case 32: dst[x] = qRgb(src[4 * x + 2], src[4 * x + 1], src[4 * x]); break;
        }
      }
    }
  }
  return static_cast<HBITMAP>(Register(b));
}

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* pbmi, UINT, void** ppvBits, HANDLE hSection,
                         DWORD) {
  // Cleared first, so that every failure below leaves the caller a null pointer.
  if (ppvBits) *ppvBits = nullptr;
  if (!pbmi || hSection) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const BITMAPINFOHEADER& h = pbmi->bmiHeader;
  LONG width = h.biWidth;
  LONG rows = h.biHeight < 0 ? -h.biHeight : h.biHeight;
  if (h.biSize < sizeof(BITMAPINFOHEADER) || width <= 0 || rows == 0 || width > 16384 ||
      rows > 16384) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  QImage::Format format = QImage::Format_Invalid;
  DWORD masks[3] = {0, 0, 0};
  const auto* color_masks = reinterpret_cast<const DWORD*>(pbmi->bmiColors);
  // Only layouts that a QImage format matches bit for bit are taken, since the program and the
  // painter share the memory. Palette depths and other masks leave the format invalid and are
  // refused.
  switch (h.biBitCount) {
    case 16:
      if (h.biCompression == BI_BITFIELDS && color_masks[0] == 0xF800 &&
          color_masks[1] == 0x07E0 && color_masks[2] == 0x001F) {
        format = QImage::Format_RGB16;
        masks[0] = 0xF800, masks[1] = 0x07E0, masks[2] = 0x001F;
      } else if (h.biCompression == BI_RGB ||
                 (h.biCompression == BI_BITFIELDS && color_masks[0] == 0x7C00 &&
                  color_masks[1] == 0x03E0 && color_masks[2] == 0x001F)) {
        format = QImage::Format_RGB555;
        masks[0] = 0x7C00, masks[1] = 0x03E0, masks[2] = 0x001F;
      }
      break;
    case 24:
      if (h.biCompression == BI_RGB) format = QImage::Format_BGR888;
      break;
    case 32:
      if (h.biCompression == BI_RGB ||
          (h.biCompression == BI_BITFIELDS && color_masks[0] == 0xFF0000 &&
           color_masks[1] == 0xFF00 && color_masks[2] == 0xFF)) {
        format = QImage::Format_RGB32;
        masks[0] = 0xFF0000, masks[1] = 0xFF00, masks[2] = 0xFF;
      }
      break;
  }
  if (format == QImage::Format_Invalid) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return nullptr;
  }
  size_t stride = ((size_t(width) * h.biBitCount + 31) / 32) * 4;
  auto* b = new Bitmap;
  // The nothrow form turns a failed allocation into the null tested below, and the trailing ()
  // zeroes the pixels.
  b->storage.reset(new (std::nothrow) uchar[stride * size_t(rows)]());
  if (!b->storage) {
    delete b;
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  // The image does not own this buffer; storage has to outlive it.
  b->image = QImage(b->storage.get(), width, rows, qsizetype(stride), format);
  b->bits_pixel = h.biBitCount;
  b->dib = true;
  // Rows are not reordered, so readers must heed this flag to get the picture upright.
  b->bottom_up = h.biHeight > 0;
  b->header = h;
  b->header.biSize = sizeof(BITMAPINFOHEADER);
  b->header.biSizeImage = DWORD(stride * size_t(rows));
  std::memcpy(b->masks, masks, sizeof(masks));
  if (ppvBits) *ppvBits = b->storage.get();
  return static_cast<HBITMAP>(Register(b));
}

COLORREF GetPixel(HDC hdc, int x, int y) {
  Guard g(Lock());
  DeviceContext* dc = LookupDC(hdc);
  if (!dc || !SurfaceOf(dc)) return CLR_INVALID;
  QPoint p = LogicalToSurface(dc).map(QPoint(x, y));
  if (SurfaceFlipped(dc)) p.ry() -= 1;  // the flip maps pixel rows, not points
  // Has to precede the read, as p may lie outside the surface.
  if (!SurfaceClip(dc).contains(p)) return CLR_INVALID;
  EndLingering(SurfaceOf(dc));
  return ToColorRef(SurfaceOf(dc)->pixel(p));
}

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color) {
  Guard g(Lock());
  DeviceContext* dc = LookupDC(hdc);
  if (!dc || !SurfaceOf(dc)) return CLR_INVALID;
  QImage pixel(1, 1, QImage::Format_RGB32);
  pixel.setPixel(0, 0, qRgb(GetRValue(color), GetGValue(color), GetBValue(color)));
  QPoint p = LogicalToSurface(dc).map(QPoint(x, y));
  if (SurfaceFlipped(dc)) p.ry() -= 1;
  if (!SurfaceClip(dc).contains(p)) return CLR_INVALID;
  // WriteLogical takes logical coordinates and maps them itself; p serves only the clip test and
  // the read back.
  WriteLogical(dc, QRect(x, y, 1, 1), pixel);
  // Returns the colour as stored, which on a 16-bit surface can differ from the one asked for.
  return ToColorRef(SurfaceOf(dc)->pixel(p));
}
