// A bill of 24.69 paid in two parts, the first typed to a fraction of a
// cent: the part is taken to the cent, and the second proposes what makes
// the two add up to the bill.
#include "bills_fixture.h"


using namespace purchasing_test;

namespace {

class RoadsPayBillTest : public BillsTest {
 protected:
  void SetUp() override {
    BillsTest::SetUp();
    PutAccount(u"Checking", u"Bank", 1200.5);
  }
  // Pays the bill: what Pay Bill proposed.
  std::u16string Pay(const char16_t* amount) {
    CBillRecord bill;
    EXPECT_TRUE(app_->m_billTable.FindByShort(&bill, BILL_PDAID, 5, TRUE));
    return PayOnScreen(bill, amount);
  }
};

TEST_F(RoadsPayBillTest, APartTypedToAFractionOfACentIsPaidToTheCent) {
  PutBill({5, u"Acme", 24.69, 2, u"INV-9", u"TX-5"});
  const short first = static_cast<short>(app_->m_nTransactionId);
  EXPECT_EQ(Pay(u"12.345"), u"24.69");
  EXPECT_EQ(Payment(first).GetDoubleValue(BILLPAY_AMOUNT), 12.35);
  EXPECT_EQ(Pay(u"12.34"), u"12.34");
}

}  // namespace
