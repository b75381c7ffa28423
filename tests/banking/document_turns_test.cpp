// A check or card charge entered as a person writes one, the screen turned
// at each moment of it (a name picked, a date changed, a cell being
// edited): the screen shows what it showed, and what is stored is what a
// walk without a turn stores.
#include "banking/banking_header_dlg.h"
#include "banking/banking_list_dlg.h"
#include "banking/check_register_dlg.h"
#include "banking/task_clock.h"
#include "banking/time_tracking_dlg.h"
#include "banking/time_tracking_window.h"
#include "banking/weekly_timesheet_dlg.h"
#include "company_fixture.h"
#include "purchasing/transaction_items_dlg.h"

#include "../support/line_item_turns.h"
#include "../support/turn_walk.h"

using namespace banking_test;
using test_support::TurnWalk;
using test_support::TypeInto;

namespace {

using Lines = CTransactionItemsDlg;

// These ids go to Moment and End next to the grid reader wherever the lines screen is open in this
// file, so all its walks treat the total and the status alike.
const std::set<int> kTotals = {Lines::kTotal, Lines::kStatus};


// Each test hands WalkEveryMoment two callables: one does the whole walk and names its moments,
// the other returns what the walk left behind as a list of field maps. The walk is run again from
// its start, so whatever it needs fresh has to be set up inside it.
class BankingTurnsTest : public CompanyTest {
 protected:
  // The walks choose from boxes by name, so Checking, Visa Business, Utilities, Bolt Hardware and
  // Acme must be in the tables before a screen opens.
  void SetUp() override {
    CompanyTest::SetUp();
    AddCompanyLists();
  }
  // The screen is put upright before the base class tears down. This also covers a test that
  // stopped half way with the screen turned, as TearDown runs after a fatal assertion too.
  void TearDown() override {
    Rotate(DMDO_0);
    CompanyTest::TearDown();
  }
  static test_support::ShownReader GridOf(HWND dialog) { return test_support::LineItemGridOf(dialog); }

