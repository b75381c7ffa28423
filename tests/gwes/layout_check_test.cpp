// The test driver's layout check on the resource dialog: a clean layout
// passes, and each kind of fault is found and named by template and id.
#include <algorithm>

#include "gwes/layout_texts.h"
#include "window_fixture.h"
#include "window_fixtures/window_dialogs.h"

using namespace gwes_test;

namespace {

// Opens the payment dialog once per case, spoils its layout in one way and looks for the matching
// message from LayoutFaults. PlainProc only lets the dialog start and close. TitleProc stands in
// for a self-drawn grid and reports whatever g_title holds, so a case sets g_title before the
// check runs. The code that changes and checks the dialog is handed to OnModal before
// DialogBoxParamW, which does not return until that code has sent IDCANCEL.
INT_PTR CALLBACK PlainProc(HWND dlg, UINT msg, WPARAM wp, LPARAM) {
  if (msg == WM_INITDIALOG) return TRUE;
  if (msg == WM_COMMAND && LOWORD(wp) == IDCANCEL) {
    EndDialog(dlg, IDCANCEL);
    return TRUE;
  }
  return FALSE;
}

// A self-drawn control's one title, as a grid column reports it.
LAYOUTTEXT g_title;
LRESULT CALLBACK TitleProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m != WM_GETLAYOUTTEXTS) return DefWindowProcW(h, m, w, l);
  // The message's LPARAM carries the caller's list, and the control appends its title to it; every
  // other message takes the default path.
  reinterpret_cast<LAYOUTTEXTS*>(l)->texts.push_back(g_title);
  return TRUE;
}

void Move(HWND dlg, int id, int x, int y, int w, int h) { MoveWindow(GetDlgItem(dlg, id), x, y, w, h, TRUE); }

// Looks for a fragment, so a case need not repeat the whole message. An empty fragment would match
// any fault, which is why the clean case below is tested apart.
bool Reports(const std::vector<std::string>& faults, const std::string& what) {
  return std::any_of(faults.begin(), faults.end(),
                     [&](const std::string& f) { return f.find(what) != std::string::npos; });
}

TEST_F(WindowTest, TheLayoutCheckPassesACleanDialogAndNamesEachFault) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = TitleProc;
  wc.lpszClassName = u"TitledGrid";
  RegisterClassW(&wc);
  struct Case {
    const char* fault;  // empty: none expected
    std::function<void(HWND)> change;
  };
  const Case cases[] = {
      {"", [](HWND) {}},
      {"control 1007 (STATIC \"Receive payment in full today, then print the receipt\"): its text",
       [](HWND d) { SetDlgItemTextW(d, IDC_TITLE, u"Receive payment in full today, then print the receipt"); }},
      {"control 1001 (EDIT \"\")", [](HWND d) { Move(d, IDC_AMOUNT, 78, 52, 150, 22); }},  // over the memo
      {"leaves its dialog's client area", [](HWND d) { Move(d, IDC_PRINT, 200, 180, 170, 17); }},
      // The group box lies under its radio buttons, but one half out of it overlaps it.
      {"control 1005 (BUTTON \"Card\")", [](HWND d) { Move(d, IDC_CARD, 118, 110, 85, 17); }},
      {"a picture button without its picture",
       [](HWND d) {
         CreateWindowExW(0, u"BUTTON", u"i", WS_CHILD | WS_VISIBLE | BS_ICON, 170, 192, 30, 30, d,
                         reinterpret_cast<HMENU>(1100), nullptr, nullptr);
       }},
      {"column 2 title \"Customer\" needs",
       [](HWND d) {
         // The title's rectangle is only 20 pixels wide, too narrow for the word, but lies wholly
         // inside the 100-pixel-wide second rectangle.
         g_title = LAYOUTTEXT{u"column 2 title", u"Customer", {0, 0, 20, 17}, {0, 0, 100, 40}, nullptr, DT_SINGLELINE, false};
         CreateWindowExW(0, u"TitledGrid", u"", WS_CHILD | WS_VISIBLE, 60, 192, 100, 36, d,
                         reinterpret_cast<HMENU>(1101), nullptr, nullptr);
       }},
      {"is cut by the edge",
       [](HWND d) {
         // Here the title runs from 90 to 130 and so passes the right edge at 100.
         g_title = LAYOUTTEXT{u"column 3 title", u"Qty", {90, 0, 130, 17}, {0, 0, 100, 40}, nullptr, DT_SINGLELINE, false};
         CreateWindowExW(0, u"TitledGrid", u"", WS_CHILD | WS_VISIBLE, 60, 192, 100, 36, d,
                         reinterpret_cast<HMENU>(1102), nullptr, nullptr);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    gwes::test::OnModal(IDD_PAYMENT, [&](HWND dlg) {
      c.change(dlg);
      const std::vector<std::string> faults = gwes::test::LayoutFaults(dlg);
      if (*c.fault == '\0') {
        EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
      } else {
        EXPECT_TRUE(Reports(faults, c.fault)) << ::testing::PrintToString(faults);
        // Besides its own fragment, a faulty case must give a message that names the template, the
        // orientation and a control.
        EXPECT_TRUE(Reports(faults, "dialog template 300 in portrait: control ")) << ::testing::PrintToString(faults);
      }
      // This ends the modal loop; without it the DialogBoxParamW call below would not return and
      // the next case would not start.
      gwes::test::Command(dlg, IDCANCEL);
    });
    DialogBoxParamW(nullptr, MAKEINTRESOURCE(IDD_PAYMENT), nullptr, PlainProc, 0);
  }
  // A title cut by the edge is fine where the control scrolls it into view.
  g_title = LAYOUTTEXT{u"column 3 title", u"Qty", {90, 0, 130, 17}, {0, 0, 100, 40}, nullptr, DT_SINGLELINE, true};
  // The rectangles are those of the cut title above; only the last flag differs, and it alone must
  // silence the fault.
  gwes::test::OnModal(IDD_PAYMENT, [&](HWND dlg) {
    CreateWindowExW(0, u"TitledGrid", u"", WS_CHILD | WS_VISIBLE, 60, 192, 100, 36, dlg,
                    reinterpret_cast<HMENU>(1102), nullptr, nullptr);
    EXPECT_TRUE(gwes::test::LayoutFaults(dlg).empty());
    gwes::test::Command(dlg, IDCANCEL);
  });
  DialogBoxParamW(nullptr, MAKEINTRESOURCE(IDD_PAYMENT), nullptr, PlainProc, 0);
}

}  // namespace
