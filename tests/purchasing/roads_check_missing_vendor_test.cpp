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
  ExpectMissingNameAfter<CVendorCheckDlg>(u"Hollis", u"-7.25", u"Hartley");
}

}  // namespace
