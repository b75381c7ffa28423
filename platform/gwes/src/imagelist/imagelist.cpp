// Image lists: equal-sized images cut from bitmaps or taken from icons, each
// kept with its transparency in the alpha channel, drawn with Qt onto the
// device context's surface.
#include "gwes/imagelist.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstring>
#include <vector>

// Any use of the common controls keeps their class registration in the program.
#include "gwes/commctrl.h"
#include "gwes/gdi_qt.h"
#include "gwes/winuser.h"

// Holds a list of separate pictures of one size, each with its transparency already worked out.
// Bitmaps are cut into images when they are added, with a mask bitmap or a key colour deciding
// which pixels become transparent; icons are scaled to the list's size. Drawing then needs only
// the stored alpha, plus a background fill or a tint where asked for. Every stored image must be
// cx by cy, so a change of size empties the list. The handle is a plain pointer to this struct,
// valid until ImageList_Destroy.
struct HIMAGELIST___ {
  int cx = 16, cy = 16;
  UINT flags = 0;
  int grow = 4;
  // CLR_NONE means that no background is filled behind the images.
  COLORREF bk = CLR_NONE;
  std::vector<QImage> images;  // ARGB32, cx x cy
};

namespace {

// Only a list created with ILC_MASK gets transparent pixels from a mask or key colour; in other
// lists AddCut stores them opaque.
bool Masked(HIMAGELIST h) { return (h->flags & ILC_MASK) != 0; }

// Cuts a bitmap's picture into images, making pixels transparent where
// `transparent` says so.
template <class Transparent>
int AddCut(HIMAGELIST h, const QImage& picture, Transparent transparent) {
  if (picture.isNull() || h->cx <= 0 || h->cy <= 0) return -1;
  // A bitmap 50 wide cut at 16 gives three images and its last two columns are dropped. One
  // narrower than an image still gives one.
  int count = std::max(1, picture.width() / h->cx);
  int first = int(h->images.size());
  for (int k = 0; k < count; ++k) {
    QImage img(h->cx, h->cy, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, and the loops below skip whatever lies outside the
    // picture, so that part must be cleared first.
    img.fill(Qt::transparent);
    for (int y = 0; y < h->cy && y < picture.height(); ++y)
      for (int x = 0; x < h->cx && k * h->cx + x < picture.width(); ++x) {
        int sx = k * h->cx + x;
        // The source's alpha is overwritten, so only the mask test decides what is transparent.
        QRgb p = picture.pixel(sx, y) | 0xFF000000u;
        img.setPixel(x, y, Masked(h) && transparent(sx, y, p) ? 0u : p);
      }
    h->images.push_back(img);
  }
  return first;
}

// QRgb keeps red in the high colour byte and COLORREF in the lowest, so the two cannot be compared
// directly: 0xFFFF0000 becomes 0x000000FF. The alpha is dropped.
COLORREF RefOf(QRgb p) { return RGB(qRed(p), qGreen(p), qBlue(p)); }

// Also false for a null list, so callers need no check of their own.
bool ValidIndex(HIMAGELIST h, int i) { return h && i >= 0 && i < int(h->images.size()); }

}  // namespace

// `cInitial` only reserves room; the list starts with no images.
HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int cInitial, int cGrow) {
  if (cx <= 0 || cy <= 0) return nullptr;
  auto* h = new HIMAGELIST___;
  h->cx = cx;
  h->cy = cy;
  h->flags = flags;
  h->grow = std::max(cGrow, 1);
  h->images.reserve(size_t(std::max(cInitial, 0)));
  return h;
}

BOOL ImageList_Destroy(HIMAGELIST himl) {
  if (!himl) return FALSE;
  delete himl;
  return TRUE;
}

int ImageList_GetImageCount(HIMAGELIST himl) { return himl ? int(himl->images.size()) : 0; }

