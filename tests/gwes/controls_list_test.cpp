// Combo box and list box: the find and select-string rules, selection,
// item data, sorted lists, drop-down choices and their notifications.
#include <gtest/gtest.h>

#include "controls_support.h"

using namespace controls_test;

namespace {

// Ids that the parent's record stores with each notification, so Codes can pick out one control's
// codes.
constexpr int kCombo = 101, kList = 102;

// Gives a test a combo box with five items. Without CBS_SORT they keep the order they were added
// in: Acme 0, Acme:Shop 2 at 1, Beta 2, acorn 3, Gamma 4. The tests count on these indexes, so
// adding or moving an item changes their expected values.
class ComboTest : public ::testing::Test {
 protected:
  void SetUp() override {
    parent_ = MakeParent();
    combo_ = MakeControl(parent_, WC_COMBOBOX, CBS_DROPDOWN | WS_VSCROLL, 10, 10, 150, 120, kCombo);
    // A fatal failure in SetUp makes gtest skip the test body, so no test goes on with a null
    // window.
    ASSERT_NE(combo_, nullptr);
    for (const char16_t* s : {u"Acme", u"Acme:Shop 2", u"Beta", u"acorn", u"Gamma"}) Add(s);
  }
  void TearDown() override { DestroyWindow(parent_); }
  int Add(const char16_t* s) { return int(SendMessageW(combo_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s))); }
  // The search messages share one argument layout. A start of -1 passes through the unsigned
  // WPARAM, and the result is cut to int so that it compares with CB_ERR, which is -1.
  int Find(UINT msg, int start, const char16_t* s) {
    return int(SendMessageW(combo_, msg, WPARAM(start), reinterpret_cast<LPARAM>(s)));
  }
  HWND parent_ = nullptr;
  HWND combo_ = nullptr;
};

// The search tries the item after start first and start itself last. From 3, "ac" tries Gamma at
// 4, then wraps to Acme at 0. The exact search for "Acme:" fails although item 1 begins with it,
// because no item has that as its whole text.
TEST_F(ComboTest, FindRulesArePrefixCaseBlindStartingAfterIndexAndWrapping) {
  struct Case {
    UINT msg;
    int start;
    const char16_t* text;
    int expected;
  } cases[] = {
      {CB_FINDSTRING, -1, u"ac", 0},          // first prefix match from the top
      {CB_FINDSTRING, 0, u"ac", 1},           // starts after the given index
      {CB_FINDSTRING, 1, u"AC", 3},           // case does not matter
      {CB_FINDSTRING, 3, u"ac", 0},           // wraps past the end
      {CB_FINDSTRING, 99, u"beta", 2},        // an index beyond the end searches all
      {CB_FINDSTRING, -1, u"zeta", CB_ERR},   // no match
      {CB_FINDSTRINGEXACT, -1, u"acme", 0},   // whole text, case-blind
      {CB_FINDSTRINGEXACT, 0, u"ACME", 0},    // wraps back to the start index itself
      {CB_FINDSTRINGEXACT, -1, u"Acme:", CB_ERR},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Find(c.msg, c.start, c.text), c.expected) << "start " << c.start;
}

TEST_F(ComboTest, SelectStringSelectsAndShowsTheMatchOrKeepsTheSelection) {
  EXPECT_EQ(Find(CB_SELECTSTRING, -1, u"gam"), 4);
  EXPECT_EQ(SendMessageW(combo_, CB_GETCURSEL, 0, 0), 4);
  EXPECT_EQ(Text(combo_), u"Gamma");
  EXPECT_EQ(Find(CB_SELECTSTRING, -1, u"nothing"), CB_ERR);
  EXPECT_EQ(SendMessageW(combo_, CB_GETCURSEL, 0, 0), 4);
  EXPECT_TRUE(Notes().empty()) << "programmatic selection sends no notification";
}

