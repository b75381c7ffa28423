// Roads of a sales document opened from its list and stored again after it
// went to the server while it was on the screen: the server keeps one, and
// the handheld keeps it as the server's.
#include "app/server_commands.h"
#include "app/table_walk.h"
#include "sales/estimate_list_dlg.h"
#include "sales/invoice_list_dlg.h"
#include "sales/payment_to_deposit_dlg.h"
#include "sales/payment_to_deposit_list_dlg.h"
#include "sales/receive_payment_dlg.h"
#include "sales/receive_payment_list_dlg.h"
#include "sales_fixture.h"
#include "server/sync_jobs.h"
#include "store/document_status.h"
#include "../support/grid_taps.h"
#include "../support/message_boxes.h"

#include <functional>
#include <string>
#include <vector>

using namespace sales_test;

namespace {

constexpr const char16_t* kCustomer = u"Harbour Cafe";

class RoadsStoredAgainTest : public SalesWithServerTest {
 protected:
  void SetUp() override {
    SalesWithServerTest::SetUp();
    AddCustomer(kCustomer);
    AddProduct(u"MUG-BLU", u"Blue mug", 8.50, u"");
    AddPaymentMethod(u"Check");
    AddAccount(u"Checking");
  }
  void PutPayment(short id) {
    CReceivePaymentRecord payment;
    payment.SetShortById(PAYMENT_PDAID, id);
    payment.SetShortById(PAYMENT_STATUS, DOC_LOCAL);
    payment.SetStringById(PAYMENT_CUSTOMER, kCustomer);
    payment.SetStringById(PAYMENT_METHOD, u"Check");
    payment.SetDoubleById(PAYMENT_AMOUNT, 20.0);
    payment.SetStringById(PAYMENT_DATE, u"2026-12-18");
    payment.m_bValid = TRUE;
    ASSERT_TRUE(app_->m_receivePaymentTable.AddRecord(&payment));
  }
  // Chooses the list's first row, edits it, and on the screen that opens
  // sends it with the upload of its kind and saves it; the boxes that the
  // save said.
  template <class TList, class TScreen>
  std::vector<std::u16string> EditSendAndSave(int nUploadKind) {
    std::vector<std::u16string> said;
    gwes::test::OnModal(TList::kPortraitTemplate, [&](HWND dialog) {
      test_support::SelectGridCell(dialog, TList::kGrid, 1, 0);
      gwes::test::Command(dialog, TList::kCmdEdit);
    });
    gwes::test::OnModal(TScreen::kPortraitTemplate, [&](HWND dialog) {
      Run(nUploadKind);
      gwes::test::Command(dialog, TScreen::kCmdSave);
      said = test_support::TakeBoxes();
      EndDialog(dialog, IDCANCEL);
    });
    TList(nullptr).DoModal();
    gwes::test::ClearScripts();
    test_support::TakeBoxes();
    return said;
  }
  void PutEstimate(short id) {
    CEstimateRecord estimate;
    estimate.SetShortById(ESTIMATE_PDAID, id);
    estimate.SetShortById(ESTIMATE_STATUS, DOC_LOCAL);
    estimate.SetStringById(ESTIMATE_CUSTOMER, kCustomer);
    estimate.SetDoubleById(ESTIMATE_TOTAL_TO_PAY, 17.0);
    estimate.m_items.Add(Line(u"MUG-BLU", 2, 8.5, u""));
    estimate.m_bValid = TRUE;
    ASSERT_TRUE(app_->m_estimateTable.AddRecord(&estimate));
  }
  void PutInvoice(short id) {
    CSalesRecord invoice;
    invoice.SetShortById(SALES_PDAID, id);
    invoice.SetShortById(SALES_STATUS, DOC_LOCAL);
    invoice.SetStringById(SALES_CUSTOMER, kCustomer);
    invoice.SetDoubleById(SALES_TOTAL_TO_PAY, 17.0);
    invoice.SetDoubleById(SALES_BALANCE, 17.0);
    invoice.m_items.Add(Line(u"MUG-BLU", 2, 8.5, u""));
    invoice.m_bValid = TRUE;
    ASSERT_TRUE(app_->m_salesTable.AddRecord(&invoice));
  }
  // Opens the list's last document on the invoice screen, sends it while it
  // is there, and stores it; the boxes that the store said.
  template <class TList>
  std::vector<std::u16string> OpenSendAndStore(UINT nOpenCommand, const std::function<void()>& send) {
    std::vector<std::u16string> said;
    TList list(nullptr);
    gwes::test::OnModal(TList::kPortraitTemplate, [&](HWND dialog) { gwes::test::Command(dialog, nOpenCommand); });
    gwes::test::OnModal(CInvoiceDlg::kPortraitTemplate, [&](HWND dialog) {
      send();
      gwes::test::Command(dialog, CInvoiceDlg::kCmdStore);
      said = test_support::TakeBoxes();
      EndDialog(dialog, IDCANCEL);
    });
    list.DoModal();
    gwes::test::ClearScripts();
    test_support::TakeBoxes();
    return said;
  }
  // As above, sent with the upload of its kind, as the Tool menu's run does.
  template <class TList>
  std::vector<std::u16string> OpenSendAndStore(UINT nOpenCommand, int nUploadKind) {
    return OpenSendAndStore<TList>(nOpenCommand, [&] { Run(nUploadKind); });
  }
  // The customer's estimates that another handheld holds once it has asked
  // the server for them.
  int EstimatesOnAnotherHandheld() {
    BecomeAnotherHandheld();
    Run(SYNC_ESTIMATES);
    int held = 0;
    ForEachInKeyOrder(app_->m_estimateTable, ESTIMATE_PDAID, [&](const CRecord& estimate, DWORD) {
      if (estimate.GetStringValue(ESTIMATE_CUSTOMER) == kCustomer) ++held;
    });
    return held;
  }
  // The rows of a table by status: "status:count".
  static std::vector<std::string> Statuses(CTable& table, WORD wIdProp, WORD wStatusProp) {
    std::vector<std::string> rows;
    ForEachInKeyOrder(table, wIdProp, [&](const CRecord& row, DWORD) {
      rows.push_back(std::to_string(row.GetShortValue(wStatusProp)));
    });
    return rows;
  }
};

TEST_F(RoadsStoredAgainTest, AnEstimateSentWhileOnItsScreenIsNotStoredAgain) {
  PutEstimate(41);
  EXPECT_EQ(OpenSendAndStore<CEstimateListDlg>(CEstimateListDlg::kCmdOpen, SYNC_UPLOAD_ESTIMATES),
            std::vector<std::u16string>{u"This estimate is on the server already; it cannot be stored again."});
  EXPECT_EQ(Statuses(app_->m_estimateTable, ESTIMATE_PDAID, ESTIMATE_STATUS), std::vector<std::string>{"2"});
  Run(SYNC_UPLOAD_ESTIMATES);
  EXPECT_EQ(server_.Requests(CMD_UPLOAD_ESTIMATE).size(), 1u);
  EXPECT_EQ(EstimatesOnAnotherHandheld(), 1);
}

// The answer to the sending is lost on the way: the server may hold the
// estimate, so it is not stored again until the resend settles it.
TEST_F(RoadsStoredAgainTest, AnEstimateWhoseAnswerWasLostWhileOnItsScreenIsNotStoredAgain) {
  PutEstimate(46);
  server_.Script(R"({"175": [{"cutAfterBytes": 150}]})");
  const std::vector<std::u16string> said = OpenSendAndStore<CEstimateListDlg>(CEstimateListDlg::kCmdOpen, [&] {
    RunSyncJob(*app_, SYNC_UPLOAD_ESTIMATES, nullptr, 0, 0, nullptr);
    test_support::TakeBoxes();
  });
  server_.Script("{}");
  EXPECT_EQ(said, std::vector<std::u16string>{u"The server's answer to this document was lost; synchronise first."});
  Run(SYNC_UPLOAD_ESTIMATES);
  EXPECT_EQ(Statuses(app_->m_estimateTable, ESTIMATE_PDAID, ESTIMATE_STATUS), std::vector<std::string>{"2"});
  EXPECT_EQ(EstimatesOnAnotherHandheld(), 1);
}

TEST_F(RoadsStoredAgainTest, AnInvoiceSentWhileOnItsScreenIsNotStoredAgain) {
  PutInvoice(42);
  EXPECT_EQ(OpenSendAndStore<CInvoiceListDlg>(CInvoiceListDlg::kCmdOpen, SYNC_UPLOAD_ALL_INVOICES),
            std::vector<std::u16string>{u"This invoice is on the server already; it cannot be stored again."});
  EXPECT_EQ(Statuses(app_->m_salesTable, SALES_PDAID, SALES_STATUS), std::vector<std::string>{"2"});
  Run(SYNC_UPLOAD_ALL_INVOICES);
  EXPECT_EQ(server_.Requests(CMD_UPLOAD_INVOICE).size(), 1u);
}

TEST_F(RoadsStoredAgainTest, APaymentSentWhileOnItsScreenIsNotStoredAgain) {
  PutPayment(43);
  EXPECT_EQ((EditSendAndSave<CReceivePaymentListDlg, CReceivePaymentDlg>(SYNC_UPLOAD_RECEIVED_PAYMENTS)),
            std::vector<std::u16string>{u"This payment is on the server already; it cannot be stored again."});
  EXPECT_EQ(Statuses(app_->m_receivePaymentTable, PAYMENT_PDAID, PAYMENT_STATUS), std::vector<std::string>{"2"});
  Run(SYNC_UPLOAD_RECEIVED_PAYMENTS);
  EXPECT_EQ(server_.Requests(CMD_UPLOAD_RECEIVED_PAYMENT).size(), 1u);
}

// A sent deposit leaves the handheld with the run that sent it.
TEST_F(RoadsStoredAgainTest, ADepositSentWhileOnItsScreenIsNotStoredAgain) {
  PutPayment(44);
  Run(SYNC_UPLOAD_RECEIVED_PAYMENTS);
  CReceivePaymentRecord payment;
  ASSERT_TRUE(app_->m_receivePaymentTable.FindByShort(&payment, PAYMENT_PDAID, 44, TRUE));
  CPaymentDepositRecord deposit;
  deposit.SetShortById(DEPOSIT_PDAID, 45);
  deposit.SetShortById(DEPOSIT_STATUS, DOC_LOCAL);
  deposit.SetStringById(DEPOSIT_CUSTOMER, kCustomer);
  deposit.SetStringById(DEPOSIT_ACCOUNT, u"Checking");
  deposit.SetStringById(DEPOSIT_AMOUNT, u"20.00");
  deposit.SetStringById(DEPOSIT_DATE, u"2026-12-18");
  deposit.SetShortById(DEPOSIT_PAYMENT_LOCAL_ID, 44);
  deposit.SetStringById(DEPOSIT_PAYMENT_TXN_ID, payment.GetStringValue(PAYMENT_TXN_ID));
  deposit.m_bValid = TRUE;
  ASSERT_TRUE(app_->m_paymentDepositTable.AddRecord(&deposit));
  const std::vector<std::u16string> said =
      EditSendAndSave<CPaymentToDepositListDlg, CPaymentToDepositDlg>(SYNC_UPLOAD_PAYMENTS_TO_DEPOSIT);
  EXPECT_EQ(said, std::vector<std::u16string>{});
  EXPECT_EQ(server_.Requests(CMD_UPLOAD_PAYMENT_TO_DEPOSIT).size(), 1u);
  EXPECT_EQ(Statuses(app_->m_paymentDepositTable, DEPOSIT_PDAID, DEPOSIT_STATUS), std::vector<std::string>{});
  Run(SYNC_UPLOAD_PAYMENTS_TO_DEPOSIT);
  EXPECT_EQ(server_.Requests(CMD_UPLOAD_PAYMENT_TO_DEPOSIT).size(), 1u);
}

}  // namespace
