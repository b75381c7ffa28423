// Roads of an open purchase order that the server changes after this
// handheld brought it down: a refresh takes the server's copy, a bill here
// still waiting counts against it, and the picker and the printed rows
// follow what is held.
#include "bills_server_fixture.h"
#include "app/server_commands.h"
#include "purchasing/bill_screens.h"
#include "purchasing/purchase_order_list_dlg.h"
#include "purchasing/purchase_order_print.h"
#include "purchasing/transaction_items_dlg.h"
#include "../support/screen_rotation.h"
#include "server/sync_kind.h"
#include "server/sync_jobs.h"

#include <memory>
#include <string>

using namespace purchasing_test;

namespace {

class RoadsOrders8Test : public BillsWithServerTest {
 protected:
  // The server's order PO-1041 as it now stands: `bags` paper bags at 0.06.
  void ServerOrderHolds(int bags) {
    char total[32];
    std::snprintf(total, sizeof total, "%.2f", bags * 0.06);
    server_.Script(std::string(R"({"153": {"confPara1": [["PONo", "PO-1041"], ["VenderName", "Northfield Paper Supply"],
                                 ["DueDate", "2026-12-30"], ["TxnID", "PO-T1"], ["Totaltopay", ")") +
                   total + R"("]], "confsPara1": [[["ProductID", "BAG-PAPER"], ["ProductName", "Paper carrier bag"],
                                 ["UnitPrice", "0.06"], ["Quantity", ")" +
                   std::to_string(bags) + R"("], ["TaxCode", "TAX"]]]}})");
  }
  // An order of 100 paper bags raised here, its upload's answer cut after
  // the server took it.
  short RaiseOrderWhoseAnswerIsCut() {
    CPurchaseOrderRecord order;
    const short id = static_cast<short>(app_->NextTransactionId());
    order.SetShortById(PO_PDAID, id);
    order.SetShortById(PO_STATUS, 1);
    order.SetStringById(PO_VENDOR, kVendor);
    order.SetDoubleById(PO_TOTAL, 6.00);
    order.m_items.Add(Line(u"BAG-PAPER", 100, 0.06));
    order.m_bValid = TRUE;
    EXPECT_TRUE(app_->m_purchaseOrderTable.AddRecord(&order));
    server_.Script(R"({"114": [{"cutAfterBytes": 150}]})");
    RunSyncJob(*app_, SYNC_UPLOAD_PURCHASE_ORDERS, nullptr, 0, 0, nullptr);
    server_.Script("{}");
    TakeBoxes();
    return id;
  }
  // The held order's bags and Total, and whether its paper shows both.
  std::string HeldAndPrinted() {
    const CPurchaseOrderRecord order = HeldOrder();
    if (!order.m_bValid || order.m_items.GetSize() != 1) return "no order of one line";
    const std::u16string bags = Str(CString(std::to_string(order.m_items[0].GetShortValue(LINE_QUANTITY)).c_str()));
    const std::u16string total = Str(order.FormatValue(PO_TOTAL, 2));
    const std::u16string html = Str(BuildPurchaseOrderHtml(order, CTime(2026, 12, 20, 9, 0, 0)));
    const bool printed = html.find(u">" + bags + u"</th>") != std::u16string::npos &&
                         html.find(u">" + total + u"<") != std::u16string::npos;
    return test_support::Utf8(total) + "|" + test_support::Utf8(bags) + (printed ? "" : " not on paper");
  }
};

TEST_F(RoadsOrders8Test, AHeldOrderFollowsTheServersChangesWhileNothingHereWorksOnIt) {
  RefreshOrders();
  const short id = OrderId();
  ASSERT_NE(id, 0);
  EXPECT_EQ(HeldAndPrinted(), "42.00|700");

  // More bags ordered on the server: the held order takes them, under its id.
  ServerOrderHolds(900);
  RefreshOrders();
  EXPECT_EQ(OrderId(), id);
  EXPECT_EQ(HeldAndPrinted(), "54.00|900");
  EXPECT_EQ(Offered(), "54.00|900");

  // A bill of 300 received here and waiting, which the server has not
  // counted: the order takes the server's copy and the bill still counts
  // against it, also after a restart.
  Receive(5, 300);
  StartAgain();
  ServerOrderHolds(1000);
  RefreshOrders();
  EXPECT_EQ(OrderId(), id);
  EXPECT_EQ(HeldAndPrinted(), "60.00|1000");
  EXPECT_EQ(Offered(), "42.00|700");

  // Fewer bags on the server than the bill took: once the bill went, the
  // order is what the server has left of it.
  server_.Script("{}");
  UploadBills();
  ASSERT_EQ(StoredBill(5).GetShortValue(BILL_STATUS), 2);
  ServerOrderHolds(100);
  RefreshOrders();
  EXPECT_EQ(OrderId(), id);
  EXPECT_EQ(HeldAndPrinted(), "6.00|100");
  EXPECT_EQ(Offered(), "6.00|100");
  test_support::ExpectNoBoxes();
}

