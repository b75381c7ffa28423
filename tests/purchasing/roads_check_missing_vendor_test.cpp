// Vendor Check asked for a vendor that is not there, right after one that
// is: nothing of the first stays beside the missing name.
#include "purchasing/vendor_check_dlg.h"
#include "orders_fixture.h"

using namespace purchasing_test;

namespace {

class RoadsCheckMissingVendorTest : public OrdersTest {};

TEST_F(RoadsCheckMissingVendorTest, AMissingVendorShowsNoneOfThePreviousOnesValues) {
  CVendorRecord hollis;
  hollis.SetStringById(VENDOR_NAME, u"Hollis");
  hollis.SetStringById(LIST_FULLNAME, u"Hollis");
  hollis.SetStringById(VENDOR_DATA_TYPE, u"Vendor");
  hollis.SetDoubleById(VENDOR_BALANCE, -7.25);
  hollis.SetStringById(VENDOR_NOTES, u"Delivers Tuesdays");
  hollis.m_bValid = TRUE;
  ASSERT_TRUE(app_->m_vendorTable.AddRecord(&hollis));
  CVendorCheckDlg screen(nullptr);
  gwes::test::OnModal(CVendorCheckDlg::kPortraitTemplate, [&](HWND dialog) {
    TypeName(dialog, CVendorCheckDlg::kNameBox, u"Hollis");
    gwes::test::Command(dialog, IDOK);
    ASSERT_EQ(ItemText(dialog, CVendorCheckDlg::kBalance), u"-7.25");
    // Not made anew: the question is declined.
    TypeName(dialog, CVendorCheckDlg::kNameBox, u"Hartley");
    wince::ScriptMessageBoxAnswer(IDNO);
    gwes::test::Command(dialog, IDOK);
    EXPECT_EQ(ItemText(dialog, CVendorCheckDlg::kTitle), u"Hartley does not exist!");
    EXPECT_EQ(ItemText(dialog, CVendorCheckDlg::kBalance), u"");
    EXPECT_EQ(ItemText(dialog, CVendorCheckDlg::kNotes), u"");
    gwes::test::Command(dialog, CVendorCheckDlg::kCmdExit);
  });
  screen.DoModal();
}

}  // namespace
