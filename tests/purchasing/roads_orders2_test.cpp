// Roads of an open purchase order that two handhelds receive against:
// what the picker offers on each after a refresh is what the server has
// left open, and work not yet sent from this one is never overwritten.
#include "bills_server_fixture.h"

#include <string>

using namespace purchasing_test;

namespace {

class RoadsOrders2Test : public BillsWithServerTest {
 protected:
  // Another handheld brings the order down and receives `bags` of it.
  void AnotherHandheldReceives(short billId, short bags) {
    BecomeAnotherHandheld();
    RefreshOrders();
    Receive(billId, bags);
    UploadBills();
    ASSERT_EQ(StoredBill(billId).GetShortValue(BILL_STATUS), 2);
  }
};

// Another handheld received 300 of the 700 bags; a refresh here offers the
// 400 left, under the order's own local id, and the rest closes it.
TEST_F(RoadsOrders2Test, AHeldOrderTakesWhatAnotherHandheldLeftOfIt) {
  RefreshOrders();
  const CPurchaseOrderRecord held = HeldOrder();
  ASSERT_TRUE(held.m_bValid);
  AnotherHandheldReceives(5, 300);

  BackHere(held);
  EXPECT_EQ(Offered(), "42.00|700");
  RefreshOrders();
  EXPECT_EQ(Offered(), "24.00|400");
  EXPECT_EQ(HeldOrder().GetShortValue(PO_PDAID), held.GetShortValue(PO_PDAID));

  Receive(6, 400);
  UploadBills();
  RefreshOrders();
  EXPECT_FALSE(HeldOrder().m_bValid);
  EXPECT_EQ(Offered(), "none");
  test_support::ExpectNoBoxes();
}

// A bill received here and not yet sent still counts against the server's
// rest, which has the other handheld's bill; once it is sent, the rest
// counts both handhelds' bills once each.
TEST_F(RoadsOrders2Test, AnOrderBilledHereCountsItsWaitingBillAgainstTheServersRest) {
  RefreshOrders();
  const CPurchaseOrderRecord held = HeldOrder();
  ASSERT_TRUE(held.m_bValid);
  AnotherHandheldReceives(5, 300);

  BackHere(held);
  Receive(7, 100);
  RefreshOrders();
  EXPECT_EQ(Offered(), "18.00|300");
  EXPECT_EQ(StoredBill(7).GetShortValue(BILL_PO_LOCAL_ID), held.GetShortValue(PO_PDAID));

  UploadBills();
  ASSERT_EQ(StoredBill(7).GetShortValue(BILL_STATUS), 2);
  RefreshOrders();
  EXPECT_EQ(Offered(), "18.00|300");
  test_support::ExpectNoBoxes();
}

// Every bag received, billed at 0.05 rather than 0.06: nothing is left to
// receive, so the order is offered no more, here or after the server has it.
TEST_F(RoadsOrders2Test, AnOrderReceivedInFullForLessIsNoLongerOffered) {
  RefreshOrders();
  Receive(5, 700, 0.05);
  EXPECT_EQ(Offered(), "none");
  UploadBills();
  RefreshOrders();
  EXPECT_FALSE(HeldOrder().m_bValid);

  BecomeAnotherHandheld();  // nor to another handheld
  RefreshOrders();
  EXPECT_FALSE(HeldOrder().m_bValid);
  test_support::ExpectNoBoxes();
}

// Two handhelds, offline, both numbered their new order PO-2000; the other's
// reached the server first. A refresh here keeps this handheld's own order
// as it is rather than take the other's for it.
TEST_F(RoadsOrders2Test, AnotherHandheldsOrderOfTheSameNumberLeavesThisOneAsItIs) {
  const auto put = [&](const char16_t* vendor, short bags) {
    CPurchaseOrderRecord order;
    order.SetShortById(PO_PDAID, 40);
    order.SetShortById(PO_STATUS, 1);
    order.SetStringById(PO_VENDOR, vendor);
    order.SetStringById(PO_NUMBER, u"PO-2000");
    order.SetDoubleById(PO_TOTAL, bags * 0.06);
    order.m_items.Add(Line(u"BAG-PAPER", bags, 0.06));
    order.m_bValid = TRUE;
    ASSERT_TRUE(app_->m_purchaseOrderTable.AddRecord(&order));
    RunSyncJob(*app_, SYNC_UPLOAD_PURCHASE_ORDERS, nullptr, 0, 0, nullptr);
  };
  put(u"Coastal Fresh Produce", 50);
  BecomeAnotherHandheld();
  put(kVendor, 80);
  CPurchaseOrderRecord mine;
  ASSERT_TRUE(app_->m_purchaseOrderTable.FindByShort(&mine, PO_PDAID, 40, TRUE));
  ASSERT_EQ(mine.GetShortValue(PO_STATUS), 2);

  RefreshOrders();
  CPurchaseOrderRecord held;
  ASSERT_TRUE(app_->m_purchaseOrderTable.FindByShort(&held, PO_PDAID, 40, TRUE));
  EXPECT_EQ(Str(held.GetStringValue(PO_TXN_ID)), Str(mine.GetStringValue(PO_TXN_ID)));
  EXPECT_EQ(Str(held.GetStringValue(PO_VENDOR)), kVendor);
  ASSERT_EQ(held.m_items.GetSize(), 1);
  EXPECT_EQ(held.m_items[0].GetShortValue(LINE_QUANTITY), 80);
  test_support::ExpectNoBoxes();
}

}  // namespace
