// Roads of the open purchase orders that Enter Bill receives against: an
// order made since elsewhere is offered here, and what the picker offers
// is what the server has left open.
#include "bills_server_fixture.h"
#include "purchasing/bill_screens.h"
#include "purchasing/enter_bill_dlg.h"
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
};

// This handheld holds the demo company's order; another raises one more for
// the same vendor. Enter Bill offers the open orders again and brings the
// new one down, so that it can be received here.
TEST_F(RoadsOrders3Test, EnterBillBringsDownAnOrderMadeSinceWhileOneIsHeld) {
  RefreshOrders();
  CPurchaseOrderRecord held = HeldOrder();
  ASSERT_TRUE(held.m_bValid);
  BecomeAnotherHandheld();
  RaiseOrder(40, 100);
  BecomeAnotherHandheld();
  ASSERT_TRUE(app_->m_purchaseOrderTable.AddRecord(&held));
  EXPECT_EQ(Offered(), "42.00|700");

  const std::vector<std::u16string> boxes = OpenEnterBill();
  ASSERT_FALSE(boxes.empty());
  EXPECT_NE(boxes.back().find(u"BQ can download [open PO]"), std::u16string::npos) << test_support::Utf8(boxes.back());
  EXPECT_EQ(Offered(), "42.00|700,6.00|100");
  EXPECT_EQ(HeldOrder().GetShortValue(PO_PDAID), held.GetShortValue(PO_PDAID));
}

}  // namespace
