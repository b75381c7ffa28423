// Fonts and text: the GDI fonts mapped to pinned font files so that text
// measures the same on every machine, their metrics, and text drawing.
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>

#include <cmath>

#include "gdi/gdi_state.h"
#include "gwes/gdi_qt.h"
#include "wince/errors.h"

namespace gwes::gdi {
namespace {

// What a one-line text shows in place of a line break.
constexpr char16_t kLineBreakMark = u'\u00B6';

// The font files every face maps to. They are loaded by path so that a font
// of the same name installed elsewhere cannot change the metrics.
const char* const kFontFiles[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf",
};
// Family names the files above register under; FamilyFor returns one of these three, so they must
// match the names stored in the font files.
const char* const kSansFamily = "DejaVu Sans Condensed";
const char* const kMonoFamily = "DejaVu Sans Mono";
const char* const kSerifFamily = "DejaVu Serif";

// Registers the pinned files once per process. The flag is set before the loop, so a file that
// fails to load is not tried again.
void LoadFontFiles() {
  static bool loaded = false;
  if (loaded) return;
  loaded = true;
  for (const char* file : kFontFiles) QFontDatabase::addApplicationFont(QString::fromUtf8(file));
}

// The count stops at LF_FACESIZE, so a name that fills the whole array without a terminator is not
// read past its end.
QString FaceName(const LOGFONTW& log) {
  int n = 0;
  while (n < LF_FACESIZE && log.lfFaceName[n]) ++n;
  return QString::fromUtf16(log.lfFaceName, n);
}

// Picks a family by parts of the face name. The fixed-pitch test comes first, so a name with both
// "mono" and "serif" in it is monospaced. Pitch and family bits count only when the face name is
// empty; a name such as "Tahoma" matches nothing and gets the sans family.
const char* FamilyFor(const LOGFONTW& log) {
  QString face = FaceName(log).toLower();
  // The low two bits hold the pitch and the high four the family, so each is masked out before it
  // is compared.
  int pitch = log.lfPitchAndFamily & 0x03, family = log.lfPitchAndFamily & 0xF0;
  if (face.contains(u"courier") || face.contains(u"mono") || face.contains(u"fixed") ||
      face == u"terminal" || (face.isEmpty() && (pitch == FIXED_PITCH || family == FF_MODERN)))
    return kMonoFamily;
  if (face.contains(u"times") || face.contains(u"serif") || face.contains(u"georgia") ||
      (face.isEmpty() && family == FF_ROMAN))
    return kSerifFamily;
  return kSansFamily;
}

// A negative count means the text ends at its null character; otherwise exactly `count` units are
// taken. Null text gives an empty string whatever the count.
QString ToQString(LPCWSTR text, int count) {
  if (!text) return QString();
  if (count < 0) return QString::fromUtf16(text);
  return QString::fromUtf16(text, count);
}

// A device context with no font selected draws and measures with the stock system font, so callers
// need no null check.
Font* FontOfDC(DeviceContext* dc) { return dc->state.font ? dc->state.font : StockFont(SYSTEM_FONT); }

// A line of text ready to draw: the shown characters and the one to underline.
struct TextLine {
  QString text;
  // Index into `text` after the prefixes are gone; -1 when nothing is underlined.
  int underline = -1;
};

// Removes the & marks and notes which character the first one stood before. "Save &As" becomes
// "Save As" with underline 5; "A&&B" becomes "A&B" with no underline.
TextLine StripPrefixes(const QString& raw, bool prefixes) {
  TextLine line;
  if (!prefixes) {
    line.text = raw;
    return line;
  }
  for (int i = 0; i < raw.size(); ++i) {
    if (raw[i] == u'&' && i + 1 < raw.size()) {
      ++i;
      // The length of the output so far is the index the next character will get, so marks already
      // removed do not shift it. Only the first mark counts.
      if (raw[i] != u'&' && line.underline < 0) line.underline = int(line.text.size());
    } else if (raw[i] == u'&') {
      continue;  // a lone prefix at the end shows nothing
    }
    line.text += raw[i];
  }
  return line;
}

// Replaces each tab with blanks up to the next stop, stops being eight average character widths
// apart. Whole blanks are added, so the text may end slightly past the stop.
QString ExpandTabs(const QString& s, const QFontMetrics& m) {
  if (!s.contains(u'\t')) return s;
  int stop = 8 * std::max(1, m.averageCharWidth());
  int space = std::max(1, m.horizontalAdvance(u' '));
  QString out;
  for (QChar c : s) {
    if (c != u'\t') {
      out += c;
      continue;
    }
    int w = m.horizontalAdvance(out);
    // Always moves to a later stop: with stops every 48 pixels, text 50 wide goes on to (50 / 48 +
    // 1) * 48 = 96, and text exactly 48 wide goes to 96 as well.
    int next = (w / stop + 1) * stop;
    do out += u' '; while (m.horizontalAdvance(out) < next && space > 0);
  }
  return out;
}

// Breaks a line into lines no wider than `width` at blanks; a word wider
// than the width stays whole on a line of its own.
std::vector<TextLine> WrapLine(const TextLine& line, int width, const QFontMetrics& m) {
  std::vector<TextLine> out;
  const QString& s = line.text;
  const int n = int(s.size());
  int start = 0;
  while (true) {
    int end = -1;  // the first word always goes on the line
    int pos = start;
    // Tries one more word each time round and keeps the last end that fitted. For "one two three"
    // where only "one two" fits, `end` goes 3, 7, and then 13 is refused.
    while (true) {
      int next = int(s.indexOf(u' ', pos));
      int word_end = next < 0 ? n : next;
      // The width is tested only once a first word is taken; without `end >= 0` a word that is too
      // wide would never be placed.
      if (end >= 0 && m.horizontalAdvance(s.mid(start, word_end - start)) > width) break;
      end = word_end;
      if (next < 0) break;
      pos = next + 1;
    }
    TextLine piece;
    piece.text = s.mid(start, end - start);
    // The underline goes to the piece that holds its character, counted from that piece's start.
    if (line.underline >= start && line.underline < end) piece.underline = line.underline - start;
    // An empty line still gives one empty piece, so blank lines keep their height.
    out.push_back(piece);
    start = end;
    while (start < n && s[start] == u' ') ++start;  // blanks at a break vanish
    if (start >= n) break;
  }
  return out;
}

// Drops characters from the end until the rest plus three dots fits. When not even one character
// fits, the dots come back alone, even if they are wider than `width`.
QString Elided(const QString& s, int width, const QFontMetrics& m) {
  if (m.horizontalAdvance(s) <= width) return s;
  const QString dots = QStringLiteral("...");
  for (qsizetype n = s.size() - 1; n > 0; --n) {
    QString candidate = s.left(n) + dots;
    if (m.horizontalAdvance(candidate) <= width) return candidate;
  }
  return dots;
}

// Draws one line whose upper left corner is (x, top), in the order background, text, underline,
// since each covers the one before.
void PaintLine(DeviceContext* dc, QPainter& p, const QFont& font, const QFontMetrics& m,
               const TextLine& line, int x, int top) {
  int w = m.horizontalAdvance(line.text);
  if (dc->state.bk_mode == OPAQUE)
    p.fillRect(QRect(x, top, w, m.height()), ToQColor(dc->state.bk_color));
  p.setFont(font);
  p.setPen(ToQColor(dc->state.text_color));
  // Qt places text by its baseline, so the ascent is added to the top of the line.
  p.drawText(QPoint(x, top + m.ascent()), line.text);
  if (line.underline >= 0 && line.underline < line.text.size()) {
    // The underline starts where the text before it ends and is as wide as its one character.
    int ux = x + m.horizontalAdvance(line.text.left(line.underline));
    int uw = m.horizontalAdvance(line.text.mid(line.underline, 1));
    p.fillRect(QRect(ux, top + m.ascent() + 1, uw, 1), ToQColor(dc->state.text_color));
  }
}

}  // namespace

// Qt's font classes need a QGuiApplication; with no application or only a QCoreApplication the
// cast gives null, and the text calls fail instead of measuring.
bool HaveFonts() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr; }

