// Runs the picture generator into a fresh folder and checks what the
// resources and the screens rely on: sizes, formats, the shared palette, the
// tool-bar strip's transparency and that every tap zone of the main menu
// lands on a drawn tile.
#include <gtest/gtest.h>

#include <QColor>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>

#include "resources/center_zones.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The generator is looked up beside the running test binary, through Linux's /proc/self/exe link,
// so neither the working directory nor PATH matters. If a build puts mkpictures in another folder,
// the tests of this fixture stop in SetUp, whose message prints this path.
QString generatorPath() {
  const auto self = std::filesystem::read_symlink("/proc/self/exe");
  return QString::fromStdString((self.parent_path() / "mkpictures").string());
}

// An exitCode of -1 means there was no normal exit. It differs from the 0 and 1 that the tests
// compare with, so a run that broke off passes neither for success nor for an orderly failure.
struct RunResult {
  int exitCode = -1;
  QString errors;
};

// Blocks until the generator ends, for at most 60 seconds. The child gets a copy of the current
// environment with one variable replaced: Qt's offscreen platform lets it draw on a machine
// without a display.
RunResult runGenerator(const QString& folder) {
  QProcess process;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  process.setProcessEnvironment(env);
  process.start(generatorPath(), {folder});
  // waitForFinished also returns false when the program could not be started, so a missing binary
  // and a timeout both come back as -1 with empty errors. A child that is still running is killed
  // when process goes out of scope.
  if (!process.waitForFinished(60000)) return {};
  // QProcess gives a meaningful exit code only after a normal exit, hence the check of exitStatus
  // first.
  return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
          QString::fromLocal8Bit(process.readAllStandardError())};
}

// A file that cannot be opened reads as empty. The tests then fail on the format bytes or on their
// size checks, so those checks must come before any indexing into the result.
QByteArray readAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Reads four bytes, lowest first, as BMP headers store them: 78 00 00 00 in hex gives 120. The
// uint8_t casts keep bytes from 0x80 up from turning negative, and the top byte is made unsigned
// before its shift so that it cannot overflow an int. The caller must make sure that at + 3 lies
// inside the array.
uint32_t le32(const QByteArray& b, int at) {
  return uint8_t(b[at]) | uint8_t(b[at + 1]) << 8 | uint8_t(b[at + 2]) << 16 | uint32_t(uint8_t(b[at + 3])) << 24;
}

// The generator runs once for the whole suite, and the tests share its folder and result through
// the static members. They must only read the files there; a test that needs a different run uses
// a folder of its own.
class PicturesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // QCoreApplication keeps references to argc and argv for as long as it exists, so these are
    // static and not locals of this function.
    static int argc = 1;
    static char name[] = "test_tools";
    static char* argv[] = {name, nullptr};
    // Lives to the end of the process: Qt must not be torn down by static destructors.
    if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
    dir_ = std::make_unique<QTemporaryDir>();
    result_ = runGenerator(dir_->path());
  }
  // Destroying the QTemporaryDir deletes the pictures. Doing it here, and not in a static
  // destructor, keeps the Qt work inside the life of the application object.
  static void TearDownTestSuite() { dir_.reset(); }

  // A fatal failure in SetUp makes GoogleTest skip the test body. A broken generator is thus
  // reported with its own error output instead of as a row of missing files.
  void SetUp() override {
    ASSERT_EQ(result_.exitCode, 0) << "mkpictures at " << generatorPath().toStdString()
                                   << " failed: " << result_.errors.toStdString();
  }
  static QString file(const char* name) { return dir_->filePath(QLatin1String(name)); }

  static inline std::unique_ptr<QTemporaryDir> dir_;
  static inline RunResult result_;
};

// One row of the table below. An id is unique only together with its type: 179 is both an IMAGE
// and a BITMAP. The magic is a bare pointer without a length, so the icons' magic, which starts
// with a zero byte, needs the special case in the first test.
struct Expected {
  const char* file;
  const char* type;
  int id;
  int width, height;
  const char* magic;  // first bytes of the format
};

