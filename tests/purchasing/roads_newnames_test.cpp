// A vendor name typed into the purchase order header: blanks around it and
// another letter case still name the listed vendor, and no second vendor is
// made for it.
#include "purchasing/purchase_order_dlg.h"
#include "orders_fixture.h"

using namespace purchasing_test;

namespace {

class RoadsNewNamesTest : public OrdersTest {};

TEST_F(RoadsNewNamesTest, AListedVendorTypedOtherwiseIsThatVendor) {
  CVendorRecord vendor;
  vendor.SetStringById(VENDOR_NAME, u"Acme Tools");
  vendor.SetStringById(LIST_FULLNAME, u"Acme Tools");
  vendor.SetStringById(VENDOR_DATA_TYPE, u"Vendor");
  vendor.SetStringById(VENDOR_ADDRESS, u"1 Forge Lane");
  vendor.m_bValid = TRUE;
  ASSERT_TRUE(app_->m_vendorTable.AddRecord(&vendor));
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

}  // namespace
