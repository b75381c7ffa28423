// The handle table of drawing objects, the stock objects, pens, brushes,
// regions, and the calls that select, query and delete objects.
#include <cstring>
#include <unordered_set>

#include "gdi/gdi_state.h"
#include "gwes/gdi_qt.h"
#include "wince/errors.h"

namespace gwes::gdi {
namespace {

// Holds the addresses of the registered objects. A handle is such an address, so membership here
// is what makes a handle valid.
std::unordered_set<Object*>& Table() {
  static auto* table = new std::unordered_set<Object*>;  // outlives static destruction
  return *table;
}

// The stock flag is set before registration, so no lookup can find the object while DeleteObject
// would still free it.
template <class T> T* MakeStock(T* object) {
  object->stock = true;
  Register(object);
  return object;
}

}  // namespace

// Recursive because locked calls nest: StockPen holds it while MakeStock calls Register, which
// takes it again. A plain mutex would deadlock there.
std::recursive_mutex& Lock() {
  static auto* m = new std::recursive_mutex;
  return *m;
}

void* Register(Object* object) {
  Guard g(Lock());
  Table().insert(object);
  return object;
}

// Compares the address with the table without dereferencing it, so a handle that is not registered
// yields null instead of a bad read. The guard ends on return, so a caller that needs the object
// to stay alive must hold the lock around both the lookup and the use.
Object* Lookup(const void* handle) {
  if (!handle) return nullptr;
  Guard g(Lock());
  auto* o = static_cast<Object*>(const_cast<void*>(handle));
  return Table().count(o) ? o : nullptr;
}

DeviceContext* LookupDC(HDC dc) { return LookupAs<DeviceContext>(dc, Kind::DC); }

void Unregister(Object* object) {
  Guard g(Lock());
  Table().erase(object);
}

// Scans the live state of each DC and its saved states too, since a pen replaced in the live state
// may still sit in a saved one. DeleteObject relies on the answer before freeing.
bool InUse(const Object* object) {
  Guard g(Lock());
  auto uses = [object](const DCState& s) {
    return s.pen == object || s.brush == object || s.font == object || s.bitmap == object;
  };
  for (Object* o : Table()) {
    if (o->kind != Kind::DC) continue;
    auto* dc = static_cast<DeviceContext*>(o);
    if (uses(dc->state)) return true;
    for (const DCState& s : dc->saved)
      if (uses(s)) return true;
  }
  return false;
}

// Creates the pen on first request and hands out the same one afterwards. The index is rebased on
// WHITE_PEN, so WHITE_PEN, BLACK_PEN and NULL_PEN use slots 0, 1 and 2, and anything else gives
// null.
Pen* StockPen(int index) {
  static Pen* pens[3] = {};
  Guard g(Lock());
  int i = index - WHITE_PEN;
  if (i < 0 || i > 2) return nullptr;
  if (!pens[i]) {
    auto* p = new Pen;
    p->log.lopnStyle = index == NULL_PEN ? PS_NULL : PS_SOLID;
    p->log.lopnWidth = {1, 0};
    p->log.lopnColor = index == WHITE_PEN ? RGB(255, 255, 255) : RGB(0, 0, 0);
    pens[i] = MakeStock(p);
  }
  return pens[i];
}

// Uses the stock index directly as the slot, so the colour table must stay in the order of the
// constants from WHITE_BRUSH to NULL_BRUSH. The last colour is a filler: the fill code checks for
// BS_NULL before it looks at the colour.
Brush* StockBrush(int index) {
  static Brush* brushes[6] = {};
  static const COLORREF colors[6] = {RGB(255, 255, 255), RGB(192, 192, 192), RGB(128, 128, 128),
                                     RGB(64, 64, 64), RGB(0, 0, 0), 0};
  Guard g(Lock());
  if (index < WHITE_BRUSH || index > NULL_BRUSH) return nullptr;
  if (!brushes[index]) {
    auto* b = new Brush;
    b->style = index == NULL_BRUSH ? BS_NULL : BS_SOLID;
    b->color = colors[index];
    brushes[index] = MakeStock(b);
  }
  return brushes[index];
}

Font* StockFont(int index) {
  static Font* fonts[DEFAULT_GUI_FONT + 1] = {};
  Guard g(Lock());
  // DEFAULT_PALETTE falls inside the font index range but is not a font, so it is turned away by
  // name.
  if (index < OEM_FIXED_FONT || index > DEFAULT_GUI_FONT || index == DEFAULT_PALETTE)
    return nullptr;
  if (!fonts[index]) {
    auto* f = new Font;
    bool fixed = index == OEM_FIXED_FONT || index == ANSI_FIXED_FONT || index == SYSTEM_FIXED_FONT;
    f->log.lfHeight = -12;
    f->log.lfWeight = FW_NORMAL;
    f->log.lfCharSet = DEFAULT_CHARSET;
    f->log.lfPitchAndFamily = fixed ? (FIXED_PITCH | FF_MODERN) : (VARIABLE_PITCH | FF_SWISS);
    const char16_t* face = fixed ? u"Courier New" : u"Tahoma";
    for (int i = 0; face[i] && i < LF_FACESIZE - 1; ++i) f->log.lfFaceName[i] = face[i];
    fonts[index] = MakeStock(f);
  }
  return fonts[index];
}

// A stock black pixel that reports one bit per pixel although it is stored as RGB32; GetObjectW
// gives out bits_pixel, not the image's own depth.
Bitmap* DefaultBitmap() {
  static Bitmap* bitmap = nullptr;
  Guard g(Lock());
  if (!bitmap) {
    auto* b = new Bitmap;
    b->image = QImage(1, 1, QImage::Format_RGB32);
    b->image.fill(0xFF000000);
    b->bits_pixel = 1;
    bitmap = MakeStock(b);
  }
  return bitmap;
}

Brush* SysColorBrush(int index) {
  static Brush* brushes[32] = {};
  Guard g(Lock());
  index &= ~SYS_COLOR_INDEX_FLAG;
  if (index < 0 || index >= 32) return nullptr;
  if (!brushes[index]) {
    auto* b = new Brush;
    b->color = GetSysColor(index);
    brushes[index] = MakeStock(b);
  }
  return brushes[index];
}

// Tries a real brush handle first, then reads the value as an index plus one: a value of 6 becomes
// SysColorBrush(5). Zero matches neither, so a null brush gives null.
Brush* ResolveBrush(HBRUSH hbr) {
  if (auto* b = LookupAs<Brush>(hbr, Kind::Brush)) return b;
  // The platform lets a system colour index + 1 stand for its brush.
  auto value = reinterpret_cast<uintptr_t>(hbr) & ~uintptr_t(SYS_COLOR_INDEX_FLAG);
  if (value >= 1 && value <= 32) return SysColorBrush(int(value - 1));
  return nullptr;
}

// Resets the whole state before selecting the stock objects. No bitmap is selected here, so a
// caller that needs one must set it after this call, not before.
void InitState(DCState& state) {
  state = DCState{};
  state.pen = StockPen(BLACK_PEN);
  state.brush = StockBrush(WHITE_BRUSH);
  state.font = StockFont(SYSTEM_FONT);
}

QColor ToQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

COLORREF ToColorRef(QRgb rgb) { return RGB(qRed(rgb), qGreen(rgb), qBlue(rgb)); }

// Gives the colour as it would read back from an image in the same format as like. The listed
// formats hold eight bits per channel and need no rounding; a 16-bit format goes through a
// one-pixel image, written and converted back, which shows the loss of precision.
QRgb Quantized(const QImage& like, COLORREF color) {
  QRgb rgb = qRgb(GetRValue(color), GetGValue(color), GetBValue(color));
  QImage::Format f = like.format();
  if (f == QImage::Format_RGB32 || f == QImage::Format_ARGB32 || f == QImage::Format_BGR888 ||
      f == QImage::Format_RGB888 || f == QImage::Format_ARGB32_Premultiplied)
    return rgb;
  QImage one(1, 1, f);
  one.setPixel(0, 0, rgb);
  return one.convertToFormat(QImage::Format_RGB32).pixel(0, 0);
}

QColor ColorOf(COLORREF color) { return ToQColor(color); }
COLORREF ColorRefOf(const QColor& color) { return RGB(color.red(), color.green(), color.blue()); }

}  // namespace gwes::gdi

