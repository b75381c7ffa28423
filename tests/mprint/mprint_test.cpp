// The printing library: PDF output in the device's Printed folder, and the
// reason it gives for each kind of refused job.
#include "mprint/mprint.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "wince/device.h"
#include "wince/files.h"
#include "wince/registry.h"
#include "../support/temp_folder.h"

namespace {

// Runs print jobs on a new device folder for each test and looks at what they leave: the PDF's
// first bytes, its name and the code from GetLastError. The SetSetting helpers write registry
// values that choose a printer or simulate a failure, and the next job picks them up. ReadHostFile
// gives an empty string for a file it cannot open, so a missing PDF fails the comparison with
// "%PDF-" and does not throw.
std::string ReadHostFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Creates the key or opens the one already there. A failed ASSERT_EQ leaves only this helper; the
// calling test goes on.
void SetSetting(LPCWSTR name, DWORD value) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, MPRINT_SETTINGS_KEY, 0, nullptr, 0, 0, nullptr, &key, nullptr), 0);
  RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
  RegCloseKey(key);
}

void SetSetting(LPCWSTR name, const std::u16string& text) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, MPRINT_SETTINGS_KEY, 0, nullptr, 0, 0, nullptr, &key, nullptr), 0);
  // The length is in bytes and includes the terminating zero: a text of 3 characters is stored as
  // (3 + 1) * 2 = 8 bytes.
  RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                 static_cast<DWORD>((text.size() + 1) * sizeof(char16_t)));
  RegCloseKey(key);
}

class MPrintTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // QGuiApplication keeps referring to argc and argv for as long as it lives, so they are static
    // and not locals of this call.
    static int argc = 1;
    static char name[] = "test_mprint";
    static char* argv[] = {name, nullptr};
    if (!QGuiApplication::instance()) new QGuiApplication(argc, argv);
  }
  // When an ASSERT fails here, Google Test skips the test body but still calls TearDown.
  void SetUp() override {
    wince::SetTestMode(true);
    folder_ = test_support::NewFolder("bq-mprint");
    ASSERT_FALSE(folder_.empty());
    ASSERT_TRUE(wince::OpenDevice(folder_));
  }
  void TearDown() override {
    // The store is closed before the folder that holds the device is removed.
    wince::CloseObjectStore();
    test_support::RemoveFolder(folder_);
  }
  static std::string Printed(const char16_t* name) {
    return wince::HostPath(std::u16string(MPRINT_OUTPUT_FOLDER) + u"\\" + name);
  }
  static void WriteDeviceFile(const char16_t* path, const std::string& content) {
    std::ofstream(wince::HostPath(path), std::ios::binary) << content;
  }

  std::string folder_;
};

// The byte 0xE9 is é in Latin-1 and is not valid UTF-8 on its own. The array ends in a zero, so
// the jobs pass sizeof kInvoice - 1 to leave it out.
constexpr char kInvoice[] = "<html><body><h1>Invoice 12</h1><p>Caf\xe9 au lait</p></body></html>";

TEST_F(MPrintTest, HtmlBecomesPdfUnderAFreshNameEachTime) {
  ASSERT_TRUE(mPrint::PrintJob(kInvoice, sizeof kInvoice - 1, u"html"));
  EXPECT_EQ(mPrint::GetLastError(), MPRINT_SUCCESS);
  // The kind is matched without regard to case, and a second job with the same default name must
  // not overwrite the first: it becomes "Job (2).pdf".
  ASSERT_TRUE(mPrint::PrintJob(kInvoice, sizeof kInvoice - 1, u"HTML"));
  for (const char16_t* name : {u"Job.pdf", u"Job (2).pdf"}) {
    const std::string pdf = ReadHostFile(Printed(name));
    EXPECT_EQ(pdf.substr(0, 5), "%PDF-") << std::filesystem::path(Printed(name));
  }
  EXPECT_FALSE(std::filesystem::exists(Printed(u"Job.pdf") + ".part"));
}

TEST_F(MPrintTest, FileJobTakesItsKindAndNameFromTheFile) {
  WriteDeviceFile(u"\\My Documents\\bqpo7.html", kInvoice);
  WriteDeviceFile(u"\\My Documents\\notes.txt", "plain words");
  // No kind is passed. The extension selects it, and the output keeps the base name: notes.txt
  // becomes notes.pdf.
  EXPECT_TRUE(mPrint::PrintJob(u"\\My Documents\\bqpo7.html"));
  EXPECT_TRUE(mPrint::PrintJob(u"\\My Documents\\notes.txt"));
  EXPECT_EQ(ReadHostFile(Printed(u"bqpo7.pdf")).substr(0, 5), "%PDF-");
  EXPECT_EQ(ReadHostFile(Printed(u"notes.pdf")).substr(0, 5), "%PDF-");
}

