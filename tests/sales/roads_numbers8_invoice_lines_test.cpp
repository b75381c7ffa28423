// Prices and quantities put into an invoice line as a user puts them, on
// the keypad (its digits, its point and Clear) or typed: each is taken to
// the cent into the line, the total and the stored invoice, or refused with
// a word while the line keeps what it held.
#include "app/open_amount.h"
#include "sales_fixture.h"
#include "../support/message_boxes.h"

#include <string>
#include <vector>

using namespace sales_test;

namespace {

constexpr const char16_t* kEnterANumberText = u"Please enter a number.";
constexpr const char16_t* kFewerDigitsText = u"Please enter a number of at most 13 digits before the point.";
constexpr const char16_t* kWholeQuantityText = u"Please enter a whole quantity up to 32767.";

struct Put {
  const char16_t* put;      // digits and points are keyed, anything else typed
  const char16_t* refusal;  // nullptr: taken
  const char16_t* cell;     // the cell once taken
  const char16_t* total;    // the invoice's total once taken
};

class RoadsNumbers8InvoiceLinesTest : public SalesTest {
 protected:
  void SetUp() override {
    SalesTest::SetUp();
    AddCustomer(u"Harbour Cafe");
    AddTaxCode(u"Non", 0, FALSE);
    AddProduct(u"MUG", u"Mug", 2.50, u"Non");
  }
  void TearDown() override {
    Rotate(DMDO_0);
    SalesTest::TearDown();
  }
  static bool OnKeypad(const char16_t* text) {
    for (const char16_t* p = text; *p != 0; ++p)
      if (*p != u'.' && (*p < u'0' || *p > u'9')) return false;
    return true;
  }
  // The cell opened and cleared with the keypad's Clear, then the text put
  // in and entered.
  static void PutIntoCell(CInvoiceDlg& screen, HWND dialog, int col, const char16_t* text) {
    static const int kDigitKeys[] = {IDC_INVOICE_KEY0, IDC_INVOICE_KEY1, IDC_INVOICE_KEY2, IDC_INVOICE_KEY3,
                                     IDC_INVOICE_KEY4, IDC_INVOICE_KEY5, IDC_INVOICE_KEY6, IDC_INVOICE_KEY7,
                                     IDC_INVOICE_KEY8, IDC_INVOICE_KEY9};
    test_support::TapGridCell(screen.m_grid, 1, col);
    gwes::test::Tap(dialog, CInvoiceDlg::kClear);
    if (OnKeypad(text)) {
      for (const char16_t* p = text; *p != 0; ++p)
        gwes::test::Tap(dialog, *p == u'.' ? CInvoiceDlg::kPoint : kDigitKeys[*p - u'0']);
    } else {
      gwes::test::Type(text);
    }
    gwes::test::Command(dialog, CInvoiceDlg::kEnter);
  }
  // One invoice per case: a mug's line with `start` put into its cell of
  // `col`, then the case put over it; a case taken is stored.
  void Walk(int col, const char16_t* start, const char16_t* startTotal, const std::vector<Put>& cases) {
    for (const Put& c : cases) {
      SCOPED_TRACE(test_support::Utf8(c.put));
      const short id = static_cast<short>(app_->m_nTransactionId);
      CInvoiceDlg screen(nullptr);
      screen.m_nTransactionKind = CInvoiceDlg::kInvoice;
      gwes::test::OnModal(CInvoiceDlg::kPortraitTemplate, [&](HWND dialog) {
        screen.m_invoice.SetStringById(SALES_CUSTOMER, u"Harbour Cafe");
        TypeAndEnter(dialog, "MUG");
        PutIntoCell(screen, dialog, col, start);
        EXPECT_EQ(ItemText(dialog, CInvoiceDlg::kTotal), startTotal);
        PutIntoCell(screen, dialog, col, c.put);
        if (c.refusal != nullptr) {
          // The cell waits with what was put in; the line is as it was.
          EXPECT_EQ(ItemText(dialog, CInvoiceDlg::kStatus), c.refusal);
          EXPECT_EQ(Shown(screen, 1, col), c.put);
          EXPECT_EQ(ItemText(dialog, CInvoiceDlg::kTotal), startTotal);
          Rotate(DMDO_90);
          EXPECT_EQ(ItemText(dialog, CInvoiceDlg::kTotal), startTotal);
          Rotate(DMDO_0);
        } else {
          EXPECT_EQ(Shown(screen, 1, col), c.cell);
          EXPECT_EQ(ItemText(dialog, CInvoiceDlg::kTotal), c.total);
          gwes::test::Command(dialog, CInvoiceDlg::kCmdStore);
        }
        screen.EndDialog(IDCANCEL);
      });
      screen.DoModal();
      gwes::test::ClearScripts();
      test_support::TakeBoxes();
      CSalesRecord stored;
      const bool held = app_->m_salesTable.FindByShort(&stored, SALES_PDAID, id, TRUE);
      EXPECT_EQ(held, c.refusal == nullptr);
      if (held) {
        EXPECT_EQ(Str(AmountText(stored.GetDoubleValue(SALES_TOTAL_TO_PAY))), c.total);
      }
    }
  }
};

TEST_F(RoadsNumbers8InvoiceLinesTest, APricePutAtItsLimitsIsTakenToTheCentOrRefused) {
  Walk(CInvoiceDlg::kColPrice, u"3.00", u"3.00",
       {
           {u"0", nullptr, u"", u"0.00"},
           {u".5", nullptr, u"0.50", u"0.50"},
           {u"5.", nullptr, u"5.00", u"5.00"},
           {u"1.005", nullptr, u"1.01", u"1.01"},
           {u"-2.00", nullptr, u"-2.00", u"-2.00"},
           {u" 4.20 ", nullptr, u"4.20", u"4.20"},
           {u"9999999999999.99", nullptr, u"9999999999999.99", u"9999999999999.99"},
           {u"10000000000000", kFewerDigitsText, nullptr, nullptr},
           {u"1..5", kEnterANumberText, nullptr, nullptr},
           {u"1,000.00", kEnterANumberText, nullptr, nullptr},
           {u"4a20", kEnterANumberText, nullptr, nullptr},
       });
}

TEST_F(RoadsNumbers8InvoiceLinesTest, AQuantityPutAtItsLimitsIsTakenWholeOrRefused) {
  Walk(CInvoiceDlg::kColQty, u"2", u"5.00",
       {
           {u"0", nullptr, u"0", u"0.00"},
           {u"-1", nullptr, u"-1", u"-2.50"},
           {u"32767", nullptr, u"32767", u"81917.50"},
           {u"32768", kWholeQuantityText, nullptr, nullptr},
           {u"1.5", kWholeQuantityText, nullptr, nullptr},
           {u"99999999999999999999", kWholeQuantityText, nullptr, nullptr},
           {u"3x", kEnterANumberText, nullptr, nullptr},
       });
}

}  // namespace
