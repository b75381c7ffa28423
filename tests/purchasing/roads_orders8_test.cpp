// Roads of an open purchase order that the server changes after this
// handheld brought it down: a refresh takes the server's copy while nothing
// here works on it, keeps the held one while a bill here waits, and the
// picker and the printed rows follow what is held.
#include "bills_server_fixture.h"
#include "app/server_commands.h"
#include "purchasing/purchase_order_print.h"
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
  // The program ends and starts again.
  void StartAgain() {
    app_->SaveLoadSettings(TRUE);
    app_.reset();
    app_ = std::make_unique<CAppData>();
    app_->SaveLoadSettings(FALSE);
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

  // A bill of 300 received here and waiting: the order stays as this
  // handheld counts it, whatever the server says of it meanwhile, also
  // after a restart.
  Receive(5, 300);
  StartAgain();
  ServerOrderHolds(1000);
  RefreshOrders();
  EXPECT_EQ(HeldAndPrinted(), "54.00|900");
  EXPECT_EQ(Offered(), "36.00|600");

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

}  // namespace