  // The header, then two item lines, one left in its editor until Save.
  void WriteDocument(TurnWalk& walk, CenterZone zone, UINT headerTemplate, UINT saveCommand, const char16_t* account) {
    // Both OnModal scripts are set before the zone is chosen, since that call opens the screens.
    // The lambdas capture by reference, which holds because they run while this method is still on
    // the stack.
    gwes::test::OnModal(headerTemplate, [&](HWND dialog) {
      Choose(dialog, CBankingHeaderDlg::kAccountBox, account);
      Choose(dialog, CBankingHeaderDlg::kPayeeBox, u"Bolt Hardware");
      walk.Moment(dialog, "a payee is picked");
      SetDate(dialog, 2005, 3, 7);
      TypeInto(dialog, CBankingHeaderDlg::kRefBox, "1001");
      walk.Moment(dialog, "the date is changed and a number typed");
      TypeInto(dialog, CBankingHeaderDlg::kMemoBox, "Shop supplies");
      walk.Moment(dialog, "a memo is being typed");
      // Saving the header leads on to the lines screen, so its script has to be in place by the
      // time the header's script runs.
      gwes::test::Command(dialog, saveCommand);
    });
    gwes::test::OnModal(Lines::kPortraitTemplate, [&](HWND dialog) {
      Lines& screen = *static_cast<Lines*>(CWnd::FromHandle(dialog));
      // CB_SETCURSEL sends the parent no CBN_SELCHANGE, so the handler is called by hand after the
      // selection is set. Without that call the grid would not follow the box.
      screen.m_contentCombo.SetCurSel(Lines::kItemLines);
      screen.OnContentType();
      test_support::WriteTwoPaperLines(walk, dialog);
    });
    // This comes last because it drives the whole document: the header's script runs in it, then
    // the script of the lines.
    ChooseCompanyZone(zone);
  }
};

TEST_F(BankingTurnsTest, ACheckTurnedAtAnyMomentStoresWhatItShowed) {
  int id = 0;
  test_support::WalkEveryMoment(
      [&](TurnWalk& walk) {
        // The counter is read before any screen opens, because the document is looked up under
        // this number afterwards. Each walk overwrites id, so the reader below finds the latest
        // walk's check.
        id = app_->m_nTransactionId;
        WriteDocument(walk, CenterZone::CompanyChecks, CCheckDlg::kPortraitTemplate, CCheckDlg::kCmdSave, u"Checking");
      },
      [&] {
        CCheckRecord check;
        if (app_->m_checkTable.FindByShort(&check, BANKING_PDAID, static_cast<short>(id), TRUE)) {
          EXPECT_EQ(Str(check.GetStringValue(BANKING_DATE)), u"2005-03-07");
          EXPECT_EQ(Str(check.GetStringValue(BANKING_NOTES)), u"Shop supplies");
          // Two lines are expected although the second was still in its editor at Save, so a count
          // of 1 would mean the open cell's line was lost.
          EXPECT_EQ(check.m_items.GetSize(), 2);
        }
        return test_support::StoredDocument<CCheckRecord>(app_->m_checkTable, BANKING_PDAID, id);
      });
}

TEST_F(BankingTurnsTest, ACardChargeTurnedAtAnyMomentStoresWhatItShowed) {
  int id = 0;
  test_support::WalkEveryMoment(
      [&](TurnWalk& walk) {
        id = app_->m_nTransactionId;
        // The same walk as the check's, with the charge's own zone, template and Save. The account
        // is Visa Business, which the lists hold with the type CreditCard.
        WriteDocument(walk, CenterZone::CompanyCardCharges, CCreditCardChargeDlg::kPortraitTemplate,
                      CCreditCardChargeDlg::kCmdSave, u"Visa Business");
      },
      [&] { return test_support::StoredDocument<CCardChargeRecord>(app_->m_cardChargeTable, BANKING_PDAID, id); });
}

TEST_F(BankingTurnsTest, ARegisterEntryTurnedAtAnyMomentStoresWhatItShowed) {
  int id = 0;
  test_support::WalkEveryMoment(
      [&](TurnWalk& walk) {
        id = app_->m_nTransactionId;
        gwes::test::OnModal(CCheckRegisterDlg::kPortraitTemplate, [&](HWND dialog) {
          using Dlg = CCheckRegisterDlg;
          // The entry names two accounts: the bank account whose register it is, and the one it is
          // booked against. Both are picked before the first turn, so a mix-up between the boxes
          // would show.
          Choose(dialog, Dlg::kCheckAccountBox, u"Checking");
          Choose(dialog, Dlg::kAccountBox, u"Utilities");
          walk.Moment(dialog, "both accounts are picked");
          Choose(dialog, Dlg::kPayeeBox, u"Acme");
          TypeInto(dialog, Dlg::kDepositBox, "250");
          walk.Moment(dialog, "a payee is picked and a deposit being typed");
          SetDate(dialog, Dlg::kDateBox, 2005, 3, 7);
          TypeInto(dialog, Dlg::kRefBox, "D-1");
          walk.Moment(dialog, "the date is changed and a number typed");
          TypeInto(dialog, Dlg::kMemoBox, "Float");
          walk.Moment(dialog, "a memo is being typed");
          gwes::test::Command(dialog, Dlg::kCmdSave);
        });
        ChooseCompanyZone(CenterZone::CompanyCheckRegister);
      },
      [&] {
        CCheckRegisterRecord entry;
        // With no entry found the result is an empty list, which cannot equal that of a walk that
        // stored one. Returning here also keeps the checks below off an unfilled record.
        if (!app_->m_checkRegisterTable.FindByShort(&entry, REGISTER_PDAID, static_cast<short>(id), TRUE))
          return std::vector<std::map<std::string, std::string>>();
        EXPECT_EQ(Str(entry.GetStringValue(REGISTER_DATE)), u"2005-03-07");
        EXPECT_DOUBLE_EQ(entry.GetDoubleValue(REGISTER_DEPOSIT), 250);
        // The number is new for each walk and cannot agree between them, so it is named apart from
        // the fields to compare.
        return std::vector<std::map<std::string, std::string>>{test_support::StoredFields(entry, {REGISTER_PDAID})};
      });
}

// The time tracking window on a clock of the test's own: a job and notes,
// a typed duration, the clock started and stopped.
TEST_F(BankingTurnsTest, ATimeRecordTurnedAtAnyMomentStoresWhatItShowed) {
  Services().showTimeTracking.Wire(&ShowTimeTrackingWindow);
  Services().endTimeTracking.Wire(&EndTimeTrackingWindow);
  test_support::WalkEveryMoment(
      [&](TurnWalk& walk) {
        // This window is not run by DoModal, so the walk needs no script and drives it directly
        // through its handle.
        CTimeTrackingDlg& window = WindowOnTestClock();
        const HWND dialog = window.GetSafeHwnd();
        using Dlg = CTimeTrackingDlg;
        TypeName(dialog, Dlg::kJobBox, u"Acme");
        TypeInto(dialog, Dlg::kNotes, "Fitting");
        walk.Moment(dialog, "a job is typed and notes being typed");
        SetWindowTextW(GetDlgItem(dialog, Dlg::kDuration), u"1:30");
        walk.Moment(dialog, "a duration is typed");
        gwes::test::Command(dialog, Dlg::kCmdStart);
        // The typed 1:30 is 90 minutes, and 75 seconds more make 91 minutes 15 seconds, shown as
        // 01:31 with the seconds dropped. The timer message is sent by hand, so the display
        // follows the test's clock without waiting; SendMessage returns once it is handled.
        now_ += 75;
        SendMessageW(dialog, WM_TIMER, Dlg::kClockTimer, 0);
        EXPECT_EQ(ItemText(dialog, Dlg::kDuration), u"01:31");
        walk.Moment(dialog, "the clock runs");
        gwes::test::Command(dialog, Dlg::kCmdStop);
        walk.Moment(dialog, "the clock is stopped");
        // End is given the live window, so it comes before Save.
        walk.End(dialog);
        gwes::test::Command(dialog, Dlg::kCmdSave);
      },
      [&] {
        std::vector<std::map<std::string, std::string>> stored;
        // The walk does not learn the record's id, so the whole table is read. Ids are collected
        // first and deleted after the loop, so that rows do not vanish while the table is being
        // gone through.
        std::vector<short> ids;
        ForEachInKeyOrder(app_->m_timeTrackingTable, TIME_ID, [&](const CRecord& record, DWORD) {
          EXPECT_EQ(Str(record.GetStringValue(TIME_DURATION)), u"01:31");
          EXPECT_EQ(Str(record.GetStringValue(TIME_NOTES)), u"Fitting");
          stored.push_back(test_support::StoredFields(record, {TIME_ID}));
          ids.push_back(record.GetShortValue(TIME_ID));
        });
        EXPECT_EQ(stored.size(), 1u);
        // Each walk writes its own record into an empty table.
        for (short id : ids) app_->m_timeTrackingTable.DeleteWhereShort(TIME_ID, id);
        return stored;
      });
}

// The weekly time sheet stores nothing: what it shows at the end of a walk
// is what it shows without a turn.
TEST_F(BankingTurnsTest, TheWeeklyTimeSheetTurnedAtAnyMomentShowsTheSameWeek) {
  CStaffRecord employee = NamedRecord<CStaffRecord>(STAFF_ID, u"Ben Ito");
  ASSERT_TRUE(app_->m_staffTable.AddRecord(&employee));
  // The records are added once, outside the walk, as the sheet only reads them. The first two fall
  // in the week of Monday 2026-12-14, the third in the week after.
  for (const auto& [date, customer, duration] :
       {std::tuple{u"2026-12-15", u"Smith", u"01:30"}, std::tuple{u"2026-12-16", u"Brown", u"00:45"},
        std::tuple{u"2026-12-22", u"Smith", u"02:00"}}) {
    CTimeTrackingRecord record;
    record.ClearValues();
    record.SetShortById(TIME_ID, static_cast<short>(app_->NextTransactionId()));
    record.SetStringById(TIME_ENTITY, u"ben ito");  // names match without regard to case
    record.SetStringById(TIME_CUSTOMER, customer);
    record.SetStringById(TIME_DURATION, duration);
    record.SetStringById(TIME_DATE, date);
    record.SetBoolById(TIME_UPLOADED, TRUE);
    record.m_bValid = TRUE;
    ASSERT_TRUE(app_->m_timeTrackingTable.AddRecord(&record));
  }
  // Filled by the walk and returned by the second callable in place of stored rows. Each walk
  // assigns it whole, so nothing of an earlier one remains.
  std::vector<std::map<std::string, std::string>> shown;
  test_support::WalkEveryMoment(
      [&](TurnWalk& walk) {
        using Dlg = CWeeklyTimesheetDlg;
        gwes::test::OnModal(Dlg::kPortraitTemplate, [&](HWND dialog) {
          auto& screen = *static_cast<Dlg*>(CWnd::FromHandle(dialog));
          auto& grid = *static_cast<CGridCtrl*>(CWnd::FromHandle(GetDlgItem(dialog, Dlg::kGrid)));
          const test_support::ShownReader cells = [&grid] { return test_support::GridShown(grid); };
          HWND names = GetDlgItem(dialog, Dlg::kNameBox);
          // A start index of -1 searches the list from its top. A missing name gives CB_ERR, which
          // is -1 and fails the check below.
          const LRESULT ben =
              SendMessageW(names, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(u"Ben Ito"));
          ASSERT_GE(ben, 0);
          SendMessageW(names, CB_SETCURSEL, static_cast<WPARAM>(ben), 0);
          // Setting the selection by message raises no notification either, so the one a person's
          // pick would cause is sent here.
          SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(Dlg::kNameBox, CBN_SELCHANGE), reinterpret_cast<LPARAM>(names));
          walk.Moment(dialog, "an employee is picked", cells);
          // 2026-12-18 is a Friday, so the sheet should run from Monday the 14th to Sunday the
          // 20th and leave out the 02:00 of the 22nd.
          screen.m_date = CTime(2026, 12, 18, 10, 0, 0);
          screen.OnDateChange();
          walk.Moment(dialog, "a week is chosen", cells);
          // Row 0 is the heading, so row 2 is the second record, Brown's 00:45. The total checked
          // later is this line's own, not the week's 02:15.
          TapCell(dialog, Dlg::kGrid, 2, 0);
          walk.Moment(dialog, "a line is selected", cells);
          walk.End(dialog, cells);
          std::map<std::string, std::string> now;
          for (int id : {Dlg::kWeekText, Dlg::kCustomer, Dlg::kTotal})
            now[std::to_string(id)] = Utf8(ItemText(dialog, id));
          int i = 0;
          // Cells are keyed by their position, so a row that is missing, added or moved changes
          // the map.
          for (const std::u16string& cell : cells()) now["cell " + std::to_string(i++)] = Utf8(cell);
          shown = {now};
          EndDialog(dialog, IDCANCEL);
        });
        CWeeklyTimesheetDlg screen(nullptr);
        screen.DoModal();
      },
      [&] {
        EXPECT_EQ(shown[0][std::to_string(CWeeklyTimesheetDlg::kWeekText)], "Week of 2026-12-14 to 2026-12-20");
        EXPECT_EQ(shown[0][std::to_string(CWeeklyTimesheetDlg::kCustomer)], "Brown");
        EXPECT_EQ(shown[0][std::to_string(CWeeklyTimesheetDlg::kTotal)], "00:45");
        return shown;
      });
}