TEST_F(ComboTest, ItemsDataAndDeletion) {
  // The value is attached to Beta at index 2 and read back at index 1 after the deletion below,
  // which shows that item data moves with its item.
  SendMessageW(combo_, CB_SETITEMDATA, 2, 777);
  EXPECT_EQ(SendMessageW(combo_, CB_GETITEMDATA, 2, 0), 777);
  EXPECT_EQ(SendMessageW(combo_, CB_GETITEMDATA, 9, 0), CB_ERR);
  // Lengths leave out the closing null: "Acme:Shop 2" has 11 characters, so a buffer for it needs
  // at least 12.
  EXPECT_EQ(SendMessageW(combo_, CB_GETLBTEXTLEN, 1, 0), 11);
  WCHAR buf[32];
  EXPECT_EQ(SendMessageW(combo_, CB_GETLBTEXT, 1, reinterpret_cast<LPARAM>(buf)), 11);
  EXPECT_EQ(std::u16string(buf), u"Acme:Shop 2");
  SendMessageW(combo_, CB_SETCURSEL, 3, 0);
  // The message returns the number of items left, 5 - 1 = 4. The selected acorn moves from 3 to 2.
  EXPECT_EQ(SendMessageW(combo_, CB_DELETESTRING, 1, 0), 4);
  EXPECT_EQ(SendMessageW(combo_, CB_GETCURSEL, 0, 0), 2) << "the selection follows its item";
  EXPECT_EQ(SendMessageW(combo_, CB_GETITEMDATA, 1, 0), 777);
  SendMessageW(combo_, CB_RESETCONTENT, 0, 0);
  EXPECT_EQ(SendMessageW(combo_, CB_GETCOUNT, 0, 0), 0);
  EXPECT_EQ(SendMessageW(combo_, CB_GETCURSEL, 0, 0), CB_ERR);
  EXPECT_EQ(Text(combo_), u"");
}

TEST_F(ComboTest, AChoiceFromTheDropDownReportsSelChangeThenSelEndOkThenWritesTheText) {
  RECT rc;
  GetClientRect(combo_, &rc);
  EXPECT_LT(rc.bottom, 30) << "the window keeps the field's height";
  TapClient(combo_, rc.right - 5, rc.bottom / 2);  // the arrow button
  ASSERT_TRUE(SendMessageW(combo_, CB_GETDROPPEDSTATE, 0, 0));
  // The open list holds the mouse capture, which is how the test gets hold of its window.
  HWND list = GetCapture();
  ASSERT_NE(list, nullptr);
  int h = int(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0));
  // Two full rows and a half: with a row height of 16 the tap is at y 40, inside the row from 32
  // to 47, which is index 2.
  TapClient(list, 10, h * 2 + h / 2);  // the third line
  EXPECT_FALSE(SendMessageW(combo_, CB_GETDROPPEDSTATE, 0, 0));
  // The tap on the arrow also gives the combo box the focus, so CBN_SETFOCUS comes before
  // CBN_DROPDOWN.
  EXPECT_EQ(Codes(kCombo), (std::vector<int>{CBN_SETFOCUS, CBN_DROPDOWN, CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP}));
  EXPECT_EQ(SendMessageW(combo_, CB_GETCURSEL, 0, 0), 2);
  EXPECT_EQ(Text(combo_), u"Beta");
}

TEST_F(ComboTest, ATapOutsideTheDropDownCancels) {
  SendMessageW(combo_, CB_SHOWDROPDOWN, TRUE, 0);
  HWND list = GetCapture();
  ASSERT_NE(list, nullptr);
  // Drops what opening the list recorded, so that the codes below come from the tap alone.
  Notes().clear();
  // A point above and to the left of the list. MAKELPARAM packs the coordinates into 16-bit words,
  // so the receiver has to read them as signed.
  TapClient(list, -20, -20);
  EXPECT_FALSE(SendMessageW(combo_, CB_GETDROPPEDSTATE, 0, 0));
  EXPECT_EQ(Codes(kCombo), (std::vector<int>{CBN_SELENDCANCEL, CBN_CLOSEUP}));
  EXPECT_EQ(SendMessageW(combo_, CB_GETCURSEL, 0, 0), CB_ERR);
}

