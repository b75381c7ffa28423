// The button, static and edit controls: their messages, notifications and
// the edge cases the screens rely on.
#include "gwes/scrollbar.h"
#include "window_fixture.h"

using namespace gwes_test;

namespace {

// Drives real button, static and edit controls under one parent window and checks their text,
// their state, the codes that reach the parent and, in some tests, the pixels on the screen. Each
// test makes its controls through Control, acts on them by messages or by simulated keys and
// stylus, and reads the results back. The message log is shared and keeps growing, so a test
// clears it just before the action whose notifications it counts.
class BasicControlsTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    parent_ = Make(WS_POPUP | WS_VISIBLE, 0, 26, 240, 268);
  }
  // The id also picks the row: id 3 lands at y = 10 + 25 * 3 = 85, and ids 8 apart share a place.
  // Rows are 25 pixels apart, so the default height of 20 leaves a gap, while a taller control
  // reaches into the next rows.
  HWND Control(const WCHAR* cls, DWORD style, int id, const WCHAR* text = u"", int w = 120, int h = 20) {
    return Make(WS_CHILD | WS_VISIBLE | style, 10, 10 + 25 * (id % 8), w, h, parent_, id, cls, text);
  }
  // Filters the shared log for WM_COMMAND at the parent: the low word of wParam is the control's
  // id, the high word the notification code. Codes come out in order of arrival, counted since the
  // last Log().clear().
  std::vector<WORD> Notifications(int id) {
    std::vector<WORD> out;
    for (const Seen& s : Log())
      if (s.hwnd == parent_ && s.msg == WM_COMMAND && LOWORD(s.wParam) == id) out.push_back(HIWORD(s.wParam));
    return out;
  }
  std::u16string Text(HWND h) { return gwes::test::WindowText(h); }
  HWND parent_ = nullptr;
};

// EM_GETSEL packs the start into the low word and the end into the high word, so a selection from
// 0 to 5 reads 0x00050000.
DWORD Sel(HWND edit) { return DWORD(SendMessageW(edit, EM_GETSEL, 0, 0)); }

// Narrows each unit to a char so that a failure message can print the text; this loses nothing as
// long as the table rows are plain ASCII.
std::string ToQ(const char16_t* s) {
  std::string out;
  for (; *s; ++s) out.push_back(char(*s));
  return out;
}

}  // namespace

TEST_F(BasicControlsTest, EditSelectionReplaceAndLimit) {
  HWND e = Control(WC_EDIT, WS_BORDER | ES_AUTOHSCROLL, 1, u"Hello world");
  SendMessageW(e, EM_SETSEL, 0, 5);
  EXPECT_EQ(Sel(e), DWORD(MAKELONG(0, 5)));
  Log().clear();
  // TRUE makes the replacement undoable, which EM_UNDO below depends on. The caret ends behind the
  // seven inserted letters, hence 7, 7.
  SendMessageW(e, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(u"Goodbye"));
  EXPECT_EQ(Text(e), u"Goodbye world");
  EXPECT_EQ(Sel(e), DWORD(MAKELONG(7, 7)));
  EXPECT_EQ(Notifications(1), (std::vector<WORD>{EN_UPDATE, EN_CHANGE}));
  SendMessageW(e, EM_SETSEL, 2, -1);  // -1: to the end
  // "Goodbye world" has 13 characters, so -1 becomes 13. Moving the selection must not lose the
  // undo step that follows.
  EXPECT_EQ(Sel(e), DWORD(MAKELONG(2, 13)));
  SendMessageW(e, EM_UNDO, 0, 0);
  EXPECT_EQ(Text(e), u"Hello world");

  SetWindowTextW(e, u"");
  SendMessageW(e, EM_LIMITTEXT, 3, 0);
  SetFocus(e);
  // Drops what setting the text and the focus may have logged. Of the four keys below, three fit
  // the limit and give one EN_CHANGE each; the fourth gives only EN_MAXTEXT.
  Log().clear();
  gwes::test::Type("abcd");
  EXPECT_EQ(Text(e), u"abc");
  std::vector<WORD> n = Notifications(1);
  EXPECT_EQ(std::count(n.begin(), n.end(), WORD(EN_MAXTEXT)), 1);
  EXPECT_EQ(std::count(n.begin(), n.end(), WORD(EN_CHANGE)), 3);
}

