// Print preview: the printed invoice in the device's document viewer,
// pictured in both orientations, scrolled and closed; what the viewer
// cannot show is refused.
#include "gwes/document_viewer.h"
#include "gwes/scrollbar.h"
#include "sales_fixture.h"
#include "wince/codepage.h"

#include <fstream>

using namespace sales_test;

namespace {

class PrintPreviewTest : public SalesTest {
 protected:
  void SetUp() override {
    SalesTest::SetUp();
    gwes::InstallDocumentViewer();
  }
  void TearDown() override {
    wince::SetShellOpenHandler(nullptr);
    if (HWND left = Viewer()) DestroyWindow(left);
    SalesTest::TearDown();
  }
  static HWND Viewer() { return gwes::test::FindByClass(gwes::kDocumentViewerClass); }

  // Stores and prints a one-line invoice from the invoice screen; `shown`
  // runs while the screen is still open. Returns the invoice's id.
  int PrintInvoice(const std::function<void(int id)>& shown) {
    AddProduct(u"A1", u"Apple box", 2.50, u"");
    app_->m_bPrintToServer = FALSE;
    app_->m_bPrintPreview = TRUE;
    app_->m_strCompanyName = u"Harbour Street Provisions";
    app_->m_strCompanyAddress = u"1 Harbour Street\r\nPortsea";
    int id = 0;
    CInvoiceDlg dlg(nullptr);
    dlg.m_nTransactionKind = CInvoiceDlg::kInvoice;
    gwes::test::OnModal(CInvoiceDlg::kPortraitTemplate, [&](HWND dialog) {
      id = app_->m_nTransactionId;
      dlg.m_invoice.SetStringById(SALES_CUSTOMER, u"Smith:Kitchen");
      TypeAndEnter(dialog, "A1");
      gwes::test::Command(dialog, CInvoiceDlg::kCmdStoreAndPrint);
      // Shown over the screen that printed, which goes on meanwhile.
      EXPECT_EQ(gwes::test::ScreenDialog(), Viewer());
      shown(id);
      dlg.EndDialog(IDCANCEL);
    });
    dlg.DoModal();
    return id;
  }
};

TEST_F(PrintPreviewTest, ThePrintedInvoiceShowsInTheViewerUntilItsCloseButton) {
  PrintInvoice([&](int id) {
    EXPECT_TRUE(BoxTexts().empty());
    HWND viewer = Viewer();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(gwes::test::WindowText(viewer), u"bqinvoice" + wince::FromAnsi(std::to_string(id)) + u".html");
    RECT r{}, work = gwes::WorkAreaRect();
    GetWindowRect(viewer, &r);
    EXPECT_TRUE(EqualRect(&r, &work));
    gwes::test::ScreenshotsInBothOrientations("print_preview");

    // The invoice is longer and wider than the screen, and scrolls.
    HWND view = GetDlgItem(viewer, gwes::kDocumentViewId);
    for (int bar : {SB_VERT, SB_HORZ}) {
      SCROLLINFO si{sizeof si, SIF_ALL, 0, 0, 0, 0, 0};
      ASSERT_TRUE(GetScrollInfo(view, bar, &si));
      EXPECT_GT(si.nMax + 1, int(si.nPage));
      SendMessageW(view, bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL, SB_PAGEDOWN, 0);
      EXPECT_GT(GetScrollPos(view, bar), 0);
    }

    gwes::test::Tap(viewer, IDOK);
    gwes::test::Pump();
    EXPECT_EQ(Viewer(), nullptr);
  });
}

TEST_F(PrintPreviewTest, WhatTheViewerCannotShowIsRefusedAndNothingShows) {
  std::ofstream(wince::HostPath(u"\\Temp\\note.txt"), std::ios::binary) << "caf\xe9";
  struct Case {
    const char16_t* file;
    const char16_t* verb;
  };
  for (const Case& c : {Case{u"\\Temp\\none.html", u"open"}, Case{u"\\Temp\\note.txt", u"print"}}) {
    SHELLEXECUTEINFO info{};
    info.cbSize = sizeof info;
    info.lpFile = c.file;
    info.lpVerb = c.verb;
    EXPECT_FALSE(ShellExecuteEx(&info)) << wince::ToUtf8(c.file);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_NO_ASSOCIATION));
    EXPECT_EQ(Viewer(), nullptr);
  }
  // Plain text opens in the device's code page.
  SHELLEXECUTEINFO info{};
  info.cbSize = sizeof info;
  info.lpFile = u"\\Temp\\note.txt";
  EXPECT_TRUE(ShellExecuteEx(&info));
  ASSERT_NE(Viewer(), nullptr);
  EXPECT_EQ(gwes::test::WindowText(Viewer()), u"note.txt");
  EXPECT_EQ(gwes::test::WindowText(GetDlgItem(Viewer(), gwes::kDocumentViewId)), u"caf\u00e9");
}

}  // namespace
