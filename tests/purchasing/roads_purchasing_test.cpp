// Roads of a purchase order received into bills in parts, through the real
// sync path: what the open-order picker offers after each run is what the
// server still has open.
#include "bills_server_fixture.h"

#include <string>

using namespace purchasing_test;

namespace {

class RoadsPurchasingTest : public BillsWithServerTest {
 protected:
  // 300 of the 700 bags received, billed 18.00 and paid `paid` of it.
  void PayTheFirstPart(double paid, double leftToPay) {
    RefreshOrders();
    Receive(5, 300);
    UploadBills();
    PutPayment(9, 5, paid, kVendor);
    UploadPayments();
    RefreshOrders();
    RefreshUnpaidBills();
    // What is left to pay of the bill (one paid in full has gone); the
    // order holds what the server left of it.
    EXPECT_NEAR(StoredBill(5).GetDoubleValue(BILL_AMOUNT), leftToPay, 0.005);
    EXPECT_EQ(Offered(), "24.00|400");
    test_support::ExpectNoBoxes();
  }
};

// The first part's answer is cut; the next run sends it again and refreshes
// the orders and bills before the rest is received.
TEST_F(RoadsPurchasingTest, AnOrderReceivedInTwoPartsAcrossACutAnswerIsReceivedOnce) {
  RefreshOrders();
  ASSERT_NE(OrderId(), 0);
  EXPECT_EQ(Offered(), "42.00|700");
  Receive(5, 300);
  EXPECT_EQ(Offered(), "24.00|400");
  server_.Script(R"({"160": [{"cutAfterBytes": 150}]})");
  UploadBills();
  server_.Script("{}");
  TakeBoxes();

  UploadBills();
  RefreshOrders();
  RefreshUnpaidBills();
  EXPECT_EQ(server_.Requests(160).size(), 2u);
  EXPECT_EQ(Offered(), "24.00|400");

  Receive(6, 400);
  EXPECT_EQ(Offered(), "none");
  UploadBills();
  RefreshOrders();
  RefreshUnpaidBills();
  EXPECT_EQ(server_.Requests(160).size(), 3u);
  EXPECT_EQ(OrderId(), 0);  // the server has it received
  EXPECT_EQ(Offered(), "none");
  test_support::ExpectNoBoxes();
}

// The first part is paid in part or in full; its payment's answer takes
// what it paid off the bill's open amount, not off what the bill took of
// the order, and a bill paid in full still counts for its order.
TEST_F(RoadsPurchasingTest, APartPaidInPartStillLeavesOnlyTheRestOfTheOrderOpen) { PayTheFirstPart(10.0, 8.0); }
TEST_F(RoadsPurchasingTest, APartPaidInFullStillLeavesOnlyTheRestOfTheOrderOpen) { PayTheFirstPart(18.0, 0.0); }

// An order received in part here, brought down to another handheld: the
// other is offered only what is left of it.
TEST_F(RoadsPurchasingTest, ASecondHandheldIsOfferedWhatIsLeftOfAnOrderReceivedInPart) {
  RefreshOrders();
  Receive(5, 300);
  UploadBills();
  ASSERT_EQ(StoredBill(5).GetShortValue(BILL_STATUS), 2);

  BecomeAnotherHandheld();
  RefreshOrders();
  ASSERT_NE(OrderId(), 0);
  EXPECT_EQ(Offered(), "24.00|400");

  // The rest received there closes the order for both.
  Receive(6, 400);
  EXPECT_EQ(Offered(), "none");
  UploadBills();
  ASSERT_EQ(StoredBill(6).GetShortValue(BILL_STATUS), 2);
  BecomeAnotherHandheld();
  RefreshOrders();
  EXPECT_EQ(OrderId(), 0);
  test_support::ExpectNoBoxes();
}

}  // namespace
