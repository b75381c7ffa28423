// Device contexts: window targets and memory DCs, their state, coordinates,
// clipping, and the painter that each drawing call draws through.
#include <atomic>
#include <map>

#include "gdi/dc_target.h"
#include "gdi/gdi_state.h"
#include "gwes/gdi_qt.h"
#include "wince/errors.h"

namespace gwes::gdi {
namespace {

// Resolves a device context to the QImage it draws on, either a window surface owned elsewhere or
// the bitmap selected into a memory DC, and draws there through a logical to device to surface
// transform and a clip in surface pixels. A QImage takes one painter at a time, so a painter
// handed out by PainterOf is recorded per surface and ended before another begins or the pixels
// are read. The API functions take the one recursive lock before looking up a handle and changing
// its DCState. SaveDC and RestoreDC copy that state whole, which is why clip, viewport, colours
// and selected objects all live in it.
std::atomic<int> g_screen_width{240};
std::atomic<int> g_screen_height{320};

// The DC whose PainterOf painter is open on each surface.
std::map<QImage*, DeviceContext*>& Lingering() {
  // Allocated once and not freed, so the map still exists for calls that arrive while static
  // objects are being destroyed at exit.
  static auto* m = new std::map<QImage*, DeviceContext*>;
  return *m;
}

// Must run before the DC is deleted or switched to another bitmap, because the open painter still
// points at the old image. The map entry is found by DC, so the caller need not know which surface
// the painter was begun on. A DC holds one lingering painter at most, so the search stops at the
// first match, which also avoids using the erased iterator.
void EndLingeringOf(DeviceContext* dc) {
  if (!dc->lingering) return;
  dc->lingering->end();
  dc->lingering.reset();
  for (auto it = Lingering().begin(); it != Lingering().end(); ++it) {
    if (it->second == dc) {
      Lingering().erase(it);
      break;
    }
  }
}

}  // namespace

void SetScreenSize(int width, int height) {
  // The sizes are atomic because this setter does not take the lock under which GetDeviceCaps
  // reads them.
  g_screen_width = width;
  g_screen_height = height;
}

// The painter may belong to another DC than the one about to draw, which is why the map is keyed
// by surface. A pointer that PainterOf returned for this surface is dangling after this call.
void EndLingering(QImage* surface) {
  if (!surface) return;
  Guard g(Lock());
  auto it = Lingering().find(surface);
  if (it != Lingering().end()) EndLingeringOf(it->second);
}

QImage* SurfaceOf(DeviceContext* dc) {
  if (dc->target) return dc->target;
  return dc->state.bitmap ? &dc->state.bitmap->image : nullptr;
}

// Window targets count as top row first; only a memory DC's bitmap can be stored bottom up.
bool SurfaceFlipped(DeviceContext* dc) {
  return !dc->target && dc->state.bitmap && dc->state.bitmap->bottom_up;
}

bool SurfaceMono(DeviceContext* dc) {
  return !dc->target && dc->state.bitmap && dc->state.bitmap->Mono();
}

QTransform DeviceToSurface(DeviceContext* dc) {
  QTransform t;
  if (SurfaceFlipped(dc)) {
    int h = SurfaceOf(dc)->height();
    // Maps y to h - y. On a surface 10 pixels high, device row 0, which spans y 0 to 1, lands on 9
    // to 10, the last stored row.
    t = QTransform(1, 0, 0, -1, 0, h);
  }
  // Qt applies the left factor first, so the origin is added in upright coordinates and the flip
  // comes after it.
  return QTransform::fromTranslate(dc->origin.x(), dc->origin.y()) * t;
}

QTransform LogicalToSurface(DeviceContext* dc) {
  return QTransform::fromTranslate(dc->state.viewport.x(), dc->state.viewport.y()) *
         DeviceToSurface(dc);
}

// An empty window_clip means no limit, while an empty state.clip with has_clip set means nothing
// may be drawn. The two tests differ for that reason and must not be merged. The DC's own clip is
// kept in device coordinates and is mapped to surface pixels here.
QRegion SurfaceClip(DeviceContext* dc) {
  QImage* surface = SurfaceOf(dc);
  if (!surface) return QRegion();
  QRegion clip(surface->rect());
  if (dc->target && !dc->window_clip.isEmpty()) clip &= dc->window_clip;
  if (dc->state.has_clip) clip &= DeviceToSurface(dc).map(dc->state.clip);
  return clip;
}

// On failure the painter stays inactive, so callers must check ok() before drawing.
Canvas::Canvas(DeviceContext* dc) {
  QImage* surface = SurfaceOf(dc);
  if (!surface || surface->isNull()) return;
  EndLingering(surface);
  if (!painter_.begin(surface)) return;
  // Set before the transform, because the region is already in surface pixels and would otherwise
  // be moved and flipped a second time.
  painter_.setClipRegion(SurfaceClip(dc));
  painter_.setTransform(LogicalToSurface(dc));
  painter_.setRenderHint(QPainter::Antialiasing, false);
  // Logical -viewport is device (0,0), so brush patterns stay anchored to the device origin when
  // the viewport moves.
  painter_.setBrushOrigin(-dc->state.viewport);
}

Canvas::~Canvas() {
  if (painter_.isActive()) painter_.end();
}

// Ignores the clip, unlike WriteLogical. Parts of the rectangle that lie outside the surface come
// back black, since QImage::copy fills them with zero.
QImage ReadLogical(DeviceContext* dc, const QRect& logical) {
  QImage* surface = SurfaceOf(dc);
  if (!surface) return QImage();
  // On a bottom-up surface 10 rows high, logical rows 2 to 4 become stored rows 5 to 7. They are
  // copied in stored order and turned upright by the mirroring below.
  QRect r = LogicalToSurface(dc).mapRect(logical);
  EndLingering(surface);
  QImage out = surface->copy(r).convertToFormat(QImage::Format_RGB32);
  if (SurfaceFlipped(dc)) out = out.mirrored(false, true);
  return out;
}

// The pixels are stretched if their size differs from the rectangle. They are passed upright, and
// the canvas transform turns them over for a bottom-up surface.
void WriteLogical(DeviceContext* dc, const QRect& logical, const QImage& pixels) {
  QImage image = pixels;
  if (SurfaceMono(dc)) {
    image = pixels.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
      // scanLine detaches the image from any data shared with `pixels`, so the caller's image is
      // not altered by the thresholding.
      auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
      for (int x = 0; x < image.width(); ++x)
        row[x] = qGray(row[x]) >= 128 ? 0xFFFFFFFF : 0xFF000000;
    }
  }
  Canvas canvas(dc);
  if (!canvas.ok()) return;
  canvas.painter().setCompositionMode(QPainter::CompositionMode_Source);
  canvas.painter().drawImage(logical, image);
}