// Every picture with the id, size and format the resources need.
const Expected kPictures[] = {
    {"bg_default_portrait.gif", "IMAGE", 180, 241, 270, "GIF8"},
    {"bg_default_landscape.gif", "IMAGE", 218, 324, 190, "GIF8"},
    {"bg_main_portrait.jpg", "IMAGE", 179, 242, 320, "\xFF\xD8"},
    {"bg_main_landscape.jpg", "IMAGE", 212, 320, 240, "\xFF\xD8"},
    {"bg_company_portrait.gif", "IMAGE", 178, 241, 270, "GIF8"},
    {"bg_company_landscape.gif", "IMAGE", 214, 324, 190, "GIF8"},
    {"bg_customer_portrait.gif", "IMAGE", 175, 241, 270, "GIF8"},
    {"bg_customer_landscape.gif", "IMAGE", 215, 324, 190, "GIF8"},
    {"bg_employee_portrait.gif", "IMAGE", 177, 241, 270, "GIF8"},
    {"bg_employee_landscape.gif", "IMAGE", 216, 324, 190, "GIF8"},
    {"bg_inventory_portrait.gif", "IMAGE", 176, 241, 270, "GIF8"},
    {"bg_inventory_landscape.gif", "IMAGE", 217, 324, 190, "GIF8"},
    {"bg_vendor_portrait.gif", "IMAGE", 174, 241, 270, "GIF8"},
    {"bg_vendor_landscape.gif", "IMAGE", 213, 324, 190, "GIF8"},
    {"toolbar_180.bmp", "BITMAP", 186, 120, 20, "BM"},
    {"logo_about.bmp", "BITMAP", 171, 140, 50, "BM"},
    {"icon_ok.ico", "ICON", 2020, 32, 32, std::string_view("\0\0\1\0", 4).data()},
    {"icon_cancel.ico", "ICON", 133, 32, 32, std::string_view("\0\0\1\0", 4).data()},
    {"icon_find.ico", "ICON", 2022, 32, 32, std::string_view("\0\0\1\0", 4).data()},
    {"icon_program.ico", "ICON", 128, 32, 32, std::string_view("\0\0\1\0", 4).data()},
    {"icon_server.ico", "ICON", 146, 32, 32, std::string_view("\0\0\1\0", 4).data()},
    {"icon_invoice.ico", "ICON", 149, 32, 32, std::string_view("\0\0\1\0", 4).data()},
    {"toolbar_search.bmp", "BITMAP", 189, 40, 20, "BM"},
    {"toolbar_text_edit.bmp", "BITMAP", 223, 40, 20, "BM"},
    {"toolbar_detail_view.bmp", "BITMAP", 266, 20, 20, "BM"},
    {"toolbar_detail_edit.bmp", "BITMAP", 267, 60, 20, "BM"},
    {"title_config.bmp", "BITMAP", 182, 32, 32, "BM"},
    {"title_detail.bmp", "BITMAP", 190, 24, 24, "BM"},
    {"toolbar_save_print_exit.bmp", "BITMAP", 263, 60, 20, "BM"},
    {"toolbar_save_list_exit.bmp", "BITMAP", 195, 60, 20, "BM"},
    {"toolbar_document_list.bmp", "BITMAP", 199, 120, 20, "BM"},
    {"toolbar_download_delete_exit.bmp", "BITMAP", 215, 60, 20, "BM"},
    {"toolbar_payment_list.bmp", "BITMAP", 246, 100, 20, "BM"},
    {"toolbar_deposit_list.bmp", "BITMAP", 250, 80, 20, "BM"},
    {"toolbar_time_tracking.bmp", "BITMAP", 218, 120, 20, "BM"},
    {"toolbar_time_tracking_list.bmp", "BITMAP", 220, 80, 20, "BM"},
    {"title_clock.bmp", "BITMAP", 206, 24, 24, "BM"},
    {"toolbar_stock_check.bmp", "BITMAP", 201, 80, 20, "BM"},
    {"toolbar_upload_delete_exit.bmp", "BITMAP", 203, 60, 20, "BM"},
    {"toolbar_stock_transfer_list.bmp", "BITMAP", 270, 80, 20, "BM"},
    {"title_stock_check.bmp", "BITMAP", 179, 24, 24, "BM"},
    {"icon_search_ok.ico", "ICON", 2025, 32, 32, std::string_view("\0\0\1\0", 4).data()},
    {"option_glyphs.bmp", "BITMAP", 130, 78, 13, "BM"},
    {"option_groups.bmp", "BITMAP", 204, 208, 16, "BM"},
    {"toolbar_save_list_receive_exit.bmp", "BITMAP", 236, 80, 20, "BM"},
    {"title_bill.bmp", "BITMAP", 207, 24, 24, "BM"},
    {"toolbar_bill_list.bmp", "BITMAP", 237, 120, 20, "BM"},
    {"toolbar_pay_bill.bmp", "BITMAP", 239, 80, 20, "BM"},
    {"toolbar_pay_bill_list.bmp", "BITMAP", 240, 80, 20, "BM"},
};

