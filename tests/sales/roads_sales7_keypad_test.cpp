// The quantity of a line keyed on the invoice screen's keypad: a cleared
// quantity is not taken as 0, the cell waits for one; a 0 keyed is a 0.
#include "sales_fixture.h"
#include "../support/message_boxes.h"

#include <string>

using namespace sales_test;

namespace {

class RoadsSales7KeypadTest : public SalesTest {
 protected:
  void TearDown() override {
    Rotate(DMDO_0);
    SalesTest::TearDown();
  }
  void SetUp() override {
    SalesTest::SetUp();
    AddTaxCode(u"Tax", 0, TRUE);
    AddProduct(u"MUG", u"Mug", 8.25, u"Tax");
  }
};

TEST_F(RoadsSales7KeypadTest, AClearedQuantityWaitsForOneAndAZeroIsTaken) {
  CInvoiceDlg screen(nullptr);
  gwes::test::OnModal(CInvoiceDlg::kPortraitTemplate, [&](HWND dialog) {
    TypeAndEnter(dialog, "MUG");
    gwes::test::Tap(dialog, CInvoiceDlg::kQty);
    gwes::test::Tap(dialog, CInvoiceDlg::kClear);
    gwes::test::Command(dialog, CInvoiceDlg::kEnter);
    // The line is as it was, and the quantity cell is open for a number.
    EXPECT_EQ(screen.m_lines[0].GetShortValue(LINE_QUANTITY), 1);
    EXPECT_EQ(ItemText(dialog, CInvoiceDlg::kTotal), u"8.25");
    EXPECT_EQ(screen.m_grid.GetFocusCell().row, 1);
    EXPECT_EQ(screen.m_grid.GetFocusCell().col, CInvoiceDlg::kColQty);
    EXPECT_EQ(Shown(screen, 1, CInvoiceDlg::kColQty), u"");
    // A turn while it waits keeps the line and the waiting cell.
    Rotate(DMDO_90);
    EXPECT_EQ(screen.m_lines[0].GetShortValue(LINE_QUANTITY), 1);
    EXPECT_EQ(Shown(screen, 1, CInvoiceDlg::kColQty), u"");
    Rotate(DMDO_0);
    gwes::test::Tap(dialog, IDC_INVOICE_KEY3);
    gwes::test::Command(dialog, CInvoiceDlg::kEnter);
    EXPECT_EQ(screen.m_lines[0].GetShortValue(LINE_QUANTITY), 3);
    EXPECT_EQ(ItemText(dialog, CInvoiceDlg::kTotal), u"24.75");

    gwes::test::Tap(dialog, CInvoiceDlg::kQty);
    gwes::test::Tap(dialog, CInvoiceDlg::kClear);
    gwes::test::Tap(dialog, IDC_INVOICE_KEY0);
    gwes::test::Command(dialog, CInvoiceDlg::kEnter);
    EXPECT_EQ(screen.m_lines[0].GetShortValue(LINE_QUANTITY), 0);
    EXPECT_EQ(ItemText(dialog, CInvoiceDlg::kTotal), u"0.00");
    screen.EndDialog(IDCANCEL);
  });
  screen.DoModal();
  gwes::test::ClearScripts();
  test_support::ExpectNoBoxes();
}

}  // namespace