// Returns a painter that stays open after the lock is released. The DC owns it, so the caller must
// not delete it, and it lasts only until the next drawing call, pixel read or PainterOf on the
// same surface.
QPainter* PainterOf(HDC hdc) {
  Guard g(Lock());
  DeviceContext* dc = LookupDC(hdc);
  if (!dc) return nullptr;
  QImage* surface = SurfaceOf(dc);
  if (!surface) return nullptr;
  EndLingering(surface);
  auto painter = std::make_unique<QPainter>();
  if (!painter->begin(surface)) return nullptr;
  painter->setClipRegion(SurfaceClip(dc));
  painter->setTransform(LogicalToSurface(dc));
  dc->lingering = std::move(painter);
  Lingering()[surface] = dc;
  return dc->lingering.get();
}

HDC CreateTargetDC(QImage* target, const QPoint& origin, const QRegion& clip) {
  if (!target) return nullptr;
  auto* dc = new DeviceContext;
  dc->target = target;
  dc->origin = origin;
  // Shifts the clip from client to target coordinates, the form SurfaceClip expects.
  dc->window_clip = clip.isEmpty() ? QRegion() : clip.translated(origin);
  if (!clip.isEmpty() && dc->window_clip.isEmpty()) dc->window_clip = QRegion();
  InitState(dc->state);
  return static_cast<HDC>(Register(dc));
}

