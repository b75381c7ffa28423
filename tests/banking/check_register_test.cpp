// The Check Register screen and its list: an entry stored from the Company
// page, payment and deposit emptying each other, names that were typed but
// not chosen, and re-opening an entry, which keeps its date and replaces
// the stored row only when the new one is stored.
#include "banking/check_register_dlg.h"
#include "banking/check_register_list_dlg.h"
#include "company_fixture.h"
#include "server/upload_documents.h"

using namespace banking_test;

namespace {

// Each test starts with the company lists loaded and checks the outcome in m_checkRegisterTable as
// well as on screen. A screen is driven by a handler given to OnModal before the call that opens
// it, because DoModal returns only once that handler has closed the dialog.
class CheckRegisterTest : public CompanyTest {
 protected:
  // The base runs first so that the lists are added to a company that is already set up. They
  // supply the names the tests choose, such as Acme, Checking and Utilities.
  void SetUp() override {
    CompanyTest::SetUp();
    AddCompanyLists();
  }
  // Writes the row straight into the table, so a test can start from any status; the screen itself
  // stores new entries with status 1. Account, check account and reference are fixed, and other
  // tests count on them: "Payment:Checking" and "R7" come from here. ASSERT_TRUE needs a void
  // function and on failure leaves only this helper, not the calling test.
  void AddEntry(short id, const char16_t* payee, double payment, double deposit, short status,
                const char16_t* date = u"2005-03-07") {
    CCheckRegisterRecord entry;
    entry.SetShortById(REGISTER_PDAID, id);
    entry.SetShortById(REGISTER_STATUS, status);
    entry.SetStringById(REGISTER_FROM, payee);
    entry.SetStringById(REGISTER_ACCOUNT, u"Utilities");
    entry.SetStringById(REGISTER_CHECK_ACCOUNT, u"Checking");
    entry.SetDoubleById(REGISTER_PAYMENT, payment);
    entry.SetDoubleById(REGISTER_DEPOSIT, deposit);
    entry.SetStringById(REGISTER_DATE, date);
    entry.SetStringById(REGISTER_REF_NO, u"R7");
    entry.m_bValid = TRUE;
    ASSERT_TRUE(app_->m_checkRegisterTable.AddRecord(&entry));
  }
  // Looks the row up by the id that AddEntry or a save gave it. When there is no such row the
  // returned record has m_bValid false, so check that flag before trusting any other field.
  CCheckRegisterRecord Entry(short id) {
    CCheckRegisterRecord entry;
    app_->m_checkRegisterTable.FindByShort(&entry, REGISTER_PDAID, id, TRUE);
    return entry;
  }
  // Fixes the box to the register's date box. The base name must be spelled out, since this
  // SetDate hides the one it calls.
  static void SetDate(HWND dialog, WORD year, WORD month, WORD day) {
    CompanyTest::SetDate(dialog, CCheckRegisterDlg::kDateBox, year, month, day);
  }
  // Opens the list, ticks its first row and re-opens that entry.
  static void EditFirstRow() {
    // This only queues the handler; the caller still has to run the list, and must first queue a
    // second handler for the register screen that Edit opens. Row 0 is the heading, so 1 is the
    // first entry, and column 0 holds the tick. The lambda captures nothing, so it can run after
    // this function has returned.
    gwes::test::OnModal(CCheckRegisterListDlg::kPortraitTemplate, [](HWND list) {
      TapCell(list, CCheckRegisterListDlg::kGrid, 1, 0);
      gwes::test::Command(list, CCheckRegisterListDlg::kCmdEdit);
    });
  }
};

TEST_F(CheckRegisterTest, ADepositFromTheCompanyPageIsStoredWaitingForUpload) {
  // Taken before the save, because the entry is stored under the current counter value and the
  // counter then moves on by one.
  const int id = app_->m_nTransactionId;
  gwes::test::OnModal(CCheckRegisterDlg::kPortraitTemplate, [&](HWND dialog) {
    // Both counts depend on the accounts in the fixture's lists, so adding an account there can
    // change them.
    EXPECT_EQ(SendMessageW(GetDlgItem(dialog, CCheckRegisterDlg::kCheckAccountBox), CB_GETCOUNT, 0, 0), 2);
    EXPECT_EQ(SendMessageW(GetDlgItem(dialog, CCheckRegisterDlg::kAccountBox), CB_GETCOUNT, 0, 0), 4);
    Choose(dialog, CCheckRegisterDlg::kCheckAccountBox, u"Checking");
    EXPECT_EQ(ItemText(dialog, CCheckRegisterDlg::kBalanceBox), u"");  // a check account shows none
    Choose(dialog, CCheckRegisterDlg::kAccountBox, u"Utilities");
    EXPECT_EQ(ItemText(dialog, CCheckRegisterDlg::kBalanceBox), u"-250.50");
    Choose(dialog, CCheckRegisterDlg::kPayeeBox, u"--Vendor--");  // a heading is no choice
    Choose(dialog, CCheckRegisterDlg::kPayeeBox, u"Acme");
    SetDlgItemTextW(dialog, CCheckRegisterDlg::kDepositBox, u"250");
    SetDlgItemTextW(dialog, CCheckRegisterDlg::kRefBox, u"D-1");
    SetDlgItemTextW(dialog, CCheckRegisterDlg::kMemoBox, u"Float");
    // A fixed date keeps the stored text at "2005-03-07" whatever day the test runs.
    SetDate(dialog, 2005, 3, 7);
    gwes::test::ScreenshotsInBothOrientations("check_register");
    gwes::test::Command(dialog, CCheckRegisterDlg::kCmdSave);
  });
  ChooseCompanyZone(CenterZone::CompanyCheckRegister);
  EXPECT_TRUE(wince::MessageBoxTranscript().empty());
  const CCheckRegisterRecord entry = Entry(static_cast<short>(id));
  ASSERT_TRUE(entry.m_bValid);
  // Status 1 means waiting. The upload test shows the rest of the cycle: rows with 1 or 3 are
  // sent, an accepted one becomes 2, a refused one becomes 3, and a row already at 2 is not sent
  // again.
  EXPECT_EQ(entry.GetShortValue(REGISTER_STATUS), 1);
  EXPECT_EQ(Str(entry.GetStringValue(REGISTER_FROM)), u"Acme");
  EXPECT_EQ(Str(entry.GetStringValue(REGISTER_CHECK_ACCOUNT)), u"Checking");
  EXPECT_EQ(Str(entry.GetStringValue(REGISTER_ACCOUNT)), u"Utilities");
  EXPECT_EQ(Str(entry.GetStringValue(REGISTER_DATE)), u"2005-03-07");
  EXPECT_EQ(Str(entry.GetStringValue(REGISTER_REF_NO)), u"D-1");
  EXPECT_EQ(Str(entry.GetStringValue(REGISTER_NOTES)), u"Float");
  EXPECT_DOUBLE_EQ(entry.GetDoubleValue(REGISTER_DEPOSIT), 250.0);
  // The payment box was left empty, and an empty amount is stored as zero.
  EXPECT_DOUBLE_EQ(entry.GetDoubleValue(REGISTER_PAYMENT), 0.0);
  EXPECT_EQ(app_->m_nTransactionId, id + 1);
}

TEST_F(CheckRegisterTest, TypingAPaymentEmptiesTheDepositAndTheOtherWayRound) {
  CCheckRegisterDlg screen(nullptr);
  // Both amounts are filled before the dialog opens, to show that filling the boxes at the start
  // does not set off the rule that one empties the other.
  screen.m_strPayment = u"0.00";
  screen.m_strDeposit = u"30.00";
  gwes::test::OnModal(CCheckRegisterDlg::kPortraitTemplate, [&](HWND dialog) {
    // Handed-in amounts stay as they came until one is typed.
    EXPECT_EQ(ItemText(dialog, CCheckRegisterDlg::kPaymentBox), u"0.00");
    EXPECT_EQ(ItemText(dialog, CCheckRegisterDlg::kDepositBox), u"30.00");
    // Typed keys go to the window with the focus, and selecting the whole text makes "25" replace
    // "0.00" instead of being inserted into it.
    SetFocus(GetDlgItem(dialog, CCheckRegisterDlg::kPaymentBox));
    SendDlgItemMessageW(dialog, CCheckRegisterDlg::kPaymentBox, EM_SETSEL, 0, -1);
    gwes::test::Type("25");
    EXPECT_EQ(ItemText(dialog, CCheckRegisterDlg::kPaymentBox), u"25");
    EXPECT_EQ(ItemText(dialog, CCheckRegisterDlg::kDepositBox), u"");
    // Setting the text from code counts as a change too. Emptying the payment box is itself a
    // change, so this also checks that it does not bounce back and wipe the "4" just entered.
    SetDlgItemTextW(dialog, CCheckRegisterDlg::kDepositBox, u"4");
    EXPECT_EQ(ItemText(dialog, CCheckRegisterDlg::kPaymentBox), u"");
    EXPECT_EQ(ItemText(dialog, CCheckRegisterDlg::kDepositBox), u"4");
    gwes::test::Command(dialog, CCheckRegisterDlg::kCmdExit);
  });
  EXPECT_EQ(screen.DoModal(), IDCANCEL);
  // Leaving by Exit stores nothing, even with an amount on screen.
  EXPECT_EQ(app_->m_checkRegisterTable.HasRows(), 0);
}

// A name typed into a box but not taken from its list would be stored as
// nobody the server knows, or dropped: the save is refused and says which.
TEST_F(CheckRegisterTest, ANameTypedButNotChosenIsRefusedWithAMessage) {
  // The words column is the part of the message that names the list, so the kPayeeBox case expects
  // "the payee list".
  const struct {
    int box;
    const char16_t* words;
  } cases[] = {
      {CCheckRegisterDlg::kPayeeBox, u"payee"},
      {CCheckRegisterDlg::kAccountBox, u"account"},
      {CCheckRegisterDlg::kCheckAccountBox, u"check account"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Utf8(c.words));
    // Cleared for each case, since the check below wants exactly one message.
    wince::ClearMessageBoxTranscript();
    CCheckRegisterDlg screen(nullptr);
    gwes::test::OnModal(CCheckRegisterDlg::kPortraitTemplate, [&](HWND dialog) {
      // A valid payee comes first so that in the account cases the typed name is the only thing
      // wrong; in the payee case the next line overwrites it.
      Choose(dialog, CCheckRegisterDlg::kPayeeBox, u"Acme");
      TypeName(dialog, c.box, u"Nobody Known");
      gwes::test::Command(dialog, CCheckRegisterDlg::kCmdSave);
      // A refused save leaves the dialog open, so the handler has to send Exit itself, and DoModal
      // then returns IDCANCEL.
      EXPECT_TRUE(IsWindowVisible(dialog));
      gwes::test::Command(dialog, CCheckRegisterDlg::kCmdExit);
    });
    EXPECT_EQ(screen.DoModal(), IDCANCEL);
    ASSERT_EQ(wince::MessageBoxTranscript().size(), 1u);
    const std::u16string text = wince::MessageBoxTranscript()[0].text;
    EXPECT_NE(text.find(u"\"Nobody Known\""), std::u16string::npos) << Utf8(text);
    // The leading "the " keeps the cases apart: "the account list" does not occur in "the check
    // account list", though "account list" does.
    EXPECT_NE(text.find(std::u16string(u"the ") + c.words + u" list"), std::u16string::npos) << Utf8(text);
    EXPECT_EQ(app_->m_checkRegisterTable.HasRows(), 0);
  }
  // Emptying a box is no name typed: the entry is stored without it.
  CCheckRegisterDlg screen(nullptr);
  // The payee starts out filled, so that the handler really empties a box rather than finding it
  // empty.
  screen.m_strPayee = u"Acme";
  gwes::test::OnModal(CCheckRegisterDlg::kPortraitTemplate, [&](HWND dialog) {
    TypeName(dialog, CCheckRegisterDlg::kPayeeBox, u"");
    gwes::test::Command(dialog, CCheckRegisterDlg::kCmdSave);
  });
  EXPECT_EQ(screen.DoModal(), IDOK);
  EXPECT_EQ(Str(screen.m_strPayee), u"");
}

TEST_F(CheckRegisterTest, TheListTicksOneEntryAndTellsPaymentFromDeposit) {
  // The names are picked to show the order of the list: "acme" comes before "Bolt Hardware"
  // although it was added later, has the higher id and starts with a lower-case letter. So the
  // sort is by name and ignores case, and entry 51 is in row 1 with entry 50 in row 2.
  AddEntry(50, u"Bolt Hardware", 40, 0, 1);
  AddEntry(51, u"acme", 0, 0, 2);
  CCheckRegisterListDlg list(nullptr);
  gwes::test::OnModal(CCheckRegisterListDlg::kPortraitTemplate, [&](HWND dialog) {
    ASSERT_EQ(list.m_grid.GetRowCount(), 3);
    EXPECT_EQ(Str(list.m_grid.GetItemText(1, 2)), u"acme");
    EXPECT_EQ(Str(list.m_grid.GetItemText(1, 3)), u"0.00");
    EXPECT_EQ(Str(list.m_grid.GetItemText(2, 2)), u"Bolt Hardware");
    EXPECT_EQ(Str(list.m_grid.GetItemText(2, 3)), u"40.00");
    EXPECT_EQ(Str(list.m_grid.GetItemText(2, 1)), u"2005-03-07");

    TapCell(dialog, CCheckRegisterListDlg::kGrid, 2, 1);  // not the tick column
    EXPECT_EQ(list.TickedRow(), -1);
    EXPECT_EQ(ItemText(dialog, CCheckRegisterListDlg::kEntryText), u"");
    TapCell(dialog, CCheckRegisterListDlg::kGrid, 2, 0);
    EXPECT_EQ(list.TickedRow(), 2);
    EXPECT_EQ(ItemText(dialog, CCheckRegisterListDlg::kEntryText), u"Payment:Checking");
    TapCell(dialog, CCheckRegisterListDlg::kGrid, 1, 0);  // takes the tick over
    EXPECT_EQ(list.TickedRow(), 1);
    // Row 1 holds the tick, yet a search given 2 finds none, so row 2 has lost its own tick.
    EXPECT_EQ(list.TickedRow(2), -1);
    // Entry 51 has neither a payment nor a deposit and still reads as a deposit, while the payment
    // of 40 in entry 50 gave "Payment".
    EXPECT_EQ(ItemText(dialog, CCheckRegisterListDlg::kEntryText), u"Deposit:Checking");
    gwes::test::ScreenshotsInBothOrientations("check_register_list");

    gwes::test::Command(dialog, CCheckRegisterListDlg::kCmdEdit);  // a sent entry stays as it is
    EXPECT_TRUE(IsWindowVisible(dialog));
    gwes::test::Command(dialog, CCheckRegisterListDlg::kCmdDelete);  // deleted all the same
    // The heading and one entry are left, and Bolt Hardware has moved up from row 2 to row 1, so
    // row numbers taken before a delete no longer hold.
    ASSERT_EQ(list.m_grid.GetRowCount(), 2);
    EXPECT_EQ(Str(list.m_grid.GetItemText(1, 2)), u"Bolt Hardware");
    TapCell(dialog, CCheckRegisterListDlg::kGrid, 1, 0);
    // With the tick gone again, the delete that follows has no entry to work on and the count
    // stays at 2.
    TapCell(dialog, CCheckRegisterListDlg::kGrid, 1, 0);  // a second tap unticks
    gwes::test::Command(dialog, CCheckRegisterListDlg::kCmdDelete);
    EXPECT_EQ(list.m_grid.GetRowCount(), 2);
    gwes::test::Command(dialog, CCheckRegisterListDlg::kCmdExit);
  });
  EXPECT_EQ(list.DoModal(), IDCANCEL);
  // Read from the table once the dialog is closed, to show that the row went from storage and not
  // just from the grid.
  EXPECT_FALSE(Entry(51).m_bValid);
  EXPECT_TRUE(Entry(50).m_bValid);
}

// Re-opened, an entry keeps its date; left without saving it stays as it
// was; saved, it is stored anew and only then its old row goes.
TEST_F(CheckRegisterTest, AReopenedEntryKeepsItsDateAndItsRowUntilSaved) {
  // Status 3 differs from the 1 a save would write, so the check after the first pass can tell an
  // untouched row from a stored one.
  AddEntry(50, u"Acme", 0, 250, 3, u"2005-03-07");
  EditFirstRow();
  // Queued before the list runs, because the Edit command in the list's handler opens this screen
  // while the list's DoModal is still under way.
  gwes::test::OnModal(CCheckRegisterDlg::kPortraitTemplate, [&](HWND dialog) {
    EXPECT_EQ(ItemText(dialog, CCheckRegisterDlg::kPaymentBox), u"0.00");
    EXPECT_EQ(ItemText(dialog, CCheckRegisterDlg::kDepositBox), u"250.00");
    EXPECT_EQ(ItemText(dialog, CCheckRegisterDlg::kPayeeBox), u"Acme");
    gwes::test::Command(dialog, CCheckRegisterDlg::kCmdExit);
  });
  CCheckRegisterListDlg(nullptr).DoModal();
  EXPECT_EQ(Entry(50).GetShortValue(REGISTER_STATUS), 3);

  // The second pass queues both handlers afresh and notes the id the corrected entry will get.
  const int id = app_->m_nTransactionId;
  EditFirstRow();
  gwes::test::OnModal(CCheckRegisterDlg::kPortraitTemplate, [&](HWND dialog) {
    SetDlgItemTextW(dialog, CCheckRegisterDlg::kMemoBox, u"Corrected");
    gwes::test::Command(dialog, CCheckRegisterDlg::kCmdSave);
  });
  CCheckRegisterListDlg(nullptr).DoModal();
  // The corrected entry does not overwrite row 50: it is stored under the new id with status 1, so
  // it waits for upload again, and row 50 is gone. Only the memo was changed, so the date, "R7"
  // and the 250.00 deposit must come through from the old row.
  EXPECT_FALSE(Entry(50).m_bValid);
  const CCheckRegisterRecord saved = Entry(static_cast<short>(id));
  ASSERT_TRUE(saved.m_bValid);
  EXPECT_EQ(saved.GetShortValue(REGISTER_STATUS), 1);
  EXPECT_EQ(Str(saved.GetStringValue(REGISTER_DATE)), u"2005-03-07");
  EXPECT_EQ(Str(saved.GetStringValue(REGISTER_NOTES)), u"Corrected");
  EXPECT_EQ(Str(saved.GetStringValue(REGISTER_REF_NO)), u"R7");
  EXPECT_DOUBLE_EQ(saved.GetDoubleValue(REGISTER_DEPOSIT), 250.0);
}

TEST_F(CheckRegisterTest, AFailedSaveKeepsTheEntryOnScreenAndItsStoredRow) {
  AddEntry(50, u"Acme", 12, 0, 1);
  CCheckRegisterDlg screen(nullptr);
  // Tells the screen that it is editing stored row 50, the row a successful save would replace.
  // The failed add must leave it in place.
  screen.m_nEditId = 50;
  screen.m_strPayee = u"Acme";
  gwes::test::OnModal(CCheckRegisterDlg::kPortraitTemplate, [&](HWND dialog) {
    // A database name the object store refuses makes the add fail.
    app_->m_checkRegisterTable.Close();
    // Windows CE allows a database name of 32 characters at most, counting the terminator, so 200
    // are refused.
    app_->m_checkRegisterTable.SetDbName(CString(u'x', 200));
    gwes::test::Command(dialog, CCheckRegisterDlg::kCmdSave);
    EXPECT_TRUE(IsWindowVisible(dialog));
    EXPECT_EQ(ItemText(dialog, CCheckRegisterDlg::kPayeeBox), u"Acme");
    // The name goes back before the handler ends, so that Entry(50) below looks in the table where
    // the row was stored.
    app_->m_checkRegisterTable.SetDbName(u"BQCRT");
    gwes::test::Command(dialog, CCheckRegisterDlg::kCmdExit);
  });
  EXPECT_EQ(screen.DoModal(), IDCANCEL);
  ASSERT_FALSE(wince::MessageBoxTranscript().empty());
  EXPECT_EQ(wince::MessageBoxTranscript().back().text, u"add error!");
  EXPECT_TRUE(Entry(50).m_bValid);
}

}  // namespace

