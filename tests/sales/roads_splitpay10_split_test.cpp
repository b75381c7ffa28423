// A customer's check split over three invoices on Receive Payment, walked
// through its states: a part changed to another invoice before it went up,
// the answer to a part cut after the server took it, the same invoice paid
// on another handheld meanwhile, and the parts deposited a few at a time.
// What each invoice owes agrees, to the cent, on the screens, in the
// stored rows and on the stand-in server.
#include "sales/payment_to_deposit_dlg.h"
#include "sales/receive_payment_dlg.h"
#include "sales/receive_payment_list_dlg.h"
#include "sales_fixture.h"
#include "server/logon.h"
#include "server/upload_chains.h"
#include "../support/box_turns.h"
#include "../support/grid_taps.h"
#include "../support/message_boxes.h"
#include "../support/temp_folder.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace sales_test;

namespace {

constexpr const char16_t* kCustomer = u"Harbour Cafe";
using Balances = std::map<std::u16string, long>;  // open invoices by number, in cents

class RoadsSplitpay10SplitTest : public SalesWithServerTest {
 protected:
  void SetUp() override {
    SalesWithServerTest::SetUp();
    AddLists();
  }
  void TearDown() override {
    Rotate(DMDO_0);
    SalesWithServerTest::TearDown();
  }
  void AddLists() override {
    AddCustomer(kCustomer);
    AddPaymentMethod(u"Check");
    AddAccount(u"Checking");
  }
  // Three invoices of the customer, 12.30, 20.05 and 45.60, sent; their
  // numbers.
  std::vector<std::u16string> SendThreeInvoices() { return SendInvoices(kCustomer, {12.30, 20.05, 45.60}, 71); }
  // The payment list's Upload: the payments, then the open invoices again.
  void UploadPayments() {
    UploadPendingReceivedPayments(*app_, nullptr);
    test_support::ExpectNoBoxes();
  }
  static Balances Offered() { return OpenBalancesByNumber(kCustomer); }
  // What the server holds of the customer's invoices and payments: what a
  // new handheld brings down.
  std::pair<Balances, std::vector<long>> OnTheServer() {
    const size_t here = current_;
    UseHandheld(handhelds_.size());
    Run(SYNC_OPEN_INVOICES);
    Run(SYNC_UNDEPOSITED_PAYMENTS);
    std::pair<Balances, std::vector<long>> held{Offered(), HeldPayments(kCustomer)};
    UseHandheld(here);
    return held;
  }
  // The amounts the payment list shows of the customer, sorted.
  std::vector<std::u16string> Listed() {
    std::vector<std::u16string> shown;
    CReceivePaymentListDlg list(nullptr);
    gwes::test::OnModal(CReceivePaymentListDlg::kPortraitTemplate, [&](HWND dialog) {
      for (int row = 1; row < list.m_grid.GetRowCount(); ++row)
        if (Str(list.m_grid.GetItemText(row, 2)) == kCustomer) shown.push_back(Str(list.m_grid.GetItemText(row, 3)));
      gwes::test::Command(dialog, CReceivePaymentListDlg::kCmdExit);
    });
    list.DoModal();
    std::sort(shown.begin(), shown.end());
    return shown;
  }

  // The customer's payment of the amount shown opened again from the
  // payment list; `then` walks its screen.
  static void EditOnList(const char16_t* shown, const std::function<void(HWND)>& then) {
    gwes::test::OnModal(CReceivePaymentDlg::kPortraitTemplate, then);
    CReceivePaymentListDlg list(nullptr);
    gwes::test::OnModal(CReceivePaymentListDlg::kPortraitTemplate, [&](HWND dialog) {
      for (int row = 1; row < list.m_grid.GetRowCount(); ++row)
        if (Str(list.m_grid.GetItemText(row, 2)) == kCustomer && Str(list.m_grid.GetItemText(row, 3)) == shown)
          test_support::SelectGridCell(dialog, CReceivePaymentListDlg::kGrid, row, 0);
      gwes::test::Command(dialog, CReceivePaymentListDlg::kCmdEdit);
      if (gwes::test::ActiveModal() == dialog) gwes::test::Command(dialog, CReceivePaymentListDlg::kCmdExit);
    });
    list.DoModal();
    gwes::test::ClearScripts();
  }
  // The payments held against a local invoice, in cents, sorted.
  std::vector<long> PaidAgainst(short localId) {
    std::vector<long> cents;
    CReceivePaymentArray payments;
    LoadPaymentsByField(app_->m_receivePaymentTable, payments, PAYMENT_INVOICE_LOCAL_ID, localId);
    for (INT_PTR i = 0; i < payments.GetSize(); ++i)
      cents.push_back(std::lround(payments[i].GetDoubleValue(PAYMENT_AMOUNT) * 100));
    std::sort(cents.begin(), cents.end());
    return cents;
  }