// Memory DCs are refused here and belong to DeleteDC, which in turn refuses window DCs.
void DestroyTargetDC(HDC hdc) {
  Guard g(Lock());
  DeviceContext* dc = LookupDC(hdc);
  if (!dc || dc->memory) return;
  EndLingeringOf(dc);
  // The handle leaves the table before the memory is freed, so no later lookup can reach the
  // deleted DC.
  Unregister(dc);
  delete dc;
}

}  // namespace gwes::gdi

using namespace gwes::gdi;

// The argument is ignored: the new DC always starts with the default bitmap, so a real one must be
// selected before useful drawing.
HDC CreateCompatibleDC(HDC) {
  Guard g(Lock());
  auto* dc = new DeviceContext;
  dc->memory = true;
  InitState(dc->state);
  dc->state.bitmap = DefaultBitmap();
  return static_cast<HDC>(Register(dc));
}

BOOL DeleteDC(HDC hdc) {
  Guard g(Lock());
  DeviceContext* dc = LookupDC(hdc);
  // Window DCs go back to the window layer, not through here.
  if (!dc || !dc->memory) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  EndLingeringOf(dc);
  // Lets the bitmap be selected into another DC. Stock bitmaps are shared between DCs and carry no
  // selected_in mark.
  if (dc->state.bitmap && !dc->state.bitmap->stock) dc->state.bitmap->selected_in = nullptr;
  Unregister(dc);
  delete dc;
  return TRUE;
}

// Returns the level to hand to RestoreDC: 1 for the first save, 0 only for a bad handle. Object
// pointers are copied, not the objects.
int SaveDC(HDC hdc) {
  Guard g(Lock());
  DeviceContext* dc = LookupDC(hdc);
  if (!dc) return 0;
  dc->saved.push_back(dc->state);
  return int(dc->saved.size());
}

BOOL RestoreDC(HDC hdc, int nSavedDC) {
  Guard g(Lock());
  DeviceContext* dc = LookupDC(hdc);
  if (!dc) return FALSE;
  int n = int(dc->saved.size());
  // With three levels saved, -1 gives index 2 and 2 gives index 1. Zero gives index -1 and is
  // refused.
  int index = nSavedDC < 0 ? n + nSavedDC : nSavedDC - 1;  // -1 is the last one saved
  if (index < 0 || index >= n) return FALSE;
  // Copied out first, because the resize destroys this entry together with all later ones.
  DCState restored = dc->saved[size_t(index)];
  dc->saved.resize(size_t(index));
  if (dc->memory && restored.bitmap != dc->state.bitmap) {
    Bitmap* wanted = restored.bitmap;
    // A bitmap that is not stock may be selected into one DC at a time, so the restore fails if
    // another DC has taken this one since the save.
    if (wanted && !wanted->stock && wanted->selected_in && wanted->selected_in != dc) return FALSE;
    EndLingeringOf(dc);
    if (dc->state.bitmap && !dc->state.bitmap->stock) dc->state.bitmap->selected_in = nullptr;
    if (wanted && !wanted->stock) wanted->selected_in = dc;
  }
  dc->state = restored;
  return TRUE;
}

// Works without a valid DC: only BITSPIXEL looks at it, and an unknown handle answers 32.
int GetDeviceCaps(HDC hdc, int nIndex) {
  Guard g(Lock());
  DeviceContext* dc = LookupDC(hdc);
  switch (nIndex) {
    case HORZRES: return g_screen_width;
    case VERTRES: return g_screen_height;
    // At the initial width, 240 * 254 / 960 gives 63, the fraction being dropped.
    case HORZSIZE: return g_screen_width * 254 / 960;   // millimetres at 96 dots an inch
    case VERTSIZE: return g_screen_height * 254 / 960;
    case BITSPIXEL: return (dc && SurfaceMono(dc)) ? 1 : 32;
    case PLANES: return 1;
    case NUMCOLORS: return -1;
    case LOGPIXELSX:
    case LOGPIXELSY: return 96;
    case TECHNOLOGY: return DT_RASDISPLAY;
    case RASTERCAPS: return RC_BITBLT | RC_STRETCHBLT;
    default: return 0;
  }
}