using namespace gwes::gdi;

HGDIOBJ GetStockObject(int i) {
  Object* o = nullptr;
  if (i >= WHITE_BRUSH && i <= NULL_BRUSH) o = StockBrush(i);
  else if (i >= WHITE_PEN && i <= NULL_PEN) o = StockPen(i);
  else o = StockFont(i);
  return reinterpret_cast<HGDIOBJ>(o);
}

HPEN CreatePen(int iStyle, int cWidth, COLORREF color) {
  if (iStyle != PS_SOLID && iStyle != PS_DASH && iStyle != PS_NULL) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto* p = new Pen;
  p->log.lopnStyle = UINT(iStyle);
  // A negative width becomes 0, and the drawing code treats 0 and 1 alike as a one-pixel pen.
  p->log.lopnWidth = {cWidth < 0 ? 0 : cWidth, 0};
  p->log.lopnColor = color;
  return static_cast<HPEN>(Register(p));
}

HPEN CreatePenIndirect(const LOGPEN* plpen) {
  if (!plpen) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return CreatePen(int(plpen->lopnStyle), plpen->lopnWidth.x, plpen->lopnColor);
}

HBRUSH CreateSolidBrush(COLORREF color) {
  auto* b = new Brush;
  b->color = color & 0x00FFFFFF;
  return static_cast<HBRUSH>(Register(b));
}

