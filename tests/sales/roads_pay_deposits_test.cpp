// Payments put to deposit on two handhelds of one company, through the
// Receive Payment, payment list, Payment To Deposit and deposit list
// screens and the real sync path: each payment is deposited once, to the
// cent, whatever answer was lost on the way.
#include "deposit_roads_fixture.h"
#include "sales/payment_to_deposit_list_dlg.h"
#include "sales/receive_payment_list_dlg.h"
#include "server/logon.h"
#include "server/upload_chains.h"
#include "../support/temp_folder.h"

#include <string>
#include <vector>

using namespace sales_test;

namespace {

class RoadsPayDepositsTest : public DepositRoadsTest {};

// Each handheld takes a payment and deposits its own; the answer to the
// first handheld's deposit is lost. Neither handheld offers a payment
// again meanwhile or after, and the server takes each deposit once.
TEST_F(RoadsPayDepositsTest, TwoHandheldsDepositTheirOwnPaymentsOnceThoughOneAnswerWasLost) {
  Receive(u"Harbour Cafe", u"Cash", u"12.30");
  Run(SYNC_UPLOAD_RECEIVED_PAYMENTS);
  UseHandheld(1);
  Receive(u"Lantern Books", u"Check", u"20.05");
  Run(SYNC_UPLOAD_RECEIVED_PAYMENTS);
  UseHandheld(0);
  EXPECT_EQ(OnDepositScreen({u"Harbour Cafe"}, u"Checking"), std::vector<std::u16string>{u"Harbour Cafe 12.30"});
  server_.Script(R"({"173": [{"cutAfterBytes": 150}]})");
  UploadOnDepositList();
  server_.Script("{}");
  test_support::TakeBoxes();
  EXPECT_TRUE(OnDepositScreen().empty());

  UseHandheld(1);
  Run(SYNC_UNDEPOSITED_PAYMENTS);
  EXPECT_EQ(OnDepositScreen({u"Lantern Books"}, u"Checking"), std::vector<std::u16string>{u"Lantern Books 20.05"});
  UploadOnDepositList();
  test_support::ExpectNoBoxes();
  EXPECT_TRUE(OnDepositScreen().empty());

  UseHandheld(0);
  Run(SYNC_UNDEPOSITED_PAYMENTS);
  EXPECT_TRUE(OnDepositScreen().empty());
  UploadOnDepositList();
  test_support::ExpectNoBoxes();
  EXPECT_TRUE(OnDepositScreen().empty());
  EXPECT_EQ(app_->m_paymentDepositTable.HasRows(), 0);
  EXPECT_EQ(DepositsSentFor("Harbour Cafe"), 2u);  // the cut one, then again
  EXPECT_EQ(DepositsSentFor("Lantern Books"), 1u);

  UseHandheld(2);
  Run(SYNC_UNDEPOSITED_PAYMENTS);
  EXPECT_EQ(HeldOfBoth(), 0u);
}

// One payment, brought down to a second handheld, is put to deposit on
// both before either went up: the server takes the first deposit and
// refuses the second with a word, the payment is counted into the account
// once, and neither handheld offers it again.
TEST_F(RoadsPayDepositsTest, APaymentDepositedOnBothHandheldsIsDepositedOnce) {
  DepositOnBothAndSendThisOne();
  EXPECT_TRUE(OnDepositScreen().empty());

  UseHandheld(1);
  UploadOnDepositList();
  const std::vector<std::u16string> boxes = test_support::TakeBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find(u"deposited already"), std::u16string::npos) << test_support::Utf8(boxes[0]);
  EXPECT_TRUE(OnDepositScreen().empty());
  CPaymentDepositRecord refused;  // kept, with the server's word, for the user to delete
  ASSERT_TRUE(app_->m_paymentDepositTable.FindByShort(&refused, DEPOSIT_STATUS, DOC_UPLOAD_FAILED, TRUE));
  EXPECT_NE(Str(refused.GetStringValue(DEPOSIT_ERROR)).find(u"deposited already"), std::u16string::npos);
  EXPECT_EQ(DepositsSentFor("Harbour Cafe"), 2u);
  UseHandheld(2);
  Run(SYNC_UNDEPOSITED_PAYMENTS);
  EXPECT_EQ(HeldOfBoth(), 0u);
}

// A payment put to a deposit that waits to go is not on the payment list;
// taking it out of the deposit frees it to be changed (another method),
// and what goes up is the changed payment, deposited once.
TEST_F(RoadsPayDepositsTest, APaymentChangedAfterItsDepositWasTakenBackGoesUpChangedAndOnce) {
  Receive(u"Harbour Cafe", u"Cash", u"12.30");
  OnDepositScreen({u"Harbour Cafe"}, u"Checking");
  ASSERT_EQ(app_->m_paymentDepositTable.HasRows(), 1);
  const auto listed = [&] {
    int rows = 0;
    CReceivePaymentListDlg list(nullptr);
    gwes::test::OnModal(CReceivePaymentListDlg::kPortraitTemplate, [&](HWND dialog) {
      rows = list.m_grid.GetRowCount() - 1;
      if (rows == 1) {
        test_support::SelectGridCell(dialog, CReceivePaymentListDlg::kGrid, 1, 0);
        gwes::test::Command(dialog, CReceivePaymentListDlg::kCmdEdit);
      } else {
        gwes::test::Command(dialog, CReceivePaymentListDlg::kCmdExit);
      }
    });
    list.DoModal();
    return rows;
  };
  EXPECT_EQ(listed(), 0);

  CPaymentToDepositListDlg deposits(nullptr);
  gwes::test::OnModal(CPaymentToDepositListDlg::kPortraitTemplate, [&](HWND dialog) {
    test_support::SelectGridCell(dialog, CPaymentToDepositListDlg::kGrid, 1, 0);
    gwes::test::Command(dialog, CPaymentToDepositListDlg::kCmdDelete);
    gwes::test::Command(dialog, CPaymentToDepositListDlg::kCmdExit);
  });
  deposits.DoModal();
  gwes::test::OnModal(CReceivePaymentDlg::kPortraitTemplate, [&](HWND dialog) {
    PostSelectionDone(CWnd::FromHandle(GetDlgItem(dialog, CReceivePaymentDlg::kMethodBox)), u"Check", FALSE);
    gwes::test::Pump();
    gwes::test::Command(dialog, CReceivePaymentDlg::kCmdSave);
  });
  EXPECT_EQ(listed(), 1);
  EXPECT_EQ(OnDepositScreen({u"Harbour Cafe"}, u"Checking"), std::vector<std::u16string>{u"Harbour Cafe 12.30"});
  UploadOnDepositList();
  test_support::ExpectNoBoxes();
  const std::vector<std::string> payments = server_.Requests(170);
  ASSERT_EQ(payments.size(), 1u);
  EXPECT_NE(payments[0].find("\"Check\""), std::string::npos);
  EXPECT_EQ(payments[0].find("\"Cash\""), std::string::npos);
  EXPECT_EQ(DepositsSentFor("Harbour Cafe"), 1u);
  EXPECT_EQ(HeldOfBoth(), 0u);
}

}  // namespace