// Defines a setter that returns the previous value and the matching getter, both giving 0 for an
// unknown handle. The new value is stored unchecked.
#define BQ_DC_SETTER(Name, field, Type)            \
  Type Set##Name(HDC hdc, Type value) {            \
    Guard g(Lock());                               \
    DeviceContext* dc = LookupDC(hdc);             \
    if (!dc) return Type(0);                       \
    Type old = Type(dc->state.field);              \
    dc->state.field = value;                       \
    return old;                                    \
  }                                                \
  Type Get##Name(HDC hdc) {                        \
    Guard g(Lock());                               \
    DeviceContext* dc = LookupDC(hdc);             \
    return dc ? Type(dc->state.field) : Type(0);   \
  }

COLORREF SetTextColor(HDC hdc, COLORREF color) {
  Guard g(Lock());
  DeviceContext* dc = LookupDC(hdc);
  if (!dc) return CLR_INVALID;
  COLORREF old = dc->state.text_color;
  // Clears the top byte, so 0x02FF0000 is kept as 0x00FF0000. A colour set here can therefore
  // never equal CLR_INVALID, the failure result.
  dc->state.text_color = color & 0x00FFFFFF;
  return old;
}
COLORREF GetTextColor(HDC hdc) {
  Guard g(Lock());
  DeviceContext* dc = LookupDC(hdc);
  return dc ? dc->state.text_color : CLR_INVALID;
}
COLORREF SetBkColor(HDC hdc, COLORREF color) {
  Guard g(Lock());
  DeviceContext* dc = LookupDC(hdc);
  if (!dc) return CLR_INVALID;
  COLORREF old = dc->state.bk_color;
  dc->state.bk_color = color & 0x00FFFFFF;
  return old;
}
COLORREF GetBkColor(HDC hdc) {
  Guard g(Lock());
  DeviceContext* dc = LookupDC(hdc);
  return dc ? dc->state.bk_color : CLR_INVALID;
}
int SetBkMode(HDC hdc, int mode) {
  // Neither valid mode is 0, so a return of 0 clearly means failure.
  if (mode != TRANSPARENT && mode != OPAQUE) return 0;
  Guard g(Lock());
  DeviceContext* dc = LookupDC(hdc);
  if (!dc) return 0;
  int old = dc->state.bk_mode;
  dc->state.bk_mode = mode;
  return old;
}
int GetBkMode(HDC hdc) {
  Guard g(Lock());
  DeviceContext* dc = LookupDC(hdc);
  return dc ? dc->state.bk_mode : 0;
}
BQ_DC_SETTER(ROP2, rop2, int)
BQ_DC_SETTER(TextAlign, text_align, UINT)

int SetStretchBltMode(HDC hdc, int mode) {
  Guard g(Lock());
  DeviceContext* dc = LookupDC(hdc);
  if (!dc) return 0;
  int old = dc->state.stretch_mode;
  dc->state.stretch_mode = mode;
  return old;
}

// The old origin is written out before it is replaced. A clip already set stays where it is, as it
// is held in device coordinates.
BOOL SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT lppt) {
  Guard g(Lock());
  DeviceContext* dc = LookupDC(hdc);
  if (!dc) return FALSE;
  if (lppt) *lppt = {dc->state.viewport.x(), dc->state.viewport.y()};
  dc->state.viewport = QPoint(x, y);
  return TRUE;
}

BOOL GetViewportOrgEx(HDC hdc, LPPOINT lppt) {
  Guard g(Lock());
  DeviceContext* dc = LookupDC(hdc);
  if (!dc || !lppt) return FALSE;
  *lppt = {dc->state.viewport.x(), dc->state.viewport.y()};
  return TRUE;
}