TEST_F(PicturesTest, EveryPictureHasItsFormatAndSizeAndIsInTheManifest) {
  // The manifest is checked from two sides: each row must have its line in it, and the line count
  // at the end catches entries that have no row here.
  const QByteArray manifest = readAll(file("pictures.rc.inc"));
  for (const Expected& e : kPictures) {
    SCOPED_TRACE(e.file);
    const QByteArray bytes = readAll(file(e.file));
    // strlen would return 0 for the icons' magic, and the comparison would then pass for any file.
    // A leading zero byte therefore means a length of 4; "BM" gives 2 and "GIF8" gives 4.
    const int magicLength = e.magic[0] == '\0' ? 4 : int(std::strlen(e.magic));
    EXPECT_EQ(bytes.left(magicLength), QByteArray(e.magic, magicLength));
    QImageReader reader(file(e.file));
    const QImage image = reader.read();
    // This assertion is fatal, so one picture that does not decode ends the test and the rows
    // after it are not looked at.
    ASSERT_FALSE(image.isNull()) << reader.errorString().toStdString();
    EXPECT_EQ(image.size(), QSize(e.width, e.height));
    // The whole line has to match, line end included, for example: 171 BITMAP "logo_about.bmp".
    const QByteArray line = QByteArray::number(e.id) + ' ' + e.type + " \"" + e.file + "\"\n";
    EXPECT_TRUE(manifest.contains(line)) << line.toStdString();
  }
  EXPECT_EQ(manifest.count('\n'), int(std::size(kPictures)) + 1);  // plus the heading comment
}

TEST_F(PicturesTest, IconsCarryLargeAndSmallImages) {
  for (const char* name : {"icon_ok.ico", "icon_cancel.ico", "icon_find.ico"}) {
    SCOPED_TRACE(name);
    QImageReader reader(file(name));
    // Image 0 is the 32 x 32 one, whose size the previous test has checked. The count must be
    // right before the jump to index 1, the small image.
    ASSERT_EQ(reader.imageCount(), 2);
    ASSERT_TRUE(reader.jumpToImage(1));
    const QImage small = reader.read();
    EXPECT_EQ(small.size(), QSize(16, 16));
    EXPECT_EQ(qAlpha(small.pixel(0, 0)), 0);  // corners show what is behind
  }
}

