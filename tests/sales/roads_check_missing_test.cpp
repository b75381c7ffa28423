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
  ExpectMissingNameAfter<CCheckCustomerDlg>(u"Smith", u"42.50", u"Brown");
}

}  // namespace
