// Roads of banking documents through the screens and the real sync path:
// what the screen shows is what is stored and what the server takes.
#include "banking/banking_header_dlg.h"
#include "banking/banking_list_dlg.h"
#include "banking/check_register_dlg.h"
#include "banking/check_register_list_dlg.h"
#include "company_fixture.h"
#include "purchasing/transaction_items_dlg.h"
#include "app/server_commands.h"
#include "server/sync_jobs.h"
#include "server/upload_full_sync.h"
#include "store/document_status.h"
#include "../support/message_boxes.h"

#include <string>
#include <vector>

using namespace banking_test;

namespace {

class RoadsBankingTest : public test_support::WithServer<CompanyTest> {
 protected:
  void SetUp() override {
    WithServer::SetUp();
    AddCompanyLists();
  }
  static CTransactionItemsDlg& Screen(HWND dialog) {
    return *static_cast<CTransactionItemsDlg*>(CWnd::FromHandle(dialog));
  }
  // A header value of a request, as its text: the request's "confPara1"
  // lists the names, then the values in the same order.
  static std::string HeaderValue(const std::string& request, const std::string& name) {
    const auto entries = [&](const char* list) {
      std::vector<std::string> found;
      size_t at = request.find(std::string("\"") + list + "\":[", request.find("\"confPara1\""));
      if (at == std::string::npos) return found;
      at = request.find('[', at) + 1;
      const size_t end = request.find(']', at);
      while (at < end) {
        const size_t open = request.find('"', at);
        if (open >= end) break;
        const size_t close = request.find('"', open + 1);
        found.push_back(request.substr(open + 1, close - open - 1));
        at = close + 1;
      }
      return found;
    };
    const std::vector<std::string> names = entries("keylist");
    const std::vector<std::string> values = entries("valuelist");
    for (size_t i = 0; i < names.size() && i < values.size(); ++i)
      if (names[i] == name) return values[i];
    return "none";
  }
  template <class THeader, class TList, class TRecord>
  void EnterAndUpload(CTable& table, CenterZone zone, const char16_t* account, int command);
  // A register entry typed on the screen from the Company page, or with no
  // amount none; the balance the screen shows for its account.
  std::u16string EnterInRegister(const char16_t* payee, int nAmountBox, const char16_t* amount) {
    std::u16string balance;
    gwes::test::OnModal(CCheckRegisterDlg::kPortraitTemplate, [&](HWND dialog) {
      Choose(dialog, CCheckRegisterDlg::kCheckAccountBox, u"Checking");
      Choose(dialog, CCheckRegisterDlg::kAccountBox, u"Utilities");
      Choose(dialog, CCheckRegisterDlg::kPayeeBox, payee);
      balance = ItemText(dialog, CCheckRegisterDlg::kBalanceBox);
      if (amount == nullptr) {
        gwes::test::Command(dialog, CCheckRegisterDlg::kCmdExit);
        return;
      }
      SetDlgItemTextW(dialog, nAmountBox, amount);
      gwes::test::Command(dialog, CCheckRegisterDlg::kCmdSave);
    });
    ChooseCompanyZone(CenterZone::CompanyCheckRegister);
    return balance;
  }
  // A deposit of the payments, one row each, as the deposit screen stores it.
  void Deposit(std::initializer_list<short> paymentIds) {
    for (const short id : paymentIds) ASSERT_NO_FATAL_FAILURE(PutDepositOf(id, u"Checking"));
  }
  // A full run that uploads and refreshes the undeposited payments.
  void SyncRun() {
    app_->m_bActiveSyncUpload = TRUE;
    app_->m_bActiveSyncDownload = TRUE;
    app_->m_bActiveSyncDownloadUnDepositPayment = TRUE;
    LetProgressRun(1);
    ActiveSyncRun(*app_);
  }
  // Acme's payments that the deposit screen offers: those held with no
  // deposit.
  int PaymentsOffered() {
    int offered = 0;
    ForEachInKeyOrder(app_->m_receivePaymentTable, PAYMENT_CUSTOMER, [&](const CRecord& payment, DWORD) {
      CPaymentDepositRecord deposit;
      if (payment.GetStringValue(PAYMENT_CUSTOMER) == u"Acme" &&
          !app_->m_paymentDepositTable.FindByShort(&deposit, DEPOSIT_PAYMENT_LOCAL_ID,
                                                   payment.GetShortValue(PAYMENT_PDAID), TRUE))
        ++offered;
    });
    return offered;
  }
  // The deposit requests that named the payment's server id, by their
  // header: the server takes a header it stored before as that one.
  std::vector<std::string> DepositsSent(const std::string& txnId) const {
    std::vector<std::string> headers;
    for (const std::string& request : server_.Requests(173)) {
      if (HeaderValue(request, "PaymentTxnID") != txnId) continue;
      const size_t from = request.find("\"confPara1\"");
      headers.push_back(request.substr(from, request.find('}', from) - from));
    }
    return headers;
  }
};

// A deposit of two payments whose answer was cut: nothing is offered again
// meanwhile, the next run sends the unanswered one again as it was, and
// after it neither payment is held or offered.
TEST_F(RoadsBankingTest, ADepositWhoseAnswerWasLostDepositsEachPaymentOnce) {
  const short first = SendPayment(12.30);
  const short second = SendPayment(20.05);
  std::string txnIds[2];
  for (int i = 0; i < 2; ++i) {
    CReceivePaymentRecord payment;
    ASSERT_TRUE(app_->m_receivePaymentTable.FindByShort(&payment, PAYMENT_PDAID, i == 0 ? first : second, TRUE));
    txnIds[i] = Utf8(Str(payment.GetStringValue(PAYMENT_TXN_ID)));
  }
  ASSERT_EQ(PaymentsOffered(), 2);
  Deposit({first, second});
  EXPECT_EQ(PaymentsOffered(), 0);

  server_.Script(R"({"173": [{"cutAfterBytes": 150}]})");
  SyncRun();
  std::vector<std::u16string> boxes = test_support::TakeBoxes();
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes[0].rfind(u"Connecting to server failed", 0), 0u) << Utf8(boxes[0]);
  EXPECT_EQ(PaymentsOffered(), 0);

