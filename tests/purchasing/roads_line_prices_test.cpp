// A line whose price has more decimals than its cell shows keeps that price
// when its quantity is edited, so that its total is the same however it
// was entered.
#include "transaction_items_fixture.h"

using namespace purchasing_test;

namespace {

using Dlg = CTransactionItemsDlg;
using RoadsLinePricesTest = TransactionItemsTest;

TEST_F(RoadsLinePricesTest, ALinePricedToAThousandthKeepsItsPriceWhenItsQuantityChanges) {
  AddProduct(u"Shim", u"Brass shim", 1.333, u"Inventory Part");
  for (int kind : {TXN_PURCHASE_ORDER, TXN_BILL}) {
    SCOPED_TRACE(kind);
    RunScreen(kind, [&](Dlg& dlg, HWND dialog) {
      TypeAndEnter(dialog, "Shim");
      EnterCell(dlg, 1, Dlg::kColQty, u"3");
      ASSERT_EQ(dlg.m_items.GetSize(), 1);
      EXPECT_EQ(dlg.m_items[0].GetDoubleValue(LINE_PRICE), 1.333);
      EXPECT_EQ(Cell(dlg, 1, Dlg::kColPrice), u"1.33");
      EXPECT_EQ(ItemText(dialog, Dlg::kTotal), u"4.00");
      // A price typed anew is the price.
      EnterCell(dlg, 1, Dlg::kColPrice, u"1.30");
      EXPECT_EQ(dlg.m_items[0].GetDoubleValue(LINE_PRICE), 1.30);
      EXPECT_EQ(ItemText(dialog, Dlg::kTotal), u"3.90");
    });
  }
}

}  // namespace
