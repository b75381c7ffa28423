// Roads of an account's balance through the list screens' Upload: what the
// register and the chart of accounts show right after it is the balance the
// server holds, without a run or a Download of the chart.
#include "app/server_commands.h"
#include "balances_fixture.h"
#include "banking/banking_list_dlg.h"
#include "banking/check_register_list_dlg.h"
#include "purchasing/pay_bill_list_dlg.h"
#include "server/upload_chains.h"

#include <functional>

using namespace banking_test;

namespace {

class RoadsBalances3Test : public BalancesWithServerTest {
 protected:
  // Upload on a list screen, then Exit; `runs` progress dialogs follow.
  template <class TList>
  static void UploadOnList(int runs) {
    gwes::test::OnModal(TList::kPortraitTemplate, [runs](HWND list) {
      LetProgressRun(runs);
      gwes::test::Command(list, TList::kCmdUpload);
      gwes::test::ClearScripts();
      gwes::test::Command(list, TList::kCmdExit);
    });
    TList list(nullptr);
    list.DoModal();
  }
  // A payment of the server's bill BL-T1 (45.60) from the account, as Pay
  // Bill stores it.
  void PutBillPayment(const char16_t* account, short payType, double amount) {
    CBillPaymentRecord payment;
    payment.ClearValues();
    payment.SetShortById(BILLPAY_PDAID, static_cast<short>(app_->NextTransactionId()));
    payment.SetShortById(BILLPAY_STATUS, DOC_LOCAL);
    payment.SetStringById(BILLPAY_VENDOR, u"Coastal Fresh Produce");
    payment.SetShortById(BILLPAY_PAY_TYPE, payType);
    payment.SetDoubleById(BILLPAY_AMOUNT, amount);
    payment.SetStringById(BILLPAY_PAY_ACCOUNT, account);
    payment.SetStringById(BILLPAY_BILL_TXN_ID, u"BL-T1");
    payment.m_bValid = TRUE;
    ASSERT_TRUE(app_->m_billPaymentTable.AddRecord(&payment));
  }
};

// Each list's Upload moves the account its documents name and brings the
// accounts down after it, as the full run does.
TEST_F(RoadsBalances3Test, AListsUploadShowsTheNewBalanceInTheRegisterAndTheChart) {
  struct Case {
    const char* name;
    std::function<void()> put;
    std::function<void()> upload;  // as the list's Upload runs it
    const char16_t* account;
    const char16_t* balance;
  };
  const Case cases[] = {
      {"check list",
       [&] { PutBankingDocument<CCheckRecord>(app_->m_checkTable, kBank, 120.35); },
       [] { UploadOnList<CCheckListDlg>(2); }, kBank, u"4130.40"},
      {"card charge list",
       [&] { PutBankingDocument<CCardChargeRecord>(app_->m_cardChargeTable, kCard, 45.10); },
       [] { UploadOnList<CCreditCardChargeListDlg>(2); }, kCard, u"-363.50"},
      {"register list", [] { EnterInRegister(CCheckRegisterDlg::kPaymentBox, u"30.40"); },
       [] { UploadOnList<CCheckRegisterListDlg>(2); }, kBank, u"4100.00"},
      // The deposit list's Upload; its screen belongs to the sales screens.
      {"deposit list", [&] { PutDeposit(kBank, 60.20); },
       [&] {
         LetProgressRun(3);
         UploadPendingPaymentsToDeposit(*app_, nullptr);
         gwes::test::ClearScripts();
       },
       kBank, u"4160.20"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.put();
    c.upload();
    test_support::ExpectNoBoxes();
    EXPECT_EQ(RegisterBalance(c.account), c.balance);
    if (c.account == kBank) {
      EXPECT_EQ(ChartBalances(false)[kBank], c.balance);
    }
  }
}

// A bill paid by check and one paid by card take their amounts out of the
// accounts they were paid from, each once: the first Upload's answer was
// lost after the server took both, and the next Upload sends them again.
TEST_F(RoadsBalances3Test, BillPaymentsMoveTheAccountsTheyWerePaidFromOnce) {
  PutBillPayment(kBank, 1, 20.25);
  PutBillPayment(kCard, 2, 10.10);
  server_.Script(R"({"164": [{}, {"cutAfterBytes": 150}]})");
  UploadOnList<CPayBillListDlg>(3);
  ASSERT_FALSE(test_support::TakeBoxes().empty());
  UploadOnList<CPayBillListDlg>(3);
  test_support::ExpectNoBoxes();
  ASSERT_EQ(server_.Requests(CMD_UPLOAD_BILL_PAYMENT).size(), 3u);

  EXPECT_EQ(RegisterBalance(kBank), u"4230.50");
  EXPECT_EQ(RegisterBalance(kCard), u"-328.50");
  EXPECT_EQ(ChartBalances(true)[kBank], u"4230.50");

  // The full run fetches the accounts after a bill payment as well.
  PutBillPayment(kBank, 1, 5.05);
  SyncRun();
  test_support::ExpectNoBoxes();
  EXPECT_EQ(RegisterBalance(kBank), u"4225.45");
}

}  // namespace
