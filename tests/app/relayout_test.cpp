// The screen's orientation and the relayout of a live dialog after the
// other template of the same screen, both templates compiled by the
// resource compiler as the program's own are.
#include "app_test_support.h"
#include "fixtures/relayout_dialogs.h"
#include "gwes/combobox.h"
#include "gwes/dialogs.h"
#include "gwes/listbox.h"
#include "gwes/screen.h"
#include "gwes/winuser.h"
#include "../support/screen_rotation.h"

namespace {

using test_support::Rotate;

// The layout tests create a live dialog from one template, change its controls, apply the other
// template and compare each rectangle with the numbers of that template. Those numbers are dialog
// units, so they are converted through the same dialog before the comparison in pixels. The layout
// call names its template directly, so only the orientation test has to turn the screen. This
// procedure returns TRUE for WM_INITDIALOG alone and leaves every other message to the dialog
// manager.
INT_PTR CALLBACK LookupProc(HWND, UINT msg, WPARAM, LPARAM) { return msg == WM_INITDIALOG; }

// A control's rectangle in its dialog's client coordinates.
RECT ClientRectOf(HWND dlg, int id) {
  RECT r{};
  GetWindowRect(GetDlgItem(dlg, id), &r);
  // GetWindowRect answers in screen coordinates. A null source window means the screen, and the
  // rectangle is passed as its two corner points, hence the 2.
  MapWindowPoints(nullptr, dlg, reinterpret_cast<LPPOINT>(&r), 2);
  return r;
}

RECT Units(HWND dlg, int x, int y, int cx, int cy) {
  // Templates give a width and height but MapDialogRect converts edges, so the far corner is added
  // up first: 4, 34, 134, 80 becomes 4, 34, 138, 114. The pixel size of a unit depends on the
  // dialog's font, which is why the dialog is needed.
  RECT r = {x, y, x + cx, y + cy};
  MapDialogRect(dlg, &r);
  return r;
}

bool Same(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

class RelayoutTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    gwes::EnsureApplication();
  }
  void TearDown() override {
    // A failed ASSERT leaves the test body early, so the turn back to portrait is made here, where
    // it still runs.
    Rotate(DMDO_0);
    AppTest::TearDown();
  }
};

TEST_F(RelayoutTest, OrientationFollowsTheScreenHeight) {
  EXPECT_FALSE(app_->IsLandscapeScreen());  // 240 x 320
  ASSERT_EQ(Rotate(DMDO_90), DISP_CHANGE_SUCCESSFUL);
  EXPECT_TRUE(app_->IsLandscapeScreen());  // 320 x 240
  ASSERT_EQ(Rotate(DMDO_0), DISP_CHANGE_SUCCESSFUL);
  EXPECT_FALSE(app_->IsLandscapeScreen());
}

