// Printing a finished HTML document: the viewer with preview on or without
// the bridge's entry, the bridge otherwise, and failures reported.
#include "app_test_support.h"

#include <fstream>
#include <iterator>

namespace {

std::string ReadHostFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct BridgeCall {
  std::string text;
  std::u16string type;
};
std::vector<BridgeCall>& BridgeCalls() {
  static std::vector<BridgeCall> calls;
  return calls;
}
int RecordingPrintBuffer(const char* text, LPCTSTR type) {
  BridgeCalls().push_back({text != nullptr ? text : "(null)", type});
  return 1;
}

// A small template of our own, filled as the document screens fill theirs.
CString FilledInvoice(const char16_t* customer) {
  CString html(u"<html><body><h1>{COMPANY}</h1><p>{CUSTOMER} \u00e9\u4e2d</p></body></html>");
  CAppData::FillHtmlPlaceholder(html, u"{COMPANY}", u"Brookmere & Co");
  CAppData::FillHtmlPlaceholder(html, u"{CUSTOMER}", customer);
  return html;
}

class PrintTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    BridgeCalls().clear();
    // Whatever library may sit beside the tests, these start with none bound.
    app_->m_printBridge.m_pfnPrintBuffer = nullptr;
  }
  void TearDown() override {
    wince::SetShellOpenHandler(nullptr);
    AppTest::TearDown();
  }
};

TEST_F(PrintTest, WithoutTheBridgeTheDocumentLandsInTheViewerAndTheTempFolder) {
  app_->m_bPrintPreview = FALSE;
  EXPECT_EQ(app_->PrintHtml(FilledInvoice(u"<Smith>"), u"bqinvoice12.html"), 1);
  const std::string file = ReadHostFile(wince::HostPath(u"\\Temp\\bqinvoice12.html"));
  // Escaped values; é in the device code page, the CJK sign as its '?'.
  EXPECT_EQ(file, "<html><body><h1>Brookmere &amp; Co</h1><p>&lt;Smith&gt; \xe9?</p></body></html>");
  const auto requests = wince::ShellOpenRequests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].file, u"\\Temp\\bqinvoice12.html");
  EXPECT_EQ(requests[0].verb, u"open");
  EXPECT_TRUE(TakeBoxes().empty());

  // Printed again: the same file, overwritten.
  EXPECT_EQ(app_->PrintHtml(FilledInvoice(u"Jo"), u"bqinvoice12.html"), 1);
  EXPECT_EQ(ReadHostFile(wince::HostPath(u"\\Temp\\bqinvoice12.html")),
            "<html><body><h1>Brookmere &amp; Co</h1><p>Jo \xe9?</p></body></html>");
}

TEST_F(PrintTest, PreviewNeverReachesTheBridgeAndTheBridgeGetsHtml) {
  app_->m_printBridge.m_pfnPrintBuffer = RecordingPrintBuffer;
  app_->m_bPrintPreview = TRUE;
  EXPECT_EQ(app_->PrintHtml(u"<p>a</p>", u"bqpo3.html"), 1);
  EXPECT_TRUE(BridgeCalls().empty());
  EXPECT_EQ(wince::ShellOpenRequests().size(), 1u);

  app_->m_bPrintPreview = FALSE;
  EXPECT_EQ(app_->PrintHtml(u"<p>\u00e9\u4e2d</p>", u"bqpo4.html"), 1);
  ASSERT_EQ(BridgeCalls().size(), 1u);
  EXPECT_EQ(BridgeCalls()[0].text, "<p>\xe9?</p>");
  EXPECT_EQ(BridgeCalls()[0].type, u"html");
  EXPECT_EQ(wince::ShellOpenRequests().size(), 1u);  // nothing more shown
}

TEST_F(PrintTest, AFileThatCannotBeWrittenIsReportedAndNotShown) {
  // The temporary folder is a plain file here, so nothing can be created in it.
  const std::string temp = wince::HostPath(u"\\Temp");
  std::filesystem::remove_all(temp);
  std::ofstream(temp) << "x";
  EXPECT_EQ(app_->PrintHtml(u"<p>a</p>", u"bqinvoice1.html"), 0);
  const auto boxes = TakeBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].rfind(u"Cannot create the print file \\Temp\\bqinvoice1.html", 0), 0u);
  EXPECT_TRUE(wince::ShellOpenRequests().empty());
}

TEST_F(PrintTest, AViewerThatCannotShowTheDocumentIsReported) {
  wince::SetShellOpenHandler([](const std::u16string&, const std::u16string&) { return false; });
  EXPECT_EQ(app_->PrintHtml(u"<p>a</p>", u"bqinvoice2.html"), 0);
  EXPECT_EQ(TakeBoxes(), std::vector<std::u16string>{u"Cannot show the document \\Temp\\bqinvoice2.html."});
  // The document is still written.
  EXPECT_EQ(ReadHostFile(wince::HostPath(u"\\Temp\\bqinvoice2.html")), "<p>a</p>");
}

}  // namespace

#ifdef BQ_HAVE_PRINT_BRIDGE
#include "gwes/screen.h"

namespace {

// The real bridge, found by name beside the tests as beside the program.
class BridgeTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    gwes::EnsureApplication();  // the printing library renders with Qt
  }
};

TEST_F(BridgeTest, WithPreviewOffTheBridgePrintsAndReportsItsOutcome) {
  ASSERT_TRUE(app_->m_printBridge.IsBound());
  EXPECT_NE(app_->m_printBridge.m_pfnPrintFile, nullptr);
  app_->m_bPrintPreview = FALSE;
  EXPECT_EQ(app_->PrintHtml(u"<p>Invoice 7</p>", u"bqinvoice7.html"), 1);
  EXPECT_EQ(TakeBoxes(), std::vector<std::u16string>{u"Printing succeed"});
  EXPECT_TRUE(wince::ShellOpenRequests().empty());
  EXPECT_FALSE(std::filesystem::exists(wince::HostPath(u"\\Temp\\bqinvoice7.html")));

  // A print job the printing library refuses returns 0; the box is the bridge's.
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, u"SOFTWARE\\mPrint", 0, nullptr, 0, 0, nullptr, &key, nullptr), 0);
  const DWORD cancelled = 2;
  RegSetValueExW(key, u"SimulateFailure", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&cancelled), sizeof cancelled);
  RegCloseKey(key);
  EXPECT_EQ(app_->PrintHtml(u"<p>Invoice 8</p>", u"bqinvoice8.html"), 0);
  EXPECT_EQ(TakeBoxes(), std::vector<std::u16string>{u"Cancelled"});
}

}  // namespace
#endif