  SyncRun();
  EXPECT_TRUE(test_support::TakeBoxes().empty());
  const std::vector<std::string> firstSent = DepositsSent(txnIds[0]);
  ASSERT_EQ(firstSent.size(), 2u);  // the cut one, then again as it was
  EXPECT_EQ(firstSent[1], firstSent[0]);
  EXPECT_EQ(DepositsSent(txnIds[1]).size(), 1u);
  EXPECT_EQ(app_->m_paymentDepositTable.HasRows(), 0);
  CReceivePaymentRecord held;
  EXPECT_FALSE(app_->m_receivePaymentTable.FindByShort(&held, PAYMENT_PDAID, first, TRUE));
  EXPECT_FALSE(app_->m_receivePaymentTable.FindByShort(&held, PAYMENT_PDAID, second, TRUE));
  ForEachInKeyOrder(app_->m_receivePaymentTable, PAYMENT_CUSTOMER, [&](const CRecord& payment, DWORD) {
    const std::string txnId = Utf8(Str(payment.GetStringValue(PAYMENT_TXN_ID)));
    EXPECT_NE(txnId, txnIds[0]);
    EXPECT_NE(txnId, txnIds[1]);
  });
}

// A payment and a deposit typed to fractions of a cent go up once each, to
// the cent, and the balance shown stays the account's as the server listed
// it: the handheld books no entry into it itself.
TEST_F(RoadsBankingTest, ARegisterPaymentAndDepositGoUpOnceToTheCent) {
  EXPECT_EQ(EnterInRegister(u"Bolt Hardware", CCheckRegisterDlg::kPaymentBox, u"40.105"), u"-250.50");
  EXPECT_EQ(EnterInRegister(u"Acme", CCheckRegisterDlg::kDepositBox, u"250.004"), u"-250.50");
  SyncRun();
  SyncRun();
  EXPECT_TRUE(test_support::TakeBoxes().empty());
  const std::vector<std::string> sent = server_.Requests(179);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(HeaderValue(sent[0], "Payment"), "40.11") << sent[0];
  EXPECT_EQ(HeaderValue(sent[1], "Deposit"), "250.00") << sent[1];

  CCheckRegisterListDlg list(nullptr);
  gwes::test::OnModal(CCheckRegisterListDlg::kPortraitTemplate, [&](HWND dialog) {
    ASSERT_EQ(list.m_grid.GetRowCount(), 3);
    EXPECT_EQ(Str(list.m_grid.GetItemText(1, 3)), u"250.00");  // Acme's
    EXPECT_EQ(Str(list.m_grid.GetItemText(2, 3)), u"40.11");
    gwes::test::Command(dialog, CCheckRegisterListDlg::kCmdExit);
  });
  list.DoModal();
  ForEachInKeyOrder(app_->m_checkRegisterTable, REGISTER_PDAID, [&](const CRecord& entry, DWORD) {
    EXPECT_EQ(entry.GetShortValue(REGISTER_STATUS), DOC_SENT);
  });
  EXPECT_EQ(app_->m_checkRegisterTable.HasRows(), 2);
  // The run brought the server's accounts down after the entries; the
  // test's own accounts are not among them.
  CAccountRecord account;
  EXPECT_FALSE(app_->m_accountTable.FindByString(&account, LIST_FULLNAME, u"Utilities", TRUE));
}