// Builds the Qt font for a LOGFONT. A negative height is the character size in pixels, a positive
// one is the cell height, and zero gives the 12 pixel default.
QFont QtFont(const LOGFONTW& log) {
  LoadFontFiles();
  QFont font(QString::fromUtf8(FamilyFor(log)));
  font.setStyleHint(QFont::AnyStyle, QFont::PreferMatch);
  font.setHintingPreference(QFont::PreferVerticalHinting);
  int px = 12;
  if (log.lfHeight < 0) {
    px = -log.lfHeight;
  } else if (log.lfHeight > 0) {
    // A positive height is the cell height (ascent + descent).
    QFont probe = font;
    // Measures the font at 100 pixels and scales. If ascent plus descent came to 118 there, a cell
    // height of 20 would give 2000 / 118 = 16.9, rounded to 17 pixels. The lower limit of 1 is
    // there because Qt takes no pixel size of zero.
    probe.setPixelSize(100);
    QFontMetricsF pm(probe);
    px = std::max(1, int(std::lround(log.lfHeight * 100.0 / (pm.ascent() + pm.descent()))));
  }
  font.setPixelSize(px);
  // The pinned files come in regular and bold only, so weights from FW_SEMIBOLD up become bold and
  // the others regular.
  font.setBold(log.lfWeight >= FW_SEMIBOLD);
  font.setItalic(log.lfItalic != 0);
  font.setUnderline(log.lfUnderline != 0);
  font.setStrikeOut(log.lfStrikeOut != 0);
  if (log.lfQuality == NONANTIALIASED_QUALITY) font.setStyleStrategy(QFont::NoAntialias);
  return font;
}

