// The auto-complete combo box and the auto-fill edit: completion as text is
// typed, choices from the list (sub-names, headings), the selection message
// with its text and flags, and the property texts and filter they share.
#include "app/controls/auto_complete_combo.h"
#include "app/controls/auto_fill_edit.h"
#include "app/controls/prop_text.h"
#include "shared_fixture.h"

using namespace shared_test;

namespace {

constexpr UINT kComboId = 3001;
constexpr UINT kEditId = 3002;

// The names include a sub-name, written parent, colon, child. Because names_ is declared before
// combo_ it is destroyed after it, so the list handed to the box is still there while the box goes
// away.
class AutoCompleteTest : public SharedTest {
 protected:
  void SetUp() override {
    SharedTest::SetUp();
    names_.Add(u"Acme");
    names_.Add(u"Acme:Shop 2");
    names_.Add(u"Beta");
  }
  void MakeCombo() {
    ASSERT_TRUE(combo_.Create(CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                              CRect(4, 4, 200, 120), &host_, kComboId));
    // Typed keys name no window and go to whichever has the focus, so the box needs it before any
    // typing.
    combo_.SetFocus();
    gwes::test::Pump();
  }
  CString EditText() {
    CString text;
    combo_.GetWindowText(text);
    return text;
  }
  // The selection message is posted, not sent, so host_.selections is filled only once the queue
  // has been pumped.
  void TypeInto(const char* text) {
    gwes::test::Type(text);
    gwes::test::Pump();
  }
  // These are the lines as displayed, with indents, headings and blank separators, and not the
  // full names that a selection reports.
  std::vector<std::u16string> ShownLines() {
    std::vector<std::u16string> lines;
    for (int i = 0; i < combo_.GetCount(); ++i) {
      CString line;
      combo_.GetLBText(i, line);
      lines.push_back(Str(line));
    }
    return lines;
  }

