// Purchase orders taken on the line-item screen, listed and printed: the
// quantities and amounts on paper are the ones the list shows and the
// order stores.
#include "purchasing/purchase_order_list_dlg.h"
#include "purchasing/purchase_order_print.h"
#include "transaction_items_fixture.h"
#include "../support/message_boxes.h"

#include <string>
#include <vector>

using namespace purchasing_test;

namespace {

using Dlg = CTransactionItemsDlg;

class RoadsPrintedTest : public TransactionItemsTest {
 protected:
  void SetUp() override {
    TransactionItemsTest::SetUp();
    if (HasFatalFailure()) return;
    AddProduct(u"BOLT", u"Bolt", 2.5, u"Inventory Part");
    app_->SetLastInputInt(u"POcontentType", Dlg::kItemLines);
  }
  // Takes one line of BOLT with the quantity typed and stores the order.
  void TakeOrder(const char16_t* quantity) {
    RunScreen(TXN_PURCHASE_ORDER, [&](Dlg& dlg, HWND dialog) {
      TypeAndEnter(dialog, "BOLT");
      EnterCell(dlg, 1, Dlg::kColQty, quantity);
      gwes::test::Command(dialog, Dlg::kCmdSave);
    });
  }
  // The list's quantity cell and total of the order shown.
  std::pair<std::u16string, std::u16string> Listed() {
    std::pair<std::u16string, std::u16string> shown;
    CPurchaseOrderListDlg list(nullptr);
    gwes::test::OnModal(CPurchaseOrderListDlg::kPortraitTemplate, [&](HWND dialog) {
      shown = {Str(list.m_grid.GetItemText(1, 1)), ItemText(dialog, CPurchaseOrderListDlg::kTotal)};
      gwes::test::Command(dialog, CPurchaseOrderListDlg::kCmdExit);
    });
    list.DoModal();
    return shown;
  }
};

TEST_F(RoadsPrintedTest, TheListAndThePaperShowTheQuantityTheOrderStores) {
  struct Case {
    const char16_t* typed;
    short stored;
    const char16_t* total;
  } cases[] = {{u"3", 3, u"7.50"}, {u"0", 0, u"0.00"}, {u"-2", -2, u"-5.00"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(test_support::Utf8(c.typed));
    const short id = static_cast<short>(app_->m_nTransactionId);
    TakeOrder(c.typed);
    CPurchaseOrderRecord order;
    ASSERT_TRUE(app_->m_purchaseOrderTable.FindByShort(&order, PO_PDAID, id, TRUE));
    ASSERT_EQ(order.m_items.GetSize(), 1);
    EXPECT_EQ(order.m_items[0].GetShortValue(LINE_QUANTITY), c.stored);
    EXPECT_EQ(Str(order.FormatValue(PO_TOTAL, 2)), c.total);
    const auto listed = Listed();
    EXPECT_EQ(listed.first, Str(CString(std::to_string(c.stored).c_str())));
    EXPECT_EQ(listed.second, c.total);
    const std::u16string html = Str(BuildPurchaseOrderHtml(order, CTime(2026, 12, 20, 9, 0, 0)));
    EXPECT_NE(html.find(u"align=\"left\">" + listed.first + u"</th>"), std::u16string::npos) << test_support::Utf8(html);
    EXPECT_NE(html.find(u">" + std::u16string(c.total) + u"<"), std::u16string::npos);
  }
  test_support::ExpectNoBoxes();
}

// A credit line (a negative price) shows its price on the line screen, so
// a change of its quantity counts at that price: the screen, the stored
// order, the list and the paper agree.
TEST_F(RoadsPrintedTest, ACreditLineShowsItsPriceAndCountsItsQuantityEverywhere) {
  AddProduct(u"CREDIT", u"Credit", -1.0, u"Service");
  const short id = static_cast<short>(app_->m_nTransactionId);
  RunScreen(TXN_PURCHASE_ORDER, [&](Dlg& dlg, HWND dialog) {
    TypeAndEnter(dialog, "BOLT");
    TypeAndEnter(dialog, "CREDIT");
    EXPECT_EQ(Shown(dlg, 2, Dlg::kColPrice), u"-1.00");
    EnterCell(dlg, 2, Dlg::kColQty, u"3");
    EXPECT_EQ(Cell(dlg, 2, Dlg::kColQty), u"3");
    EXPECT_EQ(ItemText(dialog, Dlg::kTotal), u"-0.50");
    gwes::test::Command(dialog, Dlg::kCmdSave);
  });
  CPurchaseOrderRecord order;
  ASSERT_TRUE(app_->m_purchaseOrderTable.FindByShort(&order, PO_PDAID, id, TRUE));
  ASSERT_EQ(order.m_items.GetSize(), 2);
  EXPECT_EQ(order.m_items[1].GetShortValue(LINE_QUANTITY), 3);
  EXPECT_EQ(Str(order.FormatValue(PO_TOTAL, 2)), u"-0.50");
  EXPECT_EQ(Listed().second, u"-0.50");
  const std::u16string html = Str(BuildPurchaseOrderHtml(order, CTime(2026, 12, 20, 9, 0, 0)));
  EXPECT_NE(html.find(u">3</th><th nowrap class=\"ms-grid3-1110-even\" align=\"right\">-1.00</th>"
                      u"<th nowrap class=\"ms-grid3-1110-even\" align=\"right\">-3.00</th>"),
            std::u16string::npos);
  test_support::ExpectNoBoxes();
}

}  // namespace
