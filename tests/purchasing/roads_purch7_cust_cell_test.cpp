// A line's customer cell opened and left without a choice, by E or by a turn
// of the screen: the line keeps no customer, rather than the list's first
// one; a customer picked in the list is the one stored.
#include "transaction_items_fixture.h"
#include "../support/screen_rotation.h"

#include <string>

using namespace purchasing_test;

namespace {

using Dlg = CTransactionItemsDlg;

class RoadsPurch7CustCellTest : public TransactionItemsTest {
 protected:
  void SetUp() override {
    TransactionItemsTest::SetUp();
    if (HasFatalFailure()) return;
    AddProduct(u"BOLT", u"Bolt", 2.5, u"Inventory Part");
    AddCustomers({u"Able Co", u"Zed Ltd"});
  }
  void TearDown() override {
    test_support::Rotate(DMDO_0);
    TransactionItemsTest::TearDown();
  }
};

TEST_F(RoadsPurch7CustCellTest, ACustomerCellLeftWithoutAChoiceKeepsNoCustomer) {
  const struct {
    const char* leave;
    int picked;  // the list's entry picked; -1 none
    const char16_t* stored;
  } cases[] = {{"E", -1, u""}, {"turn", -1, u""}, {"E", 1, u"Zed Ltd"}, {"turn", 1, u"Zed Ltd"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.leave << " picked " << c.picked);
    const short id = static_cast<short>(app_->m_nTransactionId);
    RunScreen(TXN_PURCHASE_ORDER, [&](Dlg& dlg, HWND dialog) {
      TypeAndEnter(dialog, "BOLT");
      dlg.FocusAndEditCell(1, Dlg::kColItemCust);
      HWND list = GetDlgItem(dlg.m_grid.GetSafeHwnd(), IDC_INPLACE_CONTROL);
      ASSERT_NE(list, nullptr);
      if (c.picked >= 0) SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(c.picked), 0);
      if (std::string(c.leave) == "E") gwes::test::Command(dialog, Dlg::kEnter);
      else test_support::Rotate(DMDO_90);
      ASSERT_EQ(dlg.m_items.GetSize(), 1);
      EXPECT_EQ(Str(dlg.m_items[0].GetStringValue(LINE_CUSTOMER)), c.stored);
      test_support::Rotate(DMDO_0);
      gwes::test::Command(dialog, Dlg::kCmdSave);
    });
    CPurchaseOrderRecord order;
    ASSERT_TRUE(app_->m_purchaseOrderTable.FindByShort(&order, PO_PDAID, id, TRUE));
    ASSERT_EQ(order.m_items.GetSize(), 1);
    EXPECT_EQ(Str(order.m_items[0].GetStringValue(LINE_CUSTOMER)), c.stored);
  }
}

}  // namespace
