// Roads of the open purchase orders that Enter Bill receives against: an
// order made since elsewhere is offered here, and what the picker offers
// is what the server has left open.
#include "bills_server_fixture.h"
#include "purchasing/bill_screens.h"
#include "purchasing/enter_bill_dlg.h"
#include "purchasing/transaction_items_dlg.h"
#include "app/server_commands.h"
#include "server/sync_kind.h"

#include <string>

using namespace purchasing_test;

namespace {

class RoadsOrders3Test : public BillsWithServerTest {
 protected:
  // An order of the vendor's paper bags raised and sent from here.
  void RaiseOrder(short id, short bags) {
    CPurchaseOrderRecord order;
    order.SetShortById(PO_PDAID, id);
    order.SetShortById(PO_STATUS, 1);
    order.SetStringById(PO_VENDOR, kVendor);
    order.SetDoubleById(PO_TOTAL, bags * 0.06);
    order.m_items.Add(Line(u"BAG-PAPER", bags, 0.06));
    order.m_bValid = TRUE;
    ASSERT_TRUE(app_->m_purchaseOrderTable.AddRecord(&order));
    RunSyncJob(*app_, SYNC_UPLOAD_PURCHASE_ORDERS, nullptr, 0, 0, nullptr);
  }
  // Opens Enter Bill as the Vendor page does, taking every download it
  // offers, and leaves the header at once; the boxes it showed.
  std::vector<std::u16string> OpenEnterBill() {
    for (int i = 0; i < 3; ++i) wince::ScriptMessageBoxAnswer(IDYES);
    LetProgressRun(3);
    gwes::test::OnModal(CEnterBillDlg::kPortraitTemplate,
                        [](HWND header) { gwes::test::Command(header, CEnterBillDlg::kCmdExit); });
    RunEnterBill(*app_);
    gwes::test::ClearScripts();
    return TakeBoxes();
  }
  // A bill of `bags` received here against the held order and not yet
  // sent, naming the order as Enter Bill takes it; the order as it was.
  CBillRecord ReceiveHere(short billId, short bags) {
    Receive(billId, bags);
    const CPurchaseOrderRecord order = HeldOrder();
    CBillRecord bill = StoredBill(billId);
    bill.SetStringById(BILL_PO_TXN_ID, order.GetStringValue(PO_TXN_ID));
    bill.SetStringById(BILL_PO_SEQUENCE, order.GetStringValue(PO_SEQUENCE));
    bill.SetDoubleById(BILL_PO_AMOUNT, order.GetDoubleValue(PO_TOTAL));
    EXPECT_TRUE(app_->m_billTable.SaveRecord(&bill));
    return bill;
  }
  // Another handheld receives the whole order and sends its bill, and the
  // server closes the order; back here, the order and the bill are held
  // as they were.
  void AnotherHandheldReceivesTheRest(CPurchaseOrderRecord held, CBillRecord bill) {
    BecomeAnotherHandheld();
    RefreshOrders();
    Receive(5, 700);
    UploadBills();
    ASSERT_EQ(StoredBill(5).GetShortValue(BILL_STATUS), 2);
    ASSERT_NO_FATAL_FAILURE(BackHere(held));
    ASSERT_TRUE(app_->m_billTable.AddRecord(&bill));
  }
  void ExpectBillAgainstClosedOrderGoesUpOnItsOwn(bool refreshFirst) {
    RefreshOrders();
    const CPurchaseOrderRecord held = HeldOrder();
    ASSERT_TRUE(held.m_bValid);
    AnotherHandheldReceivesTheRest(held, ReceiveHere(7, 100));
    const size_t naming = BillsNamingTheOrder();

    if (refreshFirst) RefreshOrders();
    UploadBills();
    if (!refreshFirst) {
      const std::vector<std::u16string> boxes = TakeBoxes();
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_NE(boxes[0].find(u"No open purchase order PO-T1"), std::u16string::npos) << test_support::Utf8(boxes[0]);
      EXPECT_EQ(StoredBill(7).GetShortValue(BILL_STATUS), 3);
      UploadBills();
    }
    test_support::ExpectNoBoxes();
    EXPECT_FALSE(HeldOrder().m_bValid);
    const CBillRecord sent = StoredBill(7);
    EXPECT_EQ(sent.GetShortValue(BILL_STATUS), 2);
    EXPECT_EQ(sent.GetShortValue(BILL_PO_LOCAL_ID), 0);
    EXPECT_TRUE(sent.GetStringValue(BILL_PO_TXN_ID).IsEmpty());
    // Only the refused request named the closed order.
    EXPECT_EQ(BillsNamingTheOrder(), naming + (refreshFirst ? 0 : 1));
    EXPECT_EQ(Offered(), "none");
  }
  // The held order's Total and what its lines come to: "total|lines".
  std::string HeldTotals() {
    const CPurchaseOrderRecord order = HeldOrder();
    CString text;
    text.Format(u"%.2f|%.2f", order.GetDoubleValue(PO_TOTAL), SumOfItemLines(order.m_items));
    return test_support::Utf8(Str(text));
  }
  // The bill requests that named the order.
  size_t BillsNamingTheOrder() {
    size_t naming = 0;
    for (const std::string& request : server_.Requests(CMD_UPLOAD_BILL))
      if (request.find("PO-T1") != std::string::npos) ++naming;
    return naming;
  }
};

// A bill received here against an order another handheld then received in
// full goes up on its own, once, with nothing against the closed order:
// the refresh that finds the order closed lets the bill go of it. Sent
// before such a refresh, the server refuses it against the closed order
// once, with its reason, and the same upload's refresh lets it go.
TEST_F(RoadsOrders3Test, ABillAgainstAnOrderClosedElsewhereGoesUpOnItsOwnOnceRefreshed) {
  ExpectBillAgainstClosedOrderGoesUpOnItsOwn(true);
}
TEST_F(RoadsOrders3Test, ABillAgainstAnOrderClosedElsewhereIsRefusedOnceThenGoesUpOnItsOwn) {
  ExpectBillAgainstClosedOrderGoesUpOnItsOwn(false);
}

// Freight billed on bills against an order takes nothing of the order: a
// bill of freight alone leaves it whole, and one with bags and freight
// takes the bags. Here and after the server's refresh alike, the order's
// Total is what its open lines come to, so its printed rows add up and a
// bill of the rest meets no question about its lines.
TEST_F(RoadsOrders3Test, FreightOnABillTakesNothingOfItsOrder) {
  RefreshOrders();
  Receive(7, 0, 0.06, 10.00);
  EXPECT_EQ(Offered(), "42.00|700");
  UploadBills();
  RefreshOrders();
  EXPECT_EQ(Offered(), "42.00|700");
  EXPECT_EQ(HeldTotals(), "42.00|42.00");

  Receive(8, 300, 0.06, 5.00);
  EXPECT_EQ(Offered(), "24.00|400");
  UploadBills();
  RefreshOrders();
  EXPECT_EQ(Offered(), "24.00|400");
  EXPECT_EQ(HeldTotals(), "24.00|24.00");
  test_support::ExpectNoBoxes();
}

// This handheld holds the demo company's order; another raises one more for
// the same vendor. Enter Bill offers the open orders again and brings the
// new one down, so that it can be received here.
TEST_F(RoadsOrders3Test, EnterBillBringsDownAnOrderMadeSinceWhileOneIsHeld) {
  RefreshOrders();
  CPurchaseOrderRecord held = HeldOrder();
  ASSERT_TRUE(held.m_bValid);
  BecomeAnotherHandheld();
  RaiseOrder(40, 100);
  ASSERT_NO_FATAL_FAILURE(BackHere(held));
  EXPECT_EQ(Offered(), "42.00|700");

  const std::vector<std::u16string> boxes = OpenEnterBill();
  ASSERT_FALSE(boxes.empty());
  EXPECT_NE(boxes.back().find(u"BQ can download [open PO]"), std::u16string::npos) << test_support::Utf8(boxes.back());
  EXPECT_EQ(Offered(), "42.00|700,6.00|100");
  EXPECT_EQ(HeldOrder().GetShortValue(PO_PDAID), held.GetShortValue(PO_PDAID));
}

}  // namespace
