// A deposit refused because another handheld deposited its payment first,
// mended on its own screen: reopened from the deposit list, turned, given
// another payment and saved, then sent with its answer cut and the program
// started again. Each payment goes into one deposit, once.
#include "deposit_roads_fixture.h"

#include <string>
#include <vector>

using namespace sales_test;

namespace {

class RoadsSecondhh11DepositMendTest : public DepositRoadsTest {
 protected:
  // The deposit list's one deposit reopened; on its screen, turned, the
  // customer's payment ticked, then saved.
  void MendOnItsScreen(const char16_t* customer) {
    ReopenDeposit([&](HWND dialog, CPaymentToDepositDlg& screen) {
      test_support::Rotate(DMDO_90);
      for (int row = 1; row < screen.m_grid.GetRowCount(); ++row)
        if (Str(screen.m_grid.GetItemText(row, 2)) == customer)
          test_support::SelectGridCell(dialog, CPaymentToDepositDlg::kGrid, row, 0);
      test_support::Rotate(DMDO_0);
      gwes::test::Command(dialog, CPaymentToDepositDlg::kCmdSave);
    });
  }
};

TEST_F(RoadsSecondhh11DepositMendTest, ARefusedDepositGivenAnotherPaymentGoesUpOnce) {
  DepositOnBothAndSendThisOne();

  UseHandheld(1);
  UploadOnDepositList();
  ASSERT_EQ(test_support::TakeBoxes().size(), 1u) << "deposited already";
  ASSERT_EQ(app_->m_paymentDepositTable.HasRows(), 1);
  Receive(u"Lantern Books", u"Check", u"20.05");
  MendOnItsScreen(u"Lantern Books");
  test_support::TakeBoxes();
  ASSERT_EQ(app_->m_paymentDepositTable.HasRows(), 1);
  CPaymentDepositRecord mended;
  ASSERT_TRUE(app_->m_paymentDepositTable.FindByShort(&mended, DEPOSIT_STATUS, DOC_LOCAL, TRUE));
  EXPECT_EQ(Str(mended.GetStringValue(DEPOSIT_CUSTOMER)), u"Lantern Books");
  EXPECT_EQ(Str(mended.GetStringValue(DEPOSIT_ERROR)), u"");

  server_.Script(R"({"173": [{"cutAfterBytes": 150}]})");
  UploadOnDepositList();
  server_.Script("{}");
  test_support::TakeBoxes();
  StartAgain();
  UploadOnDepositList();
  test_support::ExpectNoBoxes();
  EXPECT_EQ(app_->m_paymentDepositTable.HasRows(), 0);
  EXPECT_TRUE(OnDepositScreen().empty());
  EXPECT_EQ(DepositsSentFor("Harbour Cafe"), 2u) << "taken once, refused once";
  EXPECT_EQ(DepositsSentFor("Lantern Books"), 2u) << "the cut one, then again";

  for (size_t handheld : {0u, 2u}) {
    UseHandheld(handheld);
    Run(SYNC_UNDEPOSITED_PAYMENTS);
    EXPECT_EQ(HeldOfBoth(), 0u) << "both payments are deposited";
  }
}

}  // namespace