// Builds the Qt font on first use and keeps it in the Font. `log` is not read again after that, so
// a later change to it would not show. The reference points into the Font and is good only as long
// as that object lives.
const QFont& QtFontOf(Font* font) {
  if (!font->has_qt) {
    font->qt = QtFont(font->log);
    font->has_qt = true;
  }
  return font->qt;
}

// Returns a font by value, so the result can be used after the lock is released. A handle that is
// not a font gives the system font.
QFont FontOf(HFONT font) {
  Guard g(Lock());
  Font* f = LookupAs<Font>(font, Kind::Font);
  return QtFont(f ? f->log : StockFont(SYSTEM_FONT)->log);
}

}  // namespace gwes::gdi

using namespace gwes::gdi;

// Only the LOGFONT is stored here; QtFontOf builds the Qt font when text is first measured or
// drawn, so a font can be created before the application object exists.
HFONT CreateFontIndirectW(const LOGFONTW* lplf) {
  if (!lplf) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto* f = new Font;
  f->log = *lplf;
  return static_cast<HFONT>(Register(f));
}

BOOL GetTextMetricsW(HDC hdc, LPTEXTMETRICW lptm) {
  Guard g(Lock());
  DeviceContext* dc = LookupDC(hdc);
  if (!dc || !lptm || !HaveFonts()) return FALSE;
  const LOGFONTW& log = FontOfDC(dc)->log;
  const QFont& font = QtFontOf(FontOfDC(dc));
  QFontMetrics m(font);
  TEXTMETRICW tm{};
  tm.tmAscent = m.ascent();
  tm.tmDescent = m.descent();
  tm.tmHeight = tm.tmAscent + tm.tmDescent;
  // The part of the cell beyond the character size: a height of 20 at 17 pixels leaves 3.
  tm.tmInternalLeading = std::max(0, tm.tmHeight - font.pixelSize());
  tm.tmExternalLeading = std::max(0, m.leading());
  tm.tmAveCharWidth = m.averageCharWidth();
  tm.tmMaxCharWidth = m.maxWidth();
  // Weight 0 means "don't care" in a LOGFONT and is reported as normal.
  tm.tmWeight = log.lfWeight ? log.lfWeight : FW_NORMAL;
  tm.tmDigitizedAspectX = 96;
  tm.tmDigitizedAspectY = 96;
  tm.tmFirstChar = 0x20;
  tm.tmLastChar = 0xFFFC;
  tm.tmDefaultChar = 0x1F;
  tm.tmBreakChar = 0x20;
  tm.tmItalic = log.lfItalic;
  tm.tmUnderlined = log.lfUnderline;
  tm.tmStruckOut = log.lfStrikeOut;
  // QFontInfo describes the font Qt really matched, not the one asked for.
  bool fixed = QFontInfo(font).fixedPitch();
  // The platform's pitch bit is set for variable-pitch fonts; 0x06 marks an outline font.
  tm.tmPitchAndFamily = BYTE((fixed ? 0 : 1) | 0x06 | (fixed ? FF_MODERN : FF_SWISS));
  tm.tmCharSet = ANSI_CHARSET;
  *lptm = tm;
  return TRUE;
}

