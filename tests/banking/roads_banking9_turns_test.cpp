// The check header turned to landscape and back with a box up over it: the
// payee list dropped down, the date calendar, and the word on a payee
// typed but not chosen. After each turn the box is still up (a drop-down
// closes), the header shows what it showed, and what is then chosen is
// what the stored check holds.
#include "banking/banking_header_dlg.h"
#include "company_fixture.h"
#include "purchasing/transaction_items_dlg.h"

#include "../support/box_turns.h"
#include "../support/turn_walk.h"

#include <functional>

using namespace banking_test;

namespace {

using Header = CBankingHeaderDlg;
using Lines = CTransactionItemsDlg;
using test_support::Calendar;
using test_support::DropDown;
using test_support::TurnBothWays;

// Runs on the lists AddCompanyLists puts in, with no server wrapped round the fixture. The
// screen's rotation and the answering of message boxes outlive a dialog, so both are put back
// after the test.
class RoadsBanking9TurnsTest : public CompanyTest {
 protected:
  void SetUp() override {
    CompanyTest::SetUp();
    AddCompanyLists();
  }
  void TearDown() override {
    Rotate(DMDO_0);
    // Undoes the switch the typed-payee case makes, should that case end before its own reset.
    gwes::SetMessageBoxesAnswered(true);
    CompanyTest::TearDown();
  }
};

// Each case scripts the header and then the lines screen; nothing runs until the zone is chosen,
// which opens them in that order. The case's own step falls between the first picks and the Save.
TEST_F(RoadsBanking9TurnsTest, TheBoxUpOverACheckHeaderTurnsBothWaysAndGivesWhatWasChosen) {
  const struct {
    const char* name;
    // A failed ASSERT in here leaves this step only: the header script still goes on to its Save.
    std::function<void(HWND header)> onHeader;  // Checking and Bolt Hardware are picked first
    const char16_t* payee;
    // Null where the case sets no date; the stored date is then not compared.
    const char16_t* date;
  } cases[] = {
      {"the payee list",
       [](HWND header) {
         HWND box = GetDlgItem(header, Header::kPayeeBox);
         HWND list = DropDown(box);
         ASSERT_NE(list, nullptr);
         // The last member drops the list down again, since a turn closes it.
         TurnBothWays({header, list, [box] { return DropDown(box); }});
         // Read before the next pick, so a turn that picked or cleared a payee by itself shows
         // here.
         EXPECT_EQ(gwes::test::WindowText(box), u"Bolt Hardware");
         Choose(header, Header::kPayeeBox, u"Parish Hall");
       },
       u"Parish Hall", nullptr},
      {"the date calendar at a year's end",
       [](HWND header) {
         // On this date a slip of one day would change the month and the year as well.
         test_support::SetDate(header, Header::kDateBox, u"2005-12-31");
         HWND picker = GetDlgItem(header, Header::kDateBox);
         HWND calendar = Calendar(picker);
         ASSERT_NE(calendar, nullptr);
         TurnBothWays({header, calendar, [picker] { return Calendar(picker); }});
       },
       u"Bolt Hardware", u"2005-12-31"},
      {"the word on a payee typed but not chosen",
       [](HWND header) {
         TypeName(header, Header::kPayeeBox, u"Bolt Hardwar");
         // Must come before Save, so that the box waits for the script below to turn it and tap
         // OK.
         gwes::SetMessageBoxesAnswered(false);
         bool asked = false;
         gwes::test::OnMessageBox(u"Check", [header, &asked](HWND box) {
           asked = true;
           TurnBothWays({.screen = box, .under = header});
           gwes::test::Tap(box, IDOK);
         });
         gwes::test::Command(header, CCheckDlg::kCmdSave);
         gwes::SetMessageBoxesAnswered(true);
         // Without this, a Save that raised no box would pass unnoticed, the turn never having
         // run.
         EXPECT_TRUE(asked);
         // The refused Save leaves the header open with the typed text; the shared Save further
         // down then stores the payee picked next.
         EXPECT_EQ(ItemText(header, Header::kPayeeBox), u"Bolt Hardwar");
         Choose(header, Header::kPayeeBox, u"Ada Park");
       },
       u"Ada Park", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Taken before the check is entered, as the id it will get. Checks of earlier cases stay in
    // the table, so the lookup needs it.
    const int id = app_->m_nTransactionId;
    gwes::test::OnModal(CCheckDlg::kPortraitTemplate, [&](HWND header) {
      Choose(header, Header::kAccountBox, u"Checking");
      Choose(header, Header::kPayeeBox, u"Bolt Hardware");
      c.onHeader(header);
      EXPECT_EQ(ItemText(header, Header::kBalanceBox), u"1520.25");
      gwes::test::Command(header, CCheckDlg::kCmdSave);
    });
    gwes::test::OnModal(Lines::kPortraitTemplate, [&](HWND dialog) {
      Lines& screen = *static_cast<Lines*>(CWnd::FromHandle(dialog));
      screen.StoreLine(1, Line(u"PAPER", 1, 4.5));
      gwes::test::Command(dialog, Lines::kCmdSave);
      screen.EndDialog(IDOK);
    });
    ChooseCompanyZone(CenterZone::CompanyChecks);
    CCheckRecord check;
    ASSERT_TRUE(app_->m_checkTable.FindByShort(&check, BANKING_PDAID, static_cast<short>(id), TRUE));
    EXPECT_EQ(Str(check.GetStringValue(BANKING_FROM)), c.payee);
    EXPECT_EQ(Str(check.GetStringValue(BANKING_ACCOUNT)), u"Checking");
    if (c.date != nullptr) {
      EXPECT_EQ(Str(check.GetStringValue(BANKING_DATE)), c.date);
    }
  }
}

}  // namespace