  CStringArray names_;
  CAutoCompleteCombo combo_;
};

TEST_F(AutoCompleteTest, TypingCompletesOverTheNamesAndReportsMatchOrNoMatch) {
  MakeCombo();
  combo_.SetItems(&names_);
  EXPECT_EQ(ShownLines(), (std::vector<std::u16string>{u"Acme", u"   Shop 2", u"Beta"}));

  TypeInto("ac");
  EXPECT_EQ(Str(EditText()), u"Acme");
  // The low word is the start of the selection and the high word its end. Two letters were typed
  // and Acme has four, so 2 to 4 marks the completed "me", which the next key replaces.
  const DWORD sel = combo_.GetEditSel();
  EXPECT_EQ(LOWORD(sel), 2);
  EXPECT_EQ(HIWORD(sel), 4);
  ASSERT_FALSE(host_.selections.empty());
  EXPECT_EQ(host_.selections.back().text, u"Acme");
  EXPECT_EQ(host_.selections.back().id, static_cast<int>(kComboId));
  EXPECT_EQ(host_.selections.back().unmatched, 0);
  // A list given without a heading through SetItems still has a group name, so an empty group is
  // left to mean that nothing matched.
  EXPECT_EQ(Str(combo_.m_strGroup), u"single");

  combo_.SetWindowText(u"");
  host_.selections.clear();
  // Matching runs over the full names: the displayed line is only an indented "Shop 2", yet the
  // typed parent and colon find it.
  TypeInto("acme:s");
  EXPECT_EQ(Str(EditText()), u"Acme:Shop 2");
  EXPECT_EQ(host_.selections.back().text, u"Acme:Shop 2");

  combo_.SetWindowText(u"");
  host_.selections.clear();
  TypeInto("x");
  ASSERT_EQ(host_.selections.size(), 1u);
  EXPECT_EQ(host_.selections.back().text, u"x");
  EXPECT_EQ(host_.selections.back().unmatched, 1);
  EXPECT_TRUE(combo_.m_strGroup.IsEmpty());
  // The caller's list is read, never changed.
  EXPECT_EQ(names_.GetSize(), 3);
}

// Typing "a" completes to Acme with "cme" selected, and the next letters replace the selection but
// leave the capital A. The fifth letter x fits neither Acme, which is too short, nor Acme:Shop 2,
// which has a colon there.
TEST_F(AutoCompleteTest, ANameShorterThanTheTypedTextIsNeverAMatch) {
  MakeCombo();
  combo_.SetItems(&names_);
  TypeInto("acmex");
  EXPECT_EQ(Str(EditText()), u"Acmex");  // the completion's letters stay
  EXPECT_EQ(host_.selections.back().unmatched, 1);
}

TEST_F(AutoCompleteTest, BackspaceRemovesTheCompletionAndOneTypedCharacter) {
  MakeCombo();
  combo_.SetItems(&names_);
  TypeInto("ac");
  ASSERT_EQ(Str(EditText()), u"Acme");
  gwes::test::Key(VK_BACK);
  gwes::test::Pump();
  // "ac" with "me" selected: the selection and one letter go, and "a"
  // completes again.
  EXPECT_EQ(Str(EditText()), u"Acme");
  // The text reads Acme both before and after the key, so only the selection start, now 1 instead
  // of 2, shows that a typed letter went.
  EXPECT_EQ(LOWORD(combo_.GetEditSel()), 1);
}

// The line numbers used below count headings and the blank separator: 0 is the Customers heading,
// 2 is Shop 2, 4 is blank, 5 is the Vendors heading and 6 is Depot.
TEST_F(AutoCompleteTest, ChoosingASubNamePutsTheFullNameInOnceAndAHeadingClearsTheText) {
  MakeCombo();
  CStringArray vendors;
  vendors.Add(u"Gamma:Depot");
  combo_.SetItemsWithHeading(&names_, u"Customers");
  combo_.SetItemsWithHeading(&vendors, u"Vendors");
  EXPECT_EQ(ShownLines(), (std::vector<std::u16string>{u"--Customers--", u"Acme", u"   Shop 2", u"Beta", u"",
                                                       u"--Vendors--", u"   Depot"}));

  host_.selections.clear();
  combo_.SetCurSel(2);
  // Setting the selection from code raises no notification, so the one a user's choice would cause
  // is sent to the parent by hand.
  combo_.GetParent()->SendMessage(WM_COMMAND, MAKEWPARAM(kComboId, CBN_SELENDOK), (LPARAM)combo_.GetSafeHwnd());
  EXPECT_TRUE(host_.selections.empty());  // not before the timer
  ASSERT_TRUE(gwes::test::RunUntil([&] { return !host_.selections.empty(); }));  // the choice timer
  gwes::test::Pump();
  EXPECT_EQ(Str(EditText()), u"Acme:Shop 2");
  // Putting the full name into the edit part must not count as typing, or a second selection would
  // be reported for the same choice.
  ASSERT_EQ(host_.selections.size(), 1u);
  EXPECT_EQ(host_.selections[0].text, u"Acme:Shop 2");
  EXPECT_EQ(host_.selections[0].unmatched, 0);

  host_.selections.clear();
  combo_.SetCurSel(6);
  combo_.GetParent()->SendMessage(WM_COMMAND, MAKEWPARAM(kComboId, CBN_SELENDOK), (LPARAM)combo_.GetSafeHwnd());
  ASSERT_TRUE(gwes::test::RunUntil([&] { return Str(combo_.m_strGroup) == u"Vendors"; }));
  EXPECT_EQ(Str(combo_.m_strGroup), u"Vendors");

  host_.selections.clear();
  combo_.SetCurSel(5);
  combo_.GetParent()->SendMessage(WM_COMMAND, MAKEWPARAM(kComboId, CBN_SELENDOK), (LPARAM)combo_.GetSafeHwnd());
  ASSERT_TRUE(gwes::test::RunUntil([&] { return EditText().IsEmpty(); }));
  // The queue is emptied before the check, since a selection posted for the heading would
  // otherwise arrive too late to be noticed.
  gwes::test::Pump();
  EXPECT_TRUE(EditText().IsEmpty());
  EXPECT_TRUE(host_.selections.empty());
}

TEST_F(AutoCompleteTest, ASortedBoxGivesTheNameOfTheLineChosen) {
  ASSERT_TRUE(combo_.Create(CBS_DROPDOWN | CBS_SORT | WS_VSCROLL | WS_CHILD | WS_VISIBLE, CRect(4, 4, 200, 120),
                            &host_, kComboId));
  CStringArray items;
  for (const char16_t* name : {u"Wage:Hourly", u"Salary", u"Bonus"}) items.Add(name);
  combo_.SetItems(&items);
  const std::vector<std::u16string> lines = ShownLines();
  ASSERT_EQ(lines, (std::vector<std::u16string>{u"   Hourly", u"Bonus", u"Salary"}));
  for (int line = 0; line < 3; ++line) {
    SCOPED_TRACE(test_support::Utf8(lines[size_t(line)]));
    host_.selections.clear();
    combo_.SetCurSel(line);
    combo_.GetParent()->SendMessage(WM_COMMAND, MAKEWPARAM(kComboId, CBN_SELENDOK), (LPARAM)combo_.GetSafeHwnd());
    ASSERT_TRUE(gwes::test::RunUntil([&] { return !host_.selections.empty(); }));
    gwes::test::Pump();
    ASSERT_EQ(host_.selections.size(), 1u);
    EXPECT_EQ(host_.selections[0].text, line == 0 ? u"Wage:Hourly" : lines[size_t(line)]);
  }
}

// Adding a group makes the box show more names than the first caller gave, so the joined list must
// be kept apart from names_. Clearing the box must not empty names_ either.
TEST_F(AutoCompleteTest, AGroupAddedToTheCallersListLeavesThatListAlone) {
  MakeCombo();
  combo_.SetItems(&names_);
  CStringArray vendors;
  vendors.Add(u"Gamma");
  combo_.SetItemsWithHeading(&vendors, u"Vendors");
  EXPECT_EQ(names_.GetSize(), 3);
  EXPECT_EQ(ShownLines(), (std::vector<std::u16string>{u"Acme", u"   Shop 2", u"Beta", u"", u"--Vendors--", u"Gamma"}));
  combo_.ResetContent();
  EXPECT_EQ(combo_.GetCount(), 0);
  EXPECT_EQ(names_.GetSize(), 3);
}

// The box is gone before the posted message is read, so the text has to be kept outside it. Taking
// the text removes it, which leaves none pending, and a key that was never given out yields an
// empty string.
TEST_F(AutoCompleteTest, TheSelectionTextOutlivesTheControlThatSentIt) {
  MakeCombo();
  combo_.SetItems(&names_);
  combo_.NotifyParent(u"Beta", TRUE, FALSE);
  combo_.DestroyWindow();  // as a dialog that closes before its parent reads the queue
  gwes::test::Pump();
  ASSERT_EQ(host_.selections.size(), 1u);
  EXPECT_EQ(host_.selections[0].text, u"Beta");
  EXPECT_EQ(PendingSelectionTexts(), 0u);
  EXPECT_TRUE(TakeSelectionText(12345).IsEmpty());
}

TEST_F(AutoCompleteTest, ACopyItsParentDoesNotTakeIsFreedOnceThePostIsRead) {
  // A parent that does not handle the message, as the invoice header and
  // the grid's cell editor.
  CWnd plain;
  ASSERT_TRUE(plain.CreateEx(0, AfxRegisterWndClass(0), u"plain", WS_POPUP | WS_VISIBLE, 0, 26, 240, 268, nullptr,
                             nullptr));
  CAutoCompleteCombo combo;
  ASSERT_TRUE(combo.Create(CBS_DROPDOWN | WS_CHILD | WS_VISIBLE, CRect(4, 4, 200, 120), &plain, kComboId));
  // Three posts leave three texts waiting, and this parent takes none of them. They must still be
  // freed once the messages are read, or each typed letter would leave one behind.
  for (const char16_t* typed : {u"A", u"Ac", u"Acm"}) combo.NotifyParent(typed, TRUE, TRUE);
  gwes::test::Pump();
  EXPECT_EQ(PendingSelectionTexts(), 0u);
  combo.DestroyWindow();
  plain.DestroyWindow();
}

TEST_F(AutoCompleteTest, FillFromTableListsTheRowsThatPassTheFilter) {
  for (const char16_t* name : {u"Cash", u"Bank of Q", u"Visa"}) {
    CAccountRecord record;
    record.SetStringById(LIST_FULLNAME, name);
    record.m_bValid = TRUE;
    ASSERT_TRUE(app_->m_accountTable.AddRecord(&record));
  }
  MakeCombo();
  CStringArray all;
  // The word list is empty, so every row passes. The rows were added as Cash, Bank of Q, Visa and
  // the box has no sort style, so the alphabetical order comes from the fill. One record id is
  // kept for each row.
  combo_.FillFromTable(&app_->m_accountTable, 0x51, 0, all);
  EXPECT_EQ(ShownLines(), (std::vector<std::u16string>{u"Bank of Q", u"Cash", u"Visa"}));
  EXPECT_EQ(combo_.m_recordIds.GetSize(), 3);
}

// A missing property or a null row formats as empty text. The filter turns a row away only when it
// has the property and its text equals none of the words; with no words, no property, or a row
// that lacks it, the row passes.
TEST(PropText, FormatsEachKindAndFiltersByWordIgnoringCase) {
  CCeDBRecord row;
  CCeDBProp money(1, CEVT_R8), flag(2, CEVT_BOOL), text(3, CEVT_LPWSTR), number(4, CEVT_I4);
  money.SetDouble(12.5);
  flag.SetBool(TRUE);
  text.SetString(u"bank");
  number.SetLong(-7);
  row.AddProp(&money);
  row.AddProp(&flag);
  row.AddProp(&text);
  row.AddProp(&number);
  EXPECT_EQ(Str(FormatPropValue(&row, 1, 2)), u"12.50");
  EXPECT_EQ(Str(FormatPropValue(&row, 2, 2)), u"true");
  EXPECT_EQ(Str(FormatPropValue(&row, 4, 2)), u"-7");
  EXPECT_TRUE(FormatPropValue(&row, 9, 2).IsEmpty());
  EXPECT_TRUE(FormatPropValue(nullptr, 1, 2).IsEmpty());

  CStringArray words;
  EXPECT_TRUE(MatchPropFilter(&row, words, 3));  // no words
  words.Add(u"Bank");
  words.Add(u"Credit Card");
  EXPECT_TRUE(MatchPropFilter(&row, words, 0));  // no property
  EXPECT_TRUE(MatchPropFilter(&row, words, 3));
  EXPECT_TRUE(MatchPropFilter(&row, words, 9));  // the row lacks it
  // The value is changed after it was added and the row's answer changes with it, so the row
  // refers to the caller's property and does not copy it.
  text.SetString(u"Cash");
  EXPECT_FALSE(MatchPropFilter(&row, words, 3));
}

class AutoFillTest : public SharedTest {
 protected:
  void MakeEdit(int mode) {
    ASSERT_TRUE(edit_.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, CRect(4, 4, 200, 24), &host_,
                             kEditId));
    edit_.m_nLookupMode = mode;
    edit_.SetFocus();
  }
  CString Text() {
    CString text;
    edit_.GetWindowText(text);
    return text;
  }
  CAutoFillEdit edit_;
};

