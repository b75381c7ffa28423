// Discounts on the invoice screen against the stand-in server's items: a
// price the server changed between two item downloads, a line of a
// fractional quantity under a discount, and a turn with the discount in
// effect. What the screen shows is what the invoice stores.
#include "sales_fixture.h"
#include "server/sync_jobs.h"
#include "store/document_status.h"
#include "../support/message_boxes.h"

#include <functional>
#include <vector>

using namespace sales_test;

namespace {

constexpr const char16_t* kCustomer = u"Harbour Cafe";

class RoadsDiscountsTest : public SalesWithServerTest {
 protected:
  void SetUp() override {
    SalesWithServerTest::SetUp();
    AddCustomer(kCustomer);
    Run(SYNC_ITEMS);
  }
  // Takes a sale on the invoice screen, `enter` typing its lines, and
  // stores it; the total shown before the store.
  std::u16string Take(const std::function<void(HWND, CInvoiceDlg&)>& enter, short& id) {
    std::u16string total;
    id = static_cast<short>(app_->m_nTransactionId);
    CInvoiceDlg screen(nullptr);
    screen.m_nTransactionKind = CInvoiceDlg::kInvoice;
    gwes::test::OnModal(CInvoiceDlg::kPortraitTemplate, [&](HWND dialog) {
      screen.m_invoice.SetStringById(SALES_CUSTOMER, kCustomer);
      enter(dialog, screen);
      total = ItemText(dialog, CInvoiceDlg::kTotal);
      gwes::test::Command(dialog, CInvoiceDlg::kCmdStore);
      screen.EndDialog(IDCANCEL);
    });
    screen.DoModal();
    gwes::test::ClearScripts();
    return total;
  }
};

TEST_F(RoadsDiscountsTest, APriceTheServerChangedIsTheOneTheNextSaleTakes) {
  short first = 0;
  EXPECT_EQ(Take([](HWND dialog, CInvoiceDlg&) { TypeAndEnter(dialog, "MUG-BLU"); }, first), u"8.50");

  server_.Script(R"({"96": [{"confsPara1": [
      [["EX_FullName", "MUG-BLU"], ["EX_ListID", "I-MUG-BLU"], ["productID", "MUG-BLU"],
       ["productName", "Blue stoneware mug"], ["unitPrice", "9.25"], ["TaxCode", "NON"]]]}]})");
  Run(SYNC_ITEMS);
  short second = 0;
  EXPECT_EQ(Take([](HWND dialog, CInvoiceDlg&) { TypeAndEnter(dialog, "MUG-BLU"); }, second), u"9.25");
  CSalesRecord stored = Invoice(second);
  ASSERT_EQ(stored.m_items.GetSize(), 1);
  EXPECT_DOUBLE_EQ(stored.m_items[0].GetDoubleValue(LINE_PRICE), 9.25);
  EXPECT_DOUBLE_EQ(stored.GetDoubleValue(SALES_TOTAL_TO_PAY), 9.25);
  // The first sale keeps the price it was taken at.
  EXPECT_DOUBLE_EQ(Invoice(first).m_items[0].GetDoubleValue(LINE_PRICE), 8.50);
}

// Quantities are whole numbers a line holds: 1.5 typed is refused, not
// charged as 1 with the discount of one, and so is 40000; the quantity typed
// in its place is the one the discount, the total and a turn go by.
TEST_F(RoadsDiscountsTest, AFractionalQuantityIsRefusedAndTheDiscountGoesByTheWholeOneTyped) {
  app_->GetDiscountSettings()->SetShortById(DISCOUNT_GLOBAL, 10);
  short id = 0;
  const std::u16string total = Take(
      [&](HWND dialog, CInvoiceDlg& screen) {
        TypeAndEnter(dialog, "MUG-BLU");
        gwes::test::Tap(dialog, CInvoiceDlg::kQty);
        // 1.5, then 40000, which the line's quantity cannot hold either.
        for (const std::vector<int>& keys :
             {std::vector<int>{IDC_INVOICE_KEY1, IDC_INVOICE_POINT, IDC_INVOICE_KEY5},
              std::vector<int>{CInvoiceDlg::kClear, IDC_INVOICE_KEY4, IDC_INVOICE_KEY0, IDC_INVOICE_KEY0,
                               IDC_INVOICE_KEY0, IDC_INVOICE_KEY0}}) {
          for (int key : keys) gwes::test::Tap(dialog, key);
          gwes::test::Command(dialog, CInvoiceDlg::kEnter);
          EXPECT_EQ(ItemText(dialog, CInvoiceDlg::kStatus), u"Please enter a whole quantity up to 32767.");
          ASSERT_EQ(screen.m_lines.GetSize(), 1);
          EXPECT_EQ(screen.m_lines[0].GetShortValue(LINE_QUANTITY), 1);
          EXPECT_EQ(ItemText(dialog, CInvoiceDlg::kTotal), u"7.65");
        }

        for (int key : {CInvoiceDlg::kClear, IDC_INVOICE_KEY2}) gwes::test::Tap(dialog, key);
        gwes::test::Command(dialog, CInvoiceDlg::kEnter);
        EXPECT_EQ(screen.m_lines[0].GetShortValue(LINE_QUANTITY), 2);
        EXPECT_EQ(ItemText(dialog, CInvoiceDlg::kTotal), u"15.30");  // 17.00 less 1.70

        Rotate(DMDO_90);
        EXPECT_EQ(ItemText(dialog, CInvoiceDlg::kTotal), u"15.30");
        EXPECT_EQ(Shown(screen, 1, CInvoiceDlg::kColQty), u"2");
        Rotate(DMDO_0);
      },
      id);
  EXPECT_EQ(total, u"15.30");
  CSalesRecord stored = Invoice(id);
  ASSERT_EQ(stored.m_items.GetSize(), 1);
  EXPECT_EQ(stored.m_items[0].GetShortValue(LINE_QUANTITY), 2);
  EXPECT_EQ(Str(stored.FormatValue(SALES_TOTAL_TO_PAY, 2)), u"15.30");
  test_support::ExpectNoBoxes();
}

}  // namespace