// The height is that of the font, whatever the characters are. A count of zero succeeds with width
// 0, even with a null string.
BOOL GetTextExtentPoint32W(HDC hdc, LPCWSTR lpString, int c, LPSIZE psizl) {
  Guard g(Lock());
  DeviceContext* dc = LookupDC(hdc);
  if (!dc || !psizl || c < 0 || (c > 0 && !lpString) || !HaveFonts()) return FALSE;
  QFontMetrics m(QtFontOf(FontOfDC(dc)));
  psizl->cx = m.horizontalAdvance(ToQString(lpString, c));
  psizl->cy = m.height();
  return TRUE;
}

// Measures every prefix of the string. `lpnDx` needs room for all `cchString` entries, because it
// is filled past the last character that fits.
BOOL GetTextExtentExPointW(HDC hdc, LPCWSTR lpszString, int cchString, int nMaxExtent,
                           LPINT lpnFit, LPINT lpnDx, LPSIZE lpSize) {
  Guard g(Lock());
  DeviceContext* dc = LookupDC(hdc);
  if (!dc || cchString < 0 || (cchString > 0 && !lpszString) || !HaveFonts()) return FALSE;
  QFontMetrics m(QtFontOf(FontOfDC(dc)));
  QString s = ToQString(lpszString, cchString);
  int fit = 0;
  for (int i = 0; i < s.size(); ++i) {
    // Each prefix is measured whole, not by adding up single widths, so spacing between
    // neighbouring characters is counted.
    int extent = m.horizontalAdvance(s.left(i + 1));
    if (lpnDx) lpnDx[i] = extent;
    // A negative limit means no limit. With extents 7, 13, 20 and a limit of 15, `fit` ends at 2.
    if (nMaxExtent < 0 || extent <= nMaxExtent) fit = i + 1;
  }
  if (lpnFit) *lpnFit = fit;
  if (lpSize) *lpSize = {m.horizontalAdvance(s), m.height()};
  return TRUE;
}

// Gives the face name the font was created with, not the family it is mapped to. Without a buffer
// the result counts the terminator, with one it does not: "Tahoma" gives 7 for a null buffer, and
// a buffer of 4 receives "Tah" and returns 3.
int GetTextFaceW(HDC hdc, int c, LPWSTR lpName) {
  Guard g(Lock());
  DeviceContext* dc = LookupDC(hdc);
  if (!dc) return 0;
  const LOGFONTW& log = FontOfDC(dc)->log;
  int n = 0;
  while (n < LF_FACESIZE && log.lfFaceName[n]) ++n;
  if (!lpName) return n + 1;
  int copied = std::min(n, c - 1);
  if (copied < 0) return 0;
  for (int i = 0; i < copied; ++i) lpName[i] = log.lfFaceName[i];
  lpName[copied] = 0;
  return copied;
}

