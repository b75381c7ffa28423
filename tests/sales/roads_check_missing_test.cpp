// Check Customer asked for a customer that is not there, right after one
// that is: nothing of the first stays beside the missing name.
#include "sales/check_customer_dlg.h"
#include "sales_fixture.h"

using namespace sales_test;

namespace {

class RoadsCheckMissingTest : public SalesTest {};

TEST_F(RoadsCheckMissingTest, AMissingCustomerShowsNoneOfThePreviousOnesValues) {
  CCustomerRecord smith;
  smith.SetStringById(CUSTOMER_NAME, u"Smith");
  smith.SetStringById(LIST_FULLNAME, u"Smith");
  smith.SetDoubleById(CUSTOMER_BALANCE, 42.5);
  smith.SetStringById(CUSTOMER_NOTES, u"Pays late");
  smith.m_bValid = TRUE;
  ASSERT_TRUE(app_->m_customerTable.AddRecord(&smith));
  CCheckCustomerDlg screen(nullptr);
  gwes::test::OnModal(CCheckCustomerDlg::kPortraitTemplate, [&](HWND dialog) {
    TypeName(dialog, CCheckCustomerDlg::kNameBox, u"Smith");
    gwes::test::Command(dialog, IDOK);
    ASSERT_EQ(ItemText(dialog, CCheckCustomerDlg::kBalance), u"42.50");
    // Not made anew: the question is declined.
    TypeName(dialog, CCheckCustomerDlg::kNameBox, u"Brown");
    wince::ScriptMessageBoxAnswer(IDNO);
    gwes::test::Command(dialog, IDOK);
    EXPECT_EQ(ItemText(dialog, CCheckCustomerDlg::kTitle), u"Brown does not exist!");
    EXPECT_EQ(ItemText(dialog, CCheckCustomerDlg::kBalance), u"");
    EXPECT_EQ(ItemText(dialog, CCheckCustomerDlg::kNotes), u"");
    gwes::test::Command(dialog, CCheckCustomerDlg::kCmdExit);
  });
  screen.DoModal();
}

}  // namespace
