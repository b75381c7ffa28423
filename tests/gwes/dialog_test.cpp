// The dialog manager: templates, dialog units, a dialog driven by taps, keys
// and typing, the dialog keys, EndDialog with nested modal windows, a worker
// sending into a modal loop, and the time-out of unscripted dialogs.
#include <atomic>
#include <thread>

#include "gwes/combobox.h"
#include "gwes/datetime.h"
#include "window_fixture.h"
#include "wince/msgbox.h"
#include "wince/threads.h"

using namespace gwes_test;

namespace {

// The id SampleProc attaches to a running dialog. The OnModal scripts, FindDialog and the text of
// the time-out failure all go by this number, so scripts and procedure must share it.
constexpr int kTemplate = 501;
enum { kName = 100, kSecret = 101, kCheck = 102, kRadioA = 103, kRadioB = 104, kOther = 105, kLabel = 106 };
constexpr int kDate = 107;  // a date box added to the sample

// What SampleProc leaves behind for the test. The controls are gone once the modal call has
// returned, so their values are copied here and read after Run.
struct Session {
  std::vector<UINT> commands;  // MAKELONG(id, code) of WM_COMMAND
  std::u16string name, secret;
  bool checked = false;
  // Runs before SampleProc looks for IDOK or IDCANCEL, so a test can open further windows from
  // inside the command. Left empty, it is skipped.
  std::function<void(HWND, int)> onCommand;
};
// The dialog procedure is a plain function that ignores its init parameter, so it finds the
// current test's session here. It has to be set before a dialog using SampleProc gets its first
// WM_COMMAND.
Session* g_session = nullptr;

INT_PTR CALLBACK SampleProc(HWND dlg, UINT msg, WPARAM wp, LPARAM) {
  switch (msg) {
    case WM_INITDIALOG:
      // A template built in memory brings no resource id, so the dialog gets one here; without it
      // the scripts registered for kTemplate would have nothing to match.
      gwes::SetDialogTemplateId(dlg, kTemplate);
      // TRUE leaves the first focus to the dialog manager, which gives it to the first tab stop,
      // kName.
      return TRUE;
    case WM_COMMAND: {
      g_session->commands.push_back(UINT(wp));
      int id = LOWORD(wp);
      if (g_session->onCommand) g_session->onCommand(dlg, id);
      // Both ways out copy the fields before EndDialog, so a cancelled dialog is recorded as fully
      // as an accepted one, and the button's id becomes the result of Run. A text is cut to 63
      // characters plus its terminator.
      if (id == IDOK || id == IDCANCEL) {
        WCHAR buf[64];
        GetDlgItemTextW(dlg, kName, buf, 64);
        g_session->name = buf;
        GetDlgItemTextW(dlg, kSecret, buf, 64);
        g_session->secret = buf;
        g_session->checked = IsDlgButtonChecked(dlg, kCheck) == BST_CHECKED;
        EndDialog(dlg, id);
      }
      return TRUE;
    }
    default:
      return FALSE;
  }
}

// The order of the Add calls is the tab order and also the index order the parsing test relies on:
// items[1] is kName, items[3] kCheck, items[4] kRadioA. WS_GROUP on kRadioA opens the radio group
// and WS_GROUP on kOther closes it, so the arrow keys stay between the two radio buttons.
TemplateBuilder SampleTemplate(bool extended = false) {
  TemplateBuilder t(WS_POPUP | WS_CAPTION | DS_MODALFRAME, 0, 0, 142, 156, u"Sample", extended);
  t.Add(kStatic, SS_LEFT, 4, 4, 60, 8, kLabel, u"Name:")
      .Add(kEdit, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 4, 14, 100, 12, kName, u"")
      .Add(kEdit, ES_PASSWORD | WS_BORDER | WS_TABSTOP, 4, 30, 100, 12, kSecret, u"")
      .Add(kButton, BS_AUTOCHECKBOX | WS_TABSTOP, 4, 46, 80, 10, kCheck, u"Remember")
      .Add(kButton, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 4, 60, 60, 10, kRadioA, u"Cash")
      .Add(kButton, BS_AUTORADIOBUTTON, 70, 60, 60, 10, kRadioB, u"Card")
      .Add(kButton, BS_PUSHBUTTON | WS_GROUP | WS_TABSTOP, 4, 80, 40, 14, kOther, u"Other")
      .Add(kButton, BS_DEFPUSHBUTTON | WS_TABSTOP, 50, 80, 40, 14, IDOK, u"OK")
      .Add(kButton, BS_PUSHBUTTON | WS_TABSTOP, 96, 80, 40, 14, IDCANCEL, u"Cancel");
  return t;
}

// Gives each test a session of its own and points g_session at it for as long as the test runs.
class DialogTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    g_session = &session_;
  }
  void TearDown() override {
    g_session = nullptr;
    WindowTest::TearDown();
  }
  // Blocks in the modal loop until EndDialog and returns the value given there, so scripts must be
  // registered before this call.
  INT_PTR Run(const TemplateBuilder& t) { return DialogBoxIndirectParamW(nullptr, t.get(), nullptr, SampleProc, 0); }
  Session session_;
};

}  // namespace