TEST_F(BasicControlsTest, EditTypingKeysAndModes) {
  HWND e = Control(WC_EDIT, WS_BORDER | ES_AUTOHSCROLL, 1);
  SetFocus(e);
  gwes::test::Type("12345");
  gwes::test::Key(VK_LEFT);
  gwes::test::Key(VK_LEFT);
  // Two steps left put the caret at 3, between "123" and "45". Backspace then takes the 3 before
  // it, and Delete below takes the 4 after it.
  gwes::test::Key(VK_BACK);
  EXPECT_EQ(Text(e), u"1245");
  gwes::test::Key(VK_DELETE);
  EXPECT_EQ(Text(e), u"125");
  gwes::test::Key(VK_HOME);
  gwes::test::Key(VK_END, true);  // Shift+End selects to the end
  EXPECT_EQ(Sel(e), DWORD(MAKELONG(0, 3)));
  gwes::test::Type("x");
  EXPECT_EQ(Text(e), u"x");

  HWND number = Control(WC_EDIT, WS_BORDER | ES_NUMBER, 2);
  SetFocus(number);
  // The refused letter must not stop the digits around it from going in.
  gwes::test::Type("4a2");
  EXPECT_EQ(Text(number), u"42");

  HWND ro = Control(WC_EDIT, WS_BORDER | ES_READONLY, 3, u"fixed");
  SetFocus(ro);
  gwes::test::Type("zz");
  EXPECT_EQ(Text(ro), u"fixed");
  SendMessageW(ro, EM_SETREADONLY, FALSE, 0);
  gwes::test::Type("!");
  EXPECT_EQ(Text(ro), u"!fixed");  // SetWindowText leaves the caret at the start
}

TEST_F(BasicControlsTest, PasswordEditMasksButKeepsTheText) {
  HWND e = Control(WC_EDIT, WS_BORDER | ES_PASSWORD, 4);
  EXPECT_EQ(SendMessageW(e, EM_GETPASSWORDCHAR, 0, 0), LRESULT(u'*'));
  SetFocus(e);
  gwes::test::Type("s3cret");
  EXPECT_EQ(Text(e), u"s3cret");
  SendMessageW(e, EM_SETSEL, 0, -1);
  SendMessageW(e, WM_COPY, 0, 0);  // a password is never copied out
  // Moves the caret to the end before pasting. With all the text still selected, pasting a copied
  // password would replace it by itself and hide the copy; here it would show as "s3crets3cret".
  SendMessageW(e, EM_SETSEL, 6, 6);
  SendMessageW(e, WM_PASTE, 0, 0);
  EXPECT_EQ(Text(e), u"s3cret");
}

TEST_F(BasicControlsTest, MultiLineEditLines) {
  HWND e = Control(WC_EDIT, WS_BORDER | ES_MULTILINE | ES_AUTOHSCROLL | ES_WANTRETURN, 5, u"", 200, 60);
  SetWindowTextW(e, u"first\r\nsecond line\r\n");
  EXPECT_EQ(SendMessageW(e, EM_GETLINECOUNT, 0, 0), 3);
  EXPECT_EQ(SendMessageW(e, EM_LINEINDEX, 1, 0), 7);
  EXPECT_EQ(SendMessageW(e, EM_LINELENGTH, 8, 0), 11);
  EXPECT_EQ(SendMessageW(e, EM_LINEFROMCHAR, 8, 0), 1);
  // EM_GETLINE reads the buffer's capacity from its first word, so it must be set before the call.
  // The copied line has no terminator to rely on, hence the explicit length of 11 below.
  WCHAR buf[32] = {20};
  EXPECT_EQ(SendMessageW(e, EM_GETLINE, 1, reinterpret_cast<LPARAM>(buf)), 11);
  EXPECT_EQ(std::u16string(buf, 11), u"second line");
  SetFocus(e);
  // Puts the caret right behind "first", in front of the existing break, so Return adds an empty
  // line there.
  SendMessageW(e, EM_SETSEL, 5, 5);
  gwes::test::Key(VK_RETURN);  // Return in a multi-line edit with ES_WANTRETURN types a line break
  EXPECT_EQ(SendMessageW(e, EM_GETLINECOUNT, 0, 0), 4);
  gwes::test::Key(VK_BACK);  // and Backspace takes the whole break back
  EXPECT_EQ(Text(e), u"first\r\nsecond line\r\n");

  // Without ES_AUTOHSCROLL a multi-line edit wraps its text instead of scrolling sideways.
  HWND wrap = Control(WC_EDIT, ES_MULTILINE, 6, u"", 60, 60);
  SetWindowTextW(wrap, u"one two three four five six");
  EXPECT_GT(SendMessageW(wrap, EM_GETLINECOUNT, 0, 0), 2);  // words wrap at the edge
}

