// Roads of the demo company's order PO-1041 (700 bags at 0.06) received in
// part on two handhelds while a bill here waits to go up: what Enter Bill
// proposes after the refresh is what neither handheld received yet, and an
// order whose bill's answer was cut stays as this handheld counts it until
// the bill is resent.
#include "bills_server_fixture.h"
#include "app/server_commands.h"
#include "app/table_walk.h"
#include "purchasing/bill_screens.h"
#include "purchasing/transaction_items_dlg.h"
#include "server/sync_kind.h"
#include "store/document_status.h"
#include "../support/box_turns.h"
#include "../support/screen_rotation.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace purchasing_test;

namespace {

class RoadsOrders10RefreshTest : public BillsWithServerTest {
 protected:
  // The bills held here, sorted.
  std::vector<CBillRecord> HeldBills() {
    std::vector<short> ids;
    ForEachInKeyOrder(app_->m_billTable, BILL_PDAID, {BILL_PDAID},
                      [&](const CRecord& row, DWORD) { ids.push_back(row.GetShortValue(BILL_PDAID)); });
    std::vector<CBillRecord> bills;
    for (short id : ids) bills.push_back(StoredBill(id));
    return bills;
  }
  // The orders held here.
  std::vector<CPurchaseOrderRecord> HeldOrders() {
    std::vector<short> ids;
    ForEachInKeyOrder(app_->m_purchaseOrderTable, PO_PDAID, {PO_PDAID},
                      [&](const CRecord& row, DWORD) { ids.push_back(row.GetShortValue(PO_PDAID)); });
    std::vector<CPurchaseOrderRecord> orders(ids.size());
    for (size_t i = 0; i < ids.size(); ++i)
      EXPECT_TRUE(app_->m_purchaseOrderTable.FindByShort(&orders[i], PO_PDAID, ids[i], TRUE));
    return orders;
  }
  // Another handheld brings the orders down, receives 300 bags of PO-1041
  // and sends the bill; back here, the orders and the bills are as they
  // were.
  void AnotherHandheldReceives300() {
    ASSERT_TRUE(HeldOrder().m_bValid);
    const std::vector<CPurchaseOrderRecord> orders = HeldOrders();
    const std::vector<CBillRecord> bills = HeldBills();
    BecomeAnotherHandheld();
    RefreshOrders();
    Receive(90, 300);
    UploadBills();
    ASSERT_EQ(StoredBill(90).GetShortValue(BILL_STATUS), DOC_SENT);
    BecomeThisHandheldAgain();
    for (CPurchaseOrderRecord order : orders) ASSERT_TRUE(app_->m_purchaseOrderTable.AddRecord(&order));
    for (CBillRecord bill : bills) ASSERT_TRUE(app_->m_billTable.AddRecord(&bill));
  }
  // The vendor's bills the server holds, as a new handheld brings them
  // down: their amounts, sorted.
  std::vector<std::u16string> BillsOnTheServer() {
    BecomeAnotherHandheld();
    RefreshUnpaidBills();
    std::vector<std::u16string> amounts;
    for (const CBillRecord& bill : HeldBills())
      if (bill.GetStringValue(BILL_VENDOR) == kVendor) amounts.push_back(Str(bill.FormatValue(BILL_AMOUNT, 2)));
    std::sort(amounts.begin(), amounts.end());
    return amounts;
  }
};

// 100 bags received here and waiting; the other handheld receives 300 and
// sends them. The refresh Enter Bill runs here brings what the other left,
// and the waiting 100 still count against it: 300 are proposed, and the
// two bills from here together close the order with the other's.
TEST_F(RoadsOrders10RefreshTest, EnterBillProposesWhatBothHandheldsLeftWhileABillWaits) {
  RefreshOrders();
  const short first = static_cast<short>(app_->m_nTransactionId);
  EXPECT_EQ(ReceiveOnScreens(u"100", 2), "42.00|700 keyed 6.00");
  ASSERT_EQ(StoredBill(first).GetShortValue(BILL_STATUS), DOC_LOCAL);
  ASSERT_NO_FATAL_FAILURE(AnotherHandheldReceives300());
  const short order = OrderId();

  const short second = static_cast<short>(app_->m_nTransactionId);
  EXPECT_EQ(ReceiveOnScreens(u"300", 1), "18.00|300 keyed 18.00");
  EXPECT_EQ(OrderId(), order) << "the order keeps its local id";
  EXPECT_EQ(StoredBill(first).GetShortValue(BILL_PO_LOCAL_ID), order);
  EXPECT_EQ(Offered(), "none");

  UploadBills();
  test_support::ExpectNoBoxes();
  EXPECT_EQ(StoredBill(first).GetShortValue(BILL_STATUS), DOC_SENT);
  EXPECT_EQ(StoredBill(second).GetShortValue(BILL_STATUS), DOC_SENT);
  RefreshOrders();
  EXPECT_EQ(OrderId(), 0);
  EXPECT_EQ(BillsOnTheServer(), (std::vector<std::u16string>{u"18.00", u"18.00", u"6.00"}));
  RefreshOrders();
  EXPECT_EQ(Offered(), "none") << "nor on another handheld";
  test_support::ExpectNoBoxes();
}

// The bill's answer cut after the server took it: the server's copy may
// count it already, so the order stays as this handheld counts it, also
// after a restart, until the resend; then it takes the server's rest.
TEST_F(RoadsOrders10RefreshTest, AnOrderWhoseBillsAnswerWasCutStaysAsCountedHereUntilTheResend) {
  RefreshOrders();
  const short first = static_cast<short>(app_->m_nTransactionId);
  EXPECT_EQ(ReceiveOnScreens(u"100", 2), "42.00|700 keyed 6.00");
  server_.Script(R"({"160": [{"cutAfterBytes": 150}]})");
  UploadBills();
  server_.Script("{}");
  ASSERT_FALSE(TakeBoxes().empty());
  ASSERT_NE(StoredBill(first).GetShortValue(BILL_STATUS), DOC_SENT) << "it waits for its answer";
  ASSERT_NO_FATAL_FAILURE(AnotherHandheldReceives300());

  StartAgain();
  RefreshOrders();
  EXPECT_EQ(Offered(), "36.00|600");
  UploadBills();
  test_support::ExpectNoBoxes();
  ASSERT_EQ(StoredBill(first).GetShortValue(BILL_STATUS), DOC_SENT);
  RefreshOrders();
  EXPECT_EQ(Offered(), "18.00|300");
  EXPECT_EQ(BillsOnTheServer(), (std::vector<std::u16string>{u"18.00", u"6.00"}));
}

// The refresh's answer for the order's copy cut while a bill here waits:
// the order and the bill stay as they were, and the next refresh brings
// what the other handheld left, the bill still counted against it.
TEST_F(RoadsOrders10RefreshTest, ACutCopyOfTheOrderLeavesItAndItsWaitingBillForTheNextRefresh) {
  RefreshOrders();
  const short order = OrderId();
  Receive(7, 100);
  ASSERT_NO_FATAL_FAILURE(AnotherHandheldReceives300());

  server_.Script(R"({"153": [{"cutAfterBytes": 150}]})");
  RefreshOrders();
  server_.Script("{}");
  EXPECT_FALSE(TakeBoxes().empty()) << "the failed connection is told";
  EXPECT_EQ(OrderId(), order);
  EXPECT_EQ(Offered(), "36.00|600");
  EXPECT_EQ(StoredBill(7).GetShortValue(BILL_PO_LOCAL_ID), order);

  RefreshOrders();
  EXPECT_EQ(OrderId(), order);
  EXPECT_EQ(Offered(), "18.00|300");
  EXPECT_EQ(StoredBill(7).GetShortValue(BILL_PO_LOCAL_ID), order);
  test_support::ExpectNoBoxes();
}

// A second order of the vendor's, raised and sent from here, beside
// PO-1041 with a bill waiting against it: the picker offers each once, and
// once the bills closed PO-1041 only the other is offered, whole.
TEST_F(RoadsOrders10RefreshTest, ThePickerOffersEachOpenOrderOnceBeforeAndAfterTheBillsWentUp) {
  const CPurchaseOrderRecord raised = RaiseAndSendOrder(200);
  ASSERT_EQ(raised.GetShortValue(PO_STATUS), DOC_SENT);
  std::vector<std::u16string> both{u"PO-1041", Str(raised.GetStringValue(PO_NUMBER))};
  std::sort(both.begin(), both.end());
  RefreshOrders();

  std::vector<std::u16string> offered;
  EXPECT_EQ(ReceiveOnScreens(u"100", 2, &offered), "42.00|700 keyed 6.00");
  std::sort(offered.begin(), offered.end());
  EXPECT_EQ(offered, both);
  ASSERT_NO_FATAL_FAILURE(AnotherHandheldReceives300());

  offered.clear();
  EXPECT_EQ(ReceiveOnScreens(u"300", 1, &offered), "18.00|300 keyed 18.00");
  std::sort(offered.begin(), offered.end());
  EXPECT_EQ(offered, both);
  UploadBills();
  test_support::ExpectNoBoxes();
  RefreshOrders();
  EXPECT_EQ(Offered(), "12.00|200");
  EXPECT_EQ(HeldOrders().size(), 1u);
  test_support::ExpectNoBoxes();
}

}  // namespace
