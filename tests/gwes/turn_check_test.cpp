// The test driver's turn check: a dialog whose turn leaves every control as
// it was passes; one whose turn puts a text back, moves a selection, clears
// a check box or scrolls a list has each change named by template, control
// id and both values.
#include <algorithm>

#include "gwes/listbox.h"
#include "gwes/scrollbar.h"
#include "window_fixture.h"
#include "window_fixtures/window_dialogs.h"

#include "../support/screen_rotation.h"

using namespace gwes_test;

namespace {

// What the dialog's turn does to its controls, the fault the check names.
void (*g_onTurn)(HWND) = nullptr;

// The turn reaches the dialog as WM_SIZE, and that is when the case's own change runs. While
// g_onTurn is null a WM_SIZE changes nothing, so the one that may come as the dialog opens leaves
// the controls alone. IDCANCEL is what ends the dialog.
INT_PTR CALLBACK TurningProc(HWND dlg, UINT msg, WPARAM wp, LPARAM) {
  if (msg == WM_INITDIALOG) return TRUE;
  if (msg == WM_SIZE && g_onTurn != nullptr) g_onTurn(dlg);
  if (msg == WM_COMMAND && LOWORD(wp) == IDCANCEL) {
    EndDialog(dlg, IDCANCEL);
    return TRUE;
  }
  return FALSE;
}

// Looks for a part of a fault, so a caller may leave out the words before the control and after
// the values.
bool Reports(const std::vector<std::string>& faults, const std::string& what) {
  return std::any_of(faults.begin(), faults.end(),
                     [&](const std::string& f) { return f.find(what) != std::string::npos; });
}

class TurnCheckTest : public WindowTest {
 protected:
  // The screen's rotation and g_onTurn outlive a test, so both are put back before the base class
  // destroys the windows.
  void TearDown() override {
    test_support::Rotate(DMDO_0);
    g_onTurn = nullptr;
    WindowTest::TearDown();
  }
};

TEST_F(TurnCheckTest, ATurnThatChangesAControlIsNamedByDialogControlAndValues) {
  struct Case {
    const char* fault;  // empty: none expected
    void (*onTurn)(HWND);
  };
  const Case cases[] = {
      {"", [](HWND) {}},
      {"control 1007 (STATIC): text \"Set by the program\" became \"Payment\"",
       [](HWND d) { SetDlgItemTextW(d, IDC_TITLE, u"Payment"); }},
      {"control 1001 (EDIT): text \"12.50\" became \"\"", [](HWND d) { SetDlgItemTextW(d, IDC_AMOUNT, u""); }},
      {"control 1004 (BUTTON): check state \"1\" became \"0\"",
       [](HWND d) { CheckDlgButton(d, IDC_CASH, BST_UNCHECKED); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    // The script has to be in place first, because DialogBoxParamW below returns only when the
    // dialog has ended. It may hold c by reference for the same reason.
    gwes::test::OnModal(IDD_PAYMENT, [&](HWND dlg) {
      SetDlgItemTextW(dlg, IDC_TITLE, u"Set by the program");
      SetDlgItemTextW(dlg, IDC_AMOUNT, u"12.50");
      CheckDlgButton(dlg, IDC_CASH, BST_CHECKED);
      // Read after the three values are set, so these are the old values the faults quote: the
      // title, "12.50" and a check state of 1.
      const gwes::test::ControlStates before = gwes::test::ReadControlStates(dlg);
      // Set for the first turn only. The faults are read while the screen is still turned, hence
      // "in landscape" in the text expected, and the hook is cleared before the turn back.
      g_onTurn = c.onTurn;
      test_support::Rotate(DMDO_90);
      const auto faults = gwes::test::ControlStateChanges(dlg, before, "after the turn");
      g_onTurn = nullptr;
      test_support::Rotate(DMDO_0);
      if (*c.fault == '\0') {
        EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
      } else {
        // Exactly one fault: the changed control is named and no other is.
        EXPECT_EQ(faults.size(), 1u) << ::testing::PrintToString(faults);
        EXPECT_TRUE(Reports(faults, std::string("dialog template 300 in landscape: ") + c.fault + " after the turn"))
            << ::testing::PrintToString(faults);
      }
      gwes::test::Command(dlg, IDCANCEL);
    });
    DialogBoxParamW(nullptr, MAKEINTRESOURCE(IDD_PAYMENT), nullptr, TurningProc, 0);
  }
}

TEST_F(TurnCheckTest, AListKeepsItsSelectionAndFirstRowAndAScrollPastTheNewEndIsHeldThere) {
  HWND top = Make(WS_POPUP | WS_VISIBLE, 0, 26, 240, 268);
  HWND list = Make(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL, 4, 4, 100, 60, top, 5, WC_LISTBOX);
  for (int i = 0; i < 20; ++i) SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"row"));
  SendMessageW(list, LB_SETCURSEL, 12, 0);
  // Comes after the selection, because selecting a row may itself scroll the list to show it.
  SendMessageW(list, LB_SETTOPINDEX, 10, 0);
  HWND bar = Make(WS_CHILD | WS_VISIBLE | SBS_VERT, 120, 4, 12, 100, top, 6, WC_SCROLLBAR);
  // Range 0 to 100 with a page of 10: the last position is 100 - 10 + 1 = 91, so 80 is within
  // reach.
  SCROLLINFO info{sizeof info, SIF_ALL, 0, 100, 10, 80, 0};
  SetScrollInfo(bar, SB_CTL, &info, FALSE);
  const gwes::test::ControlStates before = gwes::test::ReadControlStates(top);
  EXPECT_TRUE(gwes::test::ControlStateChanges(top, before, "now").empty());

  // The range shrank under the position: held at the new end, which is no fault.
  info = SCROLLINFO{sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 50, 10, 41, 0};
  // The last position is now 50 - 10 + 1 = 41. The bar stands exactly there, so 80 becoming 41 is
  // accepted.
  SetScrollInfo(bar, SB_CTL, &info, FALSE);
  EXPECT_TRUE(gwes::test::ControlStateChanges(top, before, "now").empty());
  // 20 is short of the end at 41, so the smaller range does not account for it and the change is a
  // fault.
  info.nPos = 20;
  SetScrollInfo(bar, SB_CTL, &info, FALSE);
  EXPECT_TRUE(Reports(gwes::test::ControlStateChanges(top, before, "now"), "control 6 (SCROLLBAR): position \"80\" became \"20\""));

  SendMessageW(list, LB_SETCURSEL, 3, 0);
  SendMessageW(list, LB_SETTOPINDEX, 0, 0);
  // The scroll bar still stands at 20 and is compared again here, so the faults are searched for
  // the list's two and not counted.
  const auto faults = gwes::test::ControlStateChanges(top, before, "now");
  EXPECT_TRUE(Reports(faults, "control 5 (LISTBOX): selection \"12\" became \"3\"")) << ::testing::PrintToString(faults);
  EXPECT_TRUE(Reports(faults, "control 5 (LISTBOX): first row shown \"10\" became \"0\""))
      << ::testing::PrintToString(faults);
}

}  // namespace