// A check or card charge whose lines fall on fractions of a cent: each
// line counts to the cent (3 x 0.335 is 1.01, 0.125 is 0.13, 2.125 is 2.13),
// and each view's total, the saved total, the list's and the one the server
// takes agree.
template <class THeader, class TList, class TRecord>
void RoadsBankingTest::EnterAndUpload(CTable& table, CenterZone zone, const char16_t* account, int command) {
  const int id = app_->m_nTransactionId;
  gwes::test::OnModal(THeader::kPortraitTemplate, [&](HWND dialog) {
    Choose(dialog, CBankingHeaderDlg::kAccountBox, account);
    Choose(dialog, CBankingHeaderDlg::kPayeeBox, u"Bolt Hardware");
    gwes::test::Command(dialog, THeader::kCmdSave);
  });
  gwes::test::OnModal(CTransactionItemsDlg::kPortraitTemplate, [&](HWND dialog) {
    CTransactionItemsDlg& screen = Screen(dialog);
    ShowLines(dialog, CTransactionItemsDlg::kItemLines);
    screen.StoreLine(1, Line(u"PAPER", 3, 0.335f, u"Copy paper"));
    screen.StoreLine(2, Line(u"PAPER", 1, 0.125f, u"Copy paper"));
    EXPECT_EQ(ItemText(dialog, CTransactionItemsDlg::kTotal), u"1.14");
    ShowLines(dialog, CTransactionItemsDlg::kExpenseLines);
    screen.StoreLine(1, Line(u"Utilities", 0, 2.125f, u"Power"));
    screen.StoreLine(2, Line(u"Utilities", 0, 0.333f, u"Water"));
    EXPECT_EQ(ItemText(dialog, CTransactionItemsDlg::kTotal), u"2.46");
    gwes::test::Command(dialog, CTransactionItemsDlg::kCmdSave);
    EXPECT_EQ(ItemText(dialog, CTransactionItemsDlg::kStatus), u"Total: 3.60");
    screen.EndDialog(IDOK);
  });
  ChooseCompanyZone(zone);
  TRecord document;
  ASSERT_TRUE(table.FindByShort(&document, BANKING_PDAID, static_cast<short>(id), TRUE));
  EXPECT_EQ(Str(document.FormatValue(BANKING_TOTAL, 2)), u"3.60");

  LetProgressRun(1);
  TList list(nullptr);
  gwes::test::OnModal(TList::kPortraitTemplate, [&](HWND dialog) {
    gwes::test::Command(dialog, TList::kCmdUpload);
    list.m_documentBox.SetCurSel(0);
    list.ShowSelected();
    EXPECT_EQ(ItemText(dialog, CBankingListDlg::kState), u"Sent");
    EXPECT_EQ(ItemText(dialog, CBankingListDlg::kTotal), u"3.60");
    gwes::test::Command(dialog, TList::kCmdExit);
  });
  list.DoModal();
  const std::vector<std::string> sent = server_.Requests(command);
  ASSERT_EQ(sent.size(), 1u);
  // Sent as the lines come to, which the server checks it against.
  EXPECT_EQ(HeaderValue(sent[0], "Totaltopay"), "3.60") << sent[0];
  EXPECT_TRUE(test_support::TakeBoxes().empty());
}

TEST_F(RoadsBankingTest, ACheckOfFractionalLinesShowsStoresAndSendsOneTotal) {
  EnterAndUpload<CCheckDlg, CCheckListDlg, CCheckRecord>(app_->m_checkTable, CenterZone::CompanyChecks, u"Checking",
                                                         CMD_UPLOAD_CHECK);
}

TEST_F(RoadsBankingTest, ACardChargeOfFractionalLinesShowsStoresAndSendsOneTotal) {
  EnterAndUpload<CCreditCardChargeDlg, CCreditCardChargeListDlg, CCardChargeRecord>(
      app_->m_cardChargeTable, CenterZone::CompanyCardCharges, u"Visa Business", CMD_UPLOAD_CARD_CHARGE);
}

}  // namespace
