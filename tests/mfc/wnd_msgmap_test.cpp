// Message maps: window messages reach their handlers with the framework's
// arguments, derived maps chain to their bases, control notifications are
// reflected to the control first, and commands a dialog does not handle go
// to its owner and then to the application.
#include "wnd_fixture.h"

using namespace wnd_test;

namespace {

// Sends messages to small window classes and records which handlers ran. The first test follows a
// message from a derived map to its base map, the second offers a click to the control before its
// parent, and the third passes a command from dialog to owner to application. Handlers leave their
// traces in counters, in seen or in g_routed, which is cleared before each route is checked. The
// last test sends draw and colour messages to a plain parent, which hands them back to the child
// they concern.
class CBaseTarget : public CWnd {
 public:
  std::vector<std::string> seen;

 protected:
  afx_msg void OnSize(UINT nType, int cx, int cy) {
    seen.push_back("size " + std::to_string(nType) + " " + std::to_string(cx) + "x" + std::to_string(cy));
    CWnd::OnSize(nType, cx, cy);
  }
  afx_msg LRESULT OnApp(WPARAM wParam, LPARAM) { return static_cast<LRESULT>(wParam) * 3; }
  DECLARE_MESSAGE_MAP()
};

// The second argument names the map searched next when no entry here matches, which is how
// CDerivedTarget comes to reach OnApp.
BEGIN_MESSAGE_MAP(CBaseTarget, CWnd)
  ON_WM_SIZE()
  ON_MESSAGE(WM_APP, OnApp)
END_MESSAGE_MAP()

UINT g_registered = 0;

class CDerivedTarget : public CBaseTarget {
 protected:
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point) {
    seen.push_back("down " + std::to_string(nFlags) + " " + std::to_string(point.x) + "," +
                   std::to_string(point.y));
  }
  // The handler receives the id because one entry serves all three commands from 0x9000 to 0x9002.
  afx_msg void OnCommandRange(UINT nID) { seen.push_back("range " + std::to_string(nID)); }
  afx_msg LRESULT OnRegistered(WPARAM, LPARAM lParam) { return lParam + 1; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDerivedTarget, CBaseTarget)
  ON_WM_LBUTTONDOWN()
  ON_COMMAND_RANGE(0x9000, 0x9002, OnCommandRange)
  ON_REGISTERED_MESSAGE(g_registered, OnRegistered)
END_MESSAGE_MAP()

}  // namespace

TEST_F(WndTest, WindowMessagesReachHandlersThroughTheChainOfMaps) {
  // The id is known only at run time. The map entry refers to the variable, not to a copied
  // number, so it must be filled before the message is sent.
  g_registered = ::RegisterWindowMessageW(u"mfcwnd-test-message");
  CDerivedTarget target;
  ASSERT_TRUE(target.CreateEx(0, AfxRegisterWndClass(0), u"target", WS_POPUP | WS_VISIBLE, 0, 30, 100, 80, nullptr,
                              nullptr));
  EXPECT_EQ(CWnd::FromHandlePermanent(target.m_hWnd), &target);

  EXPECT_EQ(target.SendMessage(WM_APP, 7), 21);  // the base class's handler
  // MK_LBUTTON is 1, and MAKELPARAM packs x into the low word and y into the high one, which gives
  // "down 1 5,9".
  target.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 9));
  target.SendMessage(WM_COMMAND, MAKEWPARAM(0x9001, 0), 0);
  target.SendMessage(WM_COMMAND, MAKEWPARAM(0x9003, 0), 0);  // outside the range: nobody
  EXPECT_EQ(target.SendMessage(g_registered, 0, 41), 42);
  // The window has no border or caption, so its client area is the full 120 x 90 reported to
  // OnSize.
  target.MoveWindow(0, 30, 120, 90);

  // The list is searched rather than compared whole, because creating the window can add size
  // entries of its own. The ids appear in decimal: 0x9001 is 36865 and 0x9003 is 36867.
  EXPECT_NE(std::find(target.seen.begin(), target.seen.end(), "down 1 5,9"), target.seen.end());
  EXPECT_NE(std::find(target.seen.begin(), target.seen.end(), "range 36865"), target.seen.end());
  EXPECT_EQ(std::count(target.seen.begin(), target.seen.end(), "range 36867"), 0);
  EXPECT_NE(std::find(target.seen.begin(), target.seen.end(), "size 0 120x90"), target.seen.end());

  // Saved first, because destroying the window clears m_hWnd and the handle is still needed for
  // the lookup.
  HWND hWnd = target.m_hWnd;
  target.DestroyWindow();
  EXPECT_EQ(target.m_hWnd, nullptr);
  EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
}

