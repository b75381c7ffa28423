// The amount typed into a bill's header, opened from its lines, as a user
// types it: the bill takes it to the cent and the header shows it so when
// opened again, or the header refuses it with a word and stays open.
#include "purchasing/enter_bill_dlg.h"
#include "transaction_items_fixture.h"
#include "../support/message_boxes.h"

#include <string>
#include <vector>

using namespace purchasing_test;

namespace {

using Dlg = CTransactionItemsDlg;

class RoadsNumbers8BillHeaderTest : public TransactionItemsTest {};

TEST_F(RoadsNumbers8BillHeaderTest, AHeaderAmountTypedAtItsLimitsIsTakenToTheCentOrRefused) {
  struct Case {
    const char16_t* typed;
    const char16_t* refusal;  // nullptr: taken
    const char16_t* shown;    // by the header opened again
  };
  const Case cases[] = {
      {u"12.345", nullptr, u"12.35"},
      {u"1.005", nullptr, u"1.01"},
      {u".5", nullptr, u"0.50"},
      {u"5.", nullptr, u"5.00"},
      {u" 7.10 ", nullptr, u"7.10"},
      {u"-0", nullptr, u"0.00"},
      {u"9999999999999.99", nullptr, u"9999999999999.99"},
      {u"10000000000000", u"Please enter a number of at most 13 digits before the point.", u"9999999999999.99"},
      {u"1,000.00", u"Please enter a number.", u"9999999999999.99"},
      {u"4O", u"Please enter a number.", u"9999999999999.99"},
  };
  RunScreen(
      TXN_BILL,
      [&](Dlg& dlg, HWND dialog) {
        for (const Case& c : cases) {
          SCOPED_TRACE(test_support::Utf8(c.typed));
          gwes::test::OnModal(CEnterBillDlg::kPortraitTemplate, [&](HWND header) {
            SetDlgItemTextW(header, CEnterBillDlg::kAmountBox, c.typed);
            gwes::test::Command(header, CEnterBillDlg::kCmdNext);
            if (gwes::test::ActiveModal() != header) return;
            // Refused: the header stays with what was typed, left as it came.
            EXPECT_EQ(ItemText(header, CEnterBillDlg::kAmountBox), c.typed);
            EndDialog(header, IDCANCEL);
          });
          gwes::test::Command(dialog, Dlg::kHeaderButton);
          EXPECT_EQ(test_support::TakeBoxes(),
                    c.refusal != nullptr ? std::vector<std::u16string>{c.refusal} : std::vector<std::u16string>{});
          EXPECT_EQ(Str(dlg.m_bill.FormatValue(BILL_AMOUNT, 2)), c.shown);

          std::u16string shown;
          gwes::test::OnModal(CEnterBillDlg::kPortraitTemplate, [&](HWND header) {
            shown = ItemText(header, CEnterBillDlg::kAmountBox);
            EndDialog(header, IDCANCEL);
          });
          gwes::test::Command(dialog, Dlg::kHeaderButton);
          EXPECT_EQ(shown, c.shown);
        }
      },
      [](Dlg& dlg) {
        dlg.m_bill.SetStringById(BILL_VENDOR, u"Acme");
        dlg.m_bill.SetDoubleById(BILL_AMOUNT, 3.0);
        dlg.m_bill.m_bValid = TRUE;
        dlg.m_bUseGivenDocument = TRUE;
      });
}

}  // namespace
