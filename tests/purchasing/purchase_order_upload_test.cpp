// An order raised on the handheld goes up from the purchase order list,
// stays open on the server (and so on the handheld) through the open order
// download, and leaves both once a bill received against it covers it.
#include "purchasing/purchase_order_list_dlg.h"
#include "server/sync_jobs.h"
#include "server/sync_progress_dlg.h"
#include "server/upload_chains.h"
#include "orders_fixture.h"
#include "../support/handheld_server.h"

using namespace purchasing_test;

namespace {

class PurchaseOrderUploadTest : public test_support::WithServer<OrdersTest> {
 protected:
  // Lets the progress dialogs of a command run until their workers end them.
  void RunListCommand(UINT command) {
    gwes::test::OnModal(CPurchaseOrderListDlg::kPortraitTemplate, [command](HWND list) {
      LetProgressRun(4);
      gwes::test::Command(list, command);
      gwes::test::ClearScripts();
      gwes::test::Command(list, CPurchaseOrderListDlg::kCmdExit);
    });
    CPurchaseOrderListDlg list(nullptr);
    list.DoModal();
  }
  CPurchaseOrderRecord Stored(short id) {
    CPurchaseOrderRecord order;
    app_->m_purchaseOrderTable.FindByShort(&order, PO_PDAID, id, TRUE);
    return order;
  }

};

TEST_F(PurchaseOrderUploadTest, AnUploadedOrderStaysOpenUntilABillCoversIt) {
  CPurchaseOrderRecord order = AddOrder(21, u"Acme Tools", u"PO00042", 10);  // one line, 2 at 5.00
  order.SetStringById(PO_VENDOR_ADD, u"1 Acme Way");
  order.SetStringById(PO_SHIP_TO_ADD, u"Dock 4");
  ASSERT_TRUE(app_->m_purchaseOrderTable.SaveRecord(&order));
  AddOrder(22, u"", u"PO00043", 5);  // no vendor: refused

  RunListCommand(CPurchaseOrderListDlg::kCmdUpload);
  const CPurchaseOrderRecord sent = Stored(21);
  EXPECT_EQ(sent.GetShortValue(PO_STATUS), 2);
  EXPECT_FALSE(Str(sent.GetStringValue(PO_TXN_ID)).empty());
  EXPECT_EQ(Str(sent.GetStringValue(PO_NUMBER)), u"PO00042");
  EXPECT_EQ(Str(sent.GetStringValue(PO_VENDOR_ADD)), u"1 Acme Way");
  EXPECT_EQ(Str(sent.GetStringValue(PO_SHIP_TO_ADD)), u"Dock 4");
  EXPECT_EQ(sent.GetDoubleValue(PO_TOTAL), 10.0);
  EXPECT_EQ(Stored(22).GetShortValue(PO_STATUS), 3);
  EXPECT_EQ(TakeBoxes(), (std::vector<std::u16string>{u"The purchase order has no vendor"}));
  app_->m_purchaseOrderTable.DeleteWhereShort(PO_PDAID, 22);

  // The open order download brings the demo company's order and keeps ours.
  RunListCommand(CPurchaseOrderListDlg::kCmdDownload);
  EXPECT_TRUE(Stored(21).m_bValid);
  CPurchaseOrderRecord demo;
  EXPECT_TRUE(app_->m_purchaseOrderTable.FindByString(&demo, PO_NUMBER, u"PO-1041", TRUE));

  // A bill for part of it leaves it open; one for the rest closes it.
  AddBill(31, 21, 4);
  LetProgressRun(4);
  UploadPendingBills(*app_, nullptr);
  gwes::test::ClearScripts();
  EXPECT_TRUE(Stored(21).m_bValid);
  AddBill(32, 21, 6);
  LetProgressRun(4);
  UploadPendingBills(*app_, nullptr);
  gwes::test::ClearScripts();
  EXPECT_FALSE(Stored(21).m_bValid);
  EXPECT_EQ(server_.Requests(160).size(), 2u);
  EXPECT_TRUE(TakeBoxes().empty());
}

}  // namespace
