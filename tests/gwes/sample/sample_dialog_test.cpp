// The sample dialog driven through the test driver: taps, keys and typed
// text reach every control kind, their notifications reach the dialog, data
// exchange refuses a missing value, the command bar's tool bar and menu send
// commands, a box and a dialog run from a handler after EndDialog, a worker
// moves the progress bar inside the modal loop, and the screen turns.
#include "sample_fixture.h"

using namespace sample_test;

namespace {

// The script is registered first and runs inside the modal loop that RunSample starts, so the
// checks after RunSample see the data the dialog handed back.
TEST_F(SampleTest, TapsKeysAndTypedTextReachEveryControl) {
  gwes::test::OnModal(IDD_SAMPLE, [&](HWND dlg) {
    gwes::test::Tap(dlg, IDC_CUSTOMER);
    gwes::test::Type("Acme");
    EXPECT_TRUE(Has(state_, "edit customer"));
    gwes::test::Key(VK_TAB);  // from the combo's edit part to the next control
    EXPECT_EQ(GetFocus(), GetDlgItem(dlg, IDC_TERMS));

    gwes::test::Tap(dlg, IDC_TERMS);  // drops the list down
    // The open list holds the mouse capture, which is how the test gets its window.
    HWND list = GetCapture();
    ASSERT_NE(list, nullptr);
    int h = int(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0));
    // Aims at the middle of the row with index 2: with rows 14 pixels high, y is 35, inside 28 to
    // 41.
    TapAt(list, 20, 2 * h + h / 2);
    EXPECT_TRUE(Has(state_, "sel terms 2"));

    gwes::test::Tap(dlg, IDC_MEMO);
    gwes::test::Type("Deliver Friday");
    EXPECT_TRUE(Has(state_, "edit memo"));
    gwes::test::Tap(dlg, IDC_PIN);
    gwes::test::Type("12a34");  // a number field takes digits only

    gwes::test::Tap(dlg, IDC_CARD);
    gwes::test::Tap(dlg, IDC_PRINT);
    EXPECT_TRUE(Has(state_, "click card"));
    EXPECT_TRUE(Has(state_, "click print"));

    SYSTEMTIME t{};
    // A fixed date makes the result independent of the current day. Up on the month then turns 3
    // into 4 and leaves the day at 7.
    t.wYear = 2005, t.wMonth = 3, t.wDay = 7;
    DateTime_SetSystemtime(GetDlgItem(dlg, IDC_DATE), GDT_VALID, &t);
    TapAt(GetDlgItem(dlg, IDC_DATE), 5, 8);  // the month
    gwes::test::Key(VK_UP);
    EXPECT_TRUE(Has(state_, "date 2005-4-7"));

    HWND lines = GetDlgItem(dlg, IDC_LINES);
    int lh = int(SendMessageW(lines, LB_GETITEMHEIGHT, 0, 0));
    TapAt(lines, 10, lh + lh / 2);
    EXPECT_TRUE(Has(state_, "select line 1"));

    HWND qty = GetDlgItem(dlg, IDC_QTY);
    RECT qr;
    GetClientRect(qty, &qr);
    // One step down the bar raises the quantity from its initial 1 to 2.
    TapAt(qty, qr.right / 2, qr.bottom - 3);  // the down arrow
    EXPECT_EQ(gwes::test::WindowText(GetDlgItem(dlg, IDC_QTYTEXT)), u"2");

    TapBarButton(state_.commandBar, ID_TB_HOME);
    // The event holds the command id in decimal, so this text must change whenever the value of
    // ID_TB_HOME does.
    EXPECT_TRUE(Has(state_, "command 32851"));
    gwes::test::Tap(dlg, IDOK);
  });
  ASSERT_EQ(sample::RunSample(&state_), IDOK);
  const sample::SampleData& d = state_.data;
  EXPECT_EQ(d.customer, u"Acme");
  EXPECT_EQ(d.terms, 2);
  EXPECT_EQ(d.memo, u"Deliver Friday");
  // The letter in "12a34" was dropped, and the digits on both sides of it stayed.
  EXPECT_EQ(d.pin, u"1234");
  EXPECT_TRUE(d.card);
  EXPECT_TRUE(d.print);
  EXPECT_EQ(d.line, 1);
  EXPECT_EQ(d.qty, 2);
  EXPECT_EQ(d.date.wMonth, 4);
}

TEST_F(SampleTest, AMissingCustomerKeepsTheDialogOpenWithAPrompt) {
  bool stillOpen = false;
  gwes::test::OnModal(IDD_SAMPLE, [&](HWND dlg) {
    gwes::test::Tap(dlg, IDOK);
    // Read inside the script, because the dialog no longer exists once RunSample has returned.
    stillOpen = IsWindowVisible(dlg) && !gwes::DialogEnded(dlg);
    // The refused OK left the modal loop running; Escape ends it with IDCANCEL.
    gwes::test::Key(VK_ESCAPE);
  });
  EXPECT_EQ(sample::RunSample(&state_), IDCANCEL);
  EXPECT_TRUE(stillOpen);
  auto transcript = wince::MessageBoxTranscript();
  ASSERT_EQ(transcript.size(), 1u);
  EXPECT_EQ(transcript[0].text, u"Customer is empty!");
}