// Fills the rectangle, sets the clip, works out the text's corner from the alignment, then draws
// background and characters. With ETO_OPAQUE and no characters it simply fills the rectangle.
BOOL ExtTextOutW(HDC hdc, int x, int y, UINT options, const RECT* lprect, LPCWSTR lpString,
                 UINT c, const INT* lpDx) {
  Guard g(Lock());
  DeviceContext* dc = LookupDC(hdc);
  if (!dc || (c > 0 && !lpString)) return FALSE;
  if (!HaveFonts()) return FALSE;
  QFont font = QtFontOf(FontOfDC(dc));
  QFontMetrics m(font);
  QString s = ToQString(lpString, int(c));
  Canvas canvas(dc);
  if (!canvas.ok()) return FALSE;
  QPainter& p = canvas.painter();
  QRect rect;
  if (lprect) rect = QRect(lprect->left, lprect->top, lprect->right - lprect->left,
                           lprect->bottom - lprect->top);
  if ((options & ETO_OPAQUE) && lprect) p.fillRect(rect, ToQColor(dc->state.bk_color));
  if ((options & ETO_CLIPPED) && lprect) p.setClipRect(rect, Qt::IntersectClip);
  int width = 0;
  // `lpDx` holds one advance per character; their sum replaces the measured width, so alignment
  // and background follow the caller's spacing.
  if (lpDx) for (int i = 0; i < s.size(); ++i) width += lpDx[i];
  else width = m.horizontalAdvance(s);
  UINT align = dc->state.text_align;
  int left = x;
  // TA_CENTER contains the TA_RIGHT bit, so it must be compared whole and first. With x = 100 and
  // a width of 40 the text starts at 80 centred and at 60 right-aligned.
  if ((align & TA_CENTER) == TA_CENTER) left = x - width / 2;
  else if (align & TA_RIGHT) left = x - width;
  int top = y;
  // TA_BASELINE likewise contains the TA_BOTTOM bit and has to be tested first.
  if ((align & TA_BASELINE) == TA_BASELINE) top = y - m.ascent();
  else if (align & TA_BOTTOM) top = y - m.height();
  if (dc->state.bk_mode == OPAQUE && !(options & ETO_OPAQUE))
    p.fillRect(QRect(left, top, width, m.height()), ToQColor(dc->state.bk_color));
  p.setFont(font);
  p.setPen(ToQColor(dc->state.text_color));
  if (lpDx) {
    int pos = left;
    for (int i = 0; i < s.size(); ++i) {
      // Each character is drawn on its own, because a single call would use the font's advances
      // instead of the caller's.
      p.drawText(QPoint(pos, top + m.ascent()), QString(s[i]));
      pos += lpDx[i];
    }
  } else {
    p.drawText(QPoint(left, top + m.ascent()), s);
  }
  return TRUE;
}

// A negative count is refused here, since the conversion to UINT would turn it into a huge one.
BOOL TextOutW(HDC hdc, int x, int y, LPCWSTR lpString, int c) {
  if (c < 0) return FALSE;
  return ExtTextOutW(hdc, x, y, 0, nullptr, lpString, UINT(c), nullptr);
}

