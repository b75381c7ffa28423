// A vendor name typed into the purchase order header: blanks around it and
// another letter case still name the listed vendor, and no second vendor is
// made for it.
#include "purchasing/purchase_order_dlg.h"
#include "purchasing/vendor_check_dlg.h"
#include "orders_fixture.h"

using namespace purchasing_test;

namespace {

class RoadsNewNamesTest : public OrdersTest {};

TEST_F(RoadsNewNamesTest, AListedVendorTypedOtherwiseIsThatVendor) {
  AddVendorWithAddress(u"Acme Tools", u"1 Forge Lane");
  for (const char16_t* typed : {u"ACME TOOLS", u" Acme Tools ", u"acme tools\t"}) {
    SCOPED_TRACE(test_support::Utf8(typed));
    CPurchaseOrderDlg header(nullptr);
    gwes::test::OnModal(CPurchaseOrderDlg::kPortraitTemplate, [&](HWND dialog) {
      SetDlgItemTextW(dialog, CPurchaseOrderDlg::kVendor, typed);
      gwes::test::Command(dialog, CPurchaseOrderDlg::kCmdNext);
    });
    header.DoModal();
    EXPECT_EQ(TakeBoxes(), std::vector<std::u16string>{}) << "no QuickAdd";
    EXPECT_EQ(Str(header.m_strVendor), u"Acme Tools");
    EXPECT_EQ(Str(header.m_strVendorAddress), u"1 Forge Lane");
    EXPECT_EQ(app_->m_vendorTable.HasRows(), 1);
    EXPECT_EQ(app_->m_nameIndexTable.HasRows(), 0);
  }
}

// The Vendor Check asked for a listed name with blanks around it or in
// another case shows that vendor, the one written so of two differing only
// in case, and offers no new one.
TEST_F(RoadsNewNamesTest, VendorCheckFindsAListedNameTypedOtherwise) {
  AddVendor(u"Acme Tools");
  AddVendor(u"ACME TOOLS");
  for (const auto& [typed, shown] : {std::pair{u" acme tools ", u"Acme Tools"}, {u"ACME TOOLS\t", u"ACME TOOLS"}}) {
    SCOPED_TRACE(test_support::Utf8(typed));
    CVendorCheckDlg screen(nullptr);
    gwes::test::OnModal(CVendorCheckDlg::kPortraitTemplate, [&](HWND dialog) {
      SetDlgItemTextW(dialog, CVendorCheckDlg::kNameBox, typed);
      gwes::test::Command(dialog, IDOK);
      EXPECT_EQ(ItemText(dialog, CVendorCheckDlg::kNameBox), shown);
      gwes::test::Command(dialog, CVendorCheckDlg::kCmdExit);
    });
    screen.DoModal();
    EXPECT_EQ(TakeBoxes(), std::vector<std::u16string>{});
    EXPECT_EQ(app_->m_vendorTable.HasRows(), 2);
    EXPECT_EQ(app_->m_nameIndexTable.HasRows(), 0);
  }
}

}  // namespace
