// The shell closes the program while the invoice screen holds a sale not
// stored, a line entered and the next code half typed: the screen goes
// asking nothing, nothing of the open sale is stored, and the invoice or
// estimate stored before it stays as it was.
#include "sales_fixture.h"

using namespace sales_test;

namespace {

class RoadsRestart9CloseTest : public SalesTest {
 protected:
  void SetUp() override {
    SalesTest::SetUp();
    AddTaxCode(u"Tax", 0, TRUE);
    AddProduct(u"MUG", u"Mug", 8.25, u"Tax");
  }
  void RunScreen(int kind, const std::function<void(HWND)>& action) {
    CInvoiceDlg screen(nullptr);
    screen.m_nTransactionKind = kind;
    gwes::test::OnModal(CInvoiceDlg::kPortraitTemplate, [&](HWND dialog) { action(dialog); });
    screen.DoModal();
  }
};

TEST_F(RoadsRestart9CloseTest, AClosedInvoiceScreenStoresNothingOfItsOpenSale) {
  const struct {
    int kind;
    CTable& table;
  } kinds[] = {{CInvoiceDlg::kInvoice, app_->m_salesTable}, {CInvoiceDlg::kEstimate, app_->m_estimateTable}};
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.kind);
    RunScreen(k.kind, [&](HWND dialog) {
      TypeAndEnter(dialog, "MUG");
      gwes::test::Command(dialog, CInvoiceDlg::kCmdStore);
      EndDialog(dialog, IDCANCEL);
    });
    ASSERT_EQ(k.table.HasRows(), 1);
    const int lines = CLineItemTable().HasRows();
    test_support::TakeBoxes();

    RunScreen(k.kind, [&](HWND dialog) {
      TypeAndEnter(dialog, "MUG");
      gwes::test::Type("MU");
      // What the shell's close does before the program ends.
      gwes::DestroyProgramWindows();
    });
    test_support::ExpectNoBoxes();
    EXPECT_EQ(k.table.HasRows(), 1);
    EXPECT_EQ(CLineItemTable().HasRows(), lines);
  }
}

}  // namespace