HBRUSH CreatePatternBrush(HBITMAP hbm) {
  Guard g(Lock());
  auto* bitmap = LookupAs<Bitmap>(hbm, Kind::Bitmap);
  if (!bitmap) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  auto* b = new Brush;
  b->style = BS_PATTERN;
  // The brush keeps its own copy: later drawing on the bitmap leaves it alone.
  b->pattern = ImageCopyOf(hbm);
  // For a pattern brush the colour field is a flag, not a colour: 1 tells QtBrush to repaint the
  // pattern in the DC's text and background colours.
  b->color = bitmap->Mono() ? 1 : 0;
  return static_cast<HBRUSH>(Register(b));
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* plbrush) {
  if (!plbrush) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // Hands out the shared stock brush, which DeleteObject leaves in place, so the caller may delete
  // it like its own.
  if (plbrush->lbStyle == BS_NULL) return reinterpret_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
  if (plbrush->lbStyle == BS_PATTERN)
    return CreatePatternBrush(reinterpret_cast<HBITMAP>(plbrush->lbHatch));
  if (plbrush->lbStyle == BS_SOLID) return CreateSolidBrush(plbrush->lbColor);
  SetLastError(ERROR_NOT_SUPPORTED);
  return nullptr;
}

// Swaps the object into the slot of its kind and returns the previous one, which the caller
// normally selects back before deleting its own, because DeleteObject refuses whatever is still
// selected. Regions are the exception and return a status code.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ h) {
  Guard g(Lock());
  DeviceContext* dc = LookupDC(hdc);
  Object* o = Lookup(h);
  if (!dc || !o) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  DCState& s = dc->state;
  Object* old = nullptr;
  switch (o->kind) {
    case Kind::Pen: old = s.pen; s.pen = static_cast<Pen*>(o); break;
    case Kind::Brush: old = s.brush; s.brush = static_cast<Brush*>(o); break;
    case Kind::Font: old = s.font; s.font = static_cast<Font*>(o); break;
    case Kind::Bitmap: {
      auto* bitmap = static_cast<Bitmap*>(o);
      // Only memory DCs take bitmaps, and a bitmap sits in one DC at a time.
      if (!dc->memory || (bitmap->selected_in && bitmap->selected_in != dc && !bitmap->stock)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
      }
      EndLingering(SurfaceOf(dc));
      old = s.bitmap;
      // Releases the old bitmap before claiming the new one. When the same bitmap is selected
      // again, the reverse order would leave selected_in null. Stock bitmaps are not marked, so
      // several DCs can share one.
      if (s.bitmap && !s.bitmap->stock) s.bitmap->selected_in = nullptr;
      s.bitmap = bitmap;
      if (!bitmap->stock) bitmap->selected_in = dc;
      break;
    }
    case Kind::Region: {
      // The value returned is the clip result as a number, not a handle, so it must not be
      // selected back.
      int r = SelectClipRgn(hdc, static_cast<HRGN>(static_cast<void*>(h)));
      return reinterpret_cast<HGDIOBJ>(static_cast<intptr_t>(r));
    }
    default:
      SetLastError(ERROR_INVALID_PARAMETER);
      return nullptr;
  }
  return reinterpret_cast<HGDIOBJ>(old);
}

