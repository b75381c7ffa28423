// The Employee Check and Pay Roll Item Check asked for a listed name typed
// with blanks around it or in another case: they show that record, and of
// two names differing only in case the one typed so, as the customer and
// vendor checks do.
#include "banking/employee_check_dlg.h"
#include "banking/payroll_item_check_dlg.h"
#include "banking_fixture.h"
#include "../support/message_boxes.h"
#include "../support/screen_rotation.h"

#include <string>

using namespace banking_test;
using test_support::Str;

namespace {

class RoadsText8CheckTest : public BankingTest {
 protected:
  // What the screen shows for the typed name: its name box and one field.
  // A turn of the screen there and back changes nothing of it.
  template <class TScreen>
  static std::u16string Asked(const char16_t* typed, int field) {
    std::u16string shown;
    TScreen screen(nullptr);
    gwes::test::OnModal(TScreen::kPortraitTemplate, [&](HWND dialog) {
      SetDlgItemTextW(dialog, TScreen::kNameBox, typed);
      gwes::test::Command(dialog, IDOK);
      shown = ItemText(dialog, TScreen::kNameBox) + u"|" + ItemText(dialog, field);
      for (DWORD orientation : {DMDO_90, DMDO_0}) {
        test_support::Rotate(orientation);
        gwes::test::Pump();
        EXPECT_EQ(ItemText(dialog, TScreen::kNameBox) + u"|" + ItemText(dialog, field), shown) << orientation;
      }
      gwes::test::Command(dialog, TScreen::kCmdExit);
    });
    screen.DoModal();
    test_support::ExpectNoBoxes();
    return shown;
  }
};

TEST_F(RoadsText8CheckTest, TheCheckScreensFindANameTypedWithBlanksOrCase) {
  for (const auto& [name, notes, type] : {std::tuple{u"Ada Park", u"days", u"Hourly"},
                                          std::tuple{u"ADA PARK", u"nights", u"Salary"}}) {
    CStaffRecord staff;
    staff.SetStringById(STAFF_ID, name);
    staff.SetStringById(LIST_FULLNAME, name);
    staff.SetStringById(STAFF_NOTES, notes);
    staff.m_bValid = TRUE;
    ASSERT_TRUE(app_->m_staffTable.AddRecord(&staff));
    CPayrollItemRecord item;
    item.SetStringById(LIST_FULLNAME, name);
    item.SetStringById(PAYROLL_TYPE, type);
    item.m_bValid = TRUE;
    ASSERT_TRUE(app_->m_payrollItemTable.AddRecord(&item));
  }
  const struct {
    const char16_t* typed;
    const char16_t* employee;
    const char16_t* payrollItem;
  } cases[] = {
      {u"Ada Park", u"Ada Park|days", u"Ada Park|Hourly"},
      {u"ADA PARK", u"ADA PARK|nights", u"ADA PARK|Salary"},
      {u" Ada Park\t", u"Ada Park|days", u"Ada Park|Hourly"},
      {u"ADA PARK ", u"ADA PARK|nights", u"ADA PARK|Salary"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(test_support::Utf8(c.typed));
    EXPECT_EQ(Asked<CEmployeeCheckDlg>(c.typed, CEmployeeCheckDlg::kNotes), c.employee);
    EXPECT_EQ(Asked<CPayRollItemCheckDlg>(c.typed, CPayRollItemCheckDlg::kType), c.payrollItem);
  }
}

}  // namespace