TEST_F(RelayoutTest, ControlsMoveToTheOtherTemplateAndKeepTheirState) {
  // The dialog is modeless, so the test keeps control while it is up and has to destroy it itself
  // at the end.
  HWND dlg = CreateDialogParamW(nullptr, MAKEINTRESOURCE(IDD_LOOKUP), nullptr, LookupProc, 0);
  ASSERT_NE(dlg, nullptr);
  HWND list = GetDlgItem(dlg, IDC_LOOKUP_LIST);
  for (const char16_t* s : {u"one", u"two", u"three"})
    SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
  // Index 2 here and index 1 in the combo box are not first entries, so a reset to none or to the
  // first would show.
  SendMessageW(list, LB_SETCURSEL, 2, 0);
  HWND kind = GetDlgItem(dlg, IDC_LOOKUP_KIND);
  for (const char16_t* s : {u"Customer", u"Vendor"})
    SendMessageW(kind, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
  SendMessageW(kind, CB_SETCURSEL, 1, 0);
  SetWindowTextW(GetDlgItem(dlg, IDC_LOOKUP_TITLE), u"Set at run time");
  SetWindowTextW(GetDlgItem(dlg, IDC_LOOKUP_NAME), u"typed");
  EXPECT_TRUE(Same(ClientRectOf(dlg, IDC_LOOKUP_LIST), Units(dlg, 4, 34, 134, 80)));

  // The list and kind handles taken before this call are used again after it, so the controls must
  // be moved as they are; creating them anew would lose their entries and selections.
  app_->ApplyDialogTemplateLayout(nullptr, dlg, IDD_LOOKUP_WIDE);
  EXPECT_TRUE(Same(ClientRectOf(dlg, IDC_LOOKUP_TITLE), Units(dlg, 4, 4, 90, 10)));
  EXPECT_TRUE(Same(ClientRectOf(dlg, IDC_LOOKUP_NAME), Units(dlg, 4, 18, 90, 12)));
  EXPECT_TRUE(Same(ClientRectOf(dlg, IDC_LOOKUP_LIST), Units(dlg, 98, 4, 82, 80)));
  EXPECT_TRUE(Same(ClientRectOf(dlg, IDC_LOOKUP_GO), Units(dlg, 130, 88, 50, 14)));
  TCHAR text[64] = {0};
  GetWindowTextW(GetDlgItem(dlg, IDC_LOOKUP_TITLE), text, 64);
  EXPECT_EQ(std::u16string(text), u"Set at run time");  // a turn puts no template text back
  GetWindowTextW(GetDlgItem(dlg, IDC_LOOKUP_NAME), text, 64);
  EXPECT_EQ(std::u16string(text), u"typed");  // an edit keeps what was typed
  EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 2);
  EXPECT_EQ(SendMessageW(kind, CB_GETCURSEL, 0, 0), 1);

  // Back to portrait.
  app_->ApplyDialogTemplateLayout(nullptr, dlg, IDD_LOOKUP);
  // The way back must give exactly the rectangle checked before the first change, so turning to
  // and fro does not make the controls drift.
  EXPECT_TRUE(Same(ClientRectOf(dlg, IDC_LOOKUP_LIST), Units(dlg, 4, 34, 134, 80)));
  EXPECT_TRUE(Same(ClientRectOf(dlg, IDC_LOOKUP_GO), Units(dlg, 88, 118, 50, 14)));

  // A template that is not there leaves everything as it is.
  app_->ApplyDialogTemplateLayout(nullptr, dlg, 9999);
  EXPECT_TRUE(Same(ClientRectOf(dlg, IDC_LOOKUP_LIST), Units(dlg, 4, 34, 134, 80)));
  DestroyWindow(dlg);
}

}  // namespace

namespace {

// The about box's two templates, as the program carries them.
constexpr UINT kAboutPortrait = 168;
constexpr UINT kAboutLandscape = 222;
constexpr int kVersionId = 1108;
constexpr int kMakerId = 1116;

TEST_F(RelayoutTest, TheProgramsAboutBoxTurnsToItsLandscapeTemplate) {
  HWND dlg = CreateDialogParamW(nullptr, MAKEINTRESOURCE(kAboutPortrait), nullptr, LookupProc, 0);
  ASSERT_NE(dlg, nullptr);
  EXPECT_TRUE(Same(ClientRectOf(dlg, kMakerId), Units(dlg, 26, 98, 82, 26)));
  SetWindowTextW(GetDlgItem(dlg, kVersionId), u"v 1.0.11");

  app_->ApplyDialogTemplateLayout(nullptr, dlg, kAboutLandscape);
  EXPECT_TRUE(Same(ClientRectOf(dlg, kVersionId), Units(dlg, 146, 68, 34, 8)));
  // Size is taken from the template along with position: this control goes from 82 by 26 units to
  // 145 by 18.
  EXPECT_TRUE(Same(ClientRectOf(dlg, kMakerId), Units(dlg, 5, 86, 145, 18)));
  EXPECT_TRUE(Same(ClientRectOf(dlg, IDOK), Units(dlg, 133, 39, 50, 20)));
  // A text set at run time stays.
  TCHAR text[64] = {0};
  GetWindowTextW(GetDlgItem(dlg, kVersionId), text, 64);
  EXPECT_EQ(std::u16string(text), u"v 1.0.11");
  DestroyWindow(dlg);
}

TEST_F(RelayoutTest, TheClientVersionComesFromTheStringTable) {
  // Starting at -1 shows that each part is really written, above all the minor number, whose
  // expected value is 0.
  int major = -1, minor = -1, build = -1;
  app_->GetClientVersionText(major, minor, build);
  EXPECT_EQ(major, 1);
  EXPECT_EQ(minor, 0);
  EXPECT_EQ(build, 11);
}

}  // namespace