// An order raised here whose answer was cut is received in part, the
// program started again between: the bill's upload sends the order again
// first, once, and the bill goes against it; the rest is what is offered.
TEST_F(RoadsOrders8Test, AnOrderWhoseAnswerWasCutIsReceivedInPartAgainstItsResend) {
  const short order = RaiseOrderWhoseAnswerIsCut();
  ASSERT_EQ(server_.Requests(CMD_UPLOAD_PURCHASE_ORDER).size(), 1u);
  PutBill({5, kVendor, 2.40}, {Line(u"BAG-PAPER", 40, 0.06)});
  CBillRecord bill = StoredBill(5);
  bill.SetShortById(BILL_PO_LOCAL_ID, order);
  ASSERT_TRUE(app_->m_billTable.SaveRecord(&bill));
  EXPECT_EQ(Offered(), "3.60|60");
  StartAgain();

  UploadBills();
  test_support::ExpectNoBoxes();
  EXPECT_EQ(server_.Requests(CMD_UPLOAD_PURCHASE_ORDER).size(), 2u);
  ASSERT_EQ(server_.Requests(CMD_UPLOAD_BILL).size(), 1u);
  const CPurchaseOrderRecord sent = [&] {
    CPurchaseOrderRecord held;
    if (!app_->m_purchaseOrderTable.FindByShort(&held, PO_PDAID, order, TRUE)) held.ClearValues();
    return held;
  }();
  ASSERT_EQ(sent.GetShortValue(PO_STATUS), 2);
  EXPECT_NE(server_.Requests(CMD_UPLOAD_BILL)[0].find(test_support::Utf8(Str(sent.GetStringValue(PO_TXN_ID)))),
            std::string::npos);
  EXPECT_EQ(StoredBill(5).GetShortValue(BILL_STATUS), 2);
  RefreshOrders();
  EXPECT_EQ(Offered(), "3.60|60,42.00|700");
  test_support::ExpectNoBoxes();
}

// The order received in two parts on the screens, with a sync and a
// restart between: each header proposes what is left open, and each bill
// stores what its lines came to.
TEST_F(RoadsOrders8Test, AnOrderReceivedInTwoPartsOnTheScreensLeavesTheRestEachTime) {
  RefreshOrders();
  const short first = static_cast<short>(app_->m_nTransactionId);
  EXPECT_EQ(ReceiveOnScreens(u"300", 2, nullptr, true),
            "42.00|700 keyed 18.00 asked: The lines come to 18.00, not to the bill's amount of 42.00. "
            "Save the bill at 18.00?");
  EXPECT_NEAR(StoredBill(first).GetDoubleValue(BILL_AMOUNT), 18.0, 0.005);
  EXPECT_EQ(Offered(), "24.00|400");
  UploadBills();
  ASSERT_EQ(StoredBill(first).GetShortValue(BILL_STATUS), 2);
  StartAgain();
  RefreshOrders();
  EXPECT_EQ(Offered(), "24.00|400");

  const short second = static_cast<short>(app_->m_nTransactionId);
  EXPECT_EQ(ReceiveOnScreens(u"400", 1, nullptr, true), "24.00|400 keyed 24.00");
  EXPECT_NEAR(StoredBill(second).GetDoubleValue(BILL_AMOUNT), 24.0, 0.005);
  EXPECT_EQ(Offered(), "none");
  UploadBills();
  RefreshOrders();
  EXPECT_EQ(OrderId(), 0);
  test_support::ExpectNoBoxes();
}

// The held order deleted from the PO List while a bill received against it
// waits: the next refresh brings the order down again, still open on the
// server, and the bill counts against it there as here, rather than going
// up on its own and leaving the whole order open.
TEST_F(RoadsOrders8Test, ABillOfAnOrderDeletedHereCountsAgainstTheOrderBroughtDownAgain) {
  RefreshOrders();
  const CPurchaseOrderRecord order = HeldOrder();
  Receive(5, 300);
  CBillRecord bill = StoredBill(5);
  bill.SetStringById(BILL_PO_TXN_ID, order.GetStringValue(PO_TXN_ID));
  bill.SetDoubleById(BILL_PO_AMOUNT, order.GetDoubleValue(PO_TOTAL));
  ASSERT_TRUE(app_->m_billTable.SaveRecord(&bill));
  CPurchaseOrderListDlg list(nullptr);
  gwes::test::OnModal(CPurchaseOrderListDlg::kPortraitTemplate, [](HWND dialog) {
    gwes::test::Command(dialog, CPurchaseOrderListDlg::kCmdDelete);
    gwes::test::Command(dialog, CPurchaseOrderListDlg::kCmdExit);
  });
  list.DoModal();
  ASSERT_EQ(OrderId(), 0);

  RefreshOrders();
  ASSERT_NE(OrderId(), 0);
  EXPECT_EQ(StoredBill(5).GetShortValue(BILL_PO_LOCAL_ID), OrderId());
  EXPECT_EQ(Offered(), "24.00|400");
  UploadBills();
  ASSERT_EQ(server_.Requests(CMD_UPLOAD_BILL).size(), 1u);
  EXPECT_NE(server_.Requests(CMD_UPLOAD_BILL)[0].find("PO-T1"), std::string::npos);
  RefreshOrders();
  EXPECT_EQ(Offered(), "24.00|400");
  test_support::ExpectNoBoxes();
}

}  // namespace
