// The weekly time sheet's name box typed key by key, as the input panel
// types: the box shows what was typed with the completion behind it, and
// the week shown is that of the name typed.
#include "banking/weekly_timesheet_dlg.h"
#include "banking_fixture.h"

#include "../support/typed_box.h"

#include <string>
#include <vector>

using namespace banking_test;

namespace {

class RoadsPickers9BoxesTest : public BankingTest {
 protected:
  void AddStaff(const char16_t* name) {
    CStaffRecord employee = test_support::NamedRecord<CStaffRecord>(STAFF_ID, name);
    ASSERT_TRUE(app_->m_staffTable.AddRecord(&employee));
  }
  // One of today's time records of the person.
  void AddToday(const char16_t* entity, const char16_t* customer) {
    CTimeTrackingRecord record =
        test_support::HalfHourRecord(static_cast<short>(app_->NextTransactionId()), customer);
    record.SetStringById(TIME_ENTITY, entity);
    record.SetStringById(TIME_DATE, app_->TodayDateText(app_->CurrentTime()));
    record.SetBoolById(TIME_UPLOADED, TRUE);
    ASSERT_TRUE(app_->m_timeTrackingTable.AddRecord(&record));
  }
};

TEST_F(RoadsPickers9BoxesTest, ATimeSheetNameTypedKeyByKeyShowsThatPersonsWeek) {
  AddStaff(u"Ada Park");
  AddStaff(u"Bea Stone");
  AddStaff(u"Ben Hale");
  AddToday(u"Ada Park", u"Acorn Farm");
  AddToday(u"Ben Hale", u"Smith");
  AddToday(u"Ben Hale", u"Tide & Co");
  std::vector<std::u16string> shown;
  int rows = 0;
  CWeeklyTimesheetDlg sheet(nullptr);
  gwes::test::OnModal(CWeeklyTimesheetDlg::kPortraitTemplate, [&](HWND dialog) {
    HWND box = GetDlgItem(dialog, CWeeklyTimesheetDlg::kNameBox);
    SetWindowTextW(box, u"");
    shown = test_support::TypeKeyByKey(box, "ben");
    rows = sheet.m_grid.GetRowCount();
    gwes::test::Command(dialog, CWeeklyTimesheetDlg::kCmdExit);
  });
  sheet.DoModal();
  EXPECT_EQ(shown, (std::vector<std::u16string>{u"B[ea Stone]", u"Be[a Stone]", u"Ben[ Hale]"}));
  EXPECT_EQ(rows, 3);  // the heading and Ben's two lines
}

}  // namespace