namespace {

// A button class that takes its own click first; the _EX form lets the
// parent see it too.
class CSelfClick : public CButton {
 public:
  int clicks = 0;
  bool passOn = false;

 protected:
  // TRUE says the click is dealt with and stops it here; FALSE lets the parent's own map handle it
  // as well.
  afx_msg BOOL OnClicked() {
    ++clicks;
    return passOn ? FALSE : TRUE;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSelfClick, CButton)
  ON_CONTROL_REFLECT_EX(BN_CLICKED, OnClicked)
END_MESSAGE_MAP()

class CParent : public CWnd {
 public:
  int clicks = 0;

 protected:
  afx_msg void OnButton() { ++clicks; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CParent, CWnd)
  ON_BN_CLICKED(100, OnButton)
END_MESSAGE_MAP()

}  // namespace

TEST_F(WndTest, ReflectedNotificationsGoToTheControlFirst) {
  CParent parent;
  ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), u"parent", WS_POPUP | WS_VISIBLE, 0, 30, 200, 100, nullptr,
                              nullptr));
  CSelfClick button;
  // The id 100 has to match the ON_BN_CLICKED entry of CParent, or the second click would not
  // reach OnButton.
  ASSERT_TRUE(button.Create(u"Go", BS_PUSHBUTTON | WS_VISIBLE, CRect(10, 10, 80, 40), &parent, 100));
  EXPECT_EQ(CWnd::FromHandlePermanent(button.m_hWnd), &button);

  // The button's handle travels in lParam, which is how the parent finds the control to reflect
  // the message to.
  parent.SendMessage(WM_COMMAND, MAKEWPARAM(100, BN_CLICKED), reinterpret_cast<LPARAM>(button.m_hWnd));
  EXPECT_EQ(button.clicks, 1);
  EXPECT_EQ(parent.clicks, 0);  // the control took it

  button.passOn = true;
  parent.SendMessage(WM_COMMAND, MAKEWPARAM(100, BN_CLICKED), reinterpret_cast<LPARAM>(button.m_hWnd));
  EXPECT_EQ(button.clicks, 2);
  EXPECT_EQ(parent.clicks, 1);
  parent.DestroyWindow();
  EXPECT_EQ(button.m_hWnd, nullptr);  // the child went with its parent
}

namespace {

// Shared by the window classes and RecordAppCommand, so one list shows who took a command.
std::vector<std::string> g_routed;

class COwner : public CWnd {
 protected:
  afx_msg void OnOwnerCommand() { g_routed.push_back("owner"); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(COwner, CWnd)
  ON_COMMAND(0x8001, OnOwnerCommand)
END_MESSAGE_MAP()

class CRoutedDlg : public CDialog {
 protected:
  afx_msg void OnOwn() { g_routed.push_back("dialog"); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CRoutedDlg, CDialog)
  ON_COMMAND(0x8000, OnOwn)
END_MESSAGE_MAP()

}  // namespace

// The test program's application object (wnd_winapp_test.cpp) takes 0x8002.
void RecordAppCommand() { g_routed.push_back("app"); }

TEST_F(WndTest, CommandsTheDialogLeavesGoToTheOwnerThenTheApplication) {
  COwner owner;
  ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), u"owner", WS_POPUP | WS_VISIBLE, 0, 30, 240, 200, nullptr,
                             nullptr));
  Template tmpl(WS_POPUP | WS_VISIBLE, 100, 60, u"Routed");
  CRoutedDlg dlg;
  // The owner given here is the next stop for commands that the dialog's own map does not contain.
  ASSERT_TRUE(dlg.CreateIndirect(tmpl.get(), &owner));

