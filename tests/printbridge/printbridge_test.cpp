// The print bridge as the program uses it: loaded by name, its two exports
// found by name, one box per call with the outcome, and nothing else in its
// export table.
#include <QGuiApplication>

#include <gtest/gtest.h>

#include "../support/exported_names.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "mprint/mprint.h"
#include "wince/device.h"
#include "wince/files.h"
#include "wince/library.h"
#include "wince/msgbox.h"
#include "wince/registry.h"
#include "../support/temp_folder.h"

namespace {

// Runs the print library through raw function pointers and judges each call by its return value, 1
// or 0, and by the box it left in the message box transcript. The fixture opens the device on its
// own folder, loads the library and looks up both functions before a test body runs, then undoes
// this in TearDown. Refusals come either from a reason code written to the registry or from
// arguments the library cannot print. Nothing checks these signatures against the library when the
// looked-up addresses are cast, so they must match what it really exports.
typedef int (*PrintBufferProc)(const char*, LPCWSTR);
typedef int (*PrintFileProc)(LPCWSTR);

// Makes later print calls fail with the given reason code. The value stays in the registry after
// the call, so it holds for every print until the next code overwrites it. A failed assertion here
// returns from this helper only; the calling test goes on.
void SimulateFailure(DWORD code) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, MPRINT_SETTINGS_KEY, 0, nullptr, 0, 0, nullptr, &key, nullptr), 0);
  RegSetValueExW(key, MPRINT_SIMULATE_VALUE, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&code), sizeof code);
  RegCloseKey(key);
}

class PrintBridgeTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // QGuiApplication keeps references to argc and argv for as long as it lives, so they are
    // static rather than locals that would be gone after this function.
    static int argc = 1;
    static char name[] = "test_printbridge";
    static char* argv[] = {name, nullptr};
    if (!QGuiApplication::instance()) new QGuiApplication(argc, argv);
  }
  void SetUp() override {
    wince::SetTestMode(true);
    folder_ = test_support::NewFolder("bq-bridge");
    ASSERT_FALSE(folder_.empty());
    ASSERT_TRUE(wince::OpenDevice(folder_));
    wince::ClearMessageBoxTranscript();
    module_ = LoadLibraryW(u"Pressgate.dll");
    ASSERT_NE(module_, nullptr);
    print_buffer_ = reinterpret_cast<PrintBufferProc>(GetProcAddressW(module_, u"PrintBuffer"));
    print_file_ = reinterpret_cast<PrintFileProc>(GetProcAddressW(module_, u"PrintFile"));
    ASSERT_NE(print_buffer_, nullptr);
    ASSERT_NE(print_file_, nullptr);
  }
  void TearDown() override {
    // googletest runs TearDown even when an assertion stopped SetUp early, and then the library
    // may never have been loaded.
    if (module_) {
      EXPECT_TRUE(FreeLibrary(module_));
    }
    wince::CloseObjectStore();
    test_support::RemoveFolder(folder_);
  }
  // The one box the last call showed.
  static wince::MessageBoxRecord TakeBox() {
    auto boxes = wince::MessageBoxTranscript();
    // Emptied on each take, so that the count below covers one print call and not the calls before
    // it.
    wince::ClearMessageBoxTranscript();
    EXPECT_EQ(boxes.size(), 1u);
    // The size check above does not stop the function, and back() on an empty list would be
    // undefined, so a blank record stands in and the caller's text comparison fails instead.
    return boxes.empty() ? wince::MessageBoxRecord{} : boxes.back();
  }

  std::string folder_;
  HMODULE module_ = nullptr;
  PrintBufferProc print_buffer_ = nullptr;
  PrintFileProc print_file_ = nullptr;
};

TEST_F(PrintBridgeTest, PrintedDocumentIsReportedAndBecomesAPdf) {
  EXPECT_EQ(print_buffer_("<html><body>Invoice 5</body></html>", u"html"), 1);
  const wince::MessageBoxRecord box = TakeBox();
  EXPECT_EQ(box.text, u"Printing succeed");
  EXPECT_EQ(box.caption, u"HP Print");
  EXPECT_EQ(box.type, 0x40u);
  std::ifstream pdf(wince::HostPath(u"\\My Documents\\Printed\\Job.pdf"), std::ios::binary);
  // Filled with NULs first: if the file is missing or shorter than five bytes, some stay and the
  // comparison fails.
  std::string head(5, '\0');
  pdf.read(head.data(), 5);
  EXPECT_EQ(head, "%PDF-");
}

