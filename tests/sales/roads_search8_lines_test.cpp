// The product search from a blank invoice line over ten thousand products:
// it lists 500 at most, a product past the 500th is reached by typing more,
// a text that matches nothing lists nothing until it is corrected, and a
// search left any way but by a chosen row puts nothing on the line. The
// product chosen is the one the stored line holds.
#include "app/dialogs/search_dlg.h"
#include "sales/invoice_header_dlg.h"
#include "sales_fixture.h"
#include "store/record_write.h"

using namespace sales_test;

namespace {

using Lines = CInvoiceDlg;

class RoadsSearch8LinesTest : public SalesTest {
 protected:
  static constexpr int kProducts = 10000;

  void SetUp() override {
    SalesTest::SetUp();
    AddCustomer(u"Smith");
    AddTaxCode(u"T", 0, TRUE);
    CRecordWrite write;
    BOOL stored = TRUE;
    for (int n = 0; n < kProducts; ++n) {
      CString code, name;
      code.Format(u"P%05d", n);
      name.Format(u"Item %d", n);
      CProductRecord product;
      product.SetStringById(PRODUCT_CODE, code);
      product.SetStringById(LIST_FULLNAME, code);
      product.SetStringById(PRODUCT_DES, name);
      product.SetDoubleById(PRODUCT_PRICE, n % 100 + 0.25);
      product.SetStringById(PRODUCT_TYPE, u"Inventory");
      product.SetStringById(PRODUCT_TAX, u"T");
      product.m_bValid = TRUE;
      stored = app_->m_productTable.AddRecord(&product) && stored;
    }
    ASSERT_TRUE(write.Finish(stored));
  }

  static std::vector<std::u16string> Listed(HWND search) {
    HWND list = GetDlgItem(search, CSearchDlg::kList);
    std::vector<std::u16string> listed;
    const int count = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      char16_t buffer[256] = {};
      SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(buffer));
      listed.emplace_back(buffer);
    }
    return listed;
  }
  static std::u16string Typed(HWND search) { return gwes::test::WindowText(GetDlgItem(search, CSearchDlg::kTextBox)); }
  static void Pick(HWND search, int row) {
    HWND list = GetDlgItem(search, CSearchDlg::kList);
    SendMessageW(list, LB_SETCURSEL, row, 0);
    SendMessageW(search, WM_COMMAND, MAKEWPARAM(CSearchDlg::kList, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
  }
};

TEST_F(RoadsSearch8LinesTest, AProductPastTheFiveHundredthIsReachedByTypingAndLandsOnTheLine) {
  const int id = app_->m_nTransactionId;
  gwes::test::OnModal(CInvoiceHeaderDlg::kIds.portrait, [&](HWND header) {
    Choose(header, CDocHeaderDlg::kCustomer, u"Smith");
    gwes::test::Command(header, CInvoiceHeaderDlg::kIds.cmdNext);
  });
  gwes::test::OnModal(Lines::kPortraitTemplate, [&](HWND dialog) {
    auto& screen = *static_cast<Lines*>(CWnd::FromHandle(dialog));
    gwes::test::OnModal(CSearchDlg::kPortraitTemplate, [](HWND search) {
      std::vector<std::u16string> listed = Listed(search);
      ASSERT_EQ(listed.size(), 500u);
      EXPECT_EQ(listed.front(), u"P00000");
      EXPECT_EQ(listed.back(), u"P00499");

      // Past every name: nothing listed, OK keeps the text; corrected, the
      // list comes back.
      gwes::test::Type("Q");
      EXPECT_TRUE(Listed(search).empty());
      gwes::test::Tap(search, IDOK);
      EXPECT_EQ(Typed(search), u"Q");
      gwes::test::Key(VK_BACK);
      EXPECT_EQ(Listed(search).size(), 500u);

      gwes::test::Type("p0700");
      listed = Listed(search);
      ASSERT_EQ(listed.size(), 500u);
      EXPECT_EQ(listed.front(), u"P07000");
      EXPECT_EQ(listed.back(), u"P07499");
      gwes::test::Type("7");
      listed = Listed(search);
      ASSERT_FALSE(listed.empty());
      EXPECT_EQ(listed.front(), u"P07007");
      Pick(search, 0);
      EXPECT_EQ(gwes::test::WindowText(GetDlgItem(search, CSearchDlg::kFullText)), u"P07007");
      gwes::test::Command(search, CSearchDlg::kCmdAddToForm);
    });
    test_support::SelectGridCell(dialog, Lines::kGrid, 1, Lines::kColDesc);
    ASSERT_EQ(screen.m_lines.GetSize(), 1);
    EXPECT_EQ(Str(screen.m_grid.GetItemText(1, Lines::kColName)), u"P07007");

    // Left by Escape, by Exit, or by "Add to form" with no row picked (a
    // row listed but not picked): the blank line stays blank.
    const std::function<void(HWND)> leaves[] = {
        [](HWND) { gwes::test::Key(VK_ESCAPE); },
        [](HWND search) { gwes::test::Command(search, CSearchDlg::kCmdExit); },
        [](HWND search) {
          gwes::test::Type("P0900");
          ASSERT_FALSE(Listed(search).empty());
          gwes::test::Command(search, CSearchDlg::kCmdAddToForm);
        },
    };
    for (const auto& leave : leaves) {
      bool opened = false;
      gwes::test::OnModal(CSearchDlg::kPortraitTemplate, [&](HWND search) {
        opened = true;
        leave(search);
      });
      test_support::SelectGridCell(dialog, Lines::kGrid, 2, Lines::kColDesc);
      gwes::test::ClearScripts();
      EXPECT_TRUE(opened);
      EXPECT_EQ(gwes::test::ActiveModal(), dialog);
      EXPECT_EQ(screen.m_lines.GetSize(), 1);
      EXPECT_EQ(Str(screen.m_grid.GetItemText(2, Lines::kColName)), u"");
    }
    EXPECT_EQ(ItemText(dialog, Lines::kTotal), u"7.25");
    gwes::test::Command(dialog, Lines::kCmdStore);
    if (gwes::test::ActiveModal() == dialog) EndDialog(dialog, IDCANCEL);
  });
  ChooseCustomerZone(CenterZone::CustomerInvoices);
  CSalesRecord sale;
  ASSERT_TRUE(app_->m_salesTable.FindByShort(&sale, SALES_PDAID, static_cast<short>(id), TRUE)) << "not stored";
  ASSERT_EQ(sale.m_items.GetSize(), 1);
  EXPECT_EQ(Str(sale.m_items[0].GetStringValue(LINE_CODE)), u"P07007");
  EXPECT_EQ(sale.m_items[0].GetShortValue(LINE_QUANTITY), 1);
  EXPECT_NEAR(sale.m_items[0].GetDoubleValue(LINE_PRICE), 7.25, 1e-9);
  EXPECT_NEAR(sale.GetDoubleValue(SALES_TOTAL_TO_PAY), 7.25, 1e-9);
}

}  // namespace