// Turns the text into finished lines first and then either measures or draws them, so DT_CALCRECT
// reports the same lines that a drawing call with the same width shows. The result is the text
// height, 0 on failure.
int DrawTextW(HDC hdc, LPCWSTR lpchText, int cchText, LPRECT lprc, UINT format) {
  Guard g(Lock());
  DeviceContext* dc = LookupDC(hdc);
  if (!dc || !lprc || (cchText != 0 && !lpchText) || !HaveFonts()) return 0;
  QFont font = QtFontOf(FontOfDC(dc));
  QFontMetrics m(font);
  QString text = ToQString(lpchText, cchText);
  int line_height = m.height() + ((format & DT_EXTERNALLEADING) ? std::max(0, m.leading()) : 0);
  int box_width = lprc->right - lprc->left;
  bool prefixes = !(format & DT_NOPREFIX);

  // Split into lines, take out the prefixes, wrap and shorten.
  QStringList raw;
  if (format & DT_SINGLELINE) {
    // A line break in a one-line text shows as a mark, so that "one" and
    // "two" on two lines never read as "onetwo".
    QString one = text;
    // The pair goes first; otherwise its two halves would each leave a mark.
    one.replace(QStringLiteral("\r\n"), QString(kLineBreakMark));
    one.replace(u'\r', kLineBreakMark);
    one.replace(u'\n', kLineBreakMark);
    raw << one;
  } else {
    QString normal = text;
    normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normal.replace(u'\r', u'\n');
    raw = normal.split(u'\n');
  }
  std::vector<TextLine> lines;
  for (const QString& r : raw) {
    // Tabs are expanded and prefixes removed before wrapping, so the wrap widths are those of the
    // characters shown.
    QString expanded = (format & DT_EXPANDTABS) ? ExpandTabs(r, m) : r;
    TextLine line = StripPrefixes(expanded, prefixes);
    if ((format & DT_WORDBREAK) && !(format & DT_SINGLELINE)) {
      for (TextLine& piece : WrapLine(line, box_width, m)) lines.push_back(piece);
    } else {
      lines.push_back(line);
    }
  }
  if (format & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS | DT_PATH_ELLIPSIS)) {
    for (TextLine& line : lines) {
      QString shortened = Elided(line.text, box_width, m);
      if (shortened != line.text) {
        // The last three characters are now dots, so an underline at or beyond them has lost its
        // character. "Document" cut to "Doc..." keeps underlines 0 to 2 only.
        if (line.underline >= shortened.size() - 3) line.underline = -1;
        line.text = shortened;
      }
    }
  }
  // Splitting an empty string gives one empty line, which would otherwise count as a line of
  // height.
  if (text.isEmpty()) lines.clear();

  int total = int(lines.size()) * line_height;
  // Only the right and bottom edges change and nothing is drawn; a word wider than the box makes
  // the rectangle wider.
  if (format & DT_CALCRECT) {
    int widest = 0;
    for (const TextLine& line : lines) widest = std::max(widest, m.horizontalAdvance(line.text));
    lprc->right = lprc->left + widest;
    lprc->bottom = lprc->top + total;
    return total;
  }

  int top = lprc->top;
  bool vertical = (format & DT_SINGLELINE) && (format & (DT_VCENTER | DT_BOTTOM));
  if (vertical) {
    int box_height = lprc->bottom - lprc->top;
    // A 16 pixel line in a box 40 high starts 12 pixels down.
    top = (format & DT_VCENTER) ? lprc->top + (box_height - line_height) / 2
                                : lprc->bottom - line_height;
  }
  if (!lines.empty()) {
    Canvas canvas(dc);
    if (!canvas.ok()) return 0;
    QPainter& p = canvas.painter();
    if (!(format & DT_NOCLIP))
      p.setClipRect(QRect(lprc->left, lprc->top, box_width, lprc->bottom - lprc->top),
                    Qt::IntersectClip);
    int y = top;
    for (const TextLine& line : lines) {
      int w = m.horizontalAdvance(line.text);
      int x = lprc->left;
      // A line wider than the box gets a negative offset and sticks out equally on both sides: 130
      // in a box of 100 starts 15 pixels left of it.
      if (format & DT_CENTER) x = lprc->left + (box_width - w) / 2;
      else if (format & DT_RIGHT) x = lprc->right - w;
      PaintLine(dc, p, font, m, line, x, y);
      y += line_height;
    }
  }
  // With vertical alignment the result runs from the top of the rectangle to the bottom of the
  // text: 12 + 16 = 28 in the example above.
  return vertical ? top - lprc->top + line_height : total;
}