TEST_F(BasicControlsTest, LongTextWrapsAsMuchAsFitsOnEachLine) {
  // Thousands of characters without a blank, in a narrow box: every line
  // holds as many as fit. (Each line used to be found by measuring every
  // prefix of the rest of the paragraph, which took hours for this text.)
  const std::u16string text(3000, u'W');
  HWND narrow = Control(WC_EDIT, ES_MULTILINE, 1, u"", 40, 60);
  SetWindowTextW(narrow, text.c_str());
  const int perLine = int(SendMessageW(narrow, EM_LINELENGTH, 0, 0));
  // Stops here on zero, since the next line divides by it. That division rounds up for a last line
  // that is not full: at 7 a line, 3006 / 7 gives 429 lines.
  ASSERT_GT(perLine, 0);
  EXPECT_EQ(SendMessageW(narrow, EM_GETLINECOUNT, 0, 0), (3000 + perLine - 1) / perLine);
  HDC dc = GetDC(narrow);
  // The widths only match the control's own layout when measured in its font. The old font goes
  // back before the DC is released.
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(narrow, WM_GETFONT, 0, 0)));
  SIZE fits{}, over{};
  GetTextExtentPoint32W(dc, text.c_str(), perLine, &fits);
  GetTextExtentPoint32W(dc, text.c_str(), perLine + 1, &over);
  SelectObject(dc, old);
  ReleaseDC(narrow, dc);
  // The box has no border, so its 40 pixels less the margins leave 36. One line's characters must
  // fit in that, and one more must not.
  const int area = 40 - 2 * 2;  // less a margin of 2 pixels a side
  EXPECT_LE(fits.cx, area);
  EXPECT_GT(over.cx, area);

  // A box narrower than any character holds one a line.
  HWND sliver = Control(WC_EDIT, ES_MULTILINE, 2, u"", 5, 60);
  // 5 pixels less the margins leave 1, too little for a W. Each line still has to take one
  // character, or the layout would never get through the text.
  SetWindowTextW(sliver, text.c_str());
  EXPECT_EQ(SendMessageW(sliver, EM_GETLINECOUNT, 0, 0), 3000);
}

