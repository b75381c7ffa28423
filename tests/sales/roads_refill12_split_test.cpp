// A customer's check split over two invoices on Receive Payment while
// another handheld pays the second in full: the first part goes up, its
// answer cut after the server took it; the second part is being taken, the
// screen turned, when a synchronisation from its Tool menu sends the first
// part again and finds the second invoice closed. Then the first part is
// deposited. What each screen, the store and the stand-in server hold, to
// the cent, nothing twice.
#include "app/server_commands.h"
#include "sales/receive_payment_dlg.h"
#include "sales_fixture.h"
#include "server/upload_chains.h"
#include "server/upload_full_sync.h"
#include "../support/message_boxes.h"
#include "../support/tool_menu_app.h"

#include <map>
#include <string>
#include <vector>

using namespace sales_test;

namespace {

constexpr const char16_t* kCustomer = u"Harbour Cafe";

class RoadsRefill12SplitTest : public SalesWithServerTest {
 protected:
  void SetUp() override {
    SalesWithServerTest::SetUp();
    Services().activeSyncRun.Wire(&ActiveSyncRun);
    AddLists();
  }
  void TearDown() override {
    Rotate(DMDO_0);
    SalesWithServerTest::TearDown();
  }
  void AddLists() override {
    AddCustomer(kCustomer);
    AddPaymentMethod(u"Check");
    CAccountRecord checking = test_support::AccountRecord(u"Checking", u"Bank", 0);
    ASSERT_TRUE(app_->m_accountTable.AddRecord(&checking));
  }
  // Two invoices of the customer, 30.00 and 20.05, sent; their numbers.
  std::vector<std::u16string> SendTwoInvoices() { return SendInvoices(kCustomer, {30.00, 20.05}, 81); }
  static std::map<std::u16string, long> Offered() { return OpenBalancesByNumber(kCustomer); }
  test_support::ToolMenuApp program_;
};

TEST_F(RoadsRefill12SplitTest, ThePartOfAnInvoicePaidElsewhereGoesAndTheOtherIsDepositedOnce) {
  const std::vector<std::u16string> numbers = SendTwoInvoices();
  const std::u16string a = numbers[0], b = numbers[1];
  EXPECT_EQ(PayOnScreen(kCustomer, u"30.00", true, u"Check", a.c_str()), u"30.00");
  EXPECT_EQ(Offered(), (std::map<std::u16string, long>{{b, 2005}}));

  // Another handheld takes all of the second invoice and sends it up.
  UseHandheld(1);
  Run(SYNC_OPEN_INVOICES);
  EXPECT_EQ(PayOnScreen(kCustomer, u"20.05", false, u"Check", b.c_str()), u"20.05");
  UploadPendingReceivedPayments(*app_, nullptr);
  test_support::ExpectNoBoxes();
  UseHandheld(0);
  server_.Script("{\"" + std::to_string(CMD_UPLOAD_RECEIVED_PAYMENT) + "\": [{\"cutAfterBytes\": 150}]}");
  UploadPendingReceivedPayments(*app_, nullptr);
  test_support::TakeBoxes();
  server_.Script("{}");

  // The second part proposed from the copy held here, the screen turned,
  // and the run from its Tool menu: the first part is sent again.
  test_support::ToolMenuRuns(*app_, true, &CAppData::m_bActiveSyncDownloadOpenInvoice);
  std::u16string proposed, afterRun, afterTurn;
  CReceivePaymentDlg screen(nullptr);
  gwes::test::OnModal(CReceivePaymentDlg::kPortraitTemplate, [&](HWND dialog) {
    PostSelectionDone(CWnd::FromHandle(GetDlgItem(dialog, CReceivePaymentDlg::kMethodBox)), u"Check", FALSE);
    gwes::test::Pump();
    ChooseCustomerAndPick(dialog, kCustomer, b.c_str());
    test_support::TakeBoxes();
    proposed = ItemText(dialog, CReceivePaymentDlg::kAmountBox);
    Rotate(DMDO_90);
    SyncFromToolMenu(dialog);
    afterRun = ItemText(dialog, CReceivePaymentDlg::kAmountBox);
    Rotate(DMDO_0);
    afterTurn = ItemText(dialog, CReceivePaymentDlg::kAmountBox);
    gwes::test::Command(dialog, CReceivePaymentDlg::kCmdExit);
  });
  screen.DoModal();
  gwes::test::ClearScripts();
  EXPECT_EQ(proposed, u"20.05");
  EXPECT_EQ(afterRun, u"");
  EXPECT_EQ(afterTurn, u"");
  EXPECT_EQ(HeldPayments(kCustomer), std::vector<long>{3000});
  EXPECT_TRUE(Offered().empty());

  // The first part's resend was taken once; then it is deposited whole.
  UploadPendingReceivedPayments(*app_, nullptr);
  test_support::ExpectNoBoxes();
  EXPECT_EQ(server_.Requests(CMD_UPLOAD_RECEIVED_PAYMENT).size(), 3u);
  EXPECT_EQ(OnDepositScreen({kCustomer}, {kCustomer}, u"Checking"), std::vector<std::u16string>{u"Harbour Cafe 30.00"});
  test_support::ExpectNoBoxes();
  EXPECT_EQ(DepositedPaymentIds().size(), 1u);
  UploadPendingPaymentsToDeposit(*app_, nullptr);
  test_support::ExpectNoBoxes();
  EXPECT_EQ(server_.Requests(CMD_UPLOAD_PAYMENT_TO_DEPOSIT).size(), 1u);
  // Only the other handheld's part is left to deposit.
  EXPECT_EQ(OnDepositScreen({kCustomer}), std::vector<std::u16string>{u"Harbour Cafe 20.05"});

  // What a new handheld of the company brings down: nothing open, and of
  // the customer's payments only the other handheld's, undeposited.
  UseHandheld(2);
  Run(SYNC_OPEN_INVOICES);
  Run(SYNC_UNDEPOSITED_PAYMENTS);
  EXPECT_TRUE(Offered().empty());
  EXPECT_EQ(HeldPayments(kCustomer), std::vector<long>{2005});
}

}  // namespace