TEST_F(MPrintTest, RefusedJobsGiveTheirReason) {
  WriteDeviceFile(u"\\My Documents\\photo.jpg", "not printable");
  const std::string empty;
  struct Case {
    const char* what;
    // A plain function pointer is enough, because the lambdas capture nothing and kInvoice has
    // static storage.
    bool (*job)();
    MPRINT_RESULT reason;
  } cases[] = {
      {"unknown kind", [] { return mPrint::PrintJob(kInvoice, sizeof kInvoice - 1, u"jpeg"); }, MPRINT_NO_TRANSFORM},
      {"no kind", [] { return mPrint::PrintJob(kInvoice, sizeof kInvoice - 1, nullptr); }, MPRINT_NO_TRANSFORM},
      {"no data", [] { return mPrint::PrintJob(static_cast<const char*>(nullptr), 0, u"html"); }, MPRINT_BAD_DOCUMENT},
      {"empty data", [] { return mPrint::PrintJob("", 0, u"html"); }, MPRINT_BAD_DOCUMENT},
      {"missing file", [] { return mPrint::PrintJob(u"\\My Documents\\none.html"); }, MPRINT_FILE_NOT_FOUND},
      {"no path", [] { return mPrint::PrintJob(static_cast<LPCWSTR>(nullptr)); }, MPRINT_FILE_NOT_FOUND},
      {"file of unknown kind", [] { return mPrint::PrintJob(u"\\My Documents\\photo.jpg"); }, MPRINT_NO_TRANSFORM},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(c.job()) << c.what;
    // Read straight after its own job, since every case reports through the same call.
    EXPECT_EQ(mPrint::GetLastError(), c.reason) << c.what;
  }
  EXPECT_FALSE(std::filesystem::exists(Printed(u"")));
}

TEST_F(MPrintTest, OutputThatCannotBeWrittenIsRefusedAndDestroysNothing) {
  // A file where the output folder should be.
  CreateDirectoryW(u"\\My Documents", nullptr);
  WriteDeviceFile(MPRINT_OUTPUT_FOLDER, "kept");
  EXPECT_FALSE(mPrint::PrintJob(kInvoice, sizeof kInvoice - 1, u"html"));
  EXPECT_EQ(mPrint::GetLastError(), MPRINT_OUTPUT_FAILED);
  // The file that blocks the folder must survive with its content, not be replaced to make room.
  EXPECT_EQ(ReadHostFile(wince::HostPath(MPRINT_OUTPUT_FOLDER)), "kept");
}

TEST_F(MPrintTest, UnknownHostPrinterIsRefused) {
  SetSetting(MPRINT_PRINTER_VALUE, u"No Such Printer 0815");
  EXPECT_FALSE(mPrint::PrintJob(kInvoice, sizeof kInvoice - 1, u"html"));
  EXPECT_EQ(mPrint::GetLastError(), MPRINT_NO_PRINTER);
}

TEST_F(MPrintTest, TestsCanMakeEveryJobFailWithAnyReason) {
  for (DWORD code : {1u, 2u, 6u, 8u, 0xFFFFFFFFu}) {
    SetSetting(MPRINT_SIMULATE_VALUE, code);
    // Each code is written over the previous one, and the same valid job is refused every time, so
    // the reason can only come from the setting.
    EXPECT_FALSE(mPrint::PrintJob(kInvoice, sizeof kInvoice - 1, u"html")) << code;
    // Compared as DWORD so that 0xFFFFFFFF is not taken as a negative number.
    EXPECT_EQ(static_cast<DWORD>(mPrint::GetLastError()), code);
  }
  // Zero switches the simulation off, and the same job succeeds again.
  SetSetting(MPRINT_SIMULATE_VALUE, 0u);
  EXPECT_TRUE(mPrint::PrintJob(kInvoice, sizeof kInvoice - 1, u"html"));
  // Outside test mode the setting is ignored.
  SetSetting(MPRINT_SIMULATE_VALUE, 2u);
  // The value 2 has just been shown to refuse jobs in test mode, so success here depends on the
  // mode alone.
  wince::SetTestMode(false);
  EXPECT_TRUE(mPrint::PrintJob(kInvoice, sizeof kInvoice - 1, u"html"));
  wince::SetTestMode(true);
}

}  // namespace
