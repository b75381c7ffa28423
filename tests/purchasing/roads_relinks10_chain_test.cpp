// Roads of an order, a bill received against it and a payment of that bill,
// all made here before any went up, then sent in parts: what went up is
// deleted here and brought down again under a new local id, and what still
// waits keeps counting against it, here and on the server, once.
#include "bills_server_fixture.h"
#include "app/dialogs/system_config_dlg.h"
#include "app/server_commands.h"
#include "app/table_walk.h"
#include "purchasing/bill_payments.h"
#include "purchasing/purchase_order_list_dlg.h"
#include "server/sync_kind.h"

#include <cmath>
#include <memory>
#include <string>

using namespace purchasing_test;

namespace {

class RoadsRelinks10ChainTest : public BillsWithServerTest {
 protected:
  void SetUp() override {
    BillsWithServerTest::SetUp();
    PutAccount(u"Checking", u"Bank", 1200.5);
  }
  // An order of 100 paper bags raised here; its local id.
  short RaiseOrder() {
    CPurchaseOrderRecord order;
    const short id = static_cast<short>(app_->NextTransactionId());
    order.SetShortById(PO_PDAID, id);
    order.SetShortById(PO_STATUS, 1);
    order.SetStringById(PO_VENDOR, kVendor);
    order.SetDoubleById(PO_TOTAL, 6.00);
    order.m_items.Add(Line(u"BAG-PAPER", 100, 0.06));
    order.m_bValid = TRUE;
    EXPECT_TRUE(app_->m_purchaseOrderTable.AddRecord(&order));
    return id;
  }
  // 40 of the order's bags received on a bill, as Enter Bill stores a bill
  // of an order not yet sent; the bill's local id.
  short ReceiveAgainst(short orderId) {
    const short id = static_cast<short>(app_->NextTransactionId());
    CBillRecord bill = PutBill({id, kVendor, 2.40}, {Line(u"BAG-PAPER", 40, 0.06)});
    bill.SetShortById(BILL_PO_LOCAL_ID, orderId);
    bill.SetDoubleById(BILL_PO_AMOUNT, 6.00);
    EXPECT_TRUE(app_->m_billTable.SaveRecord(&bill));
    return id;
  }
  CPurchaseOrderRecord StoredOrder(short id) {
    CPurchaseOrderRecord order;
    if (!app_->m_purchaseOrderTable.FindByShort(&order, PO_PDAID, id, TRUE)) order.ClearValues();
    return order;
  }
  // The held order or bill the server knows by that id; 0 when none.
  short HeldOrderId(const CString& txnId) { return HeldIdOf(app_->m_purchaseOrderTable, PO_PDAID, PO_TXN_ID, txnId); }
  short HeldBillId(const CString& txnId) {
    const CBillRecord bill = HeldBill(txnId);
    return bill.m_bValid ? bill.GetShortValue(BILL_PDAID) : 0;
  }
  static short HeldIdOf(CTable& table, WORD idProp, WORD txnIdProp, const CString& txnId) {
    short id = 0;
    ForEachInKeyOrder(table, idProp, {idProp, txnIdProp}, [&](const CRecord& held, DWORD) {
      if (held.GetStringValue(txnIdProp) == txnId) id = held.GetShortValue(idProp);
    });
    return id;
  }
  // The uploads of a kind, its answers cut once when `cut`: the next run
  // sends them again, after a restart.
  void SendInParts(bool cut, int command, void (*upload)()) {
    if (cut) {
      server_.Script(R"({")" + std::to_string(command) + R"(": [{"cutAfterBytes": 150}]})");
      upload();
      server_.Script("{}");
      TakeBoxes();
      StartAgain();
    }
    upload();
  }
  static void UploadOrders() { Upload<CPurchaseOrderListDlg>(); }
  // The list's Delete on its one document.
  template <class TList>
  static void DeleteOnList() {
    gwes::test::OnModal(TList::kPortraitTemplate, [](HWND dialog) {
      gwes::test::Command(dialog, TList::kCmdDelete);
      gwes::test::Command(dialog, TList::kCmdExit);
    });
    TList list(nullptr);
    list.DoModal();
    TakeBoxes();
  }
  // What the picker offers of the order the server knows by that id:
  // "total|bags", or none.
  std::string OfferedOf(const CString& txnId) {
    CPurchaseOrderArray orders;
    FindOpenPurchaseOrders(*app_, kVendor, orders);
    for (INT_PTR i = 0; i < orders.GetSize(); ++i) {
      if (orders[i].GetStringValue(PO_TXN_ID) != txnId) continue;
      CString total;
      total.Format(u"%.2f", orders[i].GetDoubleValue(PO_TOTAL));
      int bags = 0;
      for (INT_PTR l = 0; l < orders[i].m_items.GetSize(); ++l) bags += orders[i].m_items[l].GetShortValue(LINE_QUANTITY);
      return test_support::Utf8(Str(total)) + "|" + std::to_string(bags);
    }
    return "none";
  }
  bool LastRequestNames(int command, const CString& txnId) {
    const std::vector<std::string> requests = server_.Requests(command);
    return !requests.empty() && requests.back().find(test_support::Utf8(Str(txnId))) != std::string::npos;
  }
};

// The order sent, then deleted from the PO List before its bill went up,
// straight or with the order's answer cut and a restart: brought down again,
// the order keeps the bill against it; the bill goes up against it, and the
// rest is what is offered, here and to another handheld.
TEST_F(RoadsRelinks10ChainTest, ABillOfAnOrderSentAndDeletedHereGoesUpAgainstIt) {
  for (const bool cut : {false, true}) {
    SCOPED_TRACE(cut ? "the order's answer cut, then a restart" : "straight");
    const short order = RaiseOrder();
    const short bill = ReceiveAgainst(order);
    SendInParts(cut, CMD_UPLOAD_PURCHASE_ORDER, &UploadOrders);
    const CString orderTxnId = StoredOrder(order).GetStringValue(PO_TXN_ID);
    ASSERT_EQ(StoredOrder(order).GetShortValue(PO_STATUS), 2);
    ASSERT_FALSE(orderTxnId.IsEmpty());
    EXPECT_EQ(StoredBill(bill).GetShortValue(BILL_STATUS), 1);
    DeleteOnList<CPurchaseOrderListDlg>();
    ASSERT_EQ(StoredOrder(order).m_bValid, FALSE);

    RefreshOrders();
    const short again = HeldOrderId(orderTxnId);
    ASSERT_NE(again, 0);
    EXPECT_NE(again, order);
    EXPECT_EQ(StoredBill(bill).GetShortValue(BILL_PO_LOCAL_ID), again);
    EXPECT_EQ(OfferedOf(orderTxnId), "3.60|60");

    UploadBills();
    EXPECT_EQ(StoredBill(bill).GetShortValue(BILL_STATUS), 2);
    EXPECT_TRUE(LastRequestNames(CMD_UPLOAD_BILL, orderTxnId));
    RefreshOrders();
    EXPECT_EQ(OfferedOf(orderTxnId), "3.60|60");
    test_support::ExpectNoBoxes();
    BecomeAnotherHandheld();
    RefreshOrders();
    EXPECT_EQ(OfferedOf(orderTxnId), "3.60|60");
    BecomeAnotherHandheld();
  }
}

// The three made here, then sent one by one, each cleared in the Data
// Manager once sent and brought down again, the bill's answer cut once:
// the payment still pays the bill and the bill still receives the order,
// here, on the server and on another handheld.
TEST_F(RoadsRelinks10ChainTest, AChainSentInPartsAndClearedInTheDataManagerStaysLinked) {
  for (const bool cut : {false, true}) {
    SCOPED_TRACE(cut ? "the bill's answer cut, then a restart" : "straight");
    const short order = RaiseOrder();
    const short bill = ReceiveAgainst(order);
    EXPECT_EQ(PayOnScreen(StoredBill(bill), u"1.00"), u"2.40");

    UploadOrders();
    const CString orderTxnId = StoredOrder(order).GetStringValue(PO_TXN_ID);
    ASSERT_FALSE(orderTxnId.IsEmpty());
    ClearInTheDataManager(CSystemConfigDlg::kDeletePurchaseOrder);
    TakeBoxes();
    RefreshOrders();
    ASSERT_NE(HeldOrderId(orderTxnId), 0);
    EXPECT_EQ(StoredBill(bill).GetShortValue(BILL_PO_LOCAL_ID), HeldOrderId(orderTxnId));

    SendInParts(cut, CMD_UPLOAD_BILL, &UploadBills);
    const CString billTxnId = StoredBill(bill).GetStringValue(BILL_TXN_ID);
    ASSERT_FALSE(billTxnId.IsEmpty());
    EXPECT_TRUE(LastRequestNames(CMD_UPLOAD_BILL, orderTxnId));
    EXPECT_EQ(OfferedOf(orderTxnId), "3.60|60");
    ClearInTheDataManager(CSystemConfigDlg::kDeleteBill);
    TakeBoxes();
    RefreshUnpaidBills();
    const short again = HeldBillId(billTxnId);
    ASSERT_NE(again, 0);
    EXPECT_NE(again, bill);
    EXPECT_EQ(LeftToPay(billTxnId), 140);

    UploadPayments();
    EXPECT_TRUE(LastRequestNames(CMD_UPLOAD_BILL_PAYMENT, billTxnId));
    RefreshUnpaidBills();
    EXPECT_EQ(LeftToPay(billTxnId), 140);
    test_support::ExpectNoBoxes();
    BecomeAnotherHandheld();
    RefreshUnpaidBills();
    RefreshOrders();
    EXPECT_EQ(LeftToPay(billTxnId), 140);
    EXPECT_EQ(OfferedOf(orderTxnId), "3.60|60");
    BecomeAnotherHandheld();
  }
}

}  // namespace
