/*
 * Registers four font files and builds fonts from the family names they report. loadFonts fills
 * the two shared names that font and condensedFont read, so it has to succeed first.
 */
#include "theme.h"

#include <QFontDatabase>

#include <string>

namespace theme {

namespace {
QString g_family;
QString g_condensedFamily;

bool addFont(const char* file, QString* family, QString* error) {
  const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(file));
  if (id < 0) {
    *error = QStringLiteral("cannot load font %1 (install fonts-dejavu-core and fonts-dejavu-extra)")
                 .arg(QLatin1String(file));
    return false;
  }
  // The regular face sets the name; the bold file that follows only registers its face under the
  // name already kept.
  if (family->isEmpty()) *family = QFontDatabase::applicationFontFamilies(id).value(0);
  return true;
}

QFont make(const QString& family, int pixelSize, bool bold) {
  QFont f(family);
  // Pixel sizes keep text independent of the screen's resolution.
  f.setPixelSize(pixelSize);
  f.setBold(bold);
  f.setHintingPreference(QFont::PreferFullHinting);
  f.setStyleStrategy(QFont::PreferAntialias);
  return f;
}
}  // namespace

bool loadFonts(QString* error) {
  // DejaVu Sans and its condensed cut from the pinned font packages; each
  // bold face is a file of its own.
  const char* dir = "/usr/share/fonts/truetype/dejavu/";
  const std::string base(dir);
  // Loading stops at the first file that fails, so the error names that one.
  return addFont((base + "DejaVuSans.ttf").c_str(), &g_family, error) &&
         addFont((base + "DejaVuSans-Bold.ttf").c_str(), &g_family, error) &&
         addFont((base + "DejaVuSansCondensed.ttf").c_str(), &g_condensedFamily, error) &&
         addFont((base + "DejaVuSansCondensed-Bold.ttf").c_str(), &g_condensedFamily, error);
}

QFont font(int pixelSize, bool bold) { return make(g_family, pixelSize, bold); }

QFont condensedFont(int pixelSize, bool bold) {
  QFont f = make(g_condensedFamily, pixelSize, bold);
  f.setStretch(QFont::SemiCondensed);
  return f;
}

}  // namespace theme