// A stored check re-opened from its list: the header re-edited keeps the
// check's own date, a line's quantity keyed, and Save writes the check
// over its own row.
TEST_F(BankingTurnsTest, AReOpenedCheckTurnedAtAnyMomentStoresWhatItShowed) {
  test_support::WalkEveryMoment(
      [&](TurnWalk& walk) {
        // The check has a fixed id, so the row left by the walk before is removed first. Otherwise
        // the walk would start from an already edited check, or from two.
        app_->m_checkTable.DeleteWhereShort(BANKING_PDAID, 40);
        CCheckRecord check;
        check.SetShortById(BANKING_PDAID, 40);
        check.SetShortById(BANKING_STATUS, 1);
        check.SetStringById(BANKING_FROM, u"Acme");
        check.SetStringById(BANKING_ACCOUNT, u"Checking");
        check.SetStringById(BANKING_REF_NO, u"R1");
        check.SetStringById(BANKING_DATE, u"2004-01-02");
        check.SetDoubleById(BANKING_TOTAL, 9);
        check.m_items.Add(Line(u"PAPER", 2, 4.5, u"Copy paper"));
        check.m_bValid = TRUE;
        ASSERT_TRUE(app_->m_checkTable.AddRecord(&check));
        gwes::test::OnModal(CCheckListDlg::kPortraitTemplate, [&](HWND list) {
          walk.Moment(list, "the list shows the check");
          gwes::test::Command(list, CCheckListDlg::kCmdEdit);
        });
        gwes::test::OnModal(Lines::kPortraitTemplate, [&](HWND dialog) {
          Lines& screen = *static_cast<Lines*>(CWnd::FromHandle(dialog));
          screen.m_contentCombo.SetCurSel(Lines::kItemLines);
          screen.OnContentType();
          walk.Moment(dialog, "the check's lines are shown", GridOf(dialog), kTotals);
          // Set from inside the lines screen's script, ahead of the header button's command that
          // opens this header.
          gwes::test::OnModal(CCheckDlg::kPortraitTemplate, [&](HWND header) {
            walk.Moment(header, "the header is re-opened");
            TypeInto(header, CBankingHeaderDlg::kMemoBox, "Paper");
            walk.Moment(header, "a memo is being typed");
            gwes::test::Command(header, CCheckDlg::kCmdSave);
          });
          gwes::test::Command(dialog, Lines::kHeaderButton);
          screen.FocusAndEditCell(1, Lines::kColQty);
          // Clear empties the old quantity of 2, so the key gives 3 and not a number with the 2
          // still in it. The cell is still being edited when Save comes.
          gwes::test::Command(dialog, Lines::kClear);
          gwes::test::Tap(dialog, IDC_TXN_ITEMS_KEY3);
          walk.Moment(dialog, "a quantity is being keyed", GridOf(dialog), kTotals);
          walk.End(dialog, GridOf(dialog), kTotals);
          gwes::test::Command(dialog, Lines::kCmdSave);
          screen.EndDialog(IDOK);
        });
        CCheckListDlg list(nullptr);
        list.DoModal();
      },
      [&] {
        // One row means Save replaced check 40 and did not add a second beside it.
        EXPECT_EQ(app_->m_checkTable.HasRows(), 1);
        CCheckRecord stored;
        if (app_->m_checkTable.FindByShort(&stored, BANKING_PDAID, 40, TRUE)) {
          EXPECT_EQ(Str(stored.GetStringValue(BANKING_DATE)), u"2004-01-02");
          EXPECT_EQ(Str(stored.GetStringValue(BANKING_NOTES)), u"Paper");
          // The keyed quantity reached the total: 3 x 4.50 is 13.50, where the stored check began
          // with 2 x 4.50 = 9.
          EXPECT_DOUBLE_EQ(stored.GetDoubleValue(BANKING_TOTAL), 13.5);
        }
        return test_support::StoredDocument<CCheckRecord>(app_->m_checkTable, BANKING_PDAID, 40);
      });
}