// Sorting gives Apple 0, fig 1, pear 2. With no selection the down key goes to 0, then the letter
// p jumps to pear at 2, and both steps send the same pair of codes although the list stays closed.
TEST(ComboDropListTest, KeysStepTheSelectionWithNotificationsAndTextFollows) {
  HWND parent = MakeParent();
  HWND combo = MakeControl(parent, WC_COMBOBOX, CBS_DROPDOWNLIST | CBS_SORT, 10, 10, 120, 100, kCombo);
  for (const char16_t* s : {u"pear", u"Apple", u"fig"}) SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
  WCHAR buf[16];
  SendMessageW(combo, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(buf));
  EXPECT_EQ(std::u16string(buf), u"Apple") << "sorted without regard to case";
  SetFocus(combo);
  // Taking the focus notifies too, so the record is emptied after it.
  Notes().clear();
  SendMessageW(combo, WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 0);
  EXPECT_EQ(Text(combo), u"Apple");
  SendMessageW(combo, WM_CHAR, u'p', 0);
  EXPECT_EQ(Text(combo), u"pear");
  EXPECT_EQ(Codes(kCombo), (std::vector<int>{CBN_SELCHANGE, CBN_SELENDOK, CBN_SELCHANGE, CBN_SELENDOK}));
  // For this style, setting the text selects the item with that text, case-blind: "FIG" selects
  // fig at 1.
  EXPECT_EQ(SendMessageW(combo, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(u"FIG")), TRUE);
  EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 1);
  DestroyWindow(parent);
}

TEST(ListBoxTest, SingleSelectionNotifiesOnTapsAndNotOnMessages) {
  HWND parent = MakeParent();
  HWND list = MakeControl(parent, WC_LISTBOX, LBS_NOTIFY | WS_VSCROLL | WS_BORDER, 10, 10, 120, 60, kList);
  for (int i = 0; i < 20; ++i) {
    std::u16string s = u"Item " + std::u16string(1, char16_t(u'A' + i));
    SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s.c_str()));
  }
  int h = int(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0));
  SendMessageW(list, LB_SETCURSEL, 5, 0);
  EXPECT_TRUE(Codes(kList).empty());
  // With a row height of 16, 60 / 16 gives 3 rows, so the top must be at least 3 for row 5 to
  // show. The 60 includes the border, which makes the bound a little lenient.
  EXPECT_GE(SendMessageW(list, LB_GETTOPINDEX, 0, 0), 5 - 60 / h + 1) << "the selection is scrolled into view";
  // With item 0 at the top, row n starts at y = n * h, which the tap and the rectangle checks
  // below rely on.
  SendMessageW(list, LB_SETTOPINDEX, 0, 0);
  TapClient(list, 5, h + 1);
  EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 1);
  EXPECT_EQ(Codes(kList), (std::vector<int>{LBN_SETFOCUS, LBN_SELCHANGE}));
  SendMessageW(list, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, h + 1));
  EXPECT_EQ(Codes(kList).back(), LBN_DBLCLK);
  RECT r;
  ASSERT_TRUE(SendMessageW(list, LB_GETITEMRECT, 3, reinterpret_cast<LPARAM>(&r)));
  EXPECT_EQ(r.top, 3 * h);
  // The low word is the index; the high word tells whether the point lay outside the client area.
  EXPECT_EQ(LOWORD(SendMessageW(list, LB_ITEMFROMPOINT, 0, MAKELPARAM(5, 3 * h + 2))), 3);
  // The search starts at item 6 and runs past "Item T" at 19 before it reaches "Item B" at 1.
  EXPECT_EQ(SendMessageW(list, LB_SELECTSTRING, 5, reinterpret_cast<LPARAM>(u"item b")), 1) << "wraps";
  EXPECT_EQ(SendMessageW(list, LB_GETSEL, 1, 0), 1);
  EXPECT_EQ(SendMessageW(list, LB_SETSEL, TRUE, 2), LB_ERR) << "single-selection lists refuse LB_SETSEL";
  DestroyWindow(parent);
}