// GIFs keep their colour table in the file: one shared table for all of
// them and for the 8-bit tool-bar strip.
TEST_F(PicturesTest, PalettePicturesShareOnePalette) {
  QByteArray reference;
  for (const Expected& e : kPictures) {
    // The string_view makes this a comparison of text and not of pointers. An icon's magic becomes
    // an empty view here and is skipped like the other formats.
    if (std::string_view(e.magic) != "GIF8") continue;
    SCOPED_TRACE(e.file);
    const QByteArray bytes = readAll(file(e.file));
    // A GIF starts with a 6-byte signature and a 7-byte screen descriptor, so its global colour
    // table begins at byte 13. With 256 colours of 3 bytes it takes 768 bytes, and picture data
    // must follow.
    ASSERT_GT(bytes.size(), 13 + 768);
    // The top bit of this byte says that a global colour table is present. Its low three bits n
    // give the table 2^(n+1) entries, so 7 means 256.
    const uint8_t flags = uint8_t(bytes[10]);
    ASSERT_TRUE(flags & 0x80) << "no global colour table";
    ASSERT_EQ(flags & 7, 7) << "not 256 colours";
    const QByteArray table = bytes.mid(13, 768);
    // The first GIF in the table sets the reference, and the later ones are compared with it.
    if (reference.isEmpty()) reference = table;
    EXPECT_EQ(table, reference);
  }
  const QByteArray bmp = readAll(file("toolbar_180.bmp"));
  // The BMP's colour table follows a 14-byte file header and a 40-byte info header, and holds 256
  // entries of 4 bytes.
  ASSERT_GT(bmp.size(), 54 + 1024);
  for (int i = 0; i < 256; ++i) {
    const QByteArray entry = bmp.mid(54 + 4 * i, 3);  // blue, green, red
    // BMP stores a colour as blue, green, red, while GIF stores red, green, blue, so the indexes
    // run in opposite directions. For i = 1, bytes 58, 59 and 60 of the BMP are compared with
    // bytes 5, 4 and 3 of the GIF table.
    EXPECT_EQ(entry[0], reference[3 * i + 2]);
    EXPECT_EQ(entry[1], reference[3 * i + 1]);
    EXPECT_EQ(entry[2], reference[3 * i]);
  }
}

TEST_F(PicturesTest, ToolbarStripIsEightBitWithLightGreyTransparency) {
  const QByteArray bmp = readAll(file("toolbar_180.bmp"));
  ASSERT_GT(bmp.size(), 54);
  EXPECT_EQ(le32(bmp, 18), 120u);         // width
  // The sign of the height gives the row order in a BMP. A top-down file would hold -20, which
  // reads as a huge unsigned number and fails here.
  EXPECT_EQ(le32(bmp, 22), 20u);          // height, bottom-up
  EXPECT_EQ(uint8_t(bmp[28]), 8);         // bits per pixel
  EXPECT_EQ(le32(bmp, 30), 0u);           // uncompressed

  // Format_RGB32 pixels read with alpha 255, the same as qRgb produces, so a plain == with the key
  // is a pure colour comparison.
  const QImage strip = QImage(file("toolbar_180.bmp")).convertToFormat(QImage::Format_RGB32);
  const QRgb key = qRgb(0xc0, 0xc0, 0xc0);
  EXPECT_EQ(strip.pixel(0, 0), key);
  // Each of the six buttons has its own drawing on the transparent grey.
  for (int button = 0; button < 6; ++button) {
    SCOPED_TRACE(button);
    // A button has 20 x 20 = 400 pixels, and more than 60 must fall on either side, so an empty
    // cell and a completely filled one both fail. Button 5 covers columns 100 to 119.
    int drawn = 0, transparent = 0;
    for (int y = 0; y < 20; ++y)
      for (int x = button * 20; x < button * 20 + 20; ++x) (strip.pixel(x, y) == key ? transparent : drawn)++;
    EXPECT_GT(drawn, 60);
    EXPECT_GT(transparent, 60);
    // Checks the left column and the top row of each cell. The clear left column of a button
    // separates it from the drawing of the button before it.
    for (int i = 0; i < 20; ++i) {  // a clear border keeps images apart
      EXPECT_EQ(strip.pixel(button * 20, i), key);
      EXPECT_EQ(strip.pixel(button * 20 + i, 0), key);
    }
  }
}

TEST_F(PicturesTest, LogoLeavesItsTopLeftColourAroundTheArtwork) {
  const QImage logo = QImage(file("logo_about.bmp")).convertToFormat(QImage::Format_RGB32);
  // The key is taken from the picture itself and no fixed colour is expected; what counts is that
  // the opposite corner has the same colour.
  const QRgb key = logo.pixel(0, 0);
  int drawn = 0;
  for (int y = 0; y < logo.height(); ++y)
    for (int x = 0; x < logo.width(); ++x) drawn += logo.pixel(x, y) != key;
  EXPECT_EQ(logo.pixel(logo.width() - 1, logo.height() - 1), key);
  // The logo is 140 x 50 = 7000 pixels, so more than 875 of them must differ from the key.
  EXPECT_GT(drawn, logo.width() * logo.height() / 8);
}

