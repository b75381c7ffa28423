// Dialogs: data exchange with its prompts, the modal run (the framework's
// and one rebuilt from its steps), a box opened after EndDialog, a worker's
// SendMessage into the modal loop, and subclassing a dialog item.
#include <atomic>
#include <thread>

#include "wnd_fixture.h"

using namespace wnd_test;

namespace {

// Drives dialogs built in memory through data exchange, modal runs, messages from another thread,
// subclassing and activation. DataTemplate supplies the controls, and CDataDlg binds them to
// members and tags its window with kTemplateId in OnInitDialog. A modal test registers a script
// for that id before it calls DoModal, because DoModal does not return until something has ended
// the dialog. Dialogs made with CreateIndirect are instead driven directly and destroyed by the
// test.
constexpr WORD kTemplateId = 4711;  // the id the driver knows these dialogs by
constexpr int kCount = 100, kName = 101, kCheck = 102, kRadio1 = 103, kRadio2 = 104;

// WS_GROUP on the first radio button and again on OK marks where the radio group starts and ends.
// DDX_Radio relies on this to turn the checked button into a zero-based index.
Template DataTemplate() {
  Template t(WS_POPUP | WS_VISIBLE | WS_CAPTION, 140, 120, u"Data");
  t.Add(kEdit, ES_AUTOHSCROLL | WS_TABSTOP | WS_BORDER, 4, 4, 60, 12, kCount, u"")
      .Add(kEdit, ES_AUTOHSCROLL | WS_TABSTOP | WS_BORDER, 4, 20, 60, 12, kName, u"")
      .Add(kButton, BS_AUTOCHECKBOX | WS_TABSTOP, 4, 36, 60, 12, kCheck, u"Check")
      .Add(kButton, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 4, 52, 60, 12, kRadio1, u"One")
      .Add(kButton, BS_AUTORADIOBUTTON, 4, 68, 60, 12, kRadio2, u"Two")
      .Add(kButton, BS_PUSHBUTTON | WS_GROUP | WS_TABSTOP, 4, 90, 40, 14, IDOK, u"OK")
      .Add(kButton, BS_PUSHBUTTON | WS_TABSTOP, 50, 90, 40, 14, IDCANCEL, u"Cancel");
  return t;
}

// The starting values lie within the limits, so the first transfer shows 3, a set check box and
// the second radio button, which is index 1.
class CDataDlg : public CDialog {
 public:
  int m_nCount = 3;
  CString m_strName = u"abc";
  int m_nCheck = 1;
  int m_nRadio = 1;
  int m_nMin = 1, m_nMax = 10;

  // One routine serves both directions, chosen by the flag inside pDX. Each DDV check must come
  // straight after the DDX call for its control, because a failed check reports against the
  // control prepared last. A failure throws, so the lines below it do not run and their members
  // keep their old values.
  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Text(pDX, kCount, m_nCount);
    DDV_MinMaxInt(pDX, m_nCount, m_nMin, m_nMax);
    DDX_Text(pDX, kName, m_strName);
    DDV_MaxChars(pDX, m_strName, 5);
    DDX_Check(pDX, kCheck, m_nCheck);
    DDX_Radio(pDX, kRadio1, m_nRadio);
  }
  BOOL OnInitDialog() override {
    gwes::SetDialogTemplateId(m_hWnd, kTemplateId);
    // The base version runs UpdateData(FALSE), which fills the controls from the members; without
    // this call they would keep the template's empty texts.
    return CDialog::OnInitDialog();
  }
};

}  // namespace