// Growing adds fully transparent images at the end, shrinking drops the last ones.
BOOL ImageList_SetImageCount(HIMAGELIST himl, UINT uNewCount) {
  if (!himl) return FALSE;
  QImage blank(himl->cx, himl->cy, QImage::Format_ARGB32);
  blank.fill(Qt::transparent);
  himl->images.resize(uNewCount, blank);
  return TRUE;
}

int ImageList_Add(HIMAGELIST himl, HBITMAP hbmImage, HBITMAP hbmMask) {
  if (!himl || !hbmImage) return -1;
  QImage picture = gwes::gdi::ImageCopyOf(hbmImage);
  QImage mask = hbmMask ? gwes::gdi::ImageCopyOf(hbmMask) : QImage();
  return AddCut(himl, picture, [&](int x, int y, QRgb) {
    // Light mask pixels are transparent. The mask is read at the bitmap's own coordinates, so it
    // must be laid out as the same strip; pixels beyond its edge stay opaque.
    return !mask.isNull() && x < mask.width() && y < mask.height() && qGray(mask.pixel(x, y)) > 127;
  });
}

int ImageList_AddMasked(HIMAGELIST himl, HBITMAP hbmImage, COLORREF crMask) {
  if (!himl || !hbmImage) return -1;
  QImage picture = gwes::gdi::ImageCopyOf(hbmImage);
  // CLR_DEFAULT takes the key colour from the top left pixel of the whole strip and uses it for
  // all images cut from it.
  if (crMask == CLR_DEFAULT && !picture.isNull()) crMask = RefOf(picture.pixel(0, 0));
  return AddCut(himl, picture, [&](int, int, QRgb p) { return crMask != CLR_NONE && RefOf(p) == crMask; });
}

// Adds the bitmap at the end, copies the first new image into slot i and cuts the list back to its
// old length. Further images from a wide bitmap are dropped, and a failed add leaves the list as
// it was.
BOOL ImageList_Replace(HIMAGELIST himl, int i, HBITMAP hbmImage, HBITMAP hbmMask) {
  if (!ValidIndex(himl, i)) return FALSE;
  size_t before = himl->images.size();
  if (ImageList_Add(himl, hbmImage, hbmMask) < 0) return FALSE;
  himl->images[size_t(i)] = himl->images[before];
  himl->images.resize(before);
  return TRUE;
}

