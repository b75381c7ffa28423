// Icons, and the bitmaps and icons that modules keep among their resources.
#include <cstring>

#include "gdi/gdi_state.h"
#include "gwes/gdi_qt.h"
#include "wince/errors.h"
#include "wince/rsrc.h"

namespace gwes::gdi {
namespace {

// Turns icon and bitmap resources, or bitmaps supplied by the caller, into GDI objects and draws
// icons onto device contexts. An icon keeps three images: a picture with alpha for normal drawing,
// and the plain colour and mask for mask-only or image-only drawing and for GetIconInfo. Loading
// picks an entry from the icon group, decodes it, merges colour and mask, scales the result and
// registers it as a handle. Drawing reads the pixels under the icon, paints over that copy and
// writes it back, so clipping and monochrome conversion stay in WriteLogical.
constexpr int kStandardIconSize = 32;

// Copies the bytes because resource fields may sit at addresses not aligned for T.
template <class T> T Read(const BYTE* p) {
  T v;
  std::memcpy(&v, p, sizeof(T));
  return v;
}

// Colour and mask (black = opaque) to a picture with alpha. A white mask
// pixel over black colour is see-through; over other colour the platform
// would invert the screen, which is drawn here as the colour.
QImage Compose(const QImage& color, const QImage& mask) {
  // A mask that is not null must be at least as large as the colour image, since both are read at
  // the same x and y. A null mask makes every pixel opaque.
  QImage out(color.size(), QImage::Format_ARGB32);
  for (int y = 0; y < out.height(); ++y) {
    auto* o = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < out.width(); ++x) {
      QRgb c = color.pixel(x, y);
      bool see_through = !mask.isNull() && (mask.pixel(x, y) & 0xFFFFFF) != 0;
      // White mask over black gives 0, fully transparent; white mask over red gives opaque
      // 0xFFFF0000.
      o[x] = (see_through && (c & 0xFFFFFF) == 0) ? 0 : (c | 0xFF000000);
    }
  }
  return out.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// Fixes the three pixel formats that the drawing code and GetIconInfo work from. The icon belongs
// to whoever holds the handle, until DestroyIcon.
HICON NewIcon(QImage picture, QImage color, QImage mask) {
  auto* icon = new Icon;
  icon->picture = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  icon->color = color.convertToFormat(QImage::Format_RGB32);
  icon->mask = mask.convertToFormat(QImage::Format_RGB32);
  return static_cast<HICON>(Register(icon));
}

HBITMAP FromImage(const QImage& image, int bits_pixel) {
  Bitmap* b = NewDdb(image);
  // Depth 1 makes Mono() true, so drawing into the bitmap is held to black and white.
  b->bits_pixel = bits_pixel;
  return static_cast<HBITMAP>(Register(b));
}

// A size of 0 or less keeps that side as it is: a 16 x 16 bitmap asked for with cx 32 and cy 0
// becomes 32 x 16.
HBITMAP LoadBitmapResource(HINSTANCE module, LPCWSTR name, int cx, int cy) {
  HRSRC found = FindResourceW(module, name, RT_BITMAP);
  if (!found) return nullptr;
  const auto* data = static_cast<const BYTE*>(LockResource(LoadResource(module, found)));
  QImage image = DecodePackedDib(data, SizeofResource(module, found));
  if (image.isNull()) {
    SetLastError(ERROR_INVALID_DATA);
    return nullptr;
  }
  if (cx > 0 || cy > 0)
    image = image.scaled(cx > 0 ? cx : image.width(), cy > 0 ? cy : image.height(),
                         Qt::IgnoreAspectRatio, Qt::FastTransformation);
  return FromImage(image, 32);
}

// The icon of a group closest in size to cx x cy, the deepest colour first.
HICON LoadIconResource(HINSTANCE module, LPCWSTR name, int cx, int cy) {
  HRSRC group = FindResourceW(module, name, RT_GROUP_ICON);
  if (!group) return nullptr;
  const auto* dir = static_cast<const BYTE*>(LockResource(LoadResource(module, group)));
  DWORD size = SizeofResource(module, group);
  // The directory has a 6-byte header followed by 14-byte entries, and the type word at offset 2
  // must be 1, for icons.
  if (size < 6 || Read<WORD>(dir + 2) != 1) {
    SetLastError(ERROR_INVALID_DATA);
    return nullptr;
  }
  WORD count = Read<WORD>(dir + 4);
  int best = -1, best_score = 0;
  WORD best_id = 0;
  // Stops at the data's end even if the count claims more: 34 bytes hold two whole entries, as 6 +
  // 2 * 14 = 34.
  for (WORD i = 0; i < count && 6 + (i + 1) * 14u <= size; ++i) {
    const BYTE* e = dir + 6 + i * 14;
    // One byte cannot hold 256, so the format writes it as 0.
    int w = e[0] ? e[0] : 256, h = e[1] ? e[1] : 256;
    int bits = Read<WORD>(e + 6);
    int want_w = cx > 0 ? cx : (best < 0 ? w : cx), want_h = cy > 0 ? cy : (best < 0 ? h : cy);
    if (cx <= 0 && cy <= 0 && best >= 0) break;  // no size wanted: the first image
    // The lowest score wins. For depths below 64, one pixel of size difference outweighs any gain
    // in depth: wanting 32 x 32, an exact entry scores -8 at 8 bits and -32 at 32 bits, while 31 x
    // 32 at 32 bits scores 32. On a tie the earlier entry stays.
    int score = (std::abs(w - want_w) + std::abs(h - want_h)) * 64 - bits;
    if (best < 0 || score < best_score) best = i, best_score = score, best_id = Read<WORD>(e + 12);
  }
  if (best < 0) return nullptr;
  // The group only describes the images; the id at offset 12 of the chosen entry names the RT_ICON
  // resource holding the pixels.
  HRSRC image_res = FindResourceW(module, MAKEINTRESOURCE(best_id), RT_ICON);
  if (!image_res) return nullptr;
  const auto* data = static_cast<const BYTE*>(LockResource(LoadResource(module, image_res)));
  QImage mask;
  QImage color = DecodeIconImage(data, SizeofResource(module, image_res), &mask);
  if (color.isNull()) {
    SetLastError(ERROR_INVALID_DATA);
    return nullptr;
  }
  // The mask is null when the image is a PNG, has its own alpha or lacks complete mask rows. The
  // colour image then serves directly as the picture.
  QImage picture = mask.isNull() ? color : Compose(color, mask);
  if (mask.isNull()) {
    // A picture with alpha: derive the mask from it.
    mask = QImage(color.size(), QImage::Format_RGB32);
    for (int y = 0; y < color.height(); ++y)
      for (int x = 0; x < color.width(); ++x)
        mask.setPixel(x, y, qAlpha(color.pixel(x, y)) >= 128 ? 0xFF000000 : 0xFFFFFFFF);
  }
  // Scales only when both sides are given. The picture is smoothed for soft edges, while the mask
  // uses nearest pixels so that it stays pure black and white.
  if (cx > 0 && cy > 0 && picture.size() != QSize(cx, cy)) {
    picture = picture.scaled(cx, cy, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    color = color.scaled(cx, cy, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    mask = mask.scaled(cx, cy, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  }
  return NewIcon(picture, color, mask);
}

}  // namespace

// Accepts a PNG or a DIB with a mask and returns a null image for data it can't decode. The mask
// is cleared first, so a null mask on return tells the caller that none was extracted. `mask_out`
// may be null.
QImage DecodeIconImage(const BYTE* data, size_t size, QImage* mask_out) {
  if (mask_out) *mask_out = QImage();
  if (!data || size < 8) return QImage();
  static const BYTE kPng[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  if (std::memcmp(data, kPng, 8) == 0) {
    QImage png = QImage::fromData(data, int(size), "PNG");
    return png.convertToFormat(QImage::Format_ARGB32);
  }
  if (size < sizeof(BITMAPINFOHEADER)) return QImage();
  // An icon image is a DIB of twice the height: the colour rows, then the
  // one-bit mask rows.
  std::vector<BYTE> copy(data, data + size);
  // A 32 x 32 icon states a height of 64. The halved value is patched into the copy so that
  // DecodePackedDib sees only the colour rows.
  LONG height = Read<LONG>(data + 8) / 2;
  LONG width = Read<LONG>(data + 4);
  WORD bpp = Read<WORD>(data + 14);
  std::memcpy(copy.data() + 8, &height, sizeof(height));
  QImage color = DecodePackedDib(copy.data(), copy.size());
  if (color.isNull() || width <= 0 || height <= 0) return QImage();
  DWORD header = Read<DWORD>(data);
  DWORD colors = Read<DWORD>(data + 32);
  // A colour count of 0 means the full table: at 4 bits, 16 entries of 4 bytes, or 64 bytes.
  size_t palette = bpp <= 8 ? (colors ? colors : (1u << bpp)) * 4 : 0;
  // Rows are padded to 4 bytes: 32 pixels at 4 bits take 16 bytes, and a 48-pixel mask row takes 8
  // rather than 6.
  size_t color_stride = ((size_t(width) * bpp + 31) / 32) * 4;
  size_t mask_stride = ((size_t(width) + 31) / 32) * 4;
  // For a 32 x 32 icon at 4 bits with a 40-byte header, the mask starts at 40 + 64 + 16 * 32 =
  // 616.
  const BYTE* mask = data + header + palette + color_stride * size_t(height);
  bool has_alpha = false;
  // One nonzero alpha byte is enough to use the channel. If all are zero the channel is taken as
  // unused and the mask decides; otherwise such an icon would be invisible.
  if (bpp == 32) {
    const BYTE* rows = data + header;
    for (LONG y = 0; y < height && !has_alpha; ++y)
      for (LONG x = 0; x < width; ++x)
        if (rows[color_stride * size_t(y) + 4 * size_t(x) + 3]) { has_alpha = true; break; }
  }
  if (has_alpha) {
    // Deep icons carry their own alpha channel.
    const BYTE* rows = data + header;
    QImage argb(width, height, QImage::Format_ARGB32);
    for (LONG y = 0; y < height; ++y)
      for (LONG x = 0; x < width; ++x) {
        // Rows are stored bottom first with bytes in blue, green, red, alpha order, so y 0 reads
        // the last row.
        const BYTE* px = rows + color_stride * size_t(height - 1 - y) + 4 * size_t(x);
        argb.setPixel(x, y, qRgba(px[2], px[1], px[0], px[3]));
      }
    return argb;
  }
  // Mask rows are read only if all of them lie within the data; otherwise the mask stays null.
  if (mask_out && mask + mask_stride * size_t(height) <= data + size) {
    QImage m(width, height, QImage::Format_RGB32);
    for (LONG y = 0; y < height; ++y) {
      // The leftmost pixel is the highest bit: x 10 is bit 5 of byte 1. A set bit becomes white,
      // meaning see-through.
      const BYTE* row = mask + mask_stride * size_t(height - 1 - y);
      for (LONG x = 0; x < width; ++x)
        m.setPixel(x, y, (row[x / 8] >> (7 - x % 8)) & 1 ? 0xFFFFFFFF : 0xFF000000);
    }
    *mask_out = m;
  }
  return color;
}

QImage IconImageOf(HICON icon) {
  Guard g(Lock());
  Icon* i = LookupAs<Icon>(icon, Kind::Icon);
  return i ? i->picture : QImage();
}

}  // namespace gwes::gdi

using namespace gwes::gdi;

// The mask bitmap is required even with a colour one. Neither bitmap is deleted here, so the
// caller still has to free them.
HICON CreateIconIndirect(PICONINFO piconinfo) {
  Guard g(Lock());
  if (!piconinfo) return nullptr;
  auto* mask = LookupAs<Bitmap>(piconinfo->hbmMask, Kind::Bitmap);
  auto* color = LookupAs<Bitmap>(piconinfo->hbmColor, Kind::Bitmap);
  if (!mask) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  QImage mask_image = ImageCopyOf(piconinfo->hbmMask);
  QImage color_image;
  if (color) {
    color_image = ImageCopyOf(piconinfo->hbmColor);
  } else {
    // A monochrome icon: the mask bitmap holds the mask above the picture.
    int h = mask_image.height() / 2;
    // A 32 x 64 mask bitmap yields a 32 x 32 picture from its lower half. This is taken first,
    // because the next statement replaces mask_image with the upper half.
    color_image = mask_image.copy(0, h, mask_image.width(), h);
    mask_image = mask_image.copy(0, 0, mask_image.width(), h);
  }
  // Compose reads both images at the same coordinates, so their sizes must agree.
  if (mask_image.size() != color_image.size())
    mask_image = mask_image.scaled(color_image.size());
  HICON icon = NewIcon(Compose(color_image, mask_image), color_image, mask_image);
  auto* i = LookupAs<Icon>(icon, Kind::Icon);
  i->is_icon = piconinfo->fIcon;
  i->hotspot_x = piconinfo->xHotspot;
  i->hotspot_y = piconinfo->yHotspot;
  return icon;
}

BOOL DestroyIcon(HICON hIcon) {
  Guard g(Lock());
  Icon* i = LookupAs<Icon>(hIcon, Kind::Icon);
  if (!i) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // Taken out of the handle table before deletion, so the handle can't lead to freed memory.
  Unregister(i);
  delete i;
  return TRUE;
}

BOOL GetIconInfo(HICON hIcon, PICONINFO piconinfo) {
  Guard g(Lock());
  Icon* i = LookupAs<Icon>(hIcon, Kind::Icon);
  if (!i || !piconinfo) return FALSE;
  piconinfo->fIcon = i->is_icon;
  // Icons report their centre, 16 for a width of 32; only cursors give back the stored hotspot.
  piconinfo->xHotspot = i->is_icon ? DWORD(i->color.width() / 2) : i->hotspot_x;
  piconinfo->yHotspot = i->is_icon ? DWORD(i->color.height() / 2) : i->hotspot_y;
  // Each call creates two new bitmaps, which the caller must delete.
  piconinfo->hbmColor = FromImage(i->color, 32);
  piconinfo->hbmMask = FromImage(i->mask, 1);
  return TRUE;
}

BOOL DrawIconEx(HDC hdc, int xLeft, int yTop, HICON hIcon, int cxWidth, int cyWidth, UINT,
                HBRUSH hbrFlickerFreeDraw, UINT diFlags) {
  Guard g(Lock());
  DeviceContext* dc = LookupDC(hdc);
  Icon* icon = LookupAs<Icon>(hIcon, Kind::Icon);
  if (!dc || !icon) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  QSize size = icon->picture.size();
  // Each zero side is filled in separately, with 32 under DI_DEFAULTSIZE and otherwise with the
  // picture's own size.
  if (cxWidth == 0) cxWidth = (diFlags & DI_DEFAULTSIZE) ? kStandardIconSize : size.width();
  if (cyWidth == 0) cyWidth = (diFlags & DI_DEFAULTSIZE) ? kStandardIconSize : size.height();
  QRect target(xLeft, yTop, cxWidth, cyWidth);
  QImage under;
  // With a brush the background is its plain colour and the screen is not read. If the brush can't
  // be resolved, the existing pixels are used.
  if (Brush* b = hbrFlickerFreeDraw ? ResolveBrush(hbrFlickerFreeDraw) : nullptr) {
    under = QImage(target.size(), QImage::Format_RGB32);
    under.fill(ToQColor(b->color));
  } else {
    under = ReadLogical(dc, target);
  }
  {
    // The inner block ends this painter before `under` is passed on to WriteLogical.
    QPainter p(&under);
    QRect all(QPoint(0, 0), target.size());
    // DI_NORMAL is the image and mask bits together, so other flags drop out. With neither bit
    // set, the background is written back with no icon on it.
    UINT what = diFlags & DI_NORMAL;
    if (what == DI_NORMAL) {
      p.drawImage(all, icon->picture);
    } else if (what == DI_IMAGE) {
      p.setCompositionMode(QPainter::CompositionMode_Source);
      p.drawImage(all, icon->color);
    } else if (what == DI_MASK) {
      // A bitwise AND: white mask pixels keep the background and black ones turn it black.
      p.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
      p.drawImage(all, icon->mask);
    }
  }
  WriteLogical(dc, target, under);
  return TRUE;
}

BOOL DrawIcon(HDC hDC, int X, int Y, HICON hIcon) {
  // Zero sizes with DI_DEFAULTSIZE always draw at 32 x 32, whatever the icon's own size.
  return DrawIconEx(hDC, X, Y, hIcon, 0, 0, 0, nullptr, DI_NORMAL | DI_DEFAULTSIZE);
}

HBITMAP LoadBitmapW(HINSTANCE hInstance, LPCWSTR lpBitmapName) {
  Guard g(Lock());
  return LoadBitmapResource(hInstance, lpBitmapName, 0, 0);
}

HICON LoadIconW(HINSTANCE hInstance, LPCWSTR lpIconName) {
  Guard g(Lock());
  return LoadIconResource(hInstance, lpIconName, kStandardIconSize, kStandardIconSize);
}

HANDLE LoadImageW(HINSTANCE hInst, LPCWSTR name, UINT type, int cx, int cy, UINT fuLoad) {
  Guard g(Lock());
  if (fuLoad & LR_LOADFROMFILE) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return nullptr;
  }
  if (fuLoad & LR_DEFAULTSIZE) {
    // Only sides left at 0 get the default; a size given by the caller is kept.
    if (cx == 0) cx = kStandardIconSize;
    if (cy == 0) cy = kStandardIconSize;
  }
  switch (type) {
    case IMAGE_BITMAP: {
      HBITMAP b = LoadBitmapResource(hInst, name, cx, cy);
      if (b && (fuLoad & LR_CREATEDIBSECTION)) {
        // A 32-bit top-down section holding the same pixels.
        QImage pixels = ImageCopyOf(b);
        // The pixels are already held in `pixels`, so the first bitmap can go before the section
        // is made. If the section can't be created, the function returns null.
        DeleteObject(b);
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = pixels.width();
        // A negative height makes the section top-down, so row y matches row y of `pixels` in the
        // copy below.
        info.bmiHeader.biHeight = -pixels.height();
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        b = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (b) {
          QImage* section = ImageOf(b);
          // Copied row by row, 4 bytes a pixel, so the two images need not share the same row
          // stride.
          for (int y = 0; y < pixels.height(); ++y)
            std::memcpy(section->scanLine(y), pixels.constScanLine(y), size_t(pixels.width()) * 4);
        }
      }
      return b;
    }
    case IMAGE_ICON:
    case IMAGE_CURSOR:
      return LoadIconResource(hInst, name, cx, cy);
    default:
      SetLastError(ERROR_INVALID_PARAMETER);
      return nullptr;
  }
}