TEST_F(WndTest, DataExchangeMovesValuesBothWaysAndRefusesBadInputWithThePrompt) {
  Template tmpl = DataTemplate();
  CDataDlg dlg;
  ASSERT_TRUE(dlg.CreateIndirect(tmpl.get()));  // OnInitDialog fills the controls
  CString text;
  dlg.GetDlgItemText(kCount, text);
  EXPECT_EQ(text, CString(u"3"));
  EXPECT_EQ(dlg.IsDlgButtonChecked(kCheck), 1u);
  EXPECT_EQ(dlg.IsDlgButtonChecked(kRadio2), 1u);
  EXPECT_EQ(dlg.IsDlgButtonChecked(kRadio1), 0u);

  // Good values come back into the members.
  dlg.SetDlgItemText(kCount, u" 7 ");
  dlg.SetDlgItemText(kName, u"Bob");
  dlg.CheckDlgButton(kCheck, 0);
  dlg.CheckRadioButton(kRadio1, kRadio2, kRadio1);
  ASSERT_TRUE(dlg.UpdateData(TRUE));
  // The spaces around the digit are skipped, so " 7 " is stored as 7.
  EXPECT_EQ(dlg.m_nCount, 7);
  EXPECT_EQ(dlg.m_strName, CString(u"Bob"));
  EXPECT_EQ(dlg.m_nCheck, 0);
  EXPECT_EQ(dlg.m_nRadio, 0);

  // Each bad value stops the exchange with the framework's prompt and puts
  // the focus on its control; a number that does not parse leaves the member
  // as it was, one out of range has been stored before the check refuses it.
  struct Case {
    const char16_t* count;
    const char16_t* prompt;
    int memberAfter;
  };
  const Case cases[] = {
      {u"", u"Please enter an integer.", 7},
      {u"12x", u"Please enter an integer.", 7},
      {u"-", u"Please enter an integer.", 7},
      {u"11", u"Please enter an integer between 1 and 10.", 11},
      {u"0", u"Please enter an integer between 1 and 10.", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "row " << (&c - &cases[0]));
    wince::ClearMessageBoxTranscript();
    // Set again for each row, since the out-of-range rows store their number in the member before
    // they are refused.
    dlg.m_nCount = 7;
    dlg.SetDlgItemText(kCount, c.count);
    dlg.SetDlgItemText(kName, u"Bob");
    EXPECT_FALSE(dlg.UpdateData(TRUE));
    ASSERT_EQ(BoxTexts().size(), 1u);
    EXPECT_EQ(BoxTexts()[0], c.prompt);
    // The type also holds the button choice, so only the icon bits are compared.
    EXPECT_EQ(wince::MessageBoxTranscript()[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONEXCLAMATION));
    EXPECT_EQ(::GetFocus(), ::GetDlgItem(dlg.m_hWnd, kCount));
    EXPECT_EQ(dlg.m_nCount, c.memberAfter);
  }

  // A text longer than its limit.
  wince::ClearMessageBoxTranscript();
  // Runs the length check on its own with a hand-made exchange object. PrepareEditCtrl names the
  // control a failure refers to, which DDX_Text does during a normal exchange. "Robert" has six
  // characters against a limit of five.
  CDataExchange dx(&dlg, TRUE);
  dx.PrepareEditCtrl(kName);
  bool failed = false;
  try {
    DDV_MaxChars(&dx, CString(u"Robert"), 5);
  } catch (CUserException* e) {
    // The exception is caught by pointer, so the handler has to release it.
    e->Delete();
    failed = true;
  }
  EXPECT_TRUE(failed);
  EXPECT_EQ(BoxTexts(), std::vector<std::u16string>{u"Please enter no more than 5 characters."});
  dlg.DestroyWindow();
}

namespace {

class CModalDlg : public CDataDlg {
 public:
  std::vector<std::u16string> afterEnd;
  bool boxAfterEnd = false;