namespace {

TEST_F(CheckRegisterTest, TheListUploadsTheWaitingEntriesAndShowsThemAgain) {
  TestServer server;
  server.Start(*app_);
  // The four rows cover the cases: 50 waiting, 51 refused earlier and due again, 52 already sent,
  // and 53 waiting but with both amounts filled. So 50, 51 and 53 make the three requests.
  AddEntry(50, u"Acme", 0, 250, 1);
  AddEntry(51, u"Bolt Hardware", 40, 0, 3);
  AddEntry(52, u"Parish Hall", 5, 0, 2);
  AddEntry(53, u"Ada Park", 5, 5, 1);  // both: the back end refuses it
  LetProgressRun(1);
  CCheckRegisterListDlg list(nullptr);
  gwes::test::OnModal(CCheckRegisterListDlg::kPortraitTemplate, [&](HWND dialog) {
    gwes::test::Command(dialog, CCheckRegisterListDlg::kCmdUpload);
    // The heading and all four entries: uploading changes an entry's status but takes no row off
    // the list.
    EXPECT_EQ(list.m_grid.GetRowCount(), 5);
    gwes::test::Command(dialog, CCheckRegisterListDlg::kCmdExit);
  });
  list.DoModal();
  const std::vector<std::string> sent = server.Requests(179);
  ASSERT_EQ(sent.size(), 3u);  // the sent one stays home
  // Every row from AddEntry has the same check account, so this holds whichever entry was sent
  // first.
  EXPECT_NE(sent[0].find("\"CheckAccount\"]"), std::string::npos) << sent[0];
  EXPECT_NE(sent[0].find("\"Checking\"]"), std::string::npos) << sent[0];
  for (short id : {50, 51}) {
    const CCheckRegisterRecord entry = Entry(id);
    EXPECT_EQ(entry.GetShortValue(REGISTER_STATUS), 2) << id;
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // the id begins with "TX-".
    EXPECT_EQ(Str(entry.GetStringValue(REGISTER_TXN_ID)).rfind(u"TX-", 0), 0u) << id;
  }
  // It went from 1 to 3, the status entry 51 started with, so the next upload would send it again.
  EXPECT_EQ(Entry(53).GetShortValue(REGISTER_STATUS), 3);
}

TEST_F(CheckRegisterTest, LettersInAnAmountAreRefusedAndNothingIsStored) {
  CCheckRegisterDlg screen(nullptr);
  // With a known payee in place, the amount is the only thing left to refuse.
  screen.m_strPayee = u"Acme";
  gwes::test::OnModal(CCheckRegisterDlg::kPortraitTemplate, [&](HWND dialog) {
    for (int box : {CCheckRegisterDlg::kPaymentBox, CCheckRegisterDlg::kDepositBox}) {
      SetDlgItemTextW(dialog, box, u"12x");
      // Cleared after the text is set and just before the save, so the message found must come
      // from the save.
      wince::ClearMessageBoxTranscript();
      gwes::test::Command(dialog, CCheckRegisterDlg::kCmdSave);
      ASSERT_FALSE(wince::MessageBoxTranscript().empty());
      EXPECT_EQ(wince::MessageBoxTranscript().back().text, u"Please enter a number.");
      EXPECT_TRUE(IsWindowVisible(dialog));
      EXPECT_EQ(ItemText(dialog, box), u"12x");
      // Emptied so that the bad payment cannot cause the refusal in the deposit's round.
      SetDlgItemTextW(dialog, box, u"");
    }
    gwes::test::Command(dialog, CCheckRegisterDlg::kCmdExit);
  });
  EXPECT_EQ(screen.DoModal(), IDCANCEL);
  EXPECT_FALSE(app_->m_checkRegisterTable.HasRows());
}

// A typed payment or deposit is taken to the cent, half a cent up, as a
// received payment is.
TEST_F(CheckRegisterTest, ATypedAmountIsTakenToTheCent) {
  // The case 1.005 is the telling one: as a double it lies just below 1.005, and multiplying by
  // 100 and rounding would give 1.00. The expected 1.01 means the half cent is judged by the
  // digits typed. The last case rounds to zero and is still stored, so a zero amount does not stop
  // a save.
  struct Case {
    int box;
    const char16_t* typed;
    WORD prop;
    double stored;
  } cases[] = {
      {CCheckRegisterDlg::kPaymentBox, u"12.345", REGISTER_PAYMENT, 12.35},
      {CCheckRegisterDlg::kPaymentBox, u"12.344", REGISTER_PAYMENT, 12.34},
      {CCheckRegisterDlg::kDepositBox, u"1.005", REGISTER_DEPOSIT, 1.01},
      {CCheckRegisterDlg::kDepositBox, u"0.004", REGISTER_DEPOSIT, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(test_support::Utf8(c.typed));
    // Read again in every round, as each save moves the counter on.
    const int id = app_->m_nTransactionId;
    gwes::test::OnModal(CCheckRegisterDlg::kPortraitTemplate, [&](HWND dialog) {
      Choose(dialog, CCheckRegisterDlg::kCheckAccountBox, u"Checking");
      Choose(dialog, CCheckRegisterDlg::kAccountBox, u"Utilities");
      Choose(dialog, CCheckRegisterDlg::kPayeeBox, u"Acme");
      SetDlgItemTextW(dialog, c.box, c.typed);
      gwes::test::Command(dialog, CCheckRegisterDlg::kCmdSave);
    });
    CCheckRegisterDlg screen(nullptr);
    EXPECT_EQ(screen.DoModal(), IDOK);
    const CCheckRegisterRecord entry = Entry(static_cast<short>(id));
    ASSERT_TRUE(entry.m_bValid);
    // An exact comparison on purpose: the stored value must be the very double that the literal
    // gives, with no rounding remainder.
    EXPECT_EQ(entry.GetDoubleValue(c.prop), c.stored);
  }
}

}  // namespace
