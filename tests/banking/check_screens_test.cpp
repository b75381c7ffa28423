// The Employee page's check screens: an employee's masked SSN and notes, a
// payroll item's type and account, a name not found clearing what the last
// query showed, and emptying a list resetting its download mark.
#include "app/settings_store.h"
#include "banking/employee_check_dlg.h"
#include "banking/masked_number.h"
#include "banking/payroll_item_check_dlg.h"
#include "banking_fixture.h"

using namespace banking_test;

namespace {

// Rows go straight into the staff and payroll item tables, and each test then queries them through
// the screens. A table starts empty here, so the counts in the name boxes come from the rows a
// test adds.
class CheckScreensTest : public BankingTest {
 protected:
  // The name is written to both STAFF_ID and LIST_FULLNAME. The SSN is stored as given, dashes
  // included; it is masked only when shown.
  void AddEmployee(const char16_t* name, const char16_t* ssn, const char16_t* notes) {
    CStaffRecord employee;
    employee.SetStringById(STAFF_ID, name);
    employee.SetStringById(LIST_FULLNAME, name);
    employee.SetStringById(STAFF_SSN, ssn);
    employee.SetStringById(STAFF_NOTES, notes);
    employee.m_bValid = TRUE;
    ASSERT_TRUE(app_->m_staffTable.AddRecord(&employee));
  }
  // The liability account is fixed and differs from the account the test passes, so the screen
  // test can tell which of the two is displayed.
  void AddPayrollItem(const char16_t* name, const char16_t* type, const char16_t* account) {
    CPayrollItemRecord item;
    item.SetStringById(PAYROLL_NAME, name);
    item.SetStringById(LIST_FULLNAME, name);
    item.SetStringById(PAYROLL_TYPE, type);
    item.SetStringById(PAYROLL_ACCOUNT, account);
    item.SetStringById(PAYROLL_LIABILITY_ACCOUNT, u"Payroll Liabilities");
    item.m_bValid = TRUE;
    ASSERT_TRUE(app_->m_payrollItemTable.AddRecord(&item));
  }
};

TEST(MaskedNumberTest, EveryDigitButTheLastFourIsHidden) {
  // Digits are counted from the right and other characters keep their place: "123-45-6789" has
  // nine digits, so the first five become stars and both dashes stay. A number of four digits or
  // fewer is shown whole, and an empty one stays empty.
  const struct {
    const char16_t* number;
    const char16_t* shown;
  } cases[] = {
      {u"123-45-6789", u"***-**-6789"},
      {u"123456789", u"*****6789"},
      {u"6789", u"6789"},
      {u"12", u"12"},
      {u"", u""},
  };
  for (const auto& c : cases) EXPECT_EQ(std::u16string(MaskAllButLastFourDigits(c.number)), c.shown);
}

TEST_F(CheckScreensTest, AnEmployeeShowsMaskedSsnAndNotesAndAMissingOneClearsThem) {
  // The notes hold two line feeds in a row. The screen is expected to show them as one "\r\n", the
  // line break an edit control needs, so the blank line disappears.
  AddEmployee(u"Ada Park", u"123-45-6789", u"Works late\n\nKeys at desk");
  gwes::test::OnModal(CEmployeeCheckDlg::kPortraitTemplate, [&](HWND dialog) {
    EXPECT_EQ(ItemText(dialog, CEmployeeCheckDlg::kTitle), u"Employee Info");
    TypeName(dialog, CEmployeeCheckDlg::kNameBox, u"Ada Park");
    gwes::test::Command(dialog, IDOK);
    EXPECT_EQ(ItemText(dialog, CEmployeeCheckDlg::kSsn), u"***-**-6789");
    EXPECT_EQ(ItemText(dialog, CEmployeeCheckDlg::kNotes), u"Works late\r\nKeys at desk");
    test_support::ScreenshotsWithPanelDown("employee_check");

    // Asked after a successful query, so that an SSN or note left over from Ada Park would show up
    // here. The name box is emptied as well.
    TypeName(dialog, CEmployeeCheckDlg::kNameBox, u"Nobody");
    gwes::test::Command(dialog, IDOK);
    EXPECT_EQ(ItemText(dialog, CEmployeeCheckDlg::kTitle), u"Nobody does not exist!");
    EXPECT_EQ(ItemText(dialog, CEmployeeCheckDlg::kSsn), u"");
    EXPECT_EQ(ItemText(dialog, CEmployeeCheckDlg::kNotes), u"");
    EXPECT_EQ(ItemText(dialog, CEmployeeCheckDlg::kNameBox), u"");

    // An empty name is treated as one not found. The title is the name followed by the message,
    // which is why it begins with a space.
    TypeName(dialog, CEmployeeCheckDlg::kNameBox, u"");
    gwes::test::Command(dialog, IDOK);
    EXPECT_EQ(ItemText(dialog, CEmployeeCheckDlg::kTitle), u" does not exist!");
    gwes::test::Command(dialog, CEmployeeCheckDlg::kCmdExit);
  });
  // Opening the screen from the Employee page runs the handler queued above, so everything in it
  // happens during this call.
  ChooseEmployeeZone(CenterZone::EmployeeEmployees);
  EXPECT_TRUE(wince::MessageBoxTranscript().empty());
}

TEST_F(CheckScreensTest, APayrollItemShowsTypeAndAccountAndAMissingOneClearsThem) {
  AddPayrollItem(u"Hourly", u"Hourly Wage", u"Payroll Expenses");
  gwes::test::OnModal(CPayRollItemCheckDlg::kPortraitTemplate, [&](HWND dialog) {
    EXPECT_EQ(ItemText(dialog, CPayRollItemCheckDlg::kTitle), u"Pay Roll Item Info");
    TypeName(dialog, CPayRollItemCheckDlg::kNameBox, u"Hourly");
    gwes::test::Command(dialog, IDOK);
    // The title after a successful query has two spaces before "Info", where the opening title has
    // one. The comparison is exact, so both spellings matter.
    EXPECT_EQ(ItemText(dialog, CPayRollItemCheckDlg::kTitle), u"Pay Roll Item  Info");
    EXPECT_EQ(ItemText(dialog, CPayRollItemCheckDlg::kType), u"Hourly Wage");
    EXPECT_EQ(ItemText(dialog, CPayRollItemCheckDlg::kAccount), u"Payroll Expenses");
    test_support::ScreenshotsWithPanelDown("payroll_item_check");

    TypeName(dialog, CPayRollItemCheckDlg::kNameBox, u"Salary");
    gwes::test::Command(dialog, IDOK);
    EXPECT_EQ(ItemText(dialog, CPayRollItemCheckDlg::kTitle), u"Salary does not exist!");
    EXPECT_EQ(ItemText(dialog, CPayRollItemCheckDlg::kType), u"");
    EXPECT_EQ(ItemText(dialog, CPayRollItemCheckDlg::kAccount), u"");
    gwes::test::Command(dialog, CPayRollItemCheckDlg::kCmdExit);
  });
  ChooseEmployeeZone(CenterZone::EmployeePayrollItems);
  EXPECT_TRUE(wince::MessageBoxTranscript().empty());
}

TEST_F(CheckScreensTest, ClearListEmptiesTheTableAndResetsItsDownloadMarks) {
  AddEmployee(u"Ada Park", u"1", u"");
  AddPayrollItem(u"Hourly", u"Hourly Wage", u"Payroll Expenses");
  // The marks start at 7 so that a reset to 0 can be seen. Both screens are cleared before the
  // marks are read, and the test does not say which screen resets which mark.
  for (const char16_t* mark : {u"lastIDItem146", u"lastIDItem147", u"lastIDItem148"})
    CSettingsStore::WriteInt(u"download", mark, 7);
  gwes::test::OnModal(CEmployeeCheckDlg::kPortraitTemplate, [&](HWND dialog) {
    gwes::test::Command(dialog, CEmployeeCheckDlg::kCmdClear);
    EXPECT_EQ(SendMessageW(GetDlgItem(dialog, CEmployeeCheckDlg::kNameBox), CB_GETCOUNT, 0, 0), 0);
    gwes::test::Command(dialog, CEmployeeCheckDlg::kCmdExit);
  });
  CEmployeeCheckDlg(nullptr).DoModal();
  gwes::test::OnModal(CPayRollItemCheckDlg::kPortraitTemplate, [&](HWND dialog) {
    // The payroll item is still offered, so clearing the employees left the other table alone.
    EXPECT_EQ(SendMessageW(GetDlgItem(dialog, CPayRollItemCheckDlg::kNameBox), CB_GETCOUNT, 0, 0), 1);
    gwes::test::Command(dialog, CPayRollItemCheckDlg::kCmdClear);
    EXPECT_EQ(SendMessageW(GetDlgItem(dialog, CPayRollItemCheckDlg::kNameBox), CB_GETCOUNT, 0, 0), 0);
    gwes::test::Command(dialog, CPayRollItemCheckDlg::kCmdExit);
  });
  CPayRollItemCheckDlg(nullptr).DoModal();
  EXPECT_FALSE(app_->HasEmployees());
  EXPECT_FALSE(app_->HasPayrollItems());
  // The default of -1 tells a mark that was written as 0 from one that is simply not there.
  for (const char16_t* mark : {u"lastIDItem146", u"lastIDItem147", u"lastIDItem148"})
    EXPECT_EQ(CSettingsStore::GetInt(u"download", mark, -1), 0);
}

}  // namespace
