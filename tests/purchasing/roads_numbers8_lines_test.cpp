// Numbers keyed or typed into the line cells of a bill as a user puts them:
// an expense's amount and an item's quantity are each taken to the cent and
// counted in the total and the stored bill, or refused with a word while
// the line keeps what it held.
#include "transaction_items_fixture.h"

#include <vector>

using namespace purchasing_test;

namespace {

using Dlg = CTransactionItemsDlg;

constexpr const char16_t* kEnterANumberText = u"Please enter a number.";
constexpr const char16_t* kFewerDigitsText = u"Please enter a number of at most 13 digits before the point.";
constexpr const char16_t* kWholeQuantityText = u"Please enter a whole quantity up to 32767.";

struct Typed {
  const char16_t* typed;
  const char16_t* refusal;  // nullptr: taken
  const char16_t* cell;     // the cell once taken
  const char16_t* total;    // the bill's total once taken
};

class RoadsNumbers8LinesTest : public TransactionItemsTest {
 protected:
  void SetUp() override {
    TransactionItemsTest::SetUp();
    AddAccount(u"Rent");
    AddProduct(u"MUG", u"Mug", 2.50, u"Inventory");
  }
  // The cell opened and cleared, the text keyed on the keypad when it is
  // digits and points on item lines (expense lines type on the input
  // panel, which is up over the keypad), else typed, and entered.
  static void PutIntoCell(Dlg& dlg, int col, const char16_t* text) {
    static const int kDigitKeys[] = {IDC_TXN_ITEMS_KEY0, IDC_TXN_ITEMS_KEY1, IDC_TXN_ITEMS_KEY2, IDC_TXN_ITEMS_KEY3,
                                     IDC_TXN_ITEMS_KEY4, IDC_TXN_ITEMS_KEY5, IDC_TXN_ITEMS_KEY6, IDC_TXN_ITEMS_KEY7,
                                     IDC_TXN_ITEMS_KEY8, IDC_TXN_ITEMS_KEY9};
    const HWND dialog = dlg.GetSafeHwnd();
    bool keyed = dlg.m_nContentType == Dlg::kItemLines;
    for (const char16_t* p = text; *p != 0; ++p) keyed = keyed && (*p == u'.' || (*p >= u'0' && *p <= u'9'));
    dlg.FocusAndEditCell(1, col);
    if (keyed) {
      gwes::test::Tap(dialog, Dlg::kClear);
      for (const char16_t* p = text; *p != 0; ++p)
        gwes::test::Tap(dialog, *p == u'.' ? IDC_TXN_ITEMS_POINT : kDigitKeys[*p - u'0']);
    } else {
      gwes::test::Command(dialog, Dlg::kClear);
      gwes::test::Type(text);
    }
    gwes::test::Command(dialog, Dlg::kEnter);
  }
  std::u16string StoredBillTotal(short id) {
    CBillRecord bill;
    if (!app_->m_billTable.FindByShort(&bill, BILL_PDAID, id, TRUE)) return u"none";
    return Str(bill.FormatValue(BILL_AMOUNT, 2));
  }
  // One bill per case: the first line entered with `start` in its cell of
  // `col`, then the case typed over it; a case taken is saved.
  void Walk(int content, int col, const char* first, const char16_t* start, const char16_t* startTotal,
            const std::vector<Typed>& cases) {
    app_->SetLastInputInt(u"POcontentType", content);
    for (const Typed& c : cases) {
      SCOPED_TRACE(test_support::Utf8(c.typed));
      const short id = static_cast<short>(app_->m_nTransactionId);
      RunScreen(TXN_BILL, [&](Dlg& dlg, HWND dialog) {
        TypeAndEnter(dialog, first);
        PutIntoCell(dlg, col, start);
        ASSERT_EQ(ItemText(dialog, Dlg::kTotal), startTotal);
        PutIntoCell(dlg, col, c.typed);
        if (c.refusal != nullptr) {
          // The cell waits with what was typed; the line is as it was.
          EXPECT_EQ(ItemText(dialog, Dlg::kStatus), c.refusal);
          EXPECT_EQ(Shown(dlg, 1, col), c.typed);
          EXPECT_EQ(ItemText(dialog, Dlg::kTotal), startTotal);
          return;
        }
        EXPECT_EQ(Cell(dlg, 1, col), c.cell);
        EXPECT_EQ(ItemText(dialog, Dlg::kTotal), c.total);
        // A turn of the screen keeps the line as taken.
        test_support::Rotate(DMDO_90);
        EXPECT_EQ(Cell(dlg, 1, col), c.cell);
        test_support::Rotate(DMDO_0);
        gwes::test::Command(dialog, Dlg::kCmdSave);
      });
      EXPECT_EQ(StoredBillTotal(id), c.refusal != nullptr ? u"none" : c.total);
    }
  }
};

TEST_F(RoadsNumbers8LinesTest, AnExpenseAmountTypedAtItsLimitsIsTakenToTheCentOrRefused) {
  Walk(Dlg::kExpenseLines, Dlg::kColAmount, "Rent", u"10.00", u"10.00",
       {
           // An amount of nothing shows as an empty cell, as a blank one does.
           {u"0", nullptr, u"", u"0.00"},
           {u"-0", nullptr, u"", u"0.00"},
           {u"-4.25", nullptr, u"-4.25", u"-4.25"},
           {u".5", nullptr, u"0.50", u"0.50"},
           {u"5.", nullptr, u"5.00", u"5.00"},
           {u"1.005", nullptr, u"1.01", u"1.01"},
           {u" 7.10 ", nullptr, u"7.10", u"7.10"},
           {u"9999999999999.99", nullptr, u"9999999999999.99", u"9999999999999.99"},
           {u"10000000000000", kFewerDigitsText, nullptr, nullptr},
           {u"1,000.00", kEnterANumberText, nullptr, nullptr},
           {u"1O.50", kEnterANumberText, nullptr, nullptr},
           {u"1..5", kEnterANumberText, nullptr, nullptr},
       });
}

// Keyed with the keypad's point: once before, once after, twice.
TEST_F(RoadsNumbers8LinesTest, AnItemPriceKeyedWithThePointIsTakenToTheCentOrRefused) {
  Walk(Dlg::kItemLines, Dlg::kColPrice, "MUG", u"3.00", u"3.00",
       {
           {u".5", nullptr, u"0.50", u"0.50"},
           {u"5.", nullptr, u"5.00", u"5.00"},
           {u"1.005", nullptr, u"1.01", u"1.01"},
           {u"1..5", kEnterANumberText, nullptr, nullptr},
           {u"-1.50", nullptr, u"-1.50", u"-1.50"},
       });
}

TEST_F(RoadsNumbers8LinesTest, AnItemQuantityTypedAtItsLimitsIsTakenWholeOrRefused) {
  Walk(Dlg::kItemLines, Dlg::kColQty, "MUG", u"2", u"5.00",
       {
           {u"0", nullptr, u"0", u"0.00"},
           {u"-3", nullptr, u"-3", u"-7.50"},
           {u"32767", nullptr, u"32767", u"81917.50"},
           {u"32768", kWholeQuantityText, nullptr, nullptr},
           {u"1.5", kWholeQuantityText, nullptr, nullptr},
           {u"99999999999999999999", kWholeQuantityText, nullptr, nullptr},
           {u"3x", kEnterANumberText, nullptr, nullptr},
       });
}

}  // namespace
