// An order received in part on one handheld, brought down to another
// through the real sync path: the other is offered only what is left of it.
#include "bills_fixture.h"

#include "purchasing/bill_list_dlg.h"
#include "purchasing/open_purchase_orders.h"
#include "server/sync_jobs.h"
#include "server/sync_progress_dlg.h"
#include "../support/handheld_server.h"

#include <string>

using namespace purchasing_test;

namespace {

class RoadsServerOrdersTest : public BillsTest {
 protected:
  static constexpr const char16_t* kVendor = u"Northfield Paper Supply";

  void SetUp() override {
    BillsTest::SetUp();
    server_.Start(BQ_DESKSERVER, *app_);
    gwes::test::SetModalTimeout(60000);
  }
  void TearDown() override {
    server_.Stop();
    BillsTest::TearDown();
  }
  void DownloadOpenOrders() {
    gwes::test::OnModal(kSyncDialogTemplate, [](HWND) {});
    EXPECT_TRUE(SyncDownloadOpenPurchaseOrders(*app_, nullptr));
    gwes::test::ClearScripts();
  }
  static void UploadBills() {
    gwes::test::OnModal(CBillListDlg::kPortraitTemplate, [](HWND list) {
      for (int i = 0; i < 4; ++i) gwes::test::OnModal(kSyncDialogTemplate, [](HWND) {});
      gwes::test::Command(list, CBillListDlg::kCmdUpload);
      gwes::test::ClearScripts();
      gwes::test::Command(list, CBillListDlg::kCmdExit);
    });
    CBillListDlg list(nullptr);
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
  // Another handheld: nothing of the orders and bills this one held.
  void BecomeAnotherHandheld() {
    app_->m_purchaseOrderTable.Delete();
    app_->m_billTable.Delete();
    CLineItemTable().Delete();
  }
  test_support::HandheldServer server_;
};

TEST_F(RoadsServerOrdersTest, ASecondHandheldIsOfferedWhatIsLeftOfAnOrderReceivedInPart) {
  DownloadOpenOrders();
  Receive(5, 300);
  UploadBills();
  ASSERT_EQ(StoredBill(5).GetShortValue(BILL_STATUS), 2);

  BecomeAnotherHandheld();
  DownloadOpenOrders();
  ASSERT_NE(OrderId(), 0);
  EXPECT_EQ(Offered(), "24.00|400");

  // The rest received there closes the order for both.
  Receive(6, 400);
  EXPECT_EQ(Offered(), "none");
  UploadBills();
  ASSERT_EQ(StoredBill(6).GetShortValue(BILL_STATUS), 2);
  BecomeAnotherHandheld();
  DownloadOpenOrders();
  EXPECT_EQ(OrderId(), 0);
  for (const std::u16string& box : TakeBoxes()) ADD_FAILURE() << test_support::Utf8(box);
}

}  // namespace
