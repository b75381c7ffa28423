// Screenshots of the sample dialog in both orientations, with its drop-down
// list, calendar and menu open, for a look at the controls.
#include <QImage>

#include "sample_fixture.h"

using namespace sample_test;

namespace {

// Sets the controls directly instead of by taps, so the pictures show the same content on each
// run. The final pump lets pending painting finish before a capture.
void Fill(HWND dlg) {
  SetDlgItemTextW(dlg, IDC_CUSTOMER, u"Acme:Shop 2");
  SendDlgItemMessageW(dlg, IDC_TERMS, CB_SETCURSEL, 1, 0);
  SetDlgItemTextW(dlg, IDC_MEMO, u"Deliver on Friday");
  SetDlgItemTextW(dlg, IDC_PIN, u"1234");
  CheckDlgButton(dlg, IDC_PRINT, BST_CHECKED);
  SendDlgItemMessageW(dlg, IDC_LINES, LB_SETCURSEL, 1, 0);
  SendDlgItemMessageW(dlg, IDC_PROGRESS, PBM_SETPOS, 60, 0);
  gwes::test::Pump();
}

void ExpectPicture(const std::string& path, int w, int h) {
  ASSERT_FALSE(path.empty());
  QImage img(QString::fromStdString(path));
  // An image that fails to load has width and height 0, so a missing or broken file fails here
  // too.
  EXPECT_EQ(img.width(), w) << path;
  EXPECT_EQ(img.height(), h) << path;
}

TEST_F(SampleTest, ScreenshotsInBothOrientations) {
  gwes::test::OnModal(IDD_SAMPLE, [&](HWND dlg) {
    Fill(dlg);
    ExpectPicture(gwes::test::Screenshot("sample_portrait"), 240, 320);

    gwes::test::Tap(dlg, IDC_TERMS);
    gwes::test::Pump();
    gwes::test::Screenshot("sample_portrait_dropdown");
    // With the list open, Escape closes the list and the dialog stays up for the next pictures.
    gwes::test::Key(VK_ESCAPE);

    HWND date = GetDlgItem(dlg, IDC_DATE);
    RECT r;
    GetClientRect(date, &r);
    // Four pixels in from the right edge lies the button that opens the calendar.
    TapAt(date, r.right - 4, r.bottom / 2);
    gwes::test::Pump();
    gwes::test::Screenshot("sample_portrait_calendar");
    TapAt(date, r.right - 4, r.bottom / 2);  // closes it again

    // Set before the tap, because the picture has to be taken while the menu is open; EndMenu then
    // closes it without choosing a command.
    gwes::OnPopupMenu([](HWND) {
      gwes::test::Pump();
      gwes::test::Screenshot("sample_portrait_menu");
      EndMenu();
    });
    TapMenuButton(state_.commandBar, 0);

    Rotate(true);
    gwes::test::Pump();
    ExpectPicture(gwes::test::Screenshot("sample_landscape"), 320, 240);
    Rotate(false);
    gwes::test::Key(VK_ESCAPE);
  });
  EXPECT_EQ(sample::RunSample(&state_), IDCANCEL);
}

}  // namespace