TEST(DialogTemplate, ParsesBothFormsAndRefusesTruncatedOnes) {
  for (bool extended : {false, true}) {
    TemplateBuilder t = SampleTemplate(extended);
    gwes::DialogTemplate parsed;
    ASSERT_TRUE(gwes::ParseDialogTemplate(t.get(), t.size(), &parsed)) << extended;
    EXPECT_EQ(parsed.extended, extended);
    EXPECT_EQ(parsed.cx, 142);
    EXPECT_EQ(parsed.cy, 156);
    EXPECT_EQ(std::u16string(parsed.title), u"Sample");
    // SampleTemplate names no font; the size and the face come from TemplateBuilder itself.
    EXPECT_EQ(parsed.pointSize, 8);
    EXPECT_EQ(std::u16string(parsed.faceName), u"System");
    ASSERT_EQ(parsed.items.size(), 9u);
    EXPECT_EQ(parsed.items[1].id, DWORD(kName));
    EXPECT_EQ(parsed.items[1].classAtom, kEdit);
    EXPECT_EQ(parsed.items[3].x, 4);
    EXPECT_EQ(parsed.items[3].cy, 10);
    EXPECT_EQ(std::u16string(parsed.items[3].title), u"Remember");
    EXPECT_TRUE(parsed.items[4].style & WS_GROUP);
    // The buffer stays whole and just the stated size shrinks, so the parser must go by that size.
    // Ten bytes do not even hold the fixed header, half ends somewhere among the contents, and
    // four bytes short spoils the end.
    for (size_t cut : {size_t(10), t.size() / 2, t.size() - 4})
      EXPECT_FALSE(gwes::ParseDialogTemplate(t.get(), cut, &parsed)) << cut;
  }
}

TEST_F(DialogTest, FullScreenTemplatesFillTheWorkArea) {
  TemplateBuilder portrait(WS_POPUP | WS_CAPTION, 0, 0, 142, 156, u"P");
  HWND dlg = CreateDialogIndirectParamW(nullptr, portrait.get(), nullptr, SampleProc, 0);
  ASSERT_NE(dlg, nullptr);
  created_.push_back(dlg);
  RECT r, work = gwes::WorkAreaRect();
  GetWindowRect(dlg, &r);
  EXPECT_EQ(r.left, work.left);
  EXPECT_EQ(r.top, work.top);
  EXPECT_EQ(r.right - r.left, 240);
  EXPECT_EQ(r.bottom - r.top, 268);
  // All four members are mapped, so left and top can be read as a width and a height. At exactly 7
  // pixels to 4 units, 184 units would be 322 pixels and break the limit of 320; the real
  // horizontal scale is a little smaller, and the 7 checked below is a rounded figure.
  RECT units{184, 106, 184, 106};
  MapDialogRect(dlg, &units);  // the landscape template fits in 320 x 188
  EXPECT_LE(units.left, 320);
  EXPECT_GE(units.left, 300);
  EXPECT_LE(units.top, 188);
  EXPECT_GE(units.top, 175);
  RECT zero{0, 0, 4, 8};
  MapDialogRect(dlg, &zero);
  EXPECT_EQ(zero.right, 7);
  EXPECT_EQ(zero.bottom, 14);
}

