// An invoice of 45.60 paid 12.30 + 33.30 through the Receive Payment screen
// against the stand-in server: each payment proposes what is still open, to
// the cent, before and after the other went up, and once both are on the
// server the invoice is offered no more. A second handheld gets both parts
// and deposits them, the screen turned while it does.
#include "gridctrl/GridNotify.h"
#include "sales/payment_to_deposit_dlg.h"
#include "sales/receive_payment_dlg.h"
#include "sales_fixture.h"
#include "server/sync_jobs.h"
#include "store/document_status.h"
#include "../support/message_boxes.h"
#include "../support/grid_taps.h"

#include <vector>

using namespace sales_test;

namespace {

constexpr const char16_t* kCustomer = u"Harbour Cafe";

class RoadsSplitPaymentTest : public SalesWithServerTest {
 protected:
  void SetUp() override {
    SalesWithServerTest::SetUp();
    AddCustomer(kCustomer);
    AddPaymentMethod(u"Cash");
    AddAccount(u"Checking");
  }
  // An invoice of one line at 45.60, sent.
  void SendInvoice() {
    CSalesRecord invoice;
    invoice.SetShortById(SALES_PDAID, 71);
    invoice.SetShortById(SALES_STATUS, DOC_LOCAL);
    invoice.SetStringById(SALES_CUSTOMER, kCustomer);
    CLineItemRecord line;
    line.SetStringById(LINE_CODE, u"MUG-BLU");
    line.SetShortById(LINE_QUANTITY, 1);
    line.SetDoubleById(LINE_PRICE, 45.60);
    line.m_bValid = TRUE;
    invoice.m_items.Add(line);
    invoice.m_bValid = TRUE;
    ASSERT_TRUE(app_->m_salesTable.SaveRecord(&invoice));
    Run(SYNC_UPLOAD_ALL_INVOICES);
    ASSERT_TRUE(app_->m_salesTable.FindByShort(&invoice, SALES_PDAID, 71, TRUE));
    ASSERT_EQ(invoice.GetShortValue(SALES_STATUS), DOC_SENT);
    ASSERT_NEAR(invoice.GetDoubleValue(SALES_BALANCE), 45.60, 1e-9);
  }
  std::u16string Pay(const char16_t* amount, bool turn = false) { return PayOnScreen(kCustomer, amount, turn); }
  static void TapDepositCell(HWND dialog, int row, int col) {
    test_support::SelectGridCell(dialog, CPaymentToDepositDlg::kGrid, row, col);
  }
  int OpenInvoices() {
    CReceivePaymentDlg screen(nullptr);
    CSalesArray invoices;
    return screen.FindOpenInvoices(invoices, kCustomer);
  }

};

TEST_F(RoadsSplitPaymentTest, EachPartProposesWhatIsOpenAndBothSettleTheInvoice) {
  SendInvoice();
  EXPECT_EQ(Pay(u"12.30"), u"45.60");
  Run(SYNC_UPLOAD_RECEIVED_PAYMENTS);
  EXPECT_EQ(Pay(u"33.30", true), u"33.30");
  EXPECT_EQ(OpenInvoices(), 0);
  Run(SYNC_UPLOAD_RECEIVED_PAYMENTS);
  EXPECT_EQ(OpenInvoices(), 0);
  EXPECT_EQ(server_.Requests(170).size(), 2u);

  // The other handheld gets both parts from the server.
  app_->m_receivePaymentTable.Delete();
  app_->m_salesTable.Delete();
  Run(SYNC_UNDEPOSITED_PAYMENTS);
  ASSERT_EQ(HeldPayments(kCustomer), (std::vector<long>{1230, 3330}));
  CPaymentToDepositDlg deposit(nullptr);
  gwes::test::OnModal(CPaymentToDepositDlg::kPortraitTemplate, [&](HWND dialog) {
    for (int row = 1; row < deposit.m_grid.GetRowCount(); ++row)
      if (Str(deposit.m_grid.GetItemText(row, 2)) == kCustomer) TapDepositCell(dialog, row, 0);
    EXPECT_EQ(ItemText(dialog, CPaymentToDepositDlg::kAmountBox), u"45.60");
    SetDlgItemTextW(dialog, CPaymentToDepositDlg::kMemoBox, u"Harbour split");
    Rotate(DMDO_90);
    EXPECT_EQ(ItemText(dialog, CPaymentToDepositDlg::kAmountBox), u"45.60");
    EXPECT_EQ(ItemText(dialog, CPaymentToDepositDlg::kMemoBox), u"Harbour split");
    gwes::test::Command(dialog, CPaymentToDepositDlg::kCmdSave);
  });
  deposit.DoModal();
  Rotate(DMDO_0);
  ASSERT_EQ(app_->m_paymentDepositTable.HasRows(), 2);
  Run(SYNC_UPLOAD_PAYMENTS_TO_DEPOSIT);  // and the undeposited payments after it
  EXPECT_EQ(server_.Requests(173).size(), 2u);
  EXPECT_TRUE(HeldPayments(kCustomer).empty());
  EXPECT_EQ(app_->m_paymentDepositTable.HasRows(), 0);
}

// The first part went up and its answer was lost; the refreshes before its
// resend find the invoice with that part paid on the server: the part
// counts against the invoice once, and after the resend both sides hold
// each part once.
TEST_F(RoadsSplitPaymentTest, APartWhoseAnswerWasLostCountsOnceThroughARefresh) {
  SendInvoice();
  EXPECT_EQ(Pay(u"12.30"), u"45.60");
  server_.Script(R"({"170": [{"cutAfterBytes": 150}]})");
  RunSyncJob(*app_, SYNC_UPLOAD_RECEIVED_PAYMENTS, nullptr, 0, 0, nullptr);
  server_.Script("{}");
  test_support::TakeBoxes();
  Run(SYNC_OPEN_INVOICES);
  Run(SYNC_UNDEPOSITED_PAYMENTS);
  EXPECT_EQ(Pay(u"33.30"), u"33.30");
  EXPECT_EQ(OpenInvoices(), 0);

  Run(SYNC_UPLOAD_RECEIVED_PAYMENTS);
  EXPECT_EQ(server_.Requests(170).size(), 3u);
  EXPECT_EQ(HeldPayments(kCustomer), (std::vector<long>{1230, 3330}));
  EXPECT_EQ(OpenInvoices(), 0);
  // What the server holds: each part once.
  app_->m_receivePaymentTable.Delete();
  Run(SYNC_UNDEPOSITED_PAYMENTS);
  EXPECT_EQ(HeldPayments(kCustomer), (std::vector<long>{1230, 3330}));
}

// The first part deposited before the second is received: what the invoice
// still owes is the server's, not its total again.
TEST_F(RoadsSplitPaymentTest, APartDepositedBeforeTheNextLeavesTheRestOpen) {
  SendInvoice();
  EXPECT_EQ(Pay(u"12.30"), u"45.60");
  Run(SYNC_UPLOAD_RECEIVED_PAYMENTS);
  CPaymentToDepositDlg deposit(nullptr);
  gwes::test::OnModal(CPaymentToDepositDlg::kPortraitTemplate, [&](HWND dialog) {
    for (int row = 1; row < deposit.m_grid.GetRowCount(); ++row)
      if (Str(deposit.m_grid.GetItemText(row, 2)) == kCustomer) TapDepositCell(dialog, row, 0);
    EXPECT_EQ(ItemText(dialog, CPaymentToDepositDlg::kAmountBox), u"12.30");
    gwes::test::Command(dialog, CPaymentToDepositDlg::kCmdSave);
  });
  deposit.DoModal();
  Run(SYNC_UPLOAD_PAYMENTS_TO_DEPOSIT);
  EXPECT_TRUE(HeldPayments(kCustomer).empty());
  EXPECT_EQ(Pay(u"33.30"), u"33.30");
  Run(SYNC_UPLOAD_RECEIVED_PAYMENTS);
  EXPECT_EQ(OpenInvoices(), 0);
}

// The same, the first part deposited from another handheld: the refresh of
// the undeposited payments finds it gone.
TEST_F(RoadsSplitPaymentTest, APartDepositedElsewhereLeavesTheRestOpen) {
  SendInvoice();
  const short paymentId = static_cast<short>(app_->m_nTransactionId);
  EXPECT_EQ(Pay(u"12.30"), u"45.60");
  Run(SYNC_UPLOAD_RECEIVED_PAYMENTS);
  CReceivePaymentRecord paid;
  ASSERT_TRUE(app_->m_receivePaymentTable.FindByShort(&paid, PAYMENT_PDAID, paymentId, TRUE));
  ASSERT_FALSE(paid.GetStringValue(PAYMENT_TXN_ID).IsEmpty());
  CPaymentDepositRecord elsewhere;
  elsewhere.SetShortById(DEPOSIT_PDAID, 90);
  elsewhere.SetShortById(DEPOSIT_STATUS, DOC_LOCAL);
  elsewhere.SetStringById(DEPOSIT_PAYMENT_TXN_ID, paid.GetStringValue(PAYMENT_TXN_ID));
  elsewhere.SetDoubleById(DEPOSIT_AMOUNT, 12.30);
  elsewhere.m_bValid = TRUE;
  ASSERT_TRUE(app_->m_paymentDepositTable.AddRecord(&elsewhere));
  Run(SYNC_UPLOAD_PAYMENTS_TO_DEPOSIT);
  Run(SYNC_UNDEPOSITED_PAYMENTS);
  EXPECT_TRUE(HeldPayments(kCustomer).empty());
  EXPECT_EQ(Pay(u"33.30"), u"33.30");
  Run(SYNC_UPLOAD_RECEIVED_PAYMENTS);
  EXPECT_EQ(OpenInvoices(), 0);
}

// A payment typed to a fraction of a cent is taken to the cent: the rest
// proposed, the server's figures and the deposit of both add up to the
// invoice's 45.60, and nothing of it is left open.
TEST_F(RoadsSplitPaymentTest, APaymentTypedToAFractionOfACentIsTakenToTheCent) {
  SendInvoice();
  EXPECT_EQ(Pay(u"12.345"), u"45.60");
  EXPECT_EQ(HeldPayments(kCustomer), std::vector<long>{1235});
  Run(SYNC_UPLOAD_RECEIVED_PAYMENTS);
  EXPECT_EQ(Pay(u"33.25"), u"33.25");
  Run(SYNC_UPLOAD_RECEIVED_PAYMENTS);
  EXPECT_EQ(OpenInvoices(), 0);
  const std::vector<std::string> sent = server_.Requests(170);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_NE(sent[0].find("\"12.35\""), std::string::npos) << sent[0];

  CPaymentToDepositDlg deposit(nullptr);
  gwes::test::OnModal(CPaymentToDepositDlg::kPortraitTemplate, [&](HWND dialog) {
    for (int row = 1; row < deposit.m_grid.GetRowCount(); ++row)
      if (Str(deposit.m_grid.GetItemText(row, 2)) == kCustomer) TapDepositCell(dialog, row, 0);
    EXPECT_EQ(ItemText(dialog, CPaymentToDepositDlg::kAmountBox), u"45.60");
    gwes::test::Command(dialog, CPaymentToDepositDlg::kCmdExit);
  });
  deposit.DoModal();
}

}  // namespace