 protected:
  // A failed UpdateData leaves the dialog open for correction. EndDialog only records the result
  // and tells the modal loop to stop; the window and the object remain usable until this handler
  // returns.
  afx_msg void OnSave() {
    if (!UpdateData(TRUE)) return;
    EndDialog(IDOK);
    // The handler goes on after EndDialog: a box still runs its own loop.
    if (boxAfterEnd) {
      AfxMessageBox(u"Saved.", MB_OK | MB_ICONINFORMATION);
      afterEnd.push_back(u"box done");
    }
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CModalDlg, CDataDlg)
  ON_COMMAND(IDOK, OnSave)
END_MESSAGE_MAP()

}  // namespace

// The script enters 9 and taps OK, OnSave reads the value, ends the dialog and then shows a box.
// The "box done" entry proves that DoModal came back only after the handler had finished.
TEST_F(WndTest, DoModalRunsUntilTheHandlerThatEndedItReturns) {
  Template tmpl = DataTemplate();
  CModalDlg dlg;
  dlg.boxAfterEnd = true;
  dlg.InitModalIndirect(tmpl.get());
  bool scripted = false;
  gwes::test::OnModal(kTemplateId, [&](HWND hDlg) {
    scripted = true;
    EXPECT_TRUE(::IsWindowVisible(hDlg));
    ::SetDlgItemTextW(hDlg, kCount, u"9");
    gwes::test::Tap(hDlg, IDOK);
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_TRUE(scripted);
  EXPECT_EQ(dlg.m_nCount, 9);
  EXPECT_EQ(dlg.afterEnd, std::vector<std::u16string>{u"box done"});
  EXPECT_EQ(BoxTexts(), std::vector<std::u16string>{u"Saved."});
  EXPECT_EQ(dlg.m_hWnd, nullptr);  // the window is gone after the run
}

TEST_F(WndTest, CancelEndsWithoutReadingTheControls) {
  Template tmpl = DataTemplate();
  CModalDlg dlg;
  dlg.InitModalIndirect(tmpl.get());
  gwes::test::OnModal(kTemplateId, [&](HWND hDlg) {
    ::SetDlgItemTextW(hDlg, kCount, u"5");
    gwes::test::Tap(hDlg, IDCANCEL);
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  // The map of CModalDlg has no entry for IDCANCEL, so the base handler ends the run without
  // UpdateData(TRUE), and the typed 5 never replaces the initial 3.
  EXPECT_EQ(dlg.m_nCount, 3);
}

namespace {

// A dialog that runs its own modal procedure from the framework's steps,
// under a placeholder top-level window, as a full-screen dialog does.
class COwnRunDlg : public CDataDlg {
 public:
  HWND parentSeen = nullptr;
  // The template is checked before PreModal, so the early return has only the placeholder to undo.
  // The parent is enabled again before the dialog is destroyed, so that it can take the activation
  // back; a disabled window could not. The placeholder is destroyed last because the dialog was
  // created under it.
  INT_PTR DoModal() override {
    HWND placeholder = ::CreateWindowExW(0, AfxRegisterWndClass(0), AfxGetAppName(), WS_VISIBLE, -1, -1, 0, 0,
                                         nullptr, nullptr, nullptr, nullptr);
    if (m_lpDialogTemplate == nullptr) {
      ::DestroyWindow(placeholder);
      return -1;
    }
    HWND hWndParent = PreModal();
    bool enableParent = false;
    if (hWndParent != nullptr && ::IsWindowEnabled(hWndParent)) {
      ::EnableWindow(hWndParent, FALSE);
      enableParent = true;
    }
    CWnd* pPlaceholder = CWnd::FromHandle(placeholder);
    if (CreateDlgIndirect(m_lpDialogTemplate, pPlaceholder, AfxGetResourceHandle())) {
      // A popup has an owner instead of a parent, so GW_OWNER is asked when GetParent gives
      // nothing. This is recorded now because the window is gone by the time DoModal returns.
      parentSeen = ::GetParent(m_hWnd) != nullptr ? ::GetParent(m_hWnd) : ::GetWindow(m_hWnd, GW_OWNER);
      // The flag is already clear if the dialog was ended during its initialization, and then the
      // loop must not start.
      if ((m_nFlags & WF_CONTINUEMODAL) != 0) RunModalLoop(MLF_SHOWONIDLE);
      if (m_hWnd != nullptr)
        SetWindowPos(nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
    }
    DestroyEmptyCommandBar();
    if (enableParent) ::EnableWindow(hWndParent, TRUE);
    DestroyWindow();
    PostModal();
    ::DestroyWindow(placeholder);
    // The result is kept in the object, so it survives the destruction of the window.
    return m_nModalResult;
  }
  HWND placeholderOf() const { return parentSeen; }
};

}  // namespace

TEST_F(WndTest, AModalRunRebuiltFromTheFrameworksStepsBehavesTheSame) {
  Template tmpl = DataTemplate();
  COwnRunDlg dlg;
  dlg.InitModalIndirect(tmpl.get());
  gwes::test::OnModal(kTemplateId, [&](HWND hDlg) {
    ::SetDlgItemTextW(hDlg, kCount, u"8");
    gwes::test::Command(hDlg, IDOK);
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.m_nCount, 8);
  EXPECT_NE(dlg.placeholderOf(), nullptr);

  COwnRunDlg empty;  // no template: nothing shown, -1
  EXPECT_EQ(empty.DoModal(), -1);
}

namespace {

constexpr UINT kWorkerMessage = WM_APP + 5;

class CWorkerDlg : public CDataDlg {
 public:
  std::atomic<bool> ranOnUiThread{false};
  std::thread worker;

  BOOL OnInitDialog() override {
    CDataDlg::OnInitDialog();
    // The thread gets a copy of the handle and so never touches the dialog object.
    HWND hWnd = m_hWnd;
    worker = std::thread([hWnd] {
      const LRESULT r = ::SendMessageW(hWnd, kWorkerMessage, 20, 0);  // blocks until the loop ran it
      // The handler doubles 20 to 40, and only that reply makes the worker close the dialog.
      // Posting lets the thread finish without waiting for the close to be handled.
      if (r == 40) ::PostMessageW(hWnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0);
    });
    return TRUE;
  }

 protected:
  afx_msg LRESULT OnWorker(WPARAM wParam, LPARAM) {
    // Notes the thread that runs the handler, which must be the window's own and not the sender's.
    ranOnUiThread = gwes::IsUiThread();
    return static_cast<LRESULT>(wParam) * 2;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CWorkerDlg, CDataDlg)
  ON_MESSAGE(kWorkerMessage, OnWorker)
END_MESSAGE_MAP()

}  // namespace

TEST_F(WndTest, AWorkersSendMessageRunsInsideTheModalLoop) {
  Template tmpl = DataTemplate();
  CWorkerDlg dlg;
  dlg.InitModalIndirect(tmpl.get());
  gwes::test::OnModal(kTemplateId, [](HWND) {});  // the worker ends it
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  // A std::thread that is still joinable when destroyed terminates the program, so the join must
  // come before dlg goes out of scope.
  dlg.worker.join();
  EXPECT_TRUE(dlg.ranOnUiThread);
}

namespace {

// An edit that sees the keys typed into it before the control does.
class CKeyEdit : public CEdit {
 public:
  std::u16string typed;
  bool subclassed = false;

 protected:
  void PreSubclassWindow() override { subclassed = true; }
  // Each character is recorded before the decision to forward it. Typing "axb" therefore leaves
  // "axb" in typed but only "ab" in the control.
  afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
    typed += static_cast<char16_t>(nChar);
    if (nChar != 'x') CEdit::OnChar(nChar, nRepCnt, nFlags);  // swallows the x
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CKeyEdit, CEdit)
  ON_WM_CHAR()
END_MESSAGE_MAP()

}  // namespace

TEST_F(WndTest, ASubclassedDialogItemSeesItsMessagesFirst) {
  Template tmpl = DataTemplate();
  CDataDlg dlg;
  ASSERT_TRUE(dlg.CreateIndirect(tmpl.get()));
  CKeyEdit edit;
  ASSERT_TRUE(edit.SubclassDlgItem(kName, &dlg));
  EXPECT_TRUE(edit.subclassed);
  // The lookup gives back the attached CKeyEdit itself, not a temporary wrapper for the same
  // handle.
  EXPECT_EQ(dlg.GetDlgItem(kName), &edit);

  // Removes the "abc" that the first data exchange put there, so that the final text comes from
  // the typed keys alone.
  edit.SetWindowText(u"");
  edit.SetFocus();
  gwes::test::Type(u"axb");
  EXPECT_EQ(edit.typed, u"axb");
  CString text;
  edit.GetWindowText(text);
  EXPECT_EQ(text, CString(u"ab"));

  CKeyEdit second;  // a window has one object at a time
  EXPECT_FALSE(second.SubclassDlgItem(kName, &dlg));
  EXPECT_EQ(second.m_hWnd, nullptr);

  // Unsubclassing parts the object from the window without destroying it: the handle still names
  // the dialog item, but no permanent object belongs to it.
  HWND hWnd = edit.UnsubclassWindow();
  EXPECT_EQ(hWnd, ::GetDlgItem(dlg.m_hWnd, kName));
  EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
  dlg.DestroyWindow();
}

namespace {

class CActivationDlg : public CDialog {
 public:
  int activations = 0;

 protected:
  afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized) {
    CDialog::OnActivate(nState, pWndOther, bMinimized);
    // The message also arrives when activation is lost, and that case is not counted.
    if (nState != WA_INACTIVE) ++activations;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CActivationDlg, CDialog)
  ON_WM_ACTIVATE()
END_MESSAGE_MAP()

}  // namespace

TEST_F(WndTest, TheOwnerIsActiveAgainAfterAModalDialogCloses) {
  Template mainTmpl(WS_POPUP | WS_VISIBLE, 140, 150, u"Main");
  CActivationDlg main;
  ASSERT_TRUE(main.CreateIndirect(mainTmpl.get()));
  main.SetActiveWindow();
  gwes::test::Pump();
  // Read after pumping, so activations from the set-up are already included. The test then asks
  // for growth rather than an exact number.
  const int before = main.activations;

  Template tmpl = DataTemplate();
  CModalDlg child;
  // Passing main makes it the owner, which DoModal disables for the run and enables again
  // afterwards.
  child.InitModalIndirect(tmpl.get(), &main);
  gwes::test::OnModal(kTemplateId, [&](HWND hDlg) {
    EXPECT_FALSE(main.IsWindowEnabled());  // the owner waits
    gwes::test::Command(hDlg, IDCANCEL);
  });
  EXPECT_EQ(child.DoModal(), IDCANCEL);
  gwes::test::Pump();
  EXPECT_TRUE(main.IsWindowEnabled());
  EXPECT_EQ(::GetActiveWindow(), main.m_hWnd);
  EXPECT_GT(main.activations, before);
  main.DestroyWindow();
}
