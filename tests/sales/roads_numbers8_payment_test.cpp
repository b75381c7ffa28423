// Amounts typed into Receive Payment as a user types them: each is stored
// to the cent and listed as stored, or refused with a word and nothing
// stored.
#include "sales/receive_payment_dlg.h"
#include "sales/receive_payment_list_dlg.h"
#include "sales_fixture.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace sales_test;

namespace {

constexpr const char16_t* kCustomer = u"Harbour Cafe";
constexpr const char16_t* kEnterANumberText = u"Please enter a number.";
constexpr const char16_t* kNotBelowNothingText = u"Please enter an amount of 0 or more.";
constexpr const char16_t* kFewerDigitsText = u"Please enter a number of at most 13 digits before the point.";

class RoadsNumbers8PaymentTest : public SalesTest {
 protected:
  void SetUp() override {
    SalesTest::SetUp();
    AddCustomer(kCustomer);
    AddPaymentMethod(u"Cash");
  }
  // Types `amount` for the customer, who has no open invoice, and saves;
  // a screen that refuses it is left by Exit. The boxes it showed.
  std::vector<std::u16string> TypeAndSave(const char16_t* amount, bool turn) {
    CReceivePaymentDlg screen(nullptr);
    gwes::test::OnModal(CReceivePaymentDlg::kPortraitTemplate, [&](HWND dialog) {
      PostSelectionDone(CWnd::FromHandle(GetDlgItem(dialog, CReceivePaymentDlg::kMethodBox)), u"Cash", FALSE);
      PostSelectionDone(CWnd::FromHandle(GetDlgItem(dialog, CReceivePaymentDlg::kCustomerBox)), kCustomer, FALSE);
      gwes::test::Pump();
      SetDlgItemTextW(dialog, CReceivePaymentDlg::kAmountBox, amount);
      if (turn) Rotate(DMDO_90);
      gwes::test::Command(dialog, CReceivePaymentDlg::kCmdSave);
      if (!IsWindow(dialog)) return;
      // Refused: what was typed is still there to mend.
      EXPECT_EQ(ItemText(dialog, CReceivePaymentDlg::kAmountBox), amount);
      gwes::test::Command(dialog, CReceivePaymentDlg::kCmdExit);
    });
    screen.DoModal();
    Rotate(DMDO_0);
    gwes::test::ClearScripts();
    return test_support::TakeBoxes();
  }
  // The amounts the payment list shows, in its order.
  std::vector<std::u16string> Listed() {
    std::vector<std::u16string> shown;
    CReceivePaymentListDlg list(nullptr);
    gwes::test::OnModal(CReceivePaymentListDlg::kPortraitTemplate, [&](HWND dialog) {
      for (int row = 1; row < list.m_grid.GetRowCount(); ++row) shown.push_back(Str(list.m_grid.GetItemText(row, 3)));
      gwes::test::Command(dialog, CReceivePaymentListDlg::kCmdExit);
    });
    list.DoModal();
    return shown;
  }
};

TEST_F(RoadsNumbers8PaymentTest, EachTypedAmountIsStoredToTheCentOrRefusedWithAWord) {
  struct Case {
    const char16_t* typed;
    const char16_t* refusal;  // nullptr: stored
    long cents;
  };
  const Case cases[] = {
      {u"0", nullptr, 0},
      {u"-0", nullptr, 0},
      {u".5", nullptr, 50},
      {u"5.", nullptr, 500},
      {u" 12.50 ", nullptr, 1250},
      {u"1.005", nullptr, 101},
      {u"", nullptr, 0},
      {u"9999999999999.99", nullptr, 999999999999999},
      {u"-3.00", kNotBelowNothingText, 0},
      {u"1,000.00", kEnterANumberText, 0},
      {u"12a4", kEnterANumberText, 0},
      {u"1.2.3", kEnterANumberText, 0},
      // One digit more than an amount keeps to the cent, and far more.
      {u"10000000000000", kFewerDigitsText, 0},
      {u"9999999999999999999999999999999999999999999999", kFewerDigitsText, 0},
      {u"00000000000000012.50", nullptr, 1250},
  };
  std::vector<long> held;
  bool turn = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(test_support::Utf8(c.typed));
    turn = !turn;
    const std::vector<std::u16string> boxes = TypeAndSave(c.typed, turn);
    if (c.refusal != nullptr) {
      EXPECT_EQ(boxes, std::vector<std::u16string>{c.refusal});
    } else {
      EXPECT_TRUE(boxes.empty());
      held.push_back(c.cents);
    }
    std::vector<long> sorted = held;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(HeldPayments(kCustomer), sorted);
  }
  // The list shows each stored payment as it counts.
  std::vector<std::u16string> listed = Listed();
  std::vector<std::u16string> expected;
  for (const Case& c : cases) {
    if (c.refusal != nullptr) continue;
    const std::string cents = std::to_string(c.cents % 100);
    const std::string text = std::to_string(c.cents / 100) + "." + (cents.size() < 2 ? "0" : "") + cents;
    expected.push_back(std::u16string(text.begin(), text.end()));
  }
  std::sort(listed.begin(), listed.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(listed, expected);
}

// Payments typed at their limits go up as the list shows them, and another
// handheld brings them down as the same amounts.
class RoadsNumbers8PaymentServerTest : public SalesWithServerTest {
 protected:
  void SetUp() override {
    SalesWithServerTest::SetUp();
    AddCustomer(kCustomer);
    AddPaymentMethod(u"Cash");
  }
};

TEST_F(RoadsNumbers8PaymentServerTest, TypedAmountsGoUpAndComeDownAsListed) {
  const char16_t* typed[] = {u".5", u"1.005", u" 12.50 ", u"9999999999999.99"};
  for (const char16_t* amount : typed) PayOnScreen(kCustomer, amount, false, u"Cash", u"");
  const std::vector<long> cents{50, 101, 1250, 999999999999999};
  ASSERT_EQ(HeldPayments(kCustomer), cents);
  Run(SYNC_UPLOAD_RECEIVED_PAYMENTS);
  const std::vector<std::string> sent = server_.Requests(170);
  ASSERT_EQ(sent.size(), 4u);
  for (const char* shown : {"\"0.50\"", "\"1.01\"", "\"12.50\"", "\"9999999999999.99\""}) {
    bool found = false;
    for (const std::string& request : sent) found = found || request.find(shown) != std::string::npos;
    EXPECT_TRUE(found) << shown;
  }
  BecomeAnotherHandheld();
  Run(SYNC_UNDEPOSITED_PAYMENTS);
  EXPECT_EQ(HeldPayments(kCustomer), cents);
  test_support::ExpectNoBoxes();
}

}  // namespace
