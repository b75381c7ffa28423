// The real print bridge failing for a cause outside the program: the PDF
// folder blocked, the output that cannot be written, the printer not
// there. Each says so in one box, leaves no half file, and the next print
// after the cause is gone goes through.
#include "app_test_support.h"

#ifdef BQ_HAVE_PRINT_BRIDGE
#include "gwes/screen.h"
#include "wince/registry.h"

#include <filesystem>
#include <fstream>
#include <functional>

namespace {

// All three causes end in this same text, so the box does not tell them apart.
const std::u16string kUnknown = u"The print job was not submitted due to an unknown error.";

class RoadsPrinting8BridgeTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    gwes::EnsureApplication();  // the printing library renders with Qt
    app_->m_bPrintPreview = FALSE;
  }
  // Turns a device path into the host's, so that std::filesystem can look at the file.
  static std::string Printed(const char16_t* name) {
    return wince::HostPath(std::u16string(u"\\My Documents\\Printed\\") + name);
  }
  // A null name deletes the value, which leaves the key naming no printer.
  static void SetPrinter(const char16_t* name) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, u"SOFTWARE\\mPrint", 0, nullptr, 0, 0, nullptr, &key, nullptr), 0);
    // The size is in bytes and counts the closing null: 17 characters make 36 bytes.
    if (name != nullptr)
      RegSetValueExW(key, u"Printer", 0, REG_SZ, reinterpret_cast<const BYTE*>(name),
                     static_cast<DWORD>((std::char_traits<char16_t>::length(name) + 1) * sizeof(char16_t)));
    else
      RegDeleteValueW(key, u"Printer");
    RegCloseKey(key);
  }
};

TEST_F(RoadsPrinting8BridgeTest, APrintRefusedForACauseOutsideGoesThroughOnceItIsGone) {
  ASSERT_TRUE(app_->m_printBridge.IsBound());
  namespace fs = std::filesystem;
  const std::string folder = wince::HostPath(u"\\My Documents\\Printed");
  // The causes share one folder, and the plain file must come first: a print that went through
  // leaves a directory there, which could not be opened as a file.
  const struct {
    const char* name;
    std::function<void()> block, unblock;
  } causes[] = {
      {"the PDF folder is a plain file",
       [&] {
         fs::create_directories(fs::path(folder).parent_path());
         std::ofstream(folder) << "x";
       },
       [&] { fs::remove(folder); }},
      {"the disk is full",
       [&] {
         fs::create_directories(folder);
         // Every write to /dev/full fails with ENOSPC; removing the link later leaves the device
         // alone.
         fs::create_symlink("/dev/full", Printed(u"Job.pdf.part"));
       },
       [&] { fs::remove(Printed(u"Job.pdf.part")); }},
      {"the printer named is not there", [] { SetPrinter(u"Back office laser"); }, [] { SetPrinter(nullptr); }},
  };
  for (const auto& cause : causes) {
    SCOPED_TRACE(cause.name);
    cause.block();
    EXPECT_EQ(app_->PrintHtml(u"<p>Invoice 7</p>", u"bqinvoice7.html"), 0);
    EXPECT_EQ(TakeBoxes(), std::vector<std::u16string>{kUnknown});
    EXPECT_FALSE(fs::exists(Printed(u"Job.pdf")));
    // Nothing here clears these requests, so from the second cause on this also covers the print
    // that went through before.
    EXPECT_TRUE(wince::ShellOpenRequests().empty());

    cause.unblock();
    EXPECT_EQ(app_->PrintHtml(u"<p>Invoice 7</p>", u"bqinvoice7.html"), 1);
    EXPECT_EQ(TakeBoxes(), std::vector<std::u16string>{u"Printing succeed"});
    // The buffer starts as five nulls, so a missing or empty file fails the comparison.
    std::ifstream pdf(Printed(u"Job.pdf"), std::ios::binary);
    std::string head(5, '\0');
    pdf.read(head.data(), 5);
    EXPECT_EQ(head, "%PDF-");
    for (const auto& entry : fs::directory_iterator(folder))
      EXPECT_EQ(entry.path().filename(), "Job.pdf") << "left behind";
    // Left in place, it would fail the next cause's check that a refused print makes no Job.pdf.
    fs::remove(Printed(u"Job.pdf"));
  }
}

}  // namespace
#endif