TEST_F(AutoFillTest, CompletesFromTheCustomersAndSendsTheTypedText) {
  for (const char16_t* name : {u"Acme", u"Beta"}) {
    CCustomerRecord record;
    record.SetStringById(LIST_FULLNAME, name);
    record.m_bValid = TRUE;
    ASSERT_TRUE(app_->m_customerTable.AddRecord(&record));
  }
  MakeEdit(kLookupCustomers);
  // The queue is pumped between the keys so that "a" is completed to Acme first. The "c" then
  // replaces the selected "cme", giving "Ac", which completes again with 2 to 4 selected.
  gwes::test::Type("a");
  gwes::test::Pump();
  gwes::test::Type("c");
  gwes::test::Pump();
  EXPECT_EQ(Str(Text()), u"Acme");
  int start = 0, end = 0;
  edit_.GetSel(start, end);
  EXPECT_EQ(start, 2);
  EXPECT_EQ(end, 4);
  ASSERT_FALSE(host_.selections.empty());
  // The text as the box holds it: the first letter came from the completion.
  EXPECT_EQ(host_.selections.back().text, u"Ac");
  EXPECT_EQ(host_.selections.back().unmatched, 0);
}

// A customer that fits "ac" is present, so a lookup in either mode would show itself by completing
// the text.
TEST_F(AutoFillTest, WithoutAListItNeverChangesItsTextOrNotifies) {
  CCustomerRecord record;
  record.SetStringById(LIST_FULLNAME, u"Acme");
  record.m_bValid = TRUE;
  ASSERT_TRUE(app_->m_customerTable.AddRecord(&record));
  for (int mode : {0, -1}) {
    MakeEdit(mode);
    gwes::test::Type("ac");
    gwes::test::Pump();
    EXPECT_EQ(Str(Text()), u"ac");
    EXPECT_TRUE(host_.selections.empty());
    // The same edit object is created again in the next pass, which needs its earlier window gone.
    edit_.DestroyWindow();
  }
}

}  // namespace
