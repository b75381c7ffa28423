// The drawing objects behind GDI handles, the device context and the
// painter set-up shared by the drawing calls.
#pragma once

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QTransform>

#include <memory>
#include <mutex>
#include <vector>

#include "gwes/gdi.h"

namespace gwes::gdi {

enum class Kind { Pen, Brush, Font, Bitmap, Region, Icon, DC };

struct Object {
  explicit Object(Kind k) : kind(k) {}
  virtual ~Object() = default;
  Kind kind;
  bool stock = false;  // never deleted
};

struct Pen : Object {
  Pen() : Object(Kind::Pen) {}
  LOGPEN log{};
};

struct Brush : Object {
  Brush() : Object(Kind::Brush) {}
  UINT style = BS_SOLID;
  COLORREF color = 0;
  QImage pattern;  // upright copy for BS_PATTERN
};

struct Font : Object {
  Font() : Object(Kind::Font) {}
  LOGFONTW log{};
  QFont qt;            // made on first use, once fonts are available
  bool has_qt = false;
};

struct DeviceContext;

struct Bitmap : Object {
  Bitmap() : Object(Kind::Bitmap) {}
  QImage image;          // the pixels; RGB32 black and white for a monochrome bitmap
  int bits_pixel = 32;   // 1 for monochrome, else the depth reported by GetObject
  bool dib = false;      // a DIB section: `image` wraps `storage`
  bool bottom_up = false;  // rows stored bottom first (image is upside down)
  std::unique_ptr<uchar[]> storage;
  BITMAPINFOHEADER header{};
  DWORD masks[3] = {0, 0, 0};
  DeviceContext* selected_in = nullptr;
  bool Mono() const { return bits_pixel == 1; }
};

struct Region : Object {
  Region() : Object(Kind::Region) {}
  QRegion region;
};

struct Icon : Object {
  Icon() : Object(Kind::Icon) {}
  QImage picture;  // ARGB32 premultiplied, transparent where the mask says so
  QImage color;    // RGB32, as given
  QImage mask;     // RGB32 black and white, as given
  bool is_icon = true;
  DWORD hotspot_x = 0, hotspot_y = 0;
};

// What SaveDC keeps and RestoreDC brings back.
struct DCState {
  Pen* pen = nullptr;
  Brush* brush = nullptr;
  Font* font = nullptr;
  Bitmap* bitmap = nullptr;  // memory DCs only
  COLORREF text_color = RGB(0, 0, 0);
  COLORREF bk_color = RGB(255, 255, 255);
  int bk_mode = OPAQUE;
  int rop2 = R2_COPYPEN;
  UINT text_align = TA_LEFT | TA_TOP;
  int stretch_mode = COLORONCOLOR;
  QPoint viewport;    // logical (0,0) in device coordinates
  QPoint position;    // current position, logical
  bool has_clip = false;
  QRegion clip;       // device coordinates
};

struct DeviceContext : Object {
  DeviceContext() : Object(Kind::DC) {}
  bool memory = false;
  QImage* target = nullptr;  // window DCs: the window layer's surface
  QPoint origin;             // client (0,0) in target pixels
  QRegion window_clip;       // target pixels; empty = whole target
  DCState state;
  std::vector<DCState> saved;
  std::unique_ptr<QPainter> lingering;  // handed out by PainterOf
};

// One lock guards every object and every drawing call.
std::recursive_mutex& Lock();
using Guard = std::lock_guard<std::recursive_mutex>;

// Handle table.
void* Register(Object* object);
Object* Lookup(const void* handle);
template <class T> T* LookupAs(const void* handle, Kind kind) {
  Object* o = Lookup(handle);
  return (o && o->kind == kind) ? static_cast<T*>(o) : nullptr;
}
DeviceContext* LookupDC(HDC dc);
void Unregister(Object* object);
bool InUse(const Object* object);  // selected into, or saved in, any DC

// Stock objects.
Pen* StockPen(int index);
Brush* StockBrush(int index);
Font* StockFont(int index);
Bitmap* DefaultBitmap();
Brush* SysColorBrush(int index);
void InitState(DCState& state);

// Brush for a handle that may also be a system colour index + 1.
Brush* ResolveBrush(HBRUSH hbr);

// The pixels a DC draws on (NULL for a memory DC with its 1 x 1 default
// bitmap counts as a surface too) and whether they are stored upside down.
QImage* SurfaceOf(DeviceContext* dc);
bool SurfaceFlipped(DeviceContext* dc);
bool SurfaceMono(DeviceContext* dc);
// DC device coordinates to surface pixels, and logical to surface.
QTransform DeviceToSurface(DeviceContext* dc);
QTransform LogicalToSurface(DeviceContext* dc);
// The area of the surface that drawing may touch, in surface pixels.
QRegion SurfaceClip(DeviceContext* dc);

// Ends any painter that PainterOf left open on the surface.
void EndLingering(QImage* surface);

// A painter on a DC's surface for one drawing call, with the DC's
// transformation (logical coordinates) and clipping set.
class Canvas {
 public:
  explicit Canvas(DeviceContext* dc);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  bool ok() const { return painter_.isActive(); }
  QPainter& painter() { return painter_; }

 private:
  QPainter painter_;
};

// Pixels of a DC's surface in logical orientation (top row first), RGB32;
// the rectangle is in logical coordinates.
QImage ReadLogical(DeviceContext* dc, const QRect& logical);
// Writes pixels (logical orientation) to a logical rectangle through the
// clip, replacing what is there; a monochrome surface keeps black and white.
void WriteLogical(DeviceContext* dc, const QRect& logical, const QImage& pixels);

QColor ToQColor(COLORREF c);
COLORREF ToColorRef(QRgb rgb);
// The colour as a surface of the bitmap's format stores it (16-bit
// formats lose low bits).
QRgb Quantized(const QImage& like, COLORREF color);

// Fonts.
QFont QtFont(const LOGFONTW& log);
const QFont& QtFontOf(Font* font);  // cached in the font object
bool HaveFonts();  // fonts need the application object

// Packed DIB (header, colour table, rows) to an upright RGB32 image; a null
// image when the data is not one.
QImage DecodePackedDib(const BYTE* data, size_t size);
QImage DecodeIconImage(const BYTE* data, size_t size, QImage* mask_out);
Bitmap* NewDdb(const QImage& image);

}  // namespace gwes::gdi
