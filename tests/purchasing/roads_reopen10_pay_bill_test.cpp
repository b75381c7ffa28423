// A bill payment opened again from the Pay Bill List, changed on a turned
// screen and then closed by the shell: the screen goes asking nothing, the
// stored payment stays as it was, exactly once, and its bill still shows
// as open what it showed before.
#include "bills_fixture.h"

#include "purchasing/bill_payments.h"
#include "purchasing/pay_bill_list_dlg.h"
#include "store/document_status.h"

#include "../support/grid_taps.h"
#include "../support/message_boxes.h"
#include "../support/screen_rotation.h"

#include "gwes/screen.h"

using namespace purchasing_test;

namespace {

class RoadsReopen10PayBillTest : public BillsTest {
 protected:
  void SetUp() override {
    BillsTest::SetUp();
    PutAccount(u"Checking", u"Bank", 1200.5);
    PutAccount(u"Savings", u"Bank", 300);
    PutBill({5, u"Acme", 250.0, 2, u"INV-9", u"TX-5"});
    PutPayment(20, 5, 100.0);
  }
  // The list's one payment opened again; `onScreen` runs on Pay Bill.
  static void Reopen(const std::function<void(HWND)>& onScreen) {
    CPayBillListDlg list(nullptr);
    gwes::test::OnModal(CPayBillListDlg::kPortraitTemplate, [&](HWND dialog) {
      ASSERT_EQ(list.m_grid.GetRowCount(), 2);
      test_support::SelectGridCell(dialog, CPayBillListDlg::kGrid, 1, 0);
      gwes::test::Command(dialog, CPayBillListDlg::kCmdEdit);
    });
    gwes::test::OnModal(CPayBillDlg::kPortraitTemplate, onScreen);
    list.DoModal();
    gwes::test::ClearScripts();
    test_support::Rotate(DMDO_0);
  }
  static void Change(HWND dialog) {
    Choose(dialog, CPayBillDlg::kAccountBox, u"Savings");
    SetDlgItemTextW(dialog, CPayBillDlg::kAmountBox, u"149.99");
    SetDlgItemTextW(dialog, CPayBillDlg::kMemoBox, u"rest");
  }
  void ExpectStoredAsBefore() {
    EXPECT_EQ(app_->m_billPaymentTable.HasRows(), 1);
    const CBillPaymentRecord kept = Payment(20);
    ASSERT_TRUE(kept.m_bValid);
    EXPECT_DOUBLE_EQ(kept.GetDoubleValue(BILLPAY_AMOUNT), 100.0);
    EXPECT_EQ(Str(kept.GetStringValue(BILLPAY_NOTES)), u"part");
    EXPECT_EQ(Str(kept.GetStringValue(BILLPAY_PAY_ACCOUNT)), u"Checking");
    EXPECT_EQ(kept.GetShortValue(BILLPAY_STATUS), DOC_LOCAL);
    EXPECT_DOUBLE_EQ(OpenAmountOfBill(*app_, StoredBill(5), -1), 150.0);
  }
};

TEST_F(RoadsReopen10PayBillTest, AChangeTurnedAndClosedByTheShellLeavesThePaymentAsStored) {
  Reopen([&](HWND dialog) {
    EXPECT_EQ(ItemText(dialog, CPayBillDlg::kAmountBox), u"100.00");
    Change(dialog);
    test_support::Rotate(DMDO_90);
    EXPECT_EQ(ItemText(dialog, CPayBillDlg::kAmountBox), u"149.99");
    EXPECT_EQ(ItemText(dialog, CPayBillDlg::kAccountBox), u"Savings");
    EXPECT_EQ(ItemText(dialog, CPayBillDlg::kMemoBox), u"rest");
    // What the shell's close does before the program ends.
    gwes::DestroyProgramWindows();
  });
  test_support::ExpectNoBoxes();
  ExpectStoredAsBefore();
}

// The same change saved on the turned screen takes the old payment's
// place; leaving it instead keeps the old one.
TEST_F(RoadsReopen10PayBillTest, AChangeTurnedIsStoredOnceOrNotAtAll) {
  Reopen([&](HWND dialog) {
    Change(dialog);
    test_support::Rotate(DMDO_90);
    gwes::test::Command(dialog, CPayBillDlg::kCmdExit);
  });
  test_support::ExpectNoBoxes();
  ExpectStoredAsBefore();

  const short id = static_cast<short>(app_->m_nTransactionId);
  Reopen([&](HWND dialog) {
    Change(dialog);
    test_support::Rotate(DMDO_90);
    gwes::test::Command(dialog, CPayBillDlg::kCmdSave);
  });
  test_support::ExpectNoBoxes();
  EXPECT_EQ(app_->m_billPaymentTable.HasRows(), 1);
  EXPECT_FALSE(Payment(20).m_bValid);
  const CBillPaymentRecord changed = Payment(id);
  ASSERT_TRUE(changed.m_bValid);
  EXPECT_DOUBLE_EQ(changed.GetDoubleValue(BILLPAY_AMOUNT), 149.99);
  EXPECT_EQ(Str(changed.GetStringValue(BILLPAY_PAY_ACCOUNT)), u"Savings");
  EXPECT_EQ(Str(changed.GetStringValue(BILLPAY_NOTES)), u"rest");
  EXPECT_EQ(changed.GetShortValue(BILLPAY_BILL_LOCAL_ID), 5);
  EXPECT_EQ(Str(changed.GetStringValue(BILLPAY_BILL_TXN_ID)), u"TX-5");
  EXPECT_NEAR(OpenAmountOfBill(*app_, StoredBill(5), -1), 100.01, 0.005);
}

}  // namespace
