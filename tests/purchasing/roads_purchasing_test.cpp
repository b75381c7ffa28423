// Roads of a purchase order received into bills in parts, through the real
// sync path: what the open-order picker offers after each run is what the
// server still has open.
#include "bills_fixture.h"

#include "purchasing/bill_list_dlg.h"
#include "purchasing/open_purchase_orders.h"
#include "purchasing/pay_bill_list_dlg.h"
#include "server/sync_jobs.h"
#include "server/sync_progress_dlg.h"
#include "../support/handheld_server.h"

#include <string>

using namespace purchasing_test;

namespace {

class RoadsPurchasingTest : public test_support::WithServer<BillsTest> {
 protected:
  static constexpr const char16_t* kVendor = u"Northfield Paper Supply";

  static void LetProgressRun() {
    for (int i = 0; i < 4; ++i) gwes::test::OnModal(kSyncDialogTemplate, [](HWND) {});
  }
  void Refresh(int (*download)(CAppData&, CDownloadProgressDlg*)) {
    gwes::test::OnModal(kSyncDialogTemplate, [](HWND) {});
    EXPECT_TRUE(download(*app_, nullptr));
    gwes::test::ClearScripts();
  }
  static void UploadBills() {
    gwes::test::OnModal(CBillListDlg::kPortraitTemplate, [](HWND list) {
      LetProgressRun();
      gwes::test::Command(list, CBillListDlg::kCmdUpload);
      gwes::test::ClearScripts();
      gwes::test::Command(list, CBillListDlg::kCmdExit);
    });
    CBillListDlg list(nullptr);
    list.DoModal();
  }
  static void UploadPayments() {
    gwes::test::OnModal(CPayBillListDlg::kPortraitTemplate, [](HWND list) {
      LetProgressRun();
      gwes::test::Command(list, CPayBillListDlg::kCmdUpload);
      gwes::test::ClearScripts();
      gwes::test::Command(list, CPayBillListDlg::kCmdExit);
    });
    CPayBillListDlg list(nullptr);
    list.DoModal();
  }
  // The demo company's order PO-1041 (700 paper bags at 0.06) as held here.
  short OrderId() {
    CPurchaseOrderRecord order;
    if (!app_->m_purchaseOrderTable.FindByString(&order, PO_NUMBER, u"PO-1041", TRUE)) return 0;
    return order.GetShortValue(PO_PDAID);
  }
  // A bill received against the order, as Enter Bill stores it.
  void Receive(short billId, short bags) {
    CBillRecord bill = PutBill({billId, kVendor, bags * 0.06}, {Line(u"BAG-PAPER", bags, 0.06)});
    app_->m_billTable.DeleteWhereShort(BILL_PDAID, billId);
    bill.SetShortById(BILL_PO_LOCAL_ID, OrderId());
    ASSERT_TRUE(app_->m_billTable.AddRecord(&bill));
  }
  // What the picker offers of the vendor's orders: "total|bags", or none.
  std::string Offered() {
    CPurchaseOrderArray orders;
    if (FindOpenPurchaseOrders(*app_, kVendor, orders) == 0) return "none";
    std::string offered;
    for (INT_PTR i = 0; i < orders.GetSize(); ++i) {
      CString total;
      total.Format(u"%.2f", orders[i].GetDoubleValue(PO_TOTAL));
      int bags = 0;
      for (INT_PTR l = 0; l < orders[i].m_items.GetSize(); ++l) bags += orders[i].m_items[l].GetShortValue(LINE_QUANTITY);
      offered += (i ? "," : "") + test_support::Utf8(Str(total)) + "|" + std::to_string(bags);
    }
    return offered;
  }
  // 300 of the 700 bags received, billed 18.00 and paid `paid` of it.
  void PayTheFirstPart(double paid, double leftToPay) {
    Refresh(&SyncDownloadOpenPurchaseOrders);
    Receive(5, 300);
    UploadBills();
    PutPayment(9, 5, paid, kVendor);
    UploadPayments();
    Refresh(&SyncDownloadOpenPurchaseOrders);
    Refresh(&SyncDownloadUnpaidBills);
    // What is left to pay of the bill (one paid in full has gone); the
    // order holds what the server left of it.
    EXPECT_NEAR(StoredBill(5).GetDoubleValue(BILL_AMOUNT), leftToPay, 0.005);
    EXPECT_EQ(Offered(), "24.00|400");
    for (const std::u16string& box : TakeBoxes()) ADD_FAILURE() << test_support::Utf8(box);
  }
  // Another handheld: nothing of the orders and bills this one held.
  void BecomeAnotherHandheld() {
    app_->m_purchaseOrderTable.Delete();
    app_->m_billTable.Delete();
    CLineItemTable().Delete();
  }
};

// The first part's answer is cut; the next run sends it again and refreshes
// the orders and bills before the rest is received.
TEST_F(RoadsPurchasingTest, AnOrderReceivedInTwoPartsAcrossACutAnswerIsReceivedOnce) {
  Refresh(&SyncDownloadOpenPurchaseOrders);
  ASSERT_NE(OrderId(), 0);
  EXPECT_EQ(Offered(), "42.00|700");
  Receive(5, 300);
  EXPECT_EQ(Offered(), "24.00|400");
  server_.Script(R"({"160": [{"cutAfterBytes": 150}]})");
  UploadBills();
  server_.Script("{}");
  TakeBoxes();

  UploadBills();
  Refresh(&SyncDownloadOpenPurchaseOrders);
  Refresh(&SyncDownloadUnpaidBills);
  EXPECT_EQ(server_.Requests(160).size(), 2u);
  EXPECT_EQ(Offered(), "24.00|400");

  Receive(6, 400);
  EXPECT_EQ(Offered(), "none");
  UploadBills();
  Refresh(&SyncDownloadOpenPurchaseOrders);
  Refresh(&SyncDownloadUnpaidBills);
  EXPECT_EQ(server_.Requests(160).size(), 3u);
  EXPECT_EQ(OrderId(), 0);  // the server has it received
  EXPECT_EQ(Offered(), "none");
  for (const std::u16string& box : TakeBoxes()) ADD_FAILURE() << test_support::Utf8(box);
}

// The first part is paid in part or in full; its payment's answer takes
// what it paid off the bill's open amount, not off what the bill took of
// the order, and a bill paid in full still counts for its order.
TEST_F(RoadsPurchasingTest, APartPaidInPartStillLeavesOnlyTheRestOfTheOrderOpen) { PayTheFirstPart(10.0, 8.0); }
TEST_F(RoadsPurchasingTest, APartPaidInFullStillLeavesOnlyTheRestOfTheOrderOpen) { PayTheFirstPart(18.0, 0.0); }

// An order received in part here, brought down to another handheld: the
// other is offered only what is left of it.
TEST_F(RoadsPurchasingTest, ASecondHandheldIsOfferedWhatIsLeftOfAnOrderReceivedInPart) {
  Refresh(&SyncDownloadOpenPurchaseOrders);
  Receive(5, 300);
  UploadBills();
  ASSERT_EQ(StoredBill(5).GetShortValue(BILL_STATUS), 2);

  BecomeAnotherHandheld();
  Refresh(&SyncDownloadOpenPurchaseOrders);
  ASSERT_NE(OrderId(), 0);
  EXPECT_EQ(Offered(), "24.00|400");

  // The rest received there closes the order for both.
  Receive(6, 400);
  EXPECT_EQ(Offered(), "none");
  UploadBills();
  ASSERT_EQ(StoredBill(6).GetShortValue(BILL_STATUS), 2);
  BecomeAnotherHandheld();
  Refresh(&SyncDownloadOpenPurchaseOrders);
  EXPECT_EQ(OrderId(), 0);
  for (const std::u16string& box : TakeBoxes()) ADD_FAILURE() << test_support::Utf8(box);
}

}  // namespace
