// Bit-block transfers: pattern fills, copies and stretches with the
// ternary raster operations, and the transparent copy that masks a colour.
#include "gdi/gdi_state.h"
#include "gwes/gdi_qt.h"
#include "wince/errors.h"

namespace gwes::gdi {
namespace {

constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kWhite = 0xFFFFFFFF;

// Whether a raster operation reads the pattern, the source or the destination.
bool UsesPattern(DWORD rop) { return (((rop >> 16) & 0xF0) >> 4) != ((rop >> 16) & 0x0F); }
bool UsesSource(DWORD rop) { return (((rop >> 16) & 0xCC) >> 2) != ((rop >> 16) & 0x33); }
bool UsesDest(DWORD rop) { return (((rop >> 16) & 0xAA) >> 1) != ((rop >> 16) & 0x55); }

// The operation's truth table applied bit by bit: bit (P<<2 | S<<1 | D) of
// the code's third byte is the result for those input bits.
uint32_t Ternary(BYTE code, uint32_t p, uint32_t s, uint32_t d) {
  uint32_t r = 0;
  for (int i = 0; i < 8; ++i) {
    if (!(code & (1 << i))) continue;
    uint32_t term = ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
    r |= term;
  }
  return r;
}

// The pattern of the DC's brush over a logical rectangle, in logical orientation.
QImage PatternOver(DeviceContext* dc, const QRect& logical) {
  QImage out(logical.size(), QImage::Format_RGB32);
  Brush* b = dc->state.brush;
  if (!b || b->style == BS_NULL) {
    out.fill(kBlack);
    return out;
  }
  if (b->style == BS_PATTERN && !b->pattern.isNull()) {
    // The pattern repeats from the DC's device origin.
    const QImage& pat = b->pattern;
    for (int y = 0; y < out.height(); ++y) {
      auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
      int dy = logical.top() + y + dc->state.viewport.y();
      int py = ((dy % pat.height()) + pat.height()) % pat.height();
      const auto* prow = reinterpret_cast<const QRgb*>(pat.constScanLine(py));
      for (int x = 0; x < out.width(); ++x) {
        int dx = logical.left() + x + dc->state.viewport.x();
        row[x] = prow[((dx % pat.width()) + pat.width()) % pat.width()];
      }
    }
    // A monochrome pattern takes the DC's text and background colours.
    if (b->color == 1) {
      QRgb fg = ToQColor(dc->state.text_color).rgb();
      QRgb bg = ToQColor(dc->state.bk_color).rgb();
      for (int y = 0; y < out.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) row[x] = (row[x] & 0xFFFFFF) ? bg : fg;
      }
    }
    return out;
  }
  out.fill(ToQColor(b->color).rgb());
  return out;
}

// Source pixels as the destination sees them: a monochrome source takes the
// destination's text colour for black and background colour for white; a
// colour source going to a monochrome destination turns its background
// colour white and all else black.
void ConvertSource(QImage& src, DeviceContext* src_dc, DeviceContext* dst_dc) {
  bool src_mono = SurfaceMono(src_dc);
  bool dst_mono = SurfaceMono(dst_dc);
  if (src_mono == dst_mono) return;
  QRgb fg = ToQColor(dst_dc->state.text_color).rgb();
  QRgb bg = ToQColor(dst_dc->state.bk_color).rgb();
  QRgb key = Quantized(*SurfaceOf(src_dc), src_dc->state.bk_color) | 0xFF000000;
  for (int y = 0; y < src.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(src.scanLine(y));
    for (int x = 0; x < src.width(); ++x) {
      if (src_mono) row[x] = (row[x] & 0xFFFFFF) ? bg : fg;
      else row[x] = ((row[x] | 0xFF000000) == key) ? kWhite : kBlack;
    }
  }
}

bool Transfer(DeviceContext* dst, const QRect& dst_rect, DeviceContext* src, const QRect& src_rect,
              bool mirror_x, bool mirror_y, DWORD rop) {
  if (dst_rect.isEmpty()) return true;
  BYTE code = BYTE(rop >> 16);
  QImage s;
  if (UsesSource(rop)) {
    if (!src || !SurfaceOf(src)) return false;
    s = ReadLogical(src, src_rect);
    if (mirror_x || mirror_y) s = s.mirrored(mirror_x, mirror_y);
    if (s.size() != dst_rect.size())
      s = s.scaled(dst_rect.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    ConvertSource(s, src, dst);
  }
  if (code == 0xCC) {  // plain copy
    WriteLogical(dst, dst_rect, s);
    return true;
  }
  QImage p;
  if (UsesPattern(rop)) p = PatternOver(dst, dst_rect);
  if (code == 0xF0) {  // plain pattern fill
    WriteLogical(dst, dst_rect, p);
    return true;
  }
  QImage d = UsesDest(rop) ? ReadLogical(dst, dst_rect) : QImage();
  QImage out(dst_rect.size(), QImage::Format_RGB32);
  for (int y = 0; y < out.height(); ++y) {
    auto* o = reinterpret_cast<QRgb*>(out.scanLine(y));
    const auto* pr = p.isNull() ? nullptr : reinterpret_cast<const QRgb*>(p.constScanLine(y));
    const auto* sr = s.isNull() ? nullptr : reinterpret_cast<const QRgb*>(s.constScanLine(y));
    const auto* dr = d.isNull() ? nullptr : reinterpret_cast<const QRgb*>(d.constScanLine(y));
    for (int x = 0; x < out.width(); ++x) {
      uint32_t v = Ternary(code, pr ? pr[x] : 0, sr ? sr[x] : 0, dr ? dr[x] : 0);
      o[x] = v | 0xFF000000;
    }
  }
  WriteLogical(dst, dst_rect, out);
  return true;
}

QRect Normalized(int x, int y, int w, int h, bool* mx, bool* my) {
  *mx = w < 0;
  *my = h < 0;
  if (w < 0) x += w, w = -w;
  if (h < 0) y += h, h = -h;
  return QRect(x, y, w, h);
}

}  // namespace
}  // namespace gwes::gdi