TEST_F(DialogTest, DrivenByTapsKeysAndTyping) {
  TemplateBuilder t = SampleTemplate();
  // The checks inside the script count only if it was called, so the flag is tested after Run.
  bool ran = false;
  gwes::test::OnModal(kTemplate, [&](HWND dlg) {
    ran = true;
    gwes::test::Tap(dlg, kName);
    EXPECT_EQ(GetFocus(), GetDlgItem(dlg, kName));
    gwes::test::Type("Ann Lee");
    gwes::test::Key(VK_TAB);
    EXPECT_EQ(GetFocus(), GetDlgItem(dlg, kSecret));
    gwes::test::Type("pw1");
    gwes::test::Tap(dlg, kCheck);
    gwes::test::Tap(dlg, kRadioB);
    EXPECT_EQ(IsDlgButtonChecked(dlg, kRadioB), UINT(BST_CHECKED));
    gwes::test::Tap(dlg, kRadioA);
    EXPECT_EQ(IsDlgButtonChecked(dlg, kRadioA), UINT(BST_CHECKED));
    EXPECT_EQ(IsDlgButtonChecked(dlg, kRadioB), UINT(BST_UNCHECKED));
    gwes::test::Tap(dlg, kLabel);  // a plain label lets the tap through to the dialog
    // The last tap on a button left the focus among the radio buttons. Enter is to be tried from
    // an edit box, where it goes to the default button IDOK.
    SetFocus(GetDlgItem(dlg, kName));
    gwes::test::Key(VK_RETURN);  // the default button
  });
  EXPECT_EQ(Run(t), IDOK);
  EXPECT_TRUE(ran);
  EXPECT_EQ(session_.name, u"Ann Lee");
  EXPECT_EQ(session_.secret, u"pw1");
  EXPECT_TRUE(session_.checked);
  // Counts exact pairs of id and notification code. The cast matches the UINT in which SampleProc
  // stored the whole wParam.
  auto has = [&](int id, int code) {
    return std::count(session_.commands.begin(), session_.commands.end(), UINT(MAKELONG(id, code)));
  };
  EXPECT_EQ(has(kName, EN_CHANGE), 7);  // one per typed character
  // The first tap on kName adds none, because the box already has the focus when the script
  // starts.
  EXPECT_EQ(has(kName, EN_SETFOCUS), 2);  // when the dialog opens, and back from the password
  EXPECT_EQ(has(kCheck, BN_CLICKED), 1);
  EXPECT_EQ(has(IDOK, BN_CLICKED), 1);
  EXPECT_TRUE(gwes::test::Failures().empty());
}

TEST_F(DialogTest, DialogKeys) {
  TemplateBuilder t = SampleTemplate();
  gwes::test::OnModal(kTemplate, [&](HWND dlg) {
    HWND name = GetDlgItem(dlg, kName);
    EXPECT_EQ(GetFocus(), name);  // the first tab stop
    gwes::test::Key(VK_TAB, true);  // Shift+Tab wraps to the last tab stop
    EXPECT_EQ(GetFocus(), GetDlgItem(dlg, IDCANCEL));
    gwes::test::Key(VK_TAB);
    EXPECT_EQ(GetFocus(), name);
    // The focus is set without a click, so the check mark found on kRadioB afterwards can come
    // only from the arrow key.
    SetFocus(GetDlgItem(dlg, kRadioA));
    gwes::test::Key(VK_RIGHT);  // arrows move in the group and check the radio button
    EXPECT_EQ(GetFocus(), GetDlgItem(dlg, kRadioB));
    EXPECT_EQ(IsDlgButtonChecked(dlg, kRadioB), UINT(BST_CHECKED));
    SetFocus(GetDlgItem(dlg, kOther));
    gwes::test::Key(VK_RETURN);  // Enter on a push button clicks that button
    EXPECT_EQ(session_.commands.back(), UINT(MAKELONG(kOther, BN_CLICKED)));
    // Enter clicked kOther because it had the focus; the dialog's own default id is still IDOK.
    // The high word of the answer carries a flag, so just the low word is compared.
    EXPECT_EQ(LOWORD(SendMessageW(dlg, DM_GETDEFID, 0, 0)), IDOK);
    gwes::test::Key(VK_ESCAPE);
  });
  EXPECT_EQ(Run(t), IDCANCEL);
}

