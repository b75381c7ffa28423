// The shell closes the program while a document of the line-item screen is
// taken and not stored, a line entered and the next one's cell open with a
// typed code: the screen goes asking nothing, nothing of the open document
// is stored, and the document stored before it stays as it was.
#include "transaction_items_fixture.h"
#include "../support/message_boxes.h"

#include "gwes/screen.h"

using namespace purchasing_test;

namespace {

using Dlg = CTransactionItemsDlg;

class RoadsRestart9CloseTest : public TransactionItemsTest {
 protected:
  void SetUp() override {
    TransactionItemsTest::SetUp();
    AddProduct(u"MUG", u"Mug", 2.50, u"Inventory");
  }
};

TEST_F(RoadsRestart9CloseTest, AClosedScreenStoresNothingOfItsOpenDocument) {
  const struct {
    int kind;
    CTable& table;
  } kinds[] = {{TXN_PURCHASE_ORDER, app_->m_purchaseOrderTable},
               {TXN_BILL, app_->m_billTable},
               {TXN_CHECK, app_->m_checkTable},
               {TXN_CARD_CHARGE, app_->m_cardChargeTable}};
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.kind);
    app_->SetLastInputInt(u"POcontentType", Dlg::kItemLines);
    // One document stored before.
    RunScreen(k.kind, [&](Dlg&, HWND dialog) {
      TypeAndEnter(dialog, "MUG");
      gwes::test::Command(dialog, Dlg::kCmdSave);
    });
    ASSERT_EQ(k.table.HasRows(), 1);
    const int lines = CLineItemTable().HasRows();
    test_support::TakeBoxes();

    RunScreen(k.kind, [&](Dlg& dlg, HWND dialog) {
      TypeAndEnter(dialog, "MUG");
      dlg.FocusAndEditCell(2, Dlg::kColName);
      gwes::test::Type("MU");
      // What the shell's close does before the program ends.
      gwes::DestroyProgramWindows();
      ended_ = true;
    });
    test_support::ExpectNoBoxes();
    EXPECT_EQ(k.table.HasRows(), 1);
    EXPECT_EQ(CLineItemTable().HasRows(), lines);
  }
}

}  // namespace