using namespace gwes::gdi;

BOOL PatBlt(HDC hdc, int x, int y, int w, int h, DWORD rop) {
  Guard g(Lock());
  DeviceContext* dc = LookupDC(hdc);
  if (!dc) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  bool mx, my;
  return Transfer(dc, Normalized(x, y, w, h, &mx, &my), nullptr, QRect(), false, false,
                  rop) ? TRUE : FALSE;
}

BOOL BitBlt(HDC hdc, int x, int y, int cx, int cy, HDC hdcSrc, int x1, int y1, DWORD rop) {
  Guard g(Lock());
  DeviceContext* dst = LookupDC(hdc);
  DeviceContext* src = LookupDC(hdcSrc);
  if (!dst || (!src && UsesSource(rop))) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (cx <= 0 || cy <= 0) return TRUE;
  return Transfer(dst, QRect(x, y, cx, cy), src, QRect(x1, y1, cx, cy), false, false, rop);
}

BOOL StretchBlt(HDC hdcDest, int xDest, int yDest, int wDest, int hDest, HDC hdcSrc, int xSrc,
                int ySrc, int wSrc, int hSrc, DWORD rop) {
  Guard g(Lock());
  DeviceContext* dst = LookupDC(hdcDest);
  DeviceContext* src = LookupDC(hdcSrc);
  if (!dst || (!src && UsesSource(rop))) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  bool dmx, dmy, smx, smy;
  QRect d = Normalized(xDest, yDest, wDest, hDest, &dmx, &dmy);
  QRect s = Normalized(xSrc, ySrc, wSrc, hSrc, &smx, &smy);
  if (d.isEmpty() || (UsesSource(rop) && s.isEmpty())) return TRUE;
  return Transfer(dst, d, src, s, dmx != smx, dmy != smy, rop) ? TRUE : FALSE;
}

BOOL TransparentImage(HDC hdcDest, LONG DstX, LONG DstY, LONG DstCx, LONG DstCy, HANDLE hSrc,
                      LONG SrcX, LONG SrcY, LONG SrcCx, LONG SrcCy, COLORREF TransparentColor) {
  Guard g(Lock());
  DeviceContext* dst = LookupDC(hdcDest);
  if (!dst || DstCx < 0 || DstCy < 0 || SrcCx < 0 || SrcCy < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (DstCx == 0 || DstCy == 0 || SrcCx == 0 || SrcCy == 0) return TRUE;
  // The source may be a device context or a bitmap.
  QImage src;
  QRgb key;
  QRect src_rect(SrcX, SrcY, SrcCx, SrcCy);
  if (DeviceContext* src_dc = LookupDC(static_cast<HDC>(hSrc))) {
    if (!SurfaceOf(src_dc)) return FALSE;
    src = ReadLogical(src_dc, src_rect);
    key = Quantized(*SurfaceOf(src_dc), TransparentColor);
  } else if (auto* bitmap = LookupAs<Bitmap>(hSrc, Kind::Bitmap)) {
    src = ImageCopyOf(static_cast<HBITMAP>(hSrc)).copy(src_rect);
    key = Quantized(bitmap->image, TransparentColor);
  } else {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // Mask the key colour exactly before any stretching, then stretch by
  // picking pixels, so no pixel mixes with the masked colour.
  QImage masked = src.convertToFormat(QImage::Format_ARGB32);
  key |= 0xFF000000;
  for (int y = 0; y < masked.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(masked.scanLine(y));
    for (int x = 0; x < masked.width(); ++x)
      row[x] = ((row[x] | 0xFF000000) == key) ? 0 : (row[x] | 0xFF000000);
  }
  QRect dst_rect(DstX, DstY, DstCx, DstCy);
  if (masked.size() != dst_rect.size())
    masked = masked.scaled(dst_rect.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
  // Compose onto the destination's pixels and write the result back.
  QImage under = ReadLogical(dst, dst_rect);
  {
    QPainter p(&under);
    p.drawImage(0, 0, masked);
  }
  WriteLogical(dst, dst_rect, under);
  return TRUE;
}
