// Roads of a quantity being keyed on the invoice screen when a Tool menu
// command runs over it: what the screen shows afterwards is what Store keeps.
#include "../support/message_boxes.h"
#include "../support/tool_menu_app.h"
#include "app/dialogs/system_config_dlg.h"
#include "sales_fixture.h"

using namespace sales_test;

namespace {

using Dlg = CInvoiceDlg;

// Keys a quantity of 5 on a line of A1 at 2.00, runs the Tool menu command over the open edit, and
// compares three readings: the total shown at once, the total shown in landscape, and the stored
// sale.
class RoadsToolsync11OpenEditTest : public SalesTest {
 protected:
  void SetUp() override {
    SalesTest::SetUp();
    AddProduct(u"A1", u"Apple box", 2.00, u"");
  }
  test_support::ToolMenuApp program_;
};

TEST_F(RoadsToolsync11OpenEditTest, AQuantityKeyedBeforeTheDataManagerIsStoredAsShown) {
  const int id = app_->m_nTransactionId;
  std::u16string total, turned;
  Dlg dlg(nullptr);
  dlg.m_nTransactionKind = Dlg::kInvoice;
  gwes::test::OnModal(Dlg::kPortraitTemplate, [&](HWND dialog) {
    TypeAndEnter(dialog, "A1");
    ASSERT_EQ(dlg.m_lines.GetSize(), 1);
    gwes::test::Tap(dialog, Dlg::kQty);
    gwes::test::Tap(dialog, IDC_INVOICE_KEY5);
    EmptyFromToolMenu(dialog, CSystemConfigDlg::kDeleteCheck);
    gwes::test::Pump();
    // No Enter follows the key 5, so a total of 10.00 (5 x 2.00) means the command's run took the
    // open edit into the line.
    total = ItemText(dialog, Dlg::kTotal);
    Rotate(DMDO_90);
    turned = ItemText(dialog, Dlg::kTotal);
    Rotate(DMDO_0);
    gwes::test::Command(dialog, Dlg::kCmdStore);
    // If Store leaves the screen up, it is closed here so that DoModal returns and the checks
    // below can report.
    if (gwes::test::ActiveModal() == dialog) dlg.EndDialog(IDCANCEL);
  });
  dlg.DoModal();
  gwes::test::ClearScripts();
  EXPECT_EQ(total, u"10.00");
  EXPECT_EQ(turned, u"10.00");
  CSalesRecord sale;
  ASSERT_TRUE(app_->m_salesTable.FindByShort(&sale, SALES_PDAID, static_cast<short>(id), TRUE));
  ASSERT_EQ(sale.m_items.GetSize(), 1);
  EXPECT_EQ(sale.m_items[0].GetShortValue(LINE_QUANTITY), 5);
  EXPECT_DOUBLE_EQ(sale.GetDoubleValue(SALES_TOTAL_TO_PAY), 10.00);
}

}  // namespace