HGDIOBJ GetCurrentObject(HDC hdc, UINT type) {
  Guard g(Lock());
  DeviceContext* dc = LookupDC(hdc);
  if (!dc) return nullptr;
  switch (type) {
    case OBJ_PEN: return reinterpret_cast<HGDIOBJ>(dc->state.pen);
    case OBJ_BRUSH: return reinterpret_cast<HGDIOBJ>(dc->state.brush);
    case OBJ_FONT: return reinterpret_cast<HGDIOBJ>(dc->state.font);
    case OBJ_BITMAP: return reinterpret_cast<HGDIOBJ>(dc->state.bitmap);
    default: return nullptr;
  }
}

// Refuses DCs and icons, reports success for stock objects without freeing them, and otherwise
// frees only what no DC state holds. The lock spans the check and the delete, so SelectObject
// cannot pick the object up in between.
BOOL DeleteObject(HGDIOBJ ho) {
  Guard g(Lock());
  Object* o = Lookup(ho);
  if (!o || o->kind == Kind::DC || o->kind == Kind::Icon) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (o->stock) return TRUE;
  // Deleting an object that a DC still uses would leave the DC dangling.
  if (InUse(o)) {
    SetLastError(ERROR_BUSY);
    return FALSE;
  }
  Unregister(o);
  delete o;
  return TRUE;
}

DWORD GetObjectType(HGDIOBJ h) {
  Object* o = Lookup(h);
  if (!o) return 0;
  switch (o->kind) {
    case Kind::Pen: return OBJ_PEN;
    case Kind::Brush: return OBJ_BRUSH;
    case Kind::Font: return OBJ_FONT;
    case Kind::Bitmap: return OBJ_BITMAP;
    case Kind::Region: return OBJ_REGION;
    case Kind::DC: return static_cast<DeviceContext*>(o)->memory ? OBJ_MEMDC : OBJ_DC;
    default: return 0;
  }
}

int GetObjectW(HANDLE h, int c, LPVOID pv) {
  Guard g(Lock());
  Object* o = Lookup(h);
  if (!o) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  // With no buffer, returns the size needed; otherwise copies at most c bytes and returns that
  // count, so a 10-byte buffer gets the first 10 bytes of a 16-byte LOGPEN.
  auto put = [&](const void* data, int size) {
    if (!pv) return size;
    int n = c < size ? c : size;
    if (n > 0) std::memcpy(pv, data, size_t(n));
    return n;
  };
  switch (o->kind) {
    case Kind::Pen: return put(&static_cast<Pen*>(o)->log, sizeof(LOGPEN));
    case Kind::Font: return put(&static_cast<Font*>(o)->log, sizeof(LOGFONTW));
    case Kind::Brush: {
      auto* b = static_cast<Brush*>(o);
      // Only a solid brush reports its colour, because a pattern brush keeps its monochrome flag
      // in that field.
      LOGBRUSH lb{b->style, b->style == BS_SOLID ? b->color : 0, 0};
      return put(&lb, sizeof(lb));
    }
    case Kind::Bitmap: {
      auto* b = static_cast<Bitmap*>(o);
      DIBSECTION ds{};
      ds.dsBm.bmWidth = b->image.width();
      ds.dsBm.bmHeight = b->image.height();
      ds.dsBm.bmPlanes = 1;
      ds.dsBm.bmBitsPixel = WORD(b->bits_pixel);
      if (b->dib) {
        ds.dsBm.bmWidthBytes = LONG(b->image.bytesPerLine());
        ds.dsBm.bmBits = b->storage.get();
        ds.dsBmih = b->header;
        std::memcpy(ds.dsBitfields, b->masks, sizeof(ds.dsBitfields));
        if (c >= int(sizeof(DIBSECTION))) return put(&ds, sizeof(DIBSECTION));
      } else {
        // Rows are rounded up to 16 bits: 10 pixels at 1 bit give (10 + 15) / 16 = 1 word, so 2
        // bytes.
        ds.dsBm.bmWidthBytes = ((ds.dsBm.bmWidth * b->bits_pixel + 15) / 16) * 2;
      }
      return put(&ds.dsBm, sizeof(BITMAP));
    }
    default:
      SetLastError(ERROR_INVALID_HANDLE);
      return 0;
  }
}