  g_routed.clear();
  struct Case {
    UINT id;
    BOOL handled;
    std::vector<std::string> route;
  };
  const Case cases[] = {
      {0x8000, TRUE, {"dialog"}},
      {0x8001, TRUE, {"owner"}},
      {0x8002, TRUE, {"app"}},
      {0x8003, FALSE, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "row " << (&c - &cases[0]));
    g_routed.clear();
    // Calling the routing directly exposes its result: 0x8003 has no taker, so it returns FALSE
    // and the route stays empty.
    EXPECT_EQ(dlg.OnCmdMsg(c.id, CN_COMMAND, nullptr, nullptr), c.handled) << c.id;
    EXPECT_EQ(g_routed, c.route) << c.id;
  }
  // Through the window: a menu command (no control) routes the same way.
  g_routed.clear();
  dlg.SendMessage(WM_COMMAND, MAKEWPARAM(0x8001, 0), 0);
  EXPECT_EQ(g_routed, std::vector<std::string>{"owner"});
  dlg.DestroyWindow();
  owner.DestroyWindow();
}

namespace {

// An owner-drawn button and a label that pick their own colours, as the
// program's icon buttons and skinned labels do.
class CDrawnButton : public CButton {
 public:
  int draws = 0;
  // The count rises only when the item is this very button, so a draw request sent to the wrong
  // control would show up.
  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override {
    if (lpDrawItemStruct->hwndItem == m_hWnd) ++draws;
  }
};

class CColourLabel : public CStatic {
 public:
  // A stock brush belongs to the system, so the label has no need to delete it.
  HBRUSH brush = static_cast<HBRUSH>(::GetStockObject(GRAY_BRUSH));

 protected:
  // A returned brush settles the colours in the control; null leaves the choice to the parent.
  afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor) {
    if (nCtlColor != CTLCOLOR_STATIC) return nullptr;
    pDC->SetBkMode(TRANSPARENT);
    return brush;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CColourLabel, CStatic)
  ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

}  // namespace

TEST_F(WndTest, OwnerDrawAndColourMessagesReachTheControlThroughItsParent) {
  CWnd parent;  // a plain window: nothing of its own for these messages
  ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), u"parent", WS_POPUP | WS_VISIBLE, 0, 30, 200, 100, nullptr,
                              nullptr));
  CDrawnButton button;
  ASSERT_TRUE(button.Create(u"", BS_OWNERDRAW | WS_VISIBLE, CRect(0, 0, 40, 20), &parent, 7));
  CColourLabel label;
  ASSERT_TRUE(label.Create(u"Name", SS_LEFT | WS_VISIBLE, CRect(0, 30, 80, 50), &parent, 8));

  // A hand-made draw request; hwndItem is what leads from the parent to the button.
  DRAWITEMSTRUCT dis{};
  dis.CtlType = ODT_BUTTON;
  dis.CtlID = 7;
  dis.hwndItem = button.m_hWnd;
  EXPECT_EQ(parent.SendMessage(WM_DRAWITEM, 7, reinterpret_cast<LPARAM>(&dis)), TRUE);
  EXPECT_EQ(button.draws, 1);

  // A real device context is passed so that the background mode set by CtlColor can be read back
  // from it afterwards.
  CClientDC dc(&label);
  const LRESULT brush = parent.SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc.m_hDC),
                                           reinterpret_cast<LPARAM>(label.m_hWnd));
  EXPECT_EQ(reinterpret_cast<HBRUSH>(brush), label.brush);
  EXPECT_EQ(dc.GetBkMode(), TRANSPARENT);
  parent.DestroyWindow();
}
