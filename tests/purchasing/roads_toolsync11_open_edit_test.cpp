// Roads of a quantity being keyed on the line-item screen when a Tool menu
// command runs over it: what the screen shows afterwards is what Save stores.
#include "../support/message_boxes.h"
#include "../support/screen_rotation.h"
#include "../support/tool_menu_app.h"
#include "app/dialogs/system_config_dlg.h"
#include "transaction_items_fixture.h"

using namespace purchasing_test;

namespace {

using Dlg = CTransactionItemsDlg;

void IgnoreList(CAppData&, int) {}
// Neither stub opens a screen or touches data, so the line-item screen runs here without a header
// or list screen around it.
BOOL KeepHeader(CTransactionItemsDlg&) { return FALSE; }

class RoadsToolsync11OpenEditTest : public TransactionItemsTest {
 protected:
  void SetUp() override {
    TransactionItemsTest::SetUp();
    Services().documentScreens.Wire(TXN_PURCHASE_ORDER, &KeepHeader, &IgnoreList);
    AddProduct(u"Bolt", u"Steel bolt", 2.00, u"Inventory Part");
  }
  test_support::ToolMenuApp program_;
};

TEST_F(RoadsToolsync11OpenEditTest, AQuantityKeyedBeforeTheDataManagerIsStoredAsShown) {
  std::u16string shownAfter, totalAfter, turned;
  RunScreen(TXN_PURCHASE_ORDER, [&](Dlg& dlg, HWND dialog) {
    TypeAndEnter(dialog, "Bolt");
    ASSERT_EQ(dlg.m_items.GetSize(), 1);
    // No Enter follows the 5, so the quantity is still being keyed when the menu command runs.
    // Grid row 1 shows m_items[0].
    gwes::test::Tap(dialog, Dlg::kQty);
    gwes::test::Tap(dialog, IDC_TXN_ITEMS_KEY5);
    ASSERT_EQ(Shown(dlg, 1, Dlg::kColQty), u"5");
    EmptyFromToolMenu(dialog, CSystemConfigDlg::kDeleteCheck);
    gwes::test::Pump();
    // What the screen shows is copied into locals here, because Save ends the dialog before the
    // checks below run.
    shownAfter = Shown(dlg, 1, Dlg::kColQty);
    totalAfter = ItemText(dialog, Dlg::kTotal);
    test_support::Rotate(DMDO_90);
    turned = Shown(dlg, 1, Dlg::kColQty) + u"|" + ItemText(dialog, Dlg::kTotal);
    test_support::Rotate(DMDO_0);
    gwes::test::Command(dialog, Dlg::kCmdSave);
    test_support::ExpectNoBoxes();
  });
  gwes::test::ClearScripts();
  EXPECT_EQ(shownAfter, u"5");
  EXPECT_EQ(totalAfter, u"10.00");
  EXPECT_EQ(turned, u"5|10.00");
  CPurchaseOrderRecord order;
  // Saving moves the counter past the id it used: if it stood at 7, the order is stored under 7
  // and the counter reads 8, so one is taken off.
  ASSERT_TRUE(
      app_->m_purchaseOrderTable.FindByShort(&order, PO_PDAID, static_cast<short>(app_->m_nTransactionId - 1), TRUE));
  ASSERT_EQ(order.m_items.GetSize(), 1);
  EXPECT_EQ(order.m_items[0].GetShortValue(LINE_QUANTITY), 5);
  // The 5 keyed at Bolt's price of 2.00 gives 10.00, the total the screen showed.
  EXPECT_DOUBLE_EQ(order.GetDoubleValue(PO_TOTAL), 10.00);
}

}  // namespace