TEST(ListBoxTest, MultipleSelectionTogglesItems) {
  HWND parent = MakeParent();
  HWND list = MakeControl(parent, WC_LISTBOX, LBS_NOTIFY | LBS_MULTIPLESEL, 10, 10, 120, 80, kList);
  for (const char16_t* s : {u"one", u"two", u"three"}) SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
  int h = int(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0));
  TapClient(list, 5, 2);
  TapClient(list, 5, 2 * h + 2);
  EXPECT_EQ(SendMessageW(list, LB_GETSELCOUNT, 0, 0), 2);
  int items[3] = {};
  // The return value tells how many entries were filled, here 2 of the 3 there is room for.
  EXPECT_EQ(SendMessageW(list, LB_GETSELITEMS, 3, reinterpret_cast<LPARAM>(items)), 2);
  EXPECT_EQ(items[0], 0);
  EXPECT_EQ(items[1], 2);
  // A second tap on the first row takes its selection away but leaves the caret there.
  TapClient(list, 5, 2);
  EXPECT_EQ(SendMessageW(list, LB_GETSEL, 0, 0), 0);
  EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 0) << "the caret of a multiple-selection list";
  // LB_SETSEL takes the flag in wParam and the index in lParam; an index of -1 means every item.
  SendMessageW(list, LB_SETSEL, TRUE, -1);
  EXPECT_EQ(SendMessageW(list, LB_GETSELCOUNT, 0, 0), 3);
  DestroyWindow(parent);
}

}  // namespace

namespace {

// A parent that completes the typed text in its combo box on CBN_EDITUPDATE,
// the way type-ahead combo boxes do.
LRESULT CALLBACK CompletingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_COMMAND && HIWORD(wParam) == CBN_EDITUPDATE) {
    HWND combo = reinterpret_cast<HWND>(lParam);
    std::u16string typed = Text(combo);
    int i = int(SendMessageW(combo, CB_FINDSTRING, WPARAM(-1), reinterpret_cast<LPARAM>(typed.c_str())));
    if (!typed.empty() && i >= 0) {
      // CB_GETLBTEXT takes no buffer size, so an item's text must fit in 63 characters and the
      // null.
      WCHAR name[64];
      SendMessageW(combo, CB_GETLBTEXT, WPARAM(i), reinterpret_cast<LPARAM>(name));
      SetWindowTextW(combo, name);
      // Selects from the end of the typed part to the end of the text, so that the next key
      // overwrites the completion. After "ac" becomes "Acme", "me" is selected.
      SendMessageW(combo, CB_SETEDITSEL, 0, MAKELPARAM(typed.size(), -1));
    }
    return 0;
  }
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

// The letter a finds Acme and leaves "cme" selected; c replaces that and completes again; x then
// gives "Acx", which no item begins with, so it stays. The capital A comes from the item.
TEST(ComboEditTest, TypedTextCanBeCompletedFromTheParentsEditUpdate) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = CompletingProc;
  wc.lpszClassName = u"CompletingParent";
  RegisterClassW(&wc);
  HWND parent = CreateWindowExW(0, u"CompletingParent", u"", WS_POPUP | WS_VISIBLE, 0, 26, 240, 268, nullptr,
                                nullptr, nullptr, nullptr);
  HWND combo = MakeControl(parent, WC_COMBOBOX, CBS_DROPDOWN, 10, 10, 150, 100, kCombo);
  for (const char16_t* s : {u"Acme", u"Acme:Shop 2", u"Beta"})
    SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
  // The keys are sent to this child because it is the part that takes typed text.
  HWND edit = GetDlgItem(combo, IDC_COMBO_EDIT);
  ASSERT_NE(edit, nullptr) << "a drop-down combo box has an edit part";
  SetFocus(edit);
  SendMessageW(edit, WM_CHAR, u'a', 0);
  SendMessageW(edit, WM_CHAR, u'c', 0);
  EXPECT_EQ(Text(combo), u"Acme");
  DWORD start = 0, end = 0;
  SendMessageW(combo, CB_GETEDITSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 2u);
  EXPECT_EQ(end, 4u);
  SendMessageW(edit, WM_CHAR, u'x', 0);  // replaces the selected completion
  EXPECT_EQ(Text(combo), u"Acx");
  DestroyWindow(parent);
}

}  // namespace