// ---- Regions ---------------------------------------------------------------------

namespace {
int Complexity(const QRegion& r) {
  if (r.isEmpty()) return NULLREGION;
  return r.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}
// Accepts corners in either order. The right and bottom edges are exclusive, so 2 to 5 covers
// three columns and equal edges give an empty region.
QRect FromEdges(int l, int t, int r, int b) {
  if (r < l) std::swap(l, r);
  if (b < t) std::swap(t, b);
  return QRect(l, t, r - l, b - t);
}
}  // namespace

HRGN CreateRectRgn(int x1, int y1, int x2, int y2) {
  auto* r = new Region;
  r->region = QRegion(FromEdges(x1, y1, x2, y2));
  return static_cast<HRGN>(Register(r));
}

HRGN CreateRectRgnIndirect(const RECT* lprect) {
  if (!lprect) return nullptr;
  return CreateRectRgn(lprect->left, lprect->top, lprect->right, lprect->bottom);
}

int CombineRgn(HRGN hrgnDst, HRGN hrgnSrc1, HRGN hrgnSrc2, int iMode) {
  Guard g(Lock());
  auto* dst = LookupAs<Region>(hrgnDst, Kind::Region);
  auto* a = LookupAs<Region>(hrgnSrc1, Kind::Region);
  auto* b = LookupAs<Region>(hrgnSrc2, Kind::Region);
  // The second source may be null or invalid only for RGN_COPY, which ignores it. The destination
  // must already exist and may be one of the sources, since each result is complete before it is
  // assigned.
  if (!dst || !a || (iMode != RGN_COPY && !b)) return ERROR;
  switch (iMode) {
    case RGN_AND: dst->region = a->region.intersected(b->region); break;
    case RGN_OR: dst->region = a->region.united(b->region); break;
    case RGN_XOR: dst->region = a->region.xored(b->region); break;
    case RGN_DIFF: dst->region = a->region.subtracted(b->region); break;
    case RGN_COPY: dst->region = a->region; break;
    default: return ERROR;
  }
  return Complexity(dst->region);
}

int GetRgnBox(HRGN hrgn, LPRECT lprc) {
  Guard g(Lock());
  auto* r = LookupAs<Region>(hrgn, Kind::Region);
  if (!r || !lprc) return ERROR;
  // The box is converted through its width and height because QRect::right() is the last column
  // inside, while RECT wants the edge one past it.
  QRect box = r->region.boundingRect();
  *lprc = {box.left(), box.top(), box.left() + box.width(), box.top() + box.height()};
  if (r->region.isEmpty()) *lprc = {0, 0, 0, 0};
  return Complexity(r->region);
}

BOOL PtInRegion(HRGN hrgn, int x, int y) {
  Guard g(Lock());
  auto* r = LookupAs<Region>(hrgn, Kind::Region);
  return r && r->region.contains(QPoint(x, y));
}