// While a date picker's calendar is down, Escape and Enter close the
// calendar and leave the dialog open; with it up again they are the
// dialog's.
TEST_F(DialogTest, EscapeAndEnterCloseADroppedCalendarAndNotTheDialog) {
  TemplateBuilder t = SampleTemplate();
  gwes::test::OnModal(kTemplate, [&](HWND dlg) {
    // Created after the template's controls, with its position in pixels and not in dialog units.
    HWND picker = CreateWindowExW(0, DATETIMEPICK_CLASSW, u"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | DTS_SHORTDATEFORMAT,
                                  8, 120, 120, 22, dlg, reinterpret_cast<HMENU>(intptr_t(kDate)), nullptr,
                                  nullptr);
    ASSERT_NE(picker, nullptr);
    SetFocus(picker);
    for (UINT key : {VK_ESCAPE, VK_RETURN}) {
      SCOPED_TRACE(key);
      gwes::test::Key(VK_F4);
      // DTM_GETMONTHCAL gives a window only while the calendar is down, so it serves as the test
      // for open and closed.
      ASSERT_NE(SendMessageW(picker, DTM_GETMONTHCAL, 0, 0), 0);
      gwes::test::Key(key);
      EXPECT_EQ(SendMessageW(picker, DTM_GETMONTHCAL, 0, 0), 0);
      // A key that got through to the dialog would show up as IDOK or IDCANCEL here, even if the
      // dialog were still on the screen.
      for (UINT command : session_.commands) EXPECT_TRUE(LOWORD(command) != IDOK && LOWORD(command) != IDCANCEL);
      EXPECT_EQ(GetFocus(), picker);
    }
    // The calendar is up again, so this Escape reaches the dialog and ends it with IDCANCEL.
    gwes::test::Key(VK_ESCAPE);
  });
  EXPECT_EQ(Run(t), IDCANCEL);
}

