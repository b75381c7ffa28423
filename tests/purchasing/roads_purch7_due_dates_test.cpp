// A bill's due date in a place that keeps summer time: the terms' days are
// calendar days, so the due date falls on its day whether a change of the
// clock lies between, and whatever the bill's time of day (midnight for a
// date handed in as text, 23:59 for one taken late).
#include "bills_fixture.h"

#include "gwes/datetime.h"
#include "purchasing/enter_bill_dlg.h"
#include "../support/time_zone.h"

using namespace purchasing_test;

namespace {

class RoadsPurch7DueDatesTest : public BillsTest {
 protected:
  void SetUp() override {
    BillsTest::SetUp();
    zone_.Use("America/New_York");
    PutTerm(u"Net 30", 30);
    PutTerm(u"Next day", 1);
    PutTerm(u"Early", -5);
  }

 private:
  test_support::ScopedTimeZone zone_;
};

TEST_F(RoadsPurch7DueDatesTest, TheDueDateIsTheTermsDaysAfterTheBillDateOnTheCalendar) {
  const struct {
    WORD year, month, day, hour, minute;
    const char16_t* term;
    const char16_t* due;
  } cases[] = {
      {2026, 10, 20, 0, 0, u"Net 30", u"2026-11-19"},   // the clock goes back on 1 November
      {2026, 3, 7, 23, 30, u"Net 30", u"2026-04-06"},   // and forward on 8 March
      {2026, 3, 10, 0, 0, u"Early", u"2026-03-05"},     // back over the change forward
      {2026, 12, 31, 23, 59, u"Next day", u"2027-01-01"},
      {2026, 6, 15, 12, 0, u"Net 30", u"2026-07-15"},
  };
  CEnterBillDlg header(nullptr);
  gwes::test::OnModal(CEnterBillDlg::kPortraitTemplate, [&](HWND dialog) {
    CEnterBillDlg* bill = static_cast<CEnterBillDlg*>(CWnd::FromHandle(dialog));
    for (const auto& c : cases) {
      SCOPED_TRACE(test_support::Utf8(c.due));
      Choose(dialog, CEnterBillDlg::kTermsBox, c.term);
      SYSTEMTIME taken{};
      taken.wYear = c.year;
      taken.wMonth = c.month;
      taken.wDay = c.day;
      taken.wHour = c.hour;
      taken.wMinute = c.minute;
      SendMessageW(GetDlgItem(dialog, CEnterBillDlg::kDateBox), DTM_SETSYSTEMTIME, GDT_VALID,
                   reinterpret_cast<LPARAM>(&taken));
      CloseUpBillDate(dialog);
      EXPECT_EQ(Str(app_->TodayDateText(bill->m_dueDate)), c.due);
      EXPECT_EQ(bill->m_dueDate.GetHour(), c.hour);  // the bill's time of day kept
    }
    gwes::test::Command(dialog, CEnterBillDlg::kCmdNext);
  });
  EXPECT_EQ(header.DoModal(), IDOK);
  EXPECT_EQ(Str(header.m_strDueDate), u"2026-07-15");
}

// A header handed in as text, as the line-item screen's header button hands
// it: the date reads as midnight, and Net 30 across the change back is due
// on its day.
TEST_F(RoadsPurch7DueDatesTest, AHeaderHandedInAsTextIsDueOnItsDay) {
  CEnterBillDlg header(nullptr);
  header.m_strBillDate = u"2026-10-20";
  header.m_strDueDate = u"2026-10-20";
  gwes::test::OnModal(CEnterBillDlg::kPortraitTemplate, [&](HWND dialog) {
    Choose(dialog, CEnterBillDlg::kTermsBox, u"Net 30");
    gwes::test::Command(dialog, CEnterBillDlg::kCmdNext);
  });
  EXPECT_EQ(header.DoModal(), IDOK);
  EXPECT_EQ(Str(header.m_strBillDate), u"2026-10-20");
  EXPECT_EQ(Str(header.m_strDueDate), u"2026-11-19");
}

}  // namespace
