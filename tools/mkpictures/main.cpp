// mkpictures: draws every picture of the program into one folder at build
// time, so no binary picture is kept in the source tree.
//
//   mkpictures <output folder>
//
// Files (the table in picture_table.cpp is the full list):
//   bg_<screen>_<portrait|landscape>.gif|.jpg  IMAGE backgrounds; "default" is
//       the dialog background every screen falls back to, "main" the main
//       picture menu, company/customer/employee/inventory/vendor the centre
//       pages. Each draws one tile per tap zone exactly on the zone's rectangle.
//       The main menu's header band (the top 26 pixels) has the product's name
//       at its left; from x 118 on it is plain white for the title and
//       company labels, which draw black text transparently over it.
//   toolbar_<tool bar id>.bmp  BITMAP strip of square tool-bar images,
//       8 bits per pixel, 0xC0C0C0 where the bar shows through.
//   logo_<use>.bmp             BITMAP logo on a solid key colour (top-left pixel).
//   icon_<use>.ico             ICON, 32 x 32 and 16 x 16.
//   today_<use>.ico            ICON of the Today plug-in, left out of the manifest.
// GIF and 8-bit BMP pictures share one palette (palette.cpp).
//
// It also writes pictures.rc.inc, one resource statement per picture
// ("<id> <TYPE> \"<file>\""), for the resource scripts to include; the
// resource compiler finds the files on its search path (this folder).
#include "image_writers.h"
#include "picture_table.h"
#include "theme.h"

#include <QDir>
#include <QGuiApplication>
#include <QSaveFile>

#include <cstdio>
#include <cstring>
#include <cstdlib>

namespace {

bool writePicture(const QString& folder, const Picture& picture, QString* error) {
  const QString path = folder + QLatin1Char('/') + QLatin1String(picture.file);
  switch (picture.format) {
    case PictureFormat::Gif:
      return writers::writeGif(path, picture.draw(picture.size), error);
    case PictureFormat::Jpeg:
      return writers::writeJpeg(path, picture.draw(picture.size), error);
    case PictureFormat::Bmp8:
      return writers::writeBmp8(path, picture.draw(picture.size), true, error);
    case PictureFormat::Bmp24:
      return writers::writeBmp24(path, picture.draw(picture.size), error);
    case PictureFormat::Ico:
      return writers::writeIco(path, {picture.draw(picture.size), picture.draw(picture.size / 2)}, error);
  }
  *error = QStringLiteral("unknown format for %1").arg(QLatin1String(picture.file));
  return false;
}

bool writeManifest(const QString& folder, QString* error) {
  QByteArray text = "// Pictures drawn by mkpictures: <id> <type> \"<file>\".\n";
  for (const Picture& picture : pictureTable()) {
    // The Today plug-in's pictures belong to its own module, whose script
    // names them itself.
    if (QByteArray(picture.file).startsWith("today_")) continue;
    text += QByteArray::number(picture.id) + ' ' + picture.type + " \"" + picture.file + "\"\n";
  }
  QSaveFile file(folder + QStringLiteral("/pictures.rc.inc"));
  if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit()) {
    *error = QStringLiteral("cannot write %1: %2").arg(file.fileName(), file.errorString());
    return false;
  }
  return true;
}

}  // namespace

constexpr char kUsage[] =
    "usage: mkpictures FOLDER\n"
    "  writes the program's pictures and their resource list into FOLDER\n"
    "  --help  shows this and ends\n";

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (argc != 2 || argv[1][0] == '-') {
    std::fprintf(stderr, "mkpictures: %s\n%s", argc != 2 ? "one output folder is needed" : "unknown option",
                 kUsage);
    return 2;
  }
  // Pictures are painted on images only; no window system is needed.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);

  const QString folder = QString::fromLocal8Bit(argv[1]);
  QString error;
  if (!QDir().mkpath(folder)) error = QStringLiteral("cannot create folder %1").arg(folder);
  if (error.isEmpty()) theme::loadFonts(&error);
  for (const Picture& picture : pictureTable()) {
    if (!error.isEmpty()) break;
    writePicture(folder, picture, &error);
  }
  if (error.isEmpty()) writeManifest(folder, &error);
  if (!error.isEmpty()) {
    std::fprintf(stderr, "mkpictures: %s\n", qPrintable(error));
    return 1;
  }
  return 0;
}
