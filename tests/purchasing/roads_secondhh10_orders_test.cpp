// Roads of the demo company's order PO-1041 (700 bags) received on two
// handhelds, the answer to one bill cut on the way back: the server holds
// each bill once, and neither handheld is offered the order once the two
// bills together received it.
#include "bills_server_fixture.h"
#include "app/server_commands.h"
#include "app/table_walk.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace purchasing_test;

namespace {

class RoadsSecondhh10OrdersTest : public BillsWithServerTest {
 protected:
  // The vendor's bills held here, as their amounts in order.
  std::vector<std::u16string> HeldBills() {
    std::vector<std::u16string> amounts;
    ForEachInKeyOrder(app_->m_billTable, BILL_PDAID, {BILL_VENDOR, BILL_AMOUNT}, [&](const CRecord& bill, DWORD) {
      if (bill.GetStringValue(BILL_VENDOR) == kVendor) amounts.push_back(Str(bill.FormatValue(BILL_AMOUNT, 2)));
    });
    std::sort(amounts.begin(), amounts.end());
    return amounts;
  }
};

// 300 bags received here, the bill's answer cut after the server took it;
// the other handheld, refreshed after that, receives the 400 left and sends
// them. The resend here is the bill the server took, not one against an
// order closed since: it goes without a word, and the server holds the two
// bills once each, with nothing of the order left on either handheld.
TEST_F(RoadsSecondhh10OrdersTest, ABillWhoseAnswerWasCutIsTakenOnceAfterTheOtherReceivedTheRest) {
  RefreshOrders();
  const CPurchaseOrderRecord held = HeldOrder();
  ASSERT_TRUE(held.m_bValid);
  Receive(5, 300);
  server_.Script(R"({"160": [{"cutAfterBytes": 150}]})");
  UploadBills();
  server_.Script("{}");
  ASSERT_FALSE(TakeBoxes().empty());
  ASSERT_EQ(server_.Requests(CMD_UPLOAD_BILL).size(), 1u);
  ASSERT_NE(StoredBill(5).GetShortValue(BILL_STATUS), 2) << "it waits for its answer";
  const CBillRecord waiting = StoredBill(5);

  BecomeAnotherHandheld();
  RefreshOrders();
  EXPECT_EQ(Offered(), "24.00|400");
  Receive(6, 400);
  UploadBills();
  test_support::ExpectNoBoxes();
  EXPECT_EQ(StoredBill(6).GetShortValue(BILL_STATUS), 2);
  EXPECT_EQ(OrderId(), 0) << "received in full";

  ASSERT_NO_FATAL_FAILURE(BackHere(held));
  CBillRecord again = waiting;
  ASSERT_TRUE(app_->m_billTable.AddRecord(&again));
  UploadBills();
  test_support::ExpectNoBoxes();
  EXPECT_EQ(server_.Requests(CMD_UPLOAD_BILL).size(), 3u);
  const CBillRecord sent = StoredBill(5);
  EXPECT_EQ(sent.GetShortValue(BILL_STATUS), 2);
  EXPECT_FALSE(sent.GetStringValue(BILL_PO_TXN_ID).IsEmpty()) << "still against the order";
  EXPECT_FALSE(HeldOrder().m_bValid);
  EXPECT_EQ(Offered(), "none");

  BecomeAnotherHandheld();
  RefreshOrders();
  RefreshUnpaidBills();
  EXPECT_EQ(Offered(), "none");
  EXPECT_EQ(HeldBills(), (std::vector<std::u16string>{u"18.00", u"24.00"}));
}

}  // namespace