  // The customer's payments the deposit screen offers, by amount, sorted;
  // those of the amounts in `tick` ticked and deposited to Checking, the
  // screen's total then in `total`.
  std::vector<std::u16string> OnDepositScreen(const std::vector<std::u16string>& tick = {},
                                              std::u16string* total = nullptr) {
    std::vector<std::u16string> rows;
    CPaymentToDepositDlg deposit(nullptr);
    gwes::test::OnModal(CPaymentToDepositDlg::kPortraitTemplate, [&](HWND dialog) {
      for (int row = 1; row < deposit.m_grid.GetRowCount(); ++row) {
        if (Str(deposit.m_grid.GetItemText(row, 2)) != kCustomer) continue;
        const std::u16string amount = Str(deposit.m_grid.GetItemText(row, 3));
        rows.push_back(amount);
        if (std::find(tick.begin(), tick.end(), amount) != tick.end())
          test_support::SelectGridCell(dialog, CPaymentToDepositDlg::kGrid, row, 0);
      }
      if (tick.empty()) {
        gwes::test::Command(dialog, CPaymentToDepositDlg::kCmdExit);
        return;
      }
      if (total != nullptr) *total = ItemText(dialog, CPaymentToDepositDlg::kAmountBox);
      PostSelectionDone(CWnd::FromHandle(GetDlgItem(dialog, CPaymentToDepositDlg::kAccountBox)), u"Checking", FALSE);
      gwes::test::Pump();
      gwes::test::Command(dialog, CPaymentToDepositDlg::kCmdSave);
    });
    deposit.DoModal();
    std::sort(rows.begin(), rows.end());
    return rows;
  }
};

// The same invoice paid on another handheld while this one's part waits:
// the refresh here brings what the other left, and this part still counts
// against it once, before and after it goes up.
TEST_F(RoadsSplitpay10SplitTest, AnInvoicePaidOnAnotherHandheldMeanwhileOwesWhatBothLeft) {
  const std::vector<std::u16string> numbers = SendThreeInvoices();
  const std::u16string c = numbers[2];
  EXPECT_EQ(PayOnScreen(kCustomer, u"10.00", false, u"Check", c.c_str()), u"45.60");
  EXPECT_EQ(Offered()[c], 3560);

  UseHandheld(1);
  Run(SYNC_OPEN_INVOICES);
  EXPECT_EQ(Offered()[c], 4560);
  EXPECT_EQ(PayOnScreen(kCustomer, u"20.00", false, u"Check", c.c_str()), u"45.60");
  UploadPayments();
  EXPECT_EQ(Offered()[c], 2560);

  UseHandheld(0);
  Run(SYNC_OPEN_INVOICES);
  EXPECT_EQ(Offered()[c], 1560);
  EXPECT_EQ(PayOnScreen(kCustomer, nullptr, false, u"Check", c.c_str()), u"15.60");
  UploadPayments();
  EXPECT_EQ(Offered()[c], 1560);
  EXPECT_EQ(OnTheServer(), (std::pair<Balances, std::vector<long>>{
                               {{numbers[0], 1230}, {numbers[1], 2005}, {c, 1560}}, {1000, 2000}}));
}

// The check's second part typed key by key with the input panel up, the
// screen turned in the middle of it; then that part, taken against the
// wrong invoice, opened again before it went up and moved to the third.
// The invoice it left owes all of it again, the third what the two parts
// left. The answer to the last part is cut after the server took it; the
// resend leaves each part on the server once.
TEST_F(RoadsSplitpay10SplitTest, APartMovedToAnotherInvoiceBeforeItWentUpPaysThatOneOnce) {
  const std::vector<std::u16string> numbers = SendThreeInvoices();
  const std::u16string a = numbers[0], b = numbers[1], c = numbers[2];
  EXPECT_EQ(PayOnScreen(kCustomer, u"12.30", false, u"Check", a.c_str()), u"12.30");
  CReceivePaymentDlg screen(nullptr);
  gwes::test::OnModal(CReceivePaymentDlg::kPortraitTemplate, [&](HWND dialog) {
    PostSelectionDone(CWnd::FromHandle(GetDlgItem(dialog, CReceivePaymentDlg::kMethodBox)), u"Check", FALSE);
    EXPECT_EQ(ChooseCustomerAndPick(dialog, kCustomer, b.c_str()),
              (std::vector<std::u16string>{b + u" 20.05", c + u" 45.60"}));
    test_support::TakeBoxes();
    HWND amount = GetDlgItem(dialog, CReceivePaymentDlg::kAmountBox);
    SetFocus(amount);
    SendMessageW(amount, EM_SETSEL, 0, -1);
    SipShowIM(SIPF_ON);
    gwes::test::Type("7.");
    test_support::TurnBothWays({.screen = dialog});
    gwes::test::Type("65");
    EXPECT_EQ(ItemText(dialog, CReceivePaymentDlg::kAmountBox), u"7.65");
    EXPECT_EQ(ItemText(dialog, CReceivePaymentDlg::kCustomerBox), kCustomer);
    gwes::test::Command(dialog, CReceivePaymentDlg::kCmdSave);
  });
  screen.DoModal();
  SipShowIM(SIPF_OFF);
  test_support::ExpectNoBoxes();
  EXPECT_EQ(PayOnScreen(kCustomer, u"37.95", false, u"Check", c.c_str()), u"45.60");
  EXPECT_EQ(Offered(), (Balances{{b, 1240}, {c, 765}}));

  EditOnList(u"7.65", [&](HWND dialog) {
    EXPECT_EQ(ItemText(dialog, CReceivePaymentDlg::kAmountBox), u"7.65");
    // Its own 7.65 is open again to the part's new invoice.
    EXPECT_EQ(ChooseCustomerAndPick(dialog, kCustomer, c.c_str()),
              (std::vector<std::u16string>{b + u" 20.05", c + u" 7.65"}));
    test_support::TakeBoxes();
    EXPECT_EQ(ItemText(dialog, CReceivePaymentDlg::kAmountBox), u"7.65");
    gwes::test::Command(dialog, CReceivePaymentDlg::kCmdSave);
  });
  test_support::ExpectNoBoxes();
  EXPECT_EQ(Offered(), (Balances{{b, 2005}}));
  EXPECT_EQ(Listed(), (std::vector<std::u16string>{u"12.30", u"37.95", u"7.65"}));
  EXPECT_EQ(PaidAgainst(71), std::vector<long>{1230});
  EXPECT_TRUE(PaidAgainst(72).empty());
  EXPECT_EQ(PaidAgainst(73), (std::vector<long>{765, 3795}));

  server_.Script(R"({"170": [{}, {}, {"cutAfterBytes": 150}]})");
  UploadPendingReceivedPayments(*app_, nullptr);
  server_.Script("{}");
  test_support::TakeBoxes();
  EXPECT_EQ(Offered(), (Balances{{b, 2005}}));
  UploadPayments();
  EXPECT_EQ(server_.Requests(170).size(), 4u);
  EXPECT_EQ(Offered(), (Balances{{b, 2005}}));
  EXPECT_EQ(Listed(), (std::vector<std::u16string>{u"12.30", u"37.95", u"7.65"}));
  EXPECT_EQ(OnTheServer(), (std::pair<Balances, std::vector<long>>{{{b, 2005}}, {765, 1230, 3795}}));
}

// The three parts up, two of them put to deposit and the answer to the
// second deposit cut after the server took it: meanwhile the deposit
// screen offers the third part alone, and the resend deposits each once.
// The third deposited after them; the invoice it paid in part still owes
// the rest.
TEST_F(RoadsSplitpay10SplitTest, APartDepositedSetIsDepositedOnceAPartAtATime) {
  const std::vector<std::u16string> numbers = SendThreeInvoices();
  EXPECT_EQ(PayOnScreen(kCustomer, u"12.30", false, u"Check", numbers[0].c_str()), u"12.30");
  EXPECT_EQ(PayOnScreen(kCustomer, u"20.05", false, u"Check", numbers[1].c_str()), u"20.05");
  EXPECT_EQ(PayOnScreen(kCustomer, u"20.00", false, u"Check", numbers[2].c_str()), u"45.60");
  UploadPayments();

  std::u16string total;
  EXPECT_EQ(OnDepositScreen({u"12.30", u"20.05"}, &total), (std::vector<std::u16string>{u"12.30", u"20.00", u"20.05"}));
  EXPECT_EQ(total, u"32.35");
  EXPECT_EQ(OnDepositScreen(), std::vector<std::u16string>{u"20.00"});
  server_.Script(R"({"173": [{}, {"cutAfterBytes": 150}]})");
  UploadPendingPaymentsToDeposit(*app_, nullptr);
  server_.Script("{}");
  test_support::TakeBoxes();
  EXPECT_EQ(OnDepositScreen(), std::vector<std::u16string>{u"20.00"});
  UploadPendingPaymentsToDeposit(*app_, nullptr);
  test_support::ExpectNoBoxes();
  EXPECT_EQ(server_.Requests(173).size(), 3u);
  EXPECT_EQ(OnDepositScreen(), std::vector<std::u16string>{u"20.00"});
  EXPECT_EQ(OnTheServer().second, std::vector<long>{2000});

  EXPECT_EQ(OnDepositScreen({u"20.00"}, &total), std::vector<std::u16string>{u"20.00"});
  EXPECT_EQ(total, u"20.00");
  UploadPendingPaymentsToDeposit(*app_, nullptr);
  test_support::ExpectNoBoxes();
  EXPECT_EQ(server_.Requests(173).size(), 4u);
  EXPECT_TRUE(OnDepositScreen().empty());
  EXPECT_EQ(Offered(), (Balances{{numbers[2], 2560}}));
  EXPECT_EQ(OnTheServer(), (std::pair<Balances, std::vector<long>>{{{numbers[2], 2560}}, {}}));
}

// A check larger than all three invoices together, of the most digits an
// amount keeps, taken against the first: it settles that one alone, the
// others owe what they did, and it goes up and is deposited whole. A half
// cent typed on the next part is taken to the cent.
TEST_F(RoadsSplitpay10SplitTest, ACheckOverAllTheInvoicesSettlesOnlyItsOwn) {
  const std::vector<std::u16string> numbers = SendThreeInvoices();
  EXPECT_EQ(PayOnScreen(kCustomer, u"9999999999999.99", true, u"Check", numbers[0].c_str()), u"12.30");
  EXPECT_EQ(Offered(), (Balances{{numbers[1], 2005}, {numbers[2], 4560}}));
  EXPECT_EQ(PayOnScreen(kCustomer, u"20.045", false, u"Check", numbers[1].c_str()), u"20.05");
  EXPECT_EQ(Offered(), (Balances{{numbers[2], 4560}}));
  EXPECT_EQ(Listed(), (std::vector<std::u16string>{u"20.05", u"9999999999999.99"}));
  UploadPayments();
  const std::vector<std::string> sent = server_.Requests(170);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_NE((sent[0] + sent[1]).find("\"9999999999999.99\""), std::string::npos);
  EXPECT_NE((sent[0] + sent[1]).find("\"20.05\""), std::string::npos);
  EXPECT_EQ(Offered(), (Balances{{numbers[2], 4560}}));
  EXPECT_EQ(OnTheServer(), (std::pair<Balances, std::vector<long>>{{{numbers[2], 4560}}, {2005, 999999999999999}}));

  std::u16string total;
  OnDepositScreen({u"9999999999999.99"}, &total);
  EXPECT_EQ(total, u"9999999999999.99");
  UploadPendingPaymentsToDeposit(*app_, nullptr);
  test_support::ExpectNoBoxes();
  ASSERT_EQ(server_.Requests(173).size(), 1u);
  EXPECT_NE(server_.Requests(173)[0].find("\"9999999999999.99\""), std::string::npos);
  EXPECT_EQ(OnTheServer().second, std::vector<long>{2005});
}

}  // namespace