// Index -1 appends and any other must exist. The icon is stretched to the list's size without
// keeping its proportions.
int ImageList_ReplaceIcon(HIMAGELIST himl, int i, HICON hicon) {
  if (!himl || !hicon || (i != -1 && !ValidIndex(himl, i))) return -1;
  QImage picture = gwes::gdi::IconImageOf(hicon);
  if (picture.isNull()) return -1;
  QImage img = picture.convertToFormat(QImage::Format_ARGB32)
                   .scaled(himl->cx, himl->cy, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  if (!Masked(himl)) {
    // Without a mask the icon is drawn on the list's background colour.
    QImage opaque(img.size(), QImage::Format_ARGB32);
    opaque.fill(himl->bk == CLR_NONE ? QColor(Qt::white) : gwes::gdi::ColorOf(himl->bk));
    QPainter p(&opaque);
    p.drawImage(0, 0, img);
    // The painter has to finish before the image it draws on is handed over.
    p.end();
    img = opaque;
  }
  if (i == -1) {
    himl->images.push_back(img);
    return int(himl->images.size()) - 1;
  }
  himl->images[size_t(i)] = img;
  return i;
}

// Index -1 empties the list. Removing a single image moves all later ones down by one, so indices
// held elsewhere change meaning.
BOOL ImageList_Remove(HIMAGELIST himl, int i) {
  if (!himl) return FALSE;
  if (i == -1) {
    himl->images.clear();
    return TRUE;
  }
  if (!ValidIndex(himl, i)) return FALSE;
  himl->images.erase(himl->images.begin() + i);
  return TRUE;
}

// Affects later drawing and icons added later; icons already flattened in an unmasked list keep
// the old colour.
COLORREF ImageList_SetBkColor(HIMAGELIST himl, COLORREF clrBk) {
  if (!himl) return CLR_NONE;
  COLORREF old = himl->bk;
  himl->bk = clrBk;
  return old;
}

COLORREF ImageList_GetBkColor(HIMAGELIST himl) { return himl ? himl->bk : CLR_NONE; }

BOOL ImageList_DrawEx(HIMAGELIST himl, int i, HDC hdcDst, int x, int y, int dx, int dy, COLORREF rgbBk,
                      COLORREF rgbFg, UINT fStyle) {
  if (!ValidIndex(himl, i) || !hdcDst) return FALSE;
  QPainter* p = gwes::gdi::PainterOf(hdcDst);
  if (!p) return FALSE;
  const QImage& img = himl->images[size_t(i)];
  // `dx` and `dy` crop and never stretch: 0 or less means full size, and larger values are cut to
  // the image.
  int w = dx > 0 ? std::min(dx, himl->cx) : himl->cx, h = dy > 0 ? std::min(dy, himl->cy) : himl->cy;
  QRect src(0, 0, w, h);
  if (fStyle & ILD_MASK) {
    // The mask: black where the image shows, white where it is transparent.
    QImage mask(w, h, QImage::Format_RGB32);
    for (int yy = 0; yy < h; ++yy)
      for (int xx = 0; xx < w; ++xx) mask.setPixel(xx, yy, qAlpha(img.pixel(xx, yy)) ? 0xFF000000u : 0xFFFFFFFFu);
    p->drawImage(QPoint(x, y), mask);
    return TRUE;
  }
  COLORREF bk = rgbBk == CLR_DEFAULT ? himl->bk : rgbBk;
  // An unmasked list holds opaque images that would cover the fill, so it is skipped for them.
  if (!(fStyle & ILD_TRANSPARENT) && bk != CLR_NONE && Masked(himl))
    p->fillRect(QRect(x, y, w, h), gwes::gdi::ColorOf(bk));
  p->drawImage(QPoint(x, y), img, src);
  if (fStyle & (ILD_BLEND25 | ILD_BLEND50)) {
    // Selected or focused images are tinted with the foreground colour.
    QColor tint = gwes::gdi::ColorOf(rgbFg == CLR_DEFAULT || rgbFg == CLR_NONE ? RGB(0, 0x5A, 0xB4) : rgbFg);
    tint.setAlpha((fStyle & ILD_BLEND50) ? 128 : 64);
    QImage tinted = img.copy(src);
    QPainter tp(&tinted);
    // SourceAtop keeps the image's own alpha, so the tint colours the shown pixels and leaves the
    // transparent ones clear.
    tp.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    tp.fillRect(tinted.rect(), tint);
    tp.end();
    p->drawImage(QPoint(x, y), tinted);
  }
  return TRUE;
}

BOOL ImageList_Draw(HIMAGELIST himl, int i, HDC hdcDst, int x, int y, UINT fStyle) {
  return ImageList_DrawEx(himl, i, hdcDst, x, y, 0, 0, CLR_DEFAULT, CLR_DEFAULT, fStyle);
}

BOOL ImageList_GetIconSize(HIMAGELIST himl, int* cx, int* cy) {
  if (!himl || !cx || !cy) return FALSE;
  *cx = himl->cx;
  *cy = himl->cy;
  return TRUE;
}

BOOL ImageList_SetIconSize(HIMAGELIST himl, int cx, int cy) {
  if (!himl || cx <= 0 || cy <= 0) return FALSE;
  himl->cx = cx;
  himl->cy = cy;
  // Stored images have the old size, and drawing relies on them matching cx and cy.
  himl->images.clear();
  return TRUE;
}

BOOL ImageList_GetImageInfo(HIMAGELIST himl, int i, IMAGEINFO* info) {
  if (!ValidIndex(himl, i) || !info) return FALSE;
  *info = IMAGEINFO{};
  // Images are kept apart, not in one strip, so the rectangle starts at 0, 0 for every index.
  SetRect(&info->rcImage, 0, 0, himl->cx, himl->cy);
  return TRUE;
}

// Splits the stored alpha into the colour and mask bitmaps an icon is made from. Any alpha above
// zero counts as shown.
HICON ImageList_GetIcon(HIMAGELIST himl, int i, UINT) {
  if (!ValidIndex(himl, i)) return nullptr;
  const QImage& img = himl->images[size_t(i)];
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bi.bmiHeader.biWidth = himl->cx;
  bi.bmiHeader.biHeight = -himl->cy;  // top-down rows
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  void* colorBits = nullptr;
  void* maskBits = nullptr;
  HBITMAP color = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &colorBits, nullptr, 0);
  HBITMAP mask = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &maskBits, nullptr, 0);
  if (!color || !mask || !colorBits || !maskBits) {
    if (color) DeleteObject(color);
    if (mask) DeleteObject(mask);
    return nullptr;
  }
  auto* c = static_cast<uint32_t*>(colorBits);
  auto* m = static_cast<uint32_t*>(maskBits);
  for (int y = 0; y < himl->cy; ++y)
    for (int x = 0; x < himl->cx; ++x) {
      QRgb p = img.pixel(x, y);
      bool shows = qAlpha(p) != 0;
      // Rows of 32-bit pixels have no padding, so y * cx + x finds the pixel. Transparent ones
      // become black in the colour bitmap and white in the mask.
      c[y * himl->cx + x] = shows ? (p & 0x00FFFFFFu) : 0u;
      m[y * himl->cx + x] = shows ? 0u : 0x00FFFFFFu;
    }
  ICONINFO ii{TRUE, 0, 0, mask, color};
  HICON icon = CreateIconIndirect(&ii);
  // Both bitmaps are freed whether or not the icon could be made.
  DeleteObject(color);
  DeleteObject(mask);
  return icon;
}