TEST_F(BasicControlsTest, ButtonChecksClicksAndStates) {
  HWND check = Control(WC_BUTTON, BS_AUTOCHECKBOX, 1, u"Check");
  HWND plain = Control(WC_BUTTON, BS_CHECKBOX, 2, u"Manual");
  HWND three = Control(WC_BUTTON, BS_AUTO3STATE, 3, u"Three");
  HWND push = Control(WC_BUTTON, BS_PUSHBUTTON, 4, u"Push");
  Log().clear();
  SendMessageW(check, BM_CLICK, 0, 0);
  EXPECT_EQ(SendMessageW(check, BM_GETCHECK, 0, 0), BST_CHECKED);
  SendMessageW(plain, BM_CLICK, 0, 0);  // a manual check box only reports the click
  EXPECT_EQ(SendMessageW(plain, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  // Each click moves the box one state on: unchecked, checked, indeterminate.
  for (int i = 0; i < 2; ++i) SendMessageW(three, BM_CLICK, 0, 0);
  EXPECT_EQ(SendMessageW(three, BM_GETCHECK, 0, 0), BST_INDETERMINATE);
  SendMessageW(check, BM_SETCHECK, BST_INDETERMINATE, 0);  // two states only
  EXPECT_EQ(SendMessageW(check, BM_GETCHECK, 0, 0), BST_CHECKED);
  // One code only: BM_CLICK reports to the parent, while the BM_SETCHECK above changes the box
  // without a notification.
  EXPECT_EQ(Notifications(1), (std::vector<WORD>{BN_CLICKED}));
  EXPECT_EQ(Notifications(2), (std::vector<WORD>{BN_CLICKED}));

  SendMessageW(push, BM_SETSTATE, TRUE, 0);
  EXPECT_TRUE(SendMessageW(push, BM_GETSTATE, 0, 0) & BST_PUSHED);
  SendMessageW(push, BM_SETSTATE, FALSE, 0);
  // WM_GETDLGCODE is how a dialog learns whether a push button is its default one, so the answer
  // has to follow the style change below.
  EXPECT_EQ(SendMessageW(push, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON);
  SendMessageW(push, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
  EXPECT_EQ(SendMessageW(push, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);

  // A press that slides off the button before release is no click.
  Log().clear();
  RECT r;
  GetWindowRect(push, &r);
  gwes::test::StylusDown(POINT{r.left + 5, r.top + 5});
  EXPECT_TRUE(SendMessageW(push, BM_GETSTATE, 0, 0) & BST_PUSHED);
  // 30 pixels beyond the right edge. The stylus goes down inside, so the button is pushed first
  // and the release outside has to cancel it.
  gwes::test::StylusMove(POINT{r.right + 30, r.top + 5});
  gwes::test::StylusUp(POINT{r.right + 30, r.top + 5});
  EXPECT_TRUE(Notifications(4).empty());
  gwes::test::DoubleTap(push);  // a double tap is two clicks
  EXPECT_EQ(Notifications(4), (std::vector<WORD>{BN_CLICKED, BN_CLICKED}));
}

namespace {
// A copy of the last WM_DRAWITEM data. Its hDC is good only while that message is handled; the
// test reads just the other fields.
DRAWITEMSTRUCT g_drawn;
int g_draws = 0;
// Stands in for the parent's procedure: it paints owner-drawn items green, hands out a yellow
// brush for statics and passes the rest to RecorderProc, which goes on receiving the other
// messages.
LRESULT CALLBACK OwnerProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_DRAWITEM) {
    g_drawn = *reinterpret_cast<DRAWITEMSTRUCT*>(l);
    ++g_draws;
    HBRUSH b = CreateSolidBrush(RGB(0, 128, 0));
    FillRect(g_drawn.hDC, &g_drawn.rcItem, b);
    DeleteObject(b);
    return TRUE;
  }
  if (m == WM_CTLCOLORSTATIC) {
    // Made once and kept, because the control paints with the brush after this procedure has
    // returned; it must not be deleted here.
    static HBRUSH yellow = CreateSolidBrush(RGB(255, 255, 0));
    SetBkMode(reinterpret_cast<HDC>(w), TRANSPARENT);
    return reinterpret_cast<LRESULT>(yellow);
  }
  return RecorderProc(h, m, w, l);
}
}  // namespace

TEST_F(BasicControlsTest, OwnerDrawnButtonsAndColouredStatics) {
  // Swapped in before the controls exist, so their first paint already asks this procedure.
  SetWindowLongPtrW(parent_, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(OwnerProc));
  HWND owner = Control(WC_BUTTON, BS_OWNERDRAW, 1, u"Icon");
  HWND label = Control(WC_STATIC, SS_LEFT, 2, u"");
  // The counter is global, so it starts from zero here. Pump lets the waiting paint messages
  // through, and without a draw g_drawn would hold nothing to check.
  g_draws = 0;
  gwes::test::Pump();
  ASSERT_GE(g_draws, 1);
  EXPECT_EQ(g_drawn.CtlType, UINT(ODT_BUTTON));
  EXPECT_EQ(g_drawn.CtlID, 1u);
  EXPECT_EQ(g_drawn.hwndItem, owner);
  EXPECT_FALSE(g_drawn.itemState & ODS_SELECTED);
  // No Pump comes before the next check, so the button has to redraw within this call.
  SendMessageW(owner, BM_SETSTATE, TRUE, 0);
  EXPECT_TRUE(g_drawn.itemState & ODS_SELECTED);
  SendMessageW(owner, BM_SETSTATE, FALSE, 0);

  gwes::test::ScreenImage screen = gwes::test::GrabScreen();
  RECT r;
  GetWindowRect(owner, &r);
  EXPECT_EQ(screen.At(r.left + 3, r.top + 3), RGB(0, 128, 0));
  GetWindowRect(label, &r);  // the parent's WM_CTLCOLORSTATIC brush paints the label
  EXPECT_EQ(screen.At(r.left + 3, r.top + 3), RGB(255, 255, 0));
}

namespace {
// A window whose background is a colour of its own, painted as a skinned
// dialog paints its picture.
LRESULT CALLBACK GreenBackgroundProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_ERASEBKGND) {
    RECT rc;
    GetClientRect(h, &rc);
    HBRUSH green = CreateSolidBrush(RGB(0, 160, 0));
    FillRect(reinterpret_cast<HDC>(w), &rc, green);
    DeleteObject(green);
    return 1;
  }
  return RecorderProc(h, m, w, l);
}
}  // namespace

TEST_F(BasicControlsTest, ReadOnlyEditsShowTheWindowBackgroundEditableOnesStayWhite) {
  SetWindowLongPtrW(parent_, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(GreenBackgroundProc));
  HWND typed = Control(WC_EDIT, WS_BORDER, 1, u"1");
  HWND readOnly = Control(WC_EDIT, WS_BORDER | ES_READONLY, 2, u"2");
  HWND disabled = Control(WC_EDIT, WS_BORDER | WS_DISABLED, 3, u"3");
  HWND turned = Control(WC_EDIT, WS_BORDER, 4, u"4");
  // Turned read-only after creation, so this row tests the message where readOnly tests the style.
  SendMessageW(turned, EM_SETREADONLY, TRUE, 0);
  // Repaints the parent with erasing, so that its new procedure fills the background before the
  // screen is read.
  InvalidateRect(parent_, nullptr, TRUE);
  gwes::test::ScreenImage screen = gwes::test::GrabScreen();
  const struct {
    HWND edit;
    COLORREF inside;
  } cases[] = {{typed, RGB(255, 255, 255)}, {readOnly, RGB(0, 160, 0)}, {disabled, RGB(0, 160, 0)},
               {turned, RGB(0, 160, 0)}};
  for (const auto& c : cases) {
    RECT r;
    GetWindowRect(c.edit, &r);
    // Sampled near the right edge, away from the single digit at the left, so that the pixel is
    // background.
    EXPECT_EQ(screen.At(r.right - 4, r.top + 4), c.inside) << GetDlgCtrlID(c.edit);
    EXPECT_EQ(screen.At(r.left, r.top + 4), RGB(0, 0, 0)) << GetDlgCtrlID(c.edit);  // the border stays
  }
  // No InvalidateRect follows: the message itself must bring about the repaint in white.
  SendMessageW(turned, EM_SETREADONLY, FALSE, 0);
  screen = gwes::test::GrabScreen();
  RECT r;
  GetWindowRect(turned, &r);
  EXPECT_EQ(screen.At(r.right - 4, r.top + 4), RGB(255, 255, 255));
}

TEST_F(BasicControlsTest, StaticTapsGoThroughUnlessTheyNotify) {
  HWND plain = Control(WC_STATIC, SS_LEFT, 1, u"Label");
  HWND notify = Control(WC_STATIC, SS_NOTIFY | SS_CENTER, 2, u"Link");
  HWND group = Control(WC_BUTTON, BS_GROUPBOX, 3, u"Group", 200, 40);
  Log().clear();
  gwes::test::Tap(plain);
  gwes::test::Tap(group);
  EXPECT_EQ(Count(parent_, WM_LBUTTONDOWN), 2);  // both let the tap through to the window beneath
  gwes::test::Tap(notify);
  // The log was not cleared, so a count still at 2 shows that the third tap stayed with the
  // SS_NOTIFY control.
  EXPECT_EQ(Count(parent_, WM_LBUTTONDOWN), 2);
  EXPECT_EQ(Notifications(2), (std::vector<WORD>{STN_CLICKED}));

  HWND picture = Control(WC_STATIC, SS_BITMAP, 4);
  HBITMAP bm = CreateBitmap(8, 8, 1, 32, nullptr);
  // STM_SETIMAGE returns the image it replaces, which is null the first time.
  EXPECT_EQ(SendMessageW(picture, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bm)), 0);
  HBITMAP other = CreateBitmap(8, 8, 1, 32, nullptr);
  EXPECT_EQ(SendMessageW(picture, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(other)),
            reinterpret_cast<LRESULT>(bm));  // the old image comes back for the caller to delete
  EXPECT_EQ(SendMessageW(picture, STM_GETIMAGE, IMAGE_BITMAP, 0), reinterpret_cast<LRESULT>(other));
  // The control goes before the bitmaps it was given, so it never holds a deleted one.
  DestroyWindow(picture);
  DeleteObject(bm);
  DeleteObject(other);
}