// Expense lines: an account typed into its cell and an amount keyed,
// each left in its editor at a turn.
TEST_F(BankingTurnsTest, ExpenseLinesTurnedAtAnyMomentStoreWhatTheyShowed) {
  int id = 0;
  test_support::WalkEveryMoment(
      [&](TurnWalk& walk) {
        id = app_->m_nTransactionId;
        gwes::test::OnModal(CCheckDlg::kPortraitTemplate, [&](HWND dialog) {
          Choose(dialog, CBankingHeaderDlg::kAccountBox, u"Checking");
          Choose(dialog, CBankingHeaderDlg::kPayeeBox, u"Bolt Hardware");
          gwes::test::Command(dialog, CCheckDlg::kCmdSave);
        });
        gwes::test::OnModal(Lines::kPortraitTemplate, [&](HWND dialog) {
          Lines& screen = *static_cast<Lines*>(CWnd::FromHandle(dialog));
          screen.m_contentCombo.SetCurSel(Lines::kExpenseLines);
          screen.OnContentType();
          screen.FocusAndEditCell(1, Lines::kColAccount);
          // The keys go to whatever has the focus, so the account cell must be opened for editing
          // first.
          gwes::test::Type("Utilities");
          walk.Moment(dialog, "an account is being typed", GridOf(dialog), kTotals);
          gwes::test::Command(dialog, Lines::kEnter);
          screen.FocusAndEditCell(1, Lines::kColAmount);
          // The two keys make 30, the amount of the only line and so the check's total below.
          gwes::test::Tap(dialog, IDC_TXN_ITEMS_KEY3);
          gwes::test::Tap(dialog, IDC_TXN_ITEMS_KEY0);
          walk.Moment(dialog, "an amount is being keyed", GridOf(dialog), kTotals);
          gwes::test::Command(dialog, Lines::kEnter);
          walk.Moment(dialog, "the line is entered", GridOf(dialog), kTotals);
          walk.End(dialog, GridOf(dialog), kTotals);
          gwes::test::Command(dialog, Lines::kCmdSave);
          screen.EndDialog(IDOK);
        });
        ChooseCompanyZone(CenterZone::CompanyChecks);
      },
      [&] {
        CCheckRecord check;
        if (!app_->m_checkTable.FindByShort(&check, BANKING_PDAID, static_cast<short>(id), TRUE))
          return std::vector<std::map<std::string, std::string>>();
        EXPECT_DOUBLE_EQ(check.GetDoubleValue(BANKING_TOTAL), 30.0);
        // The check's own fields come first, then one map for each expense line in stored order,
        // so a lost, doubled or moved line shows as a difference. LINE_DOC_ID is named apart as
        // the check's number is in the other tests.
        std::vector<std::map<std::string, std::string>> fields{test_support::StoredFields(check, {BANKING_PDAID})};
        EXPECT_EQ(check.m_expenses.GetSize(), 1);
        for (INT_PTR i = 0; i < check.m_expenses.GetSize(); ++i) {
          EXPECT_EQ(Str(check.m_expenses[i].GetStringValue(LINE_CODE)), u"Utilities");
          fields.push_back(test_support::StoredFields(check.m_expenses[i], {LINE_DOC_ID}));
        }
        return fields;
      });
}

}  // namespace
