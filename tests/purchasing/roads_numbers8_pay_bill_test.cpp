// Amounts typed into Pay Bill as a user types them: each payment is stored
// to the cent, or refused with a word and nothing stored.
#include "app/table_walk.h"
#include "bills_fixture.h"
#include "../support/message_boxes.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace purchasing_test;

namespace {

// Adds to the bills fixture an account to pay from and a way to read back the stored payments as
// whole cents, so that amounts compare exactly rather than as doubles.
class RoadsNumbers8PayBillTest : public BillsTest {
 protected:
  void SetUp() override {
    BillsTest::SetUp();
    // The test picks this account by its name in the dialog, so it has to be held before the
    // screen opens.
    PutAccount(u"Checking", u"Bank", 1200.5);
  }
  // The bill payments held, in cents, smallest first.
  std::vector<long long> HeldPayments() {
    std::vector<long long> cents;
    ForEachInKeyOrder(app_->m_billPaymentTable, BILLPAY_PDAID, [&](const CRecord& payment, DWORD) {
      // Rounds to the nearest cent, as a product such as 1.005 * 100 falls just under 100.5: a
      // payment stored as typed would read 100 here, not the 101 expected.
      cents.push_back(std::llround(payment.GetDoubleValue(BILLPAY_AMOUNT) * 100));
    });
    std::sort(cents.begin(), cents.end());
    return cents;
  }
};

TEST_F(RoadsNumbers8PayBillTest, EachTypedAmountIsPaidToTheCentOrRefusedWithAWord) {
  struct Case {
    const char16_t* typed;
    const char16_t* refusal;  // nullptr: stored
    long long cents;
  };
  const Case cases[] = {
      {u"-0", nullptr, 0},
      {u".5", nullptr, 50},
      {u"5.", nullptr, 500},
      {u"1.005", nullptr, 101},
      {u" 3.20 ", nullptr, 320},
      {u"9999999999999.99", nullptr, 999999999999999},
      {u"-0.01", u"Please enter an amount of 0 or more.", 0},
      {u"10000000000000", u"Please enter a number of at most 13 digits before the point.", 0},
      {u"2,000", u"Please enter a number.", 0},
      {u"2.5O", u"Please enter a number.", 0},
  };
  const CBillRecord bill = PutBill({5, u"Acme", 24.69, 2, u"INV-9", u"TX-5"});
  // Grows over the cases, since the payments of earlier ones stay in the table: after the first
  // three it is 0, 50, 500.
  std::vector<long long> held;
  for (const Case& c : cases) {
    SCOPED_TRACE(test_support::Utf8(c.typed));
    CPayBillDlg screen(nullptr);
    screen.m_bill = bill;
    screen.ShowBill();
    gwes::test::OnModal(CPayBillDlg::kPortraitTemplate, [&](HWND dialog) {
      Choose(dialog, CPayBillDlg::kAccountBox, u"Checking");
      SetDlgItemTextW(dialog, CPayBillDlg::kAmountBox, c.typed);
      gwes::test::Command(dialog, CPayBillDlg::kCmdSave);
      // A save that closed the dialog ends here. A refused one leaves it open, so it must be left
      // by Exit or DoModal would not return.
      if (gwes::test::ActiveModal() != dialog) return;
      EXPECT_EQ(ItemText(dialog, CPayBillDlg::kAmountBox), c.typed);
      gwes::test::Command(dialog, CPayBillDlg::kCmdExit);
    });
    screen.DoModal();
    gwes::test::ClearScripts();
    EXPECT_EQ(test_support::TakeBoxes(),
              c.refusal != nullptr ? std::vector<std::u16string>{c.refusal} : std::vector<std::u16string>{});
    // A refused case adds nothing, its cents unused; a typed -0 is taken and adds a payment of 0.
    if (c.refusal == nullptr) held.push_back(c.cents);
    std::sort(held.begin(), held.end());
    EXPECT_EQ(HeldPayments(), held);
  }
}

}  // namespace