TEST_F(BasicControlsTest, DialogItemNumbers) {
  HWND e = Control(WC_EDIT, WS_BORDER, 1);
  // A failed row expects value 0. The rows sit on the limits: 4294967295 is the largest unsigned
  // value and one more fails; signed, 2147483648 fails while -2147483648 still fits.
  struct Case {
    const char16_t* text;
    BOOL isSigned;
    BOOL ok;
    UINT value;
  } cases[] = {
      {u"42", FALSE, TRUE, 42},         {u"  -12 ", TRUE, TRUE, UINT(-12)}, {u"-12", FALSE, FALSE, 0},
      {u"12x", TRUE, FALSE, 0},         {u"", TRUE, FALSE, 0},             {u"4294967295", FALSE, TRUE, 4294967295u},
      {u"4294967296", FALSE, FALSE, 0}, {u"2147483648", TRUE, FALSE, 0},   {u"-2147483648", TRUE, TRUE, 0x80000000u},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "row " << (&c - &cases[0]));
    SetWindowTextW(e, c.text);
    // Starts as neither TRUE nor FALSE, so a call that leaves the flag alone fails the comparison.
    BOOL ok = -1;
    UINT v = GetDlgItemInt(parent_, 1, &ok, c.isSigned);
    EXPECT_EQ(ok, c.ok) << ToQ(c.text);
    EXPECT_EQ(v, c.value) << ToQ(c.text);
  }
  SetDlgItemInt(parent_, 1, UINT(-7), TRUE);
  EXPECT_EQ(Text(e), u"-7");
  // The same bits read as unsigned: 4294967296 - 7 = 4294967289.
  SetDlgItemInt(parent_, 1, UINT(-7), FALSE);
  EXPECT_EQ(Text(e), u"4294967289");
}

