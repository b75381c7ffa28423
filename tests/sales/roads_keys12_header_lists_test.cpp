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
  const struct {
    const char* name;
    UINT key;  // 0: the screen turns instead
    const char16_t* stored;
  } cases[] = {
      {"Enter takes the line moved to", VK_RETURN, u"Smith"},
      {"Escape keeps the customer shown", VK_ESCAPE, u"Brown"},
      {"Tab keeps the customer shown and leaves the box", VK_TAB, u"Brown"},
      {"a turn keeps the customer shown", 0, u"Brown"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const int id = app_->m_nTransactionId;
    std::u16string shown;
    gwes::test::OnModal(CInvoiceHeaderDlg::kIds.portrait, [&](HWND header) {
      Choose(header, Header::kCustomer, u"Brown");
      HWND box = GetDlgItem(header, Header::kCustomer);
      ASSERT_NE(test_support::DropDown(box), nullptr);
      gwes::test::Key(VK_DOWN);
      if (c.key != 0) gwes::test::Key(c.key);
      else test_support::Rotate(DMDO_90);
      gwes::test::Pump();
      EXPECT_EQ(SendMessageW(box, CB_GETDROPPEDSTATE, 0, 0), 0);
      ASSERT_EQ(gwes::test::ActiveModal(), header) << "the header is still up";
      HWND focus = GetFocus();
      EXPECT_TRUE(focus != nullptr && IsChild(header, focus));
      EXPECT_EQ(IsChild(box, focus) || focus == box, c.key != VK_TAB);
      shown = ItemText(header, Header::kCustomer);
      test_support::Rotate(DMDO_0);
      gwes::test::Command(header, CInvoiceHeaderDlg::kIds.cmdNext);
    });
    gwes::test::OnModal(CInvoiceDlg::kPortraitTemplate, [&](HWND dialog) {
      EXPECT_EQ(ItemText(dialog, CInvoiceDlg::kCustomerButton), c.stored);
      TypeAndEnter(dialog, "A1");
      gwes::test::Command(dialog, CInvoiceDlg::kCmdStore);
      if (gwes::test::ActiveModal() == dialog) EndDialog(dialog, IDCANCEL);
    });
    ChooseCustomerZone(CenterZone::CustomerInvoices);
    EXPECT_EQ(shown, c.stored);
    CSalesRecord sale;
    ASSERT_TRUE(app_->m_salesTable.FindByShort(&sale, SALES_PDAID, static_cast<short>(id), TRUE)) << "not stored";
    EXPECT_EQ(Str(sale.GetStringValue(SALES_CUSTOMER)), c.stored);
  }
}

}  // namespace