TEST_F(SampleTest, MenuCommandsOpenADialogAndABoxAfterEndDialog) {
  gwes::SetMessageBoxesAnswered(false);  // a real box, driven below
  bool dialogAliveDuringBox = false;
  // Registered ahead of time for the dialog that Details opens later. Return presses its default
  // button, which gives the "details 1" checked below.
  gwes::test::OnModal(IDD_SAMPLE_DETAIL, [&](HWND) { gwes::test::Key(VK_RETURN); });
  gwes::test::OnMessageBox(u"Sample", [&](HWND box) {
    HWND dlg = gwes::test::FindDialog(IDD_SAMPLE);
    // Both must hold at once: EndDialog has been called, yet the window is not destroyed while the
    // command handler still waits in the box.
    dialogAliveDuringBox = IsWindow(dlg) && gwes::DialogEnded(dlg);
    gwes::test::Tap(box, IDOK);
  });
  gwes::test::OnModal(IDD_SAMPLE, [&](HWND dlg) {
    // Without a customer the exchange would refuse, and Save and close would never reach its box.
    SetDlgItemTextW(dlg, IDC_CUSTOMER, u"Beta Stores");
    // The menu's handler is set before the tap that opens the menu; the two later choices follow
    // the same order.
    gwes::OnPopupMenu([](HWND popup) {
      RECT r;
      GetClientRect(popup, &r);
      TapAt(popup, r.right / 2, 2 * 20 + 10);  // "Clear lines", the third 20-pixel row
    });
    TapMenuButton(state_.commandBar, 0);
    gwes::test::Pump();
    EXPECT_EQ(SendDlgItemMessageW(dlg, IDC_LINES, LB_GETCOUNT, 0, 0), 0);
    ChooseNextMenuItem(0);  // Details...
    TapMenuButton(state_.commandBar, 0);
    gwes::test::Pump();
    // This choice comes last because it ends the dialog that the earlier steps need.
    ChooseNextMenuItem(1);  // Save and close
    TapMenuButton(state_.commandBar, 0);
    gwes::test::Pump();
  });
  EXPECT_EQ(sample::RunSample(&state_), IDOK);
  EXPECT_TRUE(Has(state_, "cleared"));
  EXPECT_TRUE(Has(state_, "details 1"));
  EXPECT_TRUE(Has(state_, "saved box 1"));
  EXPECT_TRUE(dialogAliveDuringBox) << "the box runs while the ended dialog still stands";
  EXPECT_EQ(state_.data.customer, u"Beta Stores");
}

TEST_F(SampleTest, AWorkerMovesTheProgressBarInsideTheModalLoop) {
  gwes::test::OnModal(IDD_SAMPLE, [&](HWND dlg) {
    gwes::test::Tap(dlg, IDC_GO);
    // The wait must keep handling messages, since the worker blocks in SendMessageW until this
    // thread answers. The steps take about 50 milliseconds of sleep, far below the limit of 5000.
    EXPECT_TRUE(gwes::test::RunUntil([&] { return Has(state_, "progress done"); }, 5000));
    // The end message is posted after the last step was sent and handled, so the bar already
    // stands at 100.
    EXPECT_EQ(SendDlgItemMessageW(dlg, IDC_PROGRESS, PBM_GETPOS, 0, 0), 100);
    gwes::test::Key(VK_ESCAPE);
  });
  EXPECT_EQ(sample::RunSample(&state_), IDCANCEL);
  EXPECT_TRUE(Has(state_, "go"));
}

TEST_F(SampleTest, TurningTheScreenLaysTheDialogOutFromTheOtherTemplate) {
  gwes::test::OnModal(IDD_SAMPLE, [&](HWND dlg) {
    // Kept from before the turn, to show that the list moves and later returns to exactly this
    // place.
    RECT portraitLines = ScreenRectOf(GetDlgItem(dlg, IDC_LINES));
    gwes::test::Tap(dlg, IDC_TERMS);
    ASSERT_TRUE(SendDlgItemMessageW(dlg, IDC_TERMS, CB_GETDROPPEDSTATE, 0, 0));
    Rotate(true);
    EXPECT_FALSE(SendDlgItemMessageW(dlg, IDC_TERMS, CB_GETDROPPEDSTATE, 0, 0)) << "an open list closes";
    RECT d = ScreenRectOf(dlg), bar = ScreenRectOf(state_.commandBar);
    EXPECT_EQ(d.right - d.left, 320);
    // The landscape screen is 240 high, and the work area leaves out 26 rows at the top and 26 at
    // the bottom: 240 - 52 = 188.
    EXPECT_EQ(d.bottom - d.top, 188);
    EXPECT_TRUE(Has(state_, "layout landscape"));
    RECT lines = ScreenRectOf(GetDlgItem(dlg, IDC_LINES));
    EXPECT_GT(lines.left, 150) << "the list moves to the right-hand column";
    EXPECT_LT(lines.top, portraitLines.top);
    // The command bar follows the turn as well, ending at the bottom right corner of the 320 by
    // 240 screen.
    EXPECT_EQ(bar.bottom, 240);
    EXPECT_EQ(bar.right, 320);
    // Controls left at portrait places could lie below the shorter dialog, so their right and
    // bottom edges are checked against it.
    for (int id : {IDC_CUSTOMER, IDC_TERMS, IDC_DATE, IDC_MEMO, IDOK, IDCANCEL, IDC_GO}) {
      RECT r = ScreenRectOf(GetDlgItem(dlg, id));
      EXPECT_LE(r.right, d.right) << id;
      EXPECT_LE(r.bottom, d.bottom) << id;
    }
    Rotate(false);
    EXPECT_TRUE(Has(state_, "layout portrait"));
    RECT back = ScreenRectOf(GetDlgItem(dlg, IDC_LINES));
    EXPECT_EQ(back.left, portraitLines.left);
    EXPECT_EQ(back.top, portraitLines.top);
    gwes::test::Key(VK_ESCAPE);
  });
  EXPECT_EQ(sample::RunSample(&state_), IDCANCEL);
}

}  // namespace
