// A purchase order opened again from its list and changed with the screen
// turned in the middle of the edit, then changed under it by a download,
// and printed from the list: the paper shows what the order stores.
#include "purchasing/purchase_order_list_dlg.h"
#include "transaction_items_fixture.h"
#include "../support/message_boxes.h"
#include "../support/screen_rotation.h"

#include "mfc/cfile.h"

#include <string>

using namespace purchasing_test;

namespace {

using Dlg = CTransactionItemsDlg;

// Follows one purchase order from entry through a reopened edit to its printed page, checking that
// screen, list, stored record and paper agree. The order is saved with 3 bolts, then changed to 7
// from the list while the screen is turned mid-edit. The product is then renamed and repriced in
// the table before printing. Printing leaves an HTML file in the temp folder, which OrderHtmlFile
// reads back by the order's local id, so the same id has to serve every step.
class RoadsPrinting8Test : public TransactionItemsTest {
 protected:
  void SetUp() override {
    TransactionItemsTest::SetUp();
    // A fatal failure in the base SetUp only returns from that function, so it has to be checked
    // here before the fixture is used.
    if (HasFatalFailure()) return;
    AddProduct(u"BOLT", u"Bolt", 2.5, u"Inventory Part");
    app_->SetLastInputInt(u"POcontentType", Dlg::kItemLines);
    app_->m_bPrintToServer = FALSE;
    app_->m_bPrintPreview = TRUE;
  }
  // The order page of a local id as the last print left it.
  static std::string OrderHtmlFile(short id) {
    TCHAR temp[260] = {};
    GetTempPathW(260, temp);
    CString path(temp);
    path.AppendFormat(u"bqpo%d.html", static_cast<int>(id));
    CFile file;
    if (!file.Open(path, CFile::modeRead)) {
      // ADD_FAILURE marks the test failed without leaving this function, which has to return a
      // string; the empty page then fails the searches as well.
      ADD_FAILURE() << "no printed order " << id;
      return "";
    }
    std::string html(static_cast<size_t>(file.GetLength()), '\0');
    file.Read(html.data(), static_cast<UINT>(html.size()));
    file.Close();
    return html;
  }
};

TEST_F(RoadsPrinting8Test, AnOrderChangedAfterItsTurnPrintsWhatItStores) {
  // Read before the screen runs, since the order saved there is looked up under this id.
  const short id = static_cast<short>(app_->m_nTransactionId);
  RunScreen(TXN_PURCHASE_ORDER, [&](Dlg& dlg, HWND dialog) {
    TypeAndEnter(dialog, "BOLT");
    EnterCell(dlg, 1, Dlg::kColQty, u"3");
    gwes::test::Command(dialog, Dlg::kCmdSave);
  });

  std::u16string shownTotal;
  CPurchaseOrderListDlg list(nullptr);
  list.m_nChosenId = id;
  gwes::test::OnModal(CPurchaseOrderListDlg::kPortraitTemplate, [&](HWND dialog) {
    // Set before Edit is pressed, so that it is waiting when the line screen opens after the list
    // ends.
    gwes::test::OnModal(Dlg::kPortraitTemplate, [&](HWND screen) {
      auto* dlg = static_cast<Dlg*>(CWnd::FromHandle(screen));
      dlg->FocusAndEditCell(1, Dlg::kColQty);
      gwes::test::Command(screen, Dlg::kClear);
      gwes::test::Type("7");
      // The 7 is typed but not yet entered, so both turns have to carry the unfinished edit over;
      // Enter then commits it.
      test_support::Rotate(DMDO_90);
      test_support::Rotate(DMDO_0);
      gwes::test::Command(screen, Dlg::kEnter);
      EXPECT_EQ(Cell(*dlg, 1, Dlg::kColQty), u"7");
      shownTotal = ItemText(screen, Dlg::kTotal);
      gwes::test::Command(screen, Dlg::kCmdSave);
      dlg->EndDialog(IDCANCEL);
    });
    // Edit ends the list; the screen opens in its place.
    gwes::test::Command(dialog, CPurchaseOrderListDlg::kCmdEdit);
  });
  EXPECT_EQ(list.DoModal(), IDOK);
  gwes::test::ClearScripts();

  // A download since renames the item and changes its price.
  CProductRecord bolt;
  ASSERT_TRUE(app_->m_productTable.FindByString(&bolt, PRODUCT_CODE, u"BOLT", TRUE));
  bolt.SetStringById(PRODUCT_DES, u"Bolt, zinc");
  // The new price tells the two sources apart: 7 at the order's 2.50 is 17.50, while 7 at 2.75
  // would be 19.25.
  bolt.SetDoubleById(PRODUCT_PRICE, 2.75);
  ASSERT_TRUE(app_->m_productTable.SaveRecord(&bolt));

  CPurchaseOrderListDlg again(nullptr);
  again.m_nChosenId = id;
  gwes::test::OnModal(CPurchaseOrderListDlg::kPortraitTemplate, [&](HWND dialog) {
    EXPECT_EQ(ItemText(dialog, CPurchaseOrderListDlg::kTotal), u"17.50");
    EXPECT_EQ(Str(again.m_grid.GetItemText(1, 1)), u"7");
    gwes::test::Command(dialog, CPurchaseOrderListDlg::kCmdPrint);
    gwes::test::Command(dialog, CPurchaseOrderListDlg::kCmdExit);
  });
  again.DoModal();
  gwes::test::ClearScripts();
  test_support::ExpectNoBoxes();
  EXPECT_EQ(shownTotal, u"17.50");

  CPurchaseOrderRecord order;
  ASSERT_TRUE(app_->m_purchaseOrderTable.FindByShort(&order, PO_PDAID, id, TRUE));
  ASSERT_EQ(order.m_items.GetSize(), 1);
  EXPECT_EQ(order.m_items[0].GetShortValue(LINE_QUANTITY), 7);
  EXPECT_EQ(Str(order.FormatValue(PO_TOTAL, 2)), u"17.50");
  const std::string printed = OrderHtmlFile(id);
  // The description is taken from the stored line, so the paper is held to the order and not to
  // the product's new name.
  const std::string des = test_support::Utf8(Str(order.m_items[0].GetStringValue(LINE_DES)));
  EXPECT_NE(printed.find(">BOLT</th><th nowrap class=\"ms-grid3-1110-even\" align=\"left\">" + des +
                         "</th><th nowrap class=\"ms-grid3-1110-even\" align=\"left\">7</th>"
                         "<th nowrap class=\"ms-grid3-1110-even\" align=\"right\">2.50</th>"
                         "<th nowrap class=\"ms-grid3-1110-even\" align=\"right\">17.50</th></tr>"),
            std::string::npos)
      << printed;
  EXPECT_NE(printed.find(">17.50</td>"), std::string::npos);
}

}  // namespace