TEST_F(BasicControlsTest, MultiLineEditScrollsWithItsScrollBar) {
  HWND e = Control(WC_EDIT, WS_BORDER | ES_MULTILINE | ES_WANTRETURN | WS_VSCROLL, 1, u"", 150, 50);
  SetFocus(e);
  // Eight digits with seven breaks between them make eight lines, more than the 50-pixel box shows
  // at once.
  gwes::test::Type("1\n2\n3\n4\n5\n6\n7\n8");
  int lines = int(SendMessageW(e, EM_GETLINECOUNT, 0, 0));
  EXPECT_EQ(lines, 8);
  EXPECT_GT(SendMessageW(e, EM_GETFIRSTVISIBLELINE, 0, 0), 0);  // the caret's line came into view
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.fMask = SIF_ALL;
  ASSERT_TRUE(GetScrollInfo(e, SB_VERT, &si));
  // The bar counts in lines from 0, so eight lines give a maximum of 7, and its position equals
  // the first visible line.
  EXPECT_EQ(si.nMax, lines - 1);
  EXPECT_EQ(si.nPos, int(SendMessageW(e, EM_GETFIRSTVISIBLELINE, 0, 0)));
  SendMessageW(e, WM_VSCROLL, SB_TOP, 0);
  EXPECT_EQ(SendMessageW(e, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
  GetScrollInfo(e, SB_VERT, &si);
  EXPECT_EQ(si.nPos, 0);
  SendMessageW(e, WM_VSCROLL, SB_BOTTOM, 0);  // the last page, never beyond it
  EXPECT_EQ(SendMessageW(e, EM_GETFIRSTVISIBLELINE, 0, 0), LRESULT(lines) - LRESULT(si.nPage));
}
