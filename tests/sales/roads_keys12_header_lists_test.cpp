// The invoice header's customer list dropped and left by the keys: moved
// with the arrows, then Enter, Escape, Tab or a turn of the screen. Enter
// takes the line moved to; the others keep the customer the box showed.
// The header keeps the keys, and the customer it shows is the one the
// stored invoice names.
#include "sales/invoice_header_dlg.h"
#include "sales_fixture.h"

#include "../support/box_turns.h"

using namespace sales_test;

namespace {

using Header = CDocHeaderDlg;

class RoadsKeys12HeaderListsTest : public SalesTest {
 protected:
  void SetUp() override {
    SalesTest::SetUp();
    AddProduct(u"A1", u"Apple box", 2.00, u"T");
    AddTaxCode(u"T", 0, TRUE);
    AddCustomer(u"Adams");
    AddCustomer(u"Brown");
    AddCustomer(u"Smith");
  }
  void TearDown() override {
    test_support::Rotate(DMDO_0);
    SalesTest::TearDown();
  }
};

TEST_F(RoadsKeys12HeaderListsTest, TheCustomerLeftByAKeyIsTheOneShownAndStored) {
  // Enter takes the line moved to; the others keep the customer shown.
  for (const auto& k : test_support::kLeaveKeys) {
    SCOPED_TRACE(k.name);
    const char16_t* stored = k.key == VK_RETURN ? u"Smith" : u"Brown";
    const int id = app_->m_nTransactionId;
    std::u16string shown;
    gwes::test::OnModal(CInvoiceHeaderDlg::kIds.portrait, [&](HWND header) {
      Choose(header, Header::kCustomer, u"Brown");
      shown = test_support::LeaveTheDroppedList(header, Header::kCustomer, 1, k.key);
      gwes::test::Command(header, CInvoiceHeaderDlg::kIds.cmdNext);
    });
    gwes::test::OnModal(CInvoiceDlg::kPortraitTemplate, [&](HWND dialog) {
      EXPECT_EQ(ItemText(dialog, CInvoiceDlg::kCustomerButton), stored);
      TypeAndEnter(dialog, "A1");
      gwes::test::Command(dialog, CInvoiceDlg::kCmdStore);
      if (gwes::test::ActiveModal() == dialog) EndDialog(dialog, IDCANCEL);
    });
    ChooseCustomerZone(CenterZone::CustomerInvoices);
    EXPECT_EQ(shown, stored);
    CSalesRecord sale;
    ASSERT_TRUE(app_->m_salesTable.FindByShort(&sale, SALES_PDAID, static_cast<short>(id), TRUE)) << "not stored";
    EXPECT_EQ(Str(sale.GetStringValue(SALES_CUSTOMER)), stored);
  }
}

}  // namespace