// Copies the struct; QImage shares its pixels until one copy is written to, so this is cheap and
// later changes stay separate.
HIMAGELIST ImageList_Duplicate(HIMAGELIST himl) {
  if (!himl) return nullptr;
  return new HIMAGELIST___(*himl);
}

HIMAGELIST ImageList_LoadImageW(HINSTANCE hi, LPCWSTR lpbmp, int cx, int cGrow, COLORREF crMask, UINT uType,
                                UINT uFlags) {
  if (uType != IMAGE_BITMAP) return nullptr;
  auto bmp = static_cast<HBITMAP>(LoadImageW(hi, lpbmp, IMAGE_BITMAP, 0, 0, uFlags));
  if (!bmp) return nullptr;
  BITMAP info{};
  GetObjectW(bmp, sizeof info, &info);
  // Without a width the images are taken as square: a bitmap of 64 by 16 gives four of 16 by 16.
  if (cx <= 0) cx = info.bmHeight;
  HIMAGELIST h = nullptr;
  if (info.bmWidth > 0 && info.bmHeight > 0 && cx > 0) {
    h = ImageList_Create(cx, info.bmHeight, ILC_COLOR | (crMask != CLR_NONE ? ILC_MASK : 0),
                         info.bmWidth / cx, cGrow);
    if (h && ImageList_AddMasked(h, bmp, crMask) < 0) {
      ImageList_Destroy(h);
      h = nullptr;
    }
  }
  // The list has its own copy of the pixels, so the bitmap goes on success and failure alike.
  DeleteObject(bmp);
  return h;
}

namespace gwes {
QImage ImageListPicture(HIMAGELIST himl, int i) { return ValidIndex(himl, i) ? himl->images[size_t(i)] : QImage(); }
}  // namespace gwes