BOOL OffsetViewportOrgEx(HDC hdc, int x, int y, LPPOINT lppt) {
  Guard g(Lock());
  DeviceContext* dc = LookupDC(hdc);
  if (!dc) return FALSE;
  if (lppt) *lppt = {dc->state.viewport.x(), dc->state.viewport.y()};
  dc->state.viewport += QPoint(x, y);
  return TRUE;
}

// ---- Clipping ------------------------------------------------------------------------

namespace {

// Rates the effective clip, including the surface bounds and window region, so a simple DC clip
// can still report COMPLEXREGION.
int ClipComplexity(DeviceContext* dc) {
  QRegion r = SurfaceClip(dc);
  if (r.isEmpty()) return NULLREGION;
  return r.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// The whole drawable area in device coordinates, for a DC without its own clip.
QRegion DeviceArea(DeviceContext* dc) {
  QImage* surface = SurfaceOf(dc);
  if (!surface) return QRegion();
  // Goes from surface back to device: with origin (10,20), surface pixel (0,0) becomes device
  // (-10,-20).
  QRegion all = DeviceToSurface(dc).inverted().map(QRegion(surface->rect()));
  if (dc->target && !dc->window_clip.isEmpty())
    all &= dc->window_clip.translated(-dc->origin);
  return all;
}

// Accepts edges in either order and treats right and bottom as exclusive. Edges 30 and 10 with a
// viewport x of 5 give device columns 15 to 34.
QRect LogicalEdges(DeviceContext* dc, int l, int t, int r, int b) {
  if (r < l) std::swap(l, r);
  if (b < t) std::swap(t, b);
  return QRect(l, t, r - l, b - t).translated(dc->state.viewport);
}

}  // namespace

int SelectClipRgn(HDC hdc, HRGN hrgn) {
  Guard g(Lock());
  DeviceContext* dc = LookupDC(hdc);
  if (!dc) return ERROR;
  if (!hrgn) {
    dc->state.has_clip = false;
    dc->state.clip = QRegion();
    return ClipComplexity(dc);
  }
  auto* r = LookupAs<Region>(hrgn, Kind::Region);
  if (!r) return ERROR;
  // Set even for an empty region, which then blocks all drawing; a null handle instead removes the
  // clip.
  dc->state.has_clip = true;
  dc->state.clip = r->region;  // a copy: the region stays the caller's
  return ClipComplexity(dc);
}

int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom) {
  Guard g(Lock());
  DeviceContext* dc = LookupDC(hdc);
  if (!dc) return ERROR;
  // Without a clip of its own the DC starts from its whole drawable area, which then becomes a
  // fixed clip in the state.
  QRegion current = dc->state.has_clip ? dc->state.clip : DeviceArea(dc);
  dc->state.clip = current & QRegion(LogicalEdges(dc, left, top, right, bottom));
  dc->state.has_clip = true;
  return ClipComplexity(dc);
}

int ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom) {
  Guard g(Lock());
  DeviceContext* dc = LookupDC(hdc);
  if (!dc) return ERROR;
  // Subtraction needs a finite region to start from, so a missing clip is replaced by the drawable
  // area.
  QRegion current = dc->state.has_clip ? dc->state.clip : DeviceArea(dc);
  dc->state.clip = current.subtracted(QRegion(LogicalEdges(dc, left, top, right, bottom)));
  dc->state.has_clip = true;
  return ClipComplexity(dc);
}

int GetClipBox(HDC hdc, LPRECT lprect) {
  Guard g(Lock());
  DeviceContext* dc = LookupDC(hdc);
  if (!dc || !lprect) return ERROR;
  // The only clip query here that answers in logical coordinates, so its result depends on the
  // current viewport.
  QRegion logical = LogicalToSurface(dc).inverted().map(SurfaceClip(dc));
  QRect box = logical.boundingRect();
  // An empty QRect has left and top 0 and no width, so the caller receives 0,0,0,0.
  if (logical.isEmpty()) box = QRect();
  *lprect = {box.left(), box.top(), box.left() + box.width(), box.top() + box.height()};
  return ClipComplexity(dc);
}
