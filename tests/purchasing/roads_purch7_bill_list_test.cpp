// Bills taken on the line-item screen and listed: the Bill List shows each
// line's quantity as the bill stores it and counts it in its amount, a
// return (below 1) too.
#include "purchasing/bill_list_dlg.h"
#include "transaction_items_fixture.h"
#include "../support/message_boxes.h"

#include <string>

using namespace purchasing_test;

namespace {

using Dlg = CTransactionItemsDlg;

class RoadsPurch7BillListTest : public TransactionItemsTest {
 protected:
  void SetUp() override {
    TransactionItemsTest::SetUp();
    if (HasFatalFailure()) return;
    AddProduct(u"BOLT", u"Bolt", 2.5, u"Inventory Part");
    app_->SetLastInputInt(u"POcontentType", Dlg::kItemLines);
  }
  // One line of BOLT with the quantity typed, the bill stored.
  void TakeBill(const char16_t* quantity) {
    RunScreen(TXN_BILL, [&](Dlg& dlg, HWND dialog) {
      dlg.m_bill.SetStringById(BILL_VENDOR, u"Acme");
      TypeAndEnter(dialog, "BOLT");
      EnterCell(dlg, 1, Dlg::kColQty, quantity);
      gwes::test::Command(dialog, Dlg::kCmdSave);
    });
  }
  // The list's quantity cell and amount of the bill shown.
  std::pair<std::u16string, std::u16string> Listed() {
    std::pair<std::u16string, std::u16string> shown;
    CBillListDlg list(nullptr);
    gwes::test::OnModal(CBillListDlg::kPortraitTemplate, [&](HWND dialog) {
      shown = {Str(list.m_grid.GetItemText(1, 1)), ItemText(dialog, CBillListDlg::kAmountBox)};
      gwes::test::Command(dialog, CBillListDlg::kCmdExit);
    });
    list.DoModal();
    return shown;
  }
};

TEST_F(RoadsPurch7BillListTest, TheListShowsTheQuantityTheBillStores) {
  struct Case {
    const char16_t* typed;
    short stored;
    const char16_t* amount;
  } cases[] = {{u"3", 3, u"7.50"}, {u"0", 0, u"0.00"}, {u"-2", -2, u"-5.00"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(test_support::Utf8(c.typed));
    const short id = static_cast<short>(app_->m_nTransactionId);
    TakeBill(c.typed);
    CBillRecord bill;
    ASSERT_TRUE(app_->m_billTable.FindByShort(&bill, BILL_PDAID, id, TRUE));
    ASSERT_EQ(bill.m_items.GetSize(), 1);
    EXPECT_EQ(bill.m_items[0].GetShortValue(LINE_QUANTITY), c.stored);
    EXPECT_EQ(Str(bill.FormatValue(BILL_AMOUNT, 2)), c.amount);
    const auto listed = Listed();
    EXPECT_EQ(listed.first, Str(CString(std::to_string(c.stored).c_str())));
    EXPECT_EQ(listed.second, c.amount);
    app_->m_billTable.DeleteWhereShort(BILL_PDAID, id);
  }
  test_support::ExpectNoBoxes();
}

}  // namespace