// A rectangle in picture pixels. Its right and bottom edges, x + w and y + h, are the first
// positions outside it.
struct Zone {
  int x, y, w, h;
};

// Share of the zone's inner pixels that stand out from the background of
// the same row, read in a column that no zone covers.
double drawnShare(const QImage& image, const Zone& z, int freeColumn) {
  int drawn = 0, total = 0;
  // The inset of 4 pixels leaves the rim of a tile out of the count. The zone {19, 45, 65, 53} is
  // read in columns 23 to 79 and rows 49 to 93. Only the width is clipped to the picture, so a
  // zone must fit its height.
  for (int y = z.y + 4; y < z.y + z.h - 4; ++y) {
    // Taking the background afresh for each row keeps a page colour that changes from top to
    // bottom from counting as drawn.
    const QColor background = image.pixelColor(freeColumn, y);
    for (int x = z.x + 4; x < std::min(z.x + z.w, image.width()) - 4; ++x) {
      const QColor c = image.pixelColor(x, y);
      const int difference = std::abs(c.red() - background.red()) + std::abs(c.green() - background.green()) +
                             std::abs(c.blue() - background.blue());
      // The main menu pictures are JPEGs, whose colours shift slightly in compression. A shift of
      // 4 in each channel adds up to 12 and still counts as background.
      drawn += difference > 12;
      ++total;
    }
  }
  // A zone no more than 8 pixels wide or high has no inner pixels left; it yields 0 instead of a
  // division by zero.
  return total ? double(drawn) / total : 0;
}

TEST_F(PicturesTest, MainMenuZonesLandOnDrawnTiles) {
  // The main dialog's tap zones: Inventory, Customer, Employee, Company,
  // Vendor, Exit, the logo.
  const Zone portrait[] = {{19, 45, 65, 53},  {140, 49, 65, 53},  {19, 133, 65, 53}, {138, 134, 65, 53},
                           {22, 220, 65, 53}, {181, 211, 54, 45}, {110, 276, 127, 34}};
  const Zone landscape[] = {{12, 31, 88, 77},   {116, 30, 88, 77},  {221, 32, 88, 77}, {5, 110, 88, 77},
                            {110, 107, 88, 77}, {234, 118, 54, 45}, {171, 187, 127, 34}};
  // The free column must lie outside all zones of its orientation. Column 100 or 106 runs between
  // the left and middle tiles; moving a zone over it would spoil the background sample.
  const struct {
    const char* file;
    const Zone* zones;
    int freeColumn;
  } menus[] = {{"bg_main_portrait.jpg", portrait, 100}, {"bg_main_landscape.jpg", landscape, 106}};
  for (const auto& menu : menus) {
    const QImage image(file(menu.file));
    ASSERT_FALSE(image.isNull()) << menu.file;
    // The struct holds plain pointers, which do not carry the array lengths, so this count must
    // match the number of zones in both arrays.
    for (int i = 0; i < 7; ++i) {
      SCOPED_TRACE(std::string(menu.file) + " zone " + std::to_string(i + 1));
      EXPECT_GT(drawnShare(image, menu.zones[i], menu.freeColumn), 0.9);
    }
    // Between the zones the background shows, so a tap there reads as a miss.
    const Zone gap = {menu.freeColumn - 2, 40, 5, 60};
    // The gap is widened by 4 on each side to cancel the inset that drawnShare applies to the
    // columns. In portrait it reads columns 98 to 102 and rows 44 to 95.
    EXPECT_LT(drawnShare(image, {gap.x - 4, gap.y, gap.w + 8, gap.h}, menu.freeColumn), 0.05);
  }
}