// Tab leaves a box whose list or calendar is down, as it leaves any box:
// the focus goes to the next tab stop, the list or calendar goes away and
// the box keeps the value it showed (a line only moved to is not chosen).
TEST_F(DialogTest, TabLeavesABoxWithItsListOrCalendarDown) {
  enum { kCombo = 108 };
  const struct {
    const char* name;
    const WCHAR* cls;
    DWORD style;
  } boxes[] = {
      {"a drop-down combo box", WC_COMBOBOX, CBS_DROPDOWN | WS_VSCROLL},
      {"a drop-down list", WC_COMBOBOX, CBS_DROPDOWNLIST | WS_VSCROLL},
      {"a date box", DATETIMEPICK_CLASSW, DTS_SHORTDATEFORMAT},
  };
  // Three boxes in two directions make six runs, each with a fresh dialog. The script captures the
  // loop variables by reference, which holds because Run returns before the iteration ends.
  for (const auto& b : boxes)
    for (bool back : {false, true}) {
      SCOPED_TRACE(testing::Message() << b.name << (back ? ", Shift+Tab" : ", Tab"));
      TemplateBuilder t = SampleTemplate();
      gwes::test::OnModal(kTemplate, [&](HWND dlg) {
        // Compares the characters of the class name, not the pointers. A combo box's height
        // includes its dropped list, hence 80 below against 22 for the date box.
        const bool combo = b.cls == std::u16string(WC_COMBOBOX);
        HWND box = CreateWindowExW(0, b.cls, u"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | b.style, 8, 100, 120,
                                   combo ? 80 : 22, dlg, reinterpret_cast<HMENU>(intptr_t(kCombo)), nullptr, nullptr);
        ASSERT_NE(box, nullptr);
        // In the tab order between the name and the password boxes.
        SetWindowPos(box, GetDlgItem(dlg, kName), 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        for (const char16_t* s : {u"Acme", u"Beta", u"Gamma"})
          SendMessageW(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
        SendMessageW(box, CB_SETCURSEL, 0, 0);
        const std::u16string shown = gwes::test::WindowText(box);
        SetFocus(box);
        gwes::test::Key(VK_F4);
        auto down = [&] {
          return combo ? SendMessageW(box, CB_GETDROPPEDSTATE, 0, 0) != 0
                       : SendMessageW(box, DTM_GETMONTHCAL, 0, 0) != 0;
        };
        ASSERT_TRUE(down());
        // Moves the highlight from Acme to Beta. If Tab took over the highlighted line, the text
        // would no longer equal the one saved in shown.
        if (combo) gwes::test::Key(VK_DOWN);
        gwes::test::Key(VK_TAB, back);
        // The box was placed right behind kName, so the order is kName, box, kSecret: Tab lands on
        // kSecret and Shift+Tab on kName.
        EXPECT_EQ(GetFocus(), GetDlgItem(dlg, back ? kName : kSecret));
        EXPECT_FALSE(down());
        EXPECT_EQ(gwes::test::WindowText(box), shown);
        EXPECT_EQ(IsWindowVisible(dlg), TRUE);
        gwes::test::Key(VK_ESCAPE);
      });
      EXPECT_EQ(Run(t), IDCANCEL);
    }
}

TEST_F(DialogTest, EndDialogLetsTheHandlerOpenABoxAndAnotherDialog) {
  gwes::SetMessageBoxesAnswered(false);  // show real boxes, driven below
  TemplateBuilder outer = SampleTemplate();
  TemplateBuilder inner(WS_POPUP | DS_CENTER, 0, 0, 100, 40, u"Inner");
  inner.Add(kButton, BS_DEFPUSHBUTTON | WS_TABSTOP, 30, 20, 40, 14, IDOK, u"OK");
  int boxAnswer = 0;
  INT_PTR innerResult = 0;
  bool outerAliveDuringBox = false;
  session_.onCommand = [&](HWND dlg, int id) {
    if (id != kOther) return;
    // EndDialog only marks the dialog as finished; it stays until this handler returns. The 77
    // must therefore outlast the two modal loops that follow, which end with results of their own,
    // IDNO and 5.
    EndDialog(dlg, 77);
    boxAnswer = MessageBoxW(dlg, u"Save the sale?", u"Invoice", MB_YESNO | MB_ICONQUESTION);
    innerResult = DialogBoxIndirectParamW(
        nullptr, inner.get(), dlg,
        [](HWND d, UINT m, WPARAM w, LPARAM) -> INT_PTR {
          // Gives the inner dialog the id its script is registered under. The lambda captures
          // nothing, which is what lets it convert to a dialog procedure.
          if (m == WM_INITDIALOG) gwes::SetDialogTemplateId(d, 502);
          if (m == WM_COMMAND && LOWORD(w) == IDOK) EndDialog(d, 5);
          return m == WM_INITDIALOG || m == WM_COMMAND;
        },
        0);
  };
  gwes::test::OnModal(kTemplate, [&](HWND dlg) { gwes::test::Tap(dlg, kOther); });
  gwes::test::OnMessageBox(u"Invoice", [&](HWND box) {
    // EndDialog has already been called for the outer dialog at this point, yet it must still be
    // on the screen as the owner of the box.
    outerAliveDuringBox = IsWindowVisible(gwes::test::FindDialog(kTemplate));
    EXPECT_EQ(gwes::test::WindowText(gwes::test::FindControl(box, IDNO)), u"No");
    EXPECT_EQ(GetFocus(), gwes::test::FindControl(box, IDYES));  // the default button
    gwes::test::Screenshot("gwes_message_box_portrait");
    gwes::test::Tap(box, IDNO);
  });
  gwes::test::OnModal(502, [&](HWND d) { gwes::test::Key(VK_RETURN); (void)d; });
  // Empties the transcript so that the single entry expected below is this test's box.
  wince::ClearMessageBoxTranscript();
  EXPECT_EQ(Run(outer), 77);
  EXPECT_TRUE(outerAliveDuringBox);
  EXPECT_EQ(boxAnswer, IDNO);
  EXPECT_EQ(innerResult, 5);
  auto transcript = wince::MessageBoxTranscript();
  ASSERT_EQ(transcript.size(), 1u);
  EXPECT_EQ(transcript[0].text, u"Save the sale?");
  EXPECT_EQ(transcript[0].answer, IDNO);
}

TEST_F(DialogTest, AWorkerSendsIntoTheModalLoopAndEndsIt) {
  // The road of a synchronisation: the worker moves the dialog by sent
  // messages, which run on the user-interface thread, then ends it.
  static std::atomic<int> onUiThread;
  // The dialog procedure cannot capture, so what it shares with the test is static. Statics
  // outlive a run, so the counters are set again before use.
  static std::atomic<int> calls;
  static DWORD uiThread;
  static std::thread* worker;
  onUiThread = 0;
  calls = 0;
  uiThread = GetCurrentThreadId();
  TemplateBuilder t(WS_POPUP | DS_CENTER, 0, 0, 115, 46, u"Progress");
  t.Add(kStatic, SS_CENTER, 8, 23, 100, 16, 1015, u"");
  INT_PTR r = DialogBoxIndirectParamW(
      nullptr, t.get(), nullptr,
      [](HWND d, UINT m, WPARAM w, LPARAM) -> INT_PTR {
        if (m == WM_INITDIALOG) {
          // Started once the window handle exists. A message sent to another thread's window
          // returns only after it has been handled, so all 20 are done before the worker sets the
          // text and ends the dialog.
          worker = new std::thread([d] {
            for (int i = 1; i <= 20; ++i) SendMessageW(d, WM_APP, WPARAM(i), 0);
            SetDlgItemTextW(d, 1015, u"Downloading Customers");
            EndDialog(d, IDOK);
          });
          return TRUE;
        }
        if (m == WM_APP) {
          ++calls;
          if (GetCurrentThreadId() == uiThread) ++onUiThread;
          // A dialog procedure returns just handled or not handled; the value for the sender goes
          // through DWL_MSGRESULT.
          SetWindowLongPtrW(d, DWL_MSGRESULT, LONG_PTR(w));
          return TRUE;
        }
        return FALSE;
      },
      0);
  // Joined after the modal loop has ended. Waiting inside the dialog procedure would block the
  // thread that has to answer the worker's messages. The join must also come before the delete,
  // since destroying a joinable thread terminates the program.
  worker->join();
  delete worker;
  EXPECT_EQ(r, IDOK);
  EXPECT_EQ(calls.load(), 20);
  EXPECT_EQ(onUiThread.load(), 20);
  EXPECT_TRUE(gwes::test::Failures().empty());
}

TEST_F(DialogTest, AnUnscriptedDialogTimesOutAndFailsTheTest) {
  std::vector<std::string> failures;
  // Collects the reported failure instead of letting it fail this test, which expects it.
  gwes::test::SetFailureHandler([&](const std::string& what) { failures.push_back(what); });
  gwes::test::SetModalTimeout(150);
  TemplateBuilder t = SampleTemplate();
  EXPECT_EQ(Run(t), IDCANCEL);
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_NE(failures[0].find("unscripted"), std::string::npos);
  // The message can name 501 because SampleProc set the template id when the dialog opened.
  EXPECT_NE(failures[0].find("501"), std::string::npos);
}

TEST_F(DialogTest, AnUnscriptedBoxAnswersWithItsDefaultButton) {
  gwes::SetMessageBoxesAnswered(false);
  wince::ClearMessageBoxTranscript();
  // The second of Yes, No and Cancel is No, so the default answer is IDNO.
  EXPECT_EQ(MessageBoxW(nullptr, u"Upload now?", u"Sync", MB_YESNOCANCEL | MB_DEFBUTTON2), IDNO);
  EXPECT_EQ(wince::MessageBoxTranscript().size(), 1u);
  gwes::SetMessageBoxesAnswered(true);
  wince::ScriptMessageBoxAnswer(IDCANCEL);  // without the presenter the script answers
  EXPECT_EQ(MessageBoxW(nullptr, u"Again?", u"Sync", MB_OKCANCEL), IDCANCEL);
  EXPECT_TRUE(gwes::test::Failures().empty());
}

TEST_F(DialogTest, ABoxAskedForOnAWorkerRunsOnTheUserInterfaceThread) {
  gwes::SetMessageBoxesAnswered(false);
  DWORD ui = GetCurrentThreadId();
  DWORD boxThread = 0;
  gwes::test::OnMessageBox(u"Worker", [&](HWND box) {
    boxThread = GetWindowThreadProcessId(box, nullptr);
    gwes::test::Tap(box, IDRETRY);
  });
  // Button ids start at 1, so 0 can stand for "not answered yet".
  std::atomic<int> answer{0};
  std::thread worker([&] { answer = MessageBoxW(nullptr, u"Server not found.", u"Worker", MB_RETRYCANCEL); });
  // The box runs on this thread, so it has to keep handling messages while the worker waits.
  // Joining straight away would leave both waiting for each other.
  ASSERT_TRUE(gwes::test::RunUntil([&] { return answer.load() != 0; }, 5000));
  worker.join();
  EXPECT_EQ(answer.load(), IDRETRY);
  EXPECT_EQ(boxThread, ui);
}

TEST_F(DialogTest, AWorkerRunsADialogWithAWorkerOfItsOwn) {
  // A log-on on the synchronisation worker runs a nested progress dialog,
  // whose own worker ends it; the outer worker waits for the result.
  static std::thread* inner;
  TemplateBuilder t(WS_POPUP | DS_CENTER, 0, 0, 115, 46, u"Nested");
  // Zero means the dialog is still running; it ends with 9, so the wait below can tell the two
  // apart.
  std::atomic<INT_PTR> result{0};
  std::thread outer([&] {
    result = DialogBoxIndirectParamW(
        nullptr, t.get(), nullptr,
        [](HWND d, UINT m, WPARAM, LPARAM) -> INT_PTR {
          if (m != WM_INITDIALOG) return FALSE;
          inner = new std::thread([d] {
            SendMessageW(d, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(u"Uploading"));
            EndDialog(d, 9);
          });
          return TRUE;
        },
        0);
  });
  ASSERT_TRUE(gwes::test::RunUntil([&] { return result.load() != 0; }, 5000));
  outer.join();
  // The result is stored after the dialog has closed, and inner was assigned while it was opening,
  // so the pointer is set by now.
  inner->join();
  delete inner;
  EXPECT_EQ(result.load(), 9);
}

// Each kind of box the program shows, as the user sees it in either
// orientation: its icon, a text of one or of several lines, its buttons.
TEST_F(DialogTest, BoxesOfEachKindAreLaidOutInBothOrientations) {
  gwes::SetMessageBoxesAnswered(false);
  const struct {
    const char* name;
    const char16_t* text;
    UINT type;
  } cases[] = {
      {"message_box_information", u"Upload finished.", MB_OK | MB_ICONINFORMATION},
      {"message_box_question", u"Item table is empty\r\nDo you want to download the item information now?",
       MB_OKCANCEL | MB_ICONQUESTION},
      {"message_box_yes_no", u"Brown does not exist!\r\nDo you want to create a new customer?",
       MB_YESNO | MB_ICONQUESTION},
      {"message_box_warning", u"The quantity is more than the stock on hand.", MB_OK | MB_ICONEXCLAMATION},
      {"message_box_error", u"OpenDB:BrookmereCustomer\r\nError 5: Access is denied.", MB_OK | MB_ICONERROR},
      {"message_box_three_buttons", u"Save the changes to this invoice?", MB_YESNOCANCEL | MB_ICONQUESTION},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Registered anew for each case, since the boxes share one caption. Enter presses the default
    // button and lets MessageBoxW return; the answer is not checked, as the pictures are what this
    // test is for.
    gwes::test::OnMessageBox(u"Brookmere", [&](HWND) {
      gwes::test::ScreenshotsInBothOrientations(c.name);
      gwes::test::Key(VK_RETURN);
    });
    MessageBoxW(nullptr, c.text, u"Brookmere", c.type);
  }
  gwes::SetMessageBoxesAnswered(true);
  EXPECT_TRUE(gwes::test::Failures().empty());
}