// Every reason but 0, which the library never gives for a refused job.
TEST_F(PrintBridgeTest, EveryReasonOfARefusedJobHasItsText) {
  const std::u16string unknown = u"The print job was not submitted due to an unknown error.";
  const std::u16string document = u"There is a problem with the document such that it cannot be printed.";
  const std::u16string busy = u"The system is busy.";
  const struct {
    DWORD code;
    std::u16string text;
  } cases[] = {
      {1, u"The print job was not submitted due to a memory error."},
      {2, u"Cancelled"},
      {3, u"There is no content transformation available to print this type of file."},
      {4, unknown},
      {5, document},
      {6, busy},
      {7, unknown},
      {8, busy},
      {9, document},
      {10, unknown},
      {0xFFFFFFFF, unknown},
  };
  // Both exports must give the same text for a code. The file x.html is never created here, yet
  // code 1 must still answer with the memory error and not with the document problem that a
  // missing file gives by itself: the simulated code wins.
  for (const auto& c : cases) {
    SimulateFailure(c.code);
    EXPECT_EQ(print_buffer_("<p>x</p>", u"html"), 0) << c.code;
    EXPECT_EQ(TakeBox().text, c.text) << c.code;
    EXPECT_EQ(print_file_(u"\\My Documents\\x.html"), 0) << c.code;
    EXPECT_EQ(TakeBox().text, c.text) << c.code;
  }
  EXPECT_FALSE(std::filesystem::exists(wince::HostPath(u"\\My Documents\\Printed\\Job.pdf")));
}

// No code is simulated here. The three refusals come from the arguments: a content type with no
// transformation, a file that does not exist and a null buffer, which must be answered with a box
// and not a crash.
TEST_F(PrintBridgeTest, RealRefusalsReachTheUser) {
  EXPECT_EQ(print_buffer_("<p>x</p>", u"pdf"), 0);
  EXPECT_EQ(TakeBox().text, u"There is no content transformation available to print this type of file.");
  EXPECT_EQ(print_file_(u"\\My Documents\\missing.html"), 0);
  EXPECT_EQ(TakeBox().text, u"There is a problem with the document such that it cannot be printed.");
  EXPECT_EQ(print_buffer_(nullptr, u"html"), 0);
  EXPECT_EQ(TakeBox().text, u"There is a problem with the document such that it cannot be printed.");
}

TEST_F(PrintBridgeTest, PrintFileReportsSuccessToo) {
  // The temporary stream closes at the end of this statement, so the whole document is on disk
  // before PrintFile opens it.
  std::ofstream(wince::HostPath(u"\\My Documents\\bqpo3.html")) << "<p>Order 3</p>";
  EXPECT_EQ(print_file_(u"\\My Documents\\bqpo3.html"), 1);
  EXPECT_EQ(TakeBox().text, u"Printing succeed");
}

using test_support::DefinedNames;

TEST_F(PrintBridgeTest, ExportsOnlyItsTwoFunctionsByNameAndOrdinal) {
  // Compared as a whole set, so an extra symbol fails the test just as a missing one does.
  const std::set<std::string> expected = {"DllMain", "PrintBuffer", "PrintFile", "bq_ordinal_table"};
  EXPECT_EQ(DefinedNames(wince::ProgramHostFolder() + "/libPressgate.so"), expected);
  // MAKEINTRESOURCE passes the ordinal in place of a name. Ordinal 1 must lead to the same address
  // as PrintBuffer and ordinal 2 to that of PrintFile, so changing their order breaks callers that
  // use numbers.
  EXPECT_EQ(reinterpret_cast<void*>(GetProcAddressW(module_, MAKEINTRESOURCE(1))),
            reinterpret_cast<void*>(print_buffer_));
  EXPECT_EQ(reinterpret_cast<void*>(GetProcAddressW(module_, MAKEINTRESOURCE(2))),
            reinterpret_cast<void*>(print_file_));
  EXPECT_EQ(GetProcAddressW(module_, MAKEINTRESOURCE(3)), nullptr);
}

}  // namespace