// Share of the zone's inner pixels that are the tiles' own white, which
// neither the page background, the list panel nor the emblem uses.
double whiteShare(const QImage& image, const Zone& z) {
  // Both directions are clipped to the picture here, so a zone that runs past the right or bottom
  // edge is judged by its visible part.
  int white = 0, total = 0;
  for (int y = z.y + 4; y < std::min(z.y + z.h, image.height()) - 4; ++y)
    for (int x = z.x + 4; x < std::min(z.x + z.w, image.width()) - 4; ++x) {
      // Only pure white counts, and the comparison includes alpha. The callers convert to
      // Format_RGB32 first, which makes it 255.
      white += image.pixel(x, y) == qRgb(255, 255, 255);
      ++total;
    }
  return total ? double(white) / total : 0;
}

// Every zone of the table that the frame taps on lands on a drawn tile, in
// both orientations.
TEST_F(PicturesTest, CentrePageZonesLandOnDrawnTiles) {
  const struct {
    CenterPage page;
    const char* portrait;
    const char* landscape;
  } pages[] = {
      {CenterPage::Company, "bg_company_portrait.gif", "bg_company_landscape.gif"},
      {CenterPage::Customer, "bg_customer_portrait.gif", "bg_customer_landscape.gif"},
      {CenterPage::Employee, "bg_employee_portrait.gif", "bg_employee_landscape.gif"},
      {CenterPage::Inventory, "bg_inventory_portrait.gif", "bg_inventory_landscape.gif"},
      {CenterPage::Vendor, "bg_vendor_portrait.gif", "bg_vendor_landscape.gif"},
  };
  for (const auto& page : pages) {
    const QImage portrait = QImage(file(page.portrait)).convertToFormat(QImage::Format_RGB32);
    const QImage landscape = QImage(file(page.landscape)).convertToFormat(QImage::Format_RGB32);
    // Converting a null image gives a null image, so a file that failed to load is still caught
    // after the conversion.
    ASSERT_FALSE(portrait.isNull()) << page.portrait;
    ASSERT_FALSE(landscape.isNull()) << page.landscape;
    int zones = 0;
    for (const CenterZoneRow& row : kCenterZones) {
      if (row.page != page.page) continue;
      ++zones;
      SCOPED_TRACE(std::string(page.portrait) + " " + row.caption);
      const auto zone = [](const ZoneRect& r) { return Zone{r.x, r.y, r.width, r.height}; };
      EXPECT_GT(whiteShare(portrait, zone(row.portrait)), 0.4);
      EXPECT_GT(whiteShare(landscape, zone(row.landscape)), 0.4);
    }
    // Without this, a page with no rows in kCenterZones would pass the loop above with nothing
    // checked.
    EXPECT_GE(zones, 4);
    // The picture is larger than the work area it fills (240 x 268, 320 x
    // 188): no tile reaches into the rows and columns the screen cuts off.
    for (const QImage* image : {&portrait, &landscape}) {
      const bool wide = image->width() > image->height();
      // The strips begin at the last visible column and row, so those must be free of white as
      // well. Only x and y are used: the loops below run on to the picture's edge, which in
      // portrait means columns 239 and 240 and rows 267 to 269.
      const Zone cut[] = {{wide ? 319 : 239, 0, 1, image->height()}, {0, wide ? 187 : 267, image->width(), 1}};
      for (const Zone& strip : cut) {
        int white = 0;
        for (int y = strip.y; y < image->height(); ++y)
          for (int x = strip.x; x < image->width(); ++x) white += image->pixel(x, y) == qRgb(255, 255, 255);
        EXPECT_EQ(white, 0) << (wide ? page.landscape : page.portrait) << " from " << strip.x << "," << strip.y;
      }
    }
  }
}

TEST_F(PicturesTest, UnwritableFolderFailsWithAMessage) {
  QTemporaryDir scratch;
  // A regular file stands where a parent folder would have to be, so creating the folder fails
  // even for root, whom permission bits would not stop.
  const QString blocker = scratch.filePath(QStringLiteral("file"));
  // Opening for writing creates the empty file, and the temporary QFile closes it at the end of
  // the statement.
  QFile(blocker).open(QIODevice::WriteOnly);
  const RunResult result = runGenerator(blocker + QStringLiteral("/pictures"));
  // Exactly 1 is expected, since a crash comes back from runGenerator as -1 and must not pass for
  // an orderly failure.
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_TRUE(result.errors.contains(blocker)) << result.errors.toStdString();
}

}  // namespace
