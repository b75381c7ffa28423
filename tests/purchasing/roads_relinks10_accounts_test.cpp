// A bill payment waiting to go from a bank account that the server renames
// meanwhile: the accounts' download moves it to the account as the server
// now names it, still counting against its bill; opened again it shows that
// one, kept through a turn, and sent from it it moves it once.
#include "bills_server_fixture.h"

#include "app/server_commands.h"
#include "app/table_walk.h"
#include "purchasing/bill_payments.h"
#include "store/document_status.h"

#include "../support/grid_taps.h"
#include "../support/message_boxes.h"
#include "../support/screen_rotation.h"
#include "../support/server_sql.h"

#include <cmath>
#include <string>
#include <vector>

using namespace purchasing_test;

namespace {

constexpr const char16_t* kBank = u"Harbour Savings Checking";  // 4250.75 in the demo company
constexpr const char16_t* kRenamed = u"Harbour Main Checking";

class RoadsRelinks10AccountsTest : public BillsWithServerTest {
 protected:
  void SetUp() override {
    BillsWithServerTest::SetUp();
    RefreshAccounts();
    RefreshUnpaidBills();
  }
  void RefreshAccounts() { Refresh(&SyncDownloadAccounts); }
  double HeldBalance(const char16_t* name) {
    CAccountRecord account;
    if (!app_->m_accountTable.FindByString(&account, LIST_FULLNAME, name, TRUE)) return -1;
    return account.GetDoubleValue(ACCOUNT_BALANCE);
  }
};

TEST_F(RoadsRelinks10AccountsTest, APaymentFromAnAccountRenamedOnTheServerFollowsIt) {
  ASSERT_EQ(PayOnScreen(HeldBill(), u"20.00", kBank), u"45.60");
  test_support::RenameListEntry(server_.dataDir(), "account", "Harbour Savings Checking", "Harbour Main Checking");
  RefreshAccounts();
  ASSERT_EQ(HeldBalance(kBank), -1);
  const CBillPaymentRecord moved = HeldPayment();
  ASSERT_TRUE(moved.m_bValid);
  EXPECT_EQ(moved.GetShortValue(BILLPAY_STATUS), DOC_LOCAL);
  EXPECT_EQ(Str(moved.GetStringValue(BILLPAY_PAY_ACCOUNT)), kRenamed);
  EXPECT_EQ(LeftToPay(), 2560);

  // Opened again: the account as the server names it, chosen in its box.
  gwes::test::OnModal(CPayBillListDlg::kPortraitTemplate, [&](HWND dialog) {
    test_support::SelectGridCell(dialog, CPayBillListDlg::kGrid, 1, 0);
    gwes::test::Command(dialog, CPayBillListDlg::kCmdEdit);
  });
  gwes::test::OnModal(CPayBillDlg::kPortraitTemplate, [&](HWND dialog) {
    EXPECT_EQ(ItemText(dialog, CPayBillDlg::kAccountBox), kRenamed);
    EXPECT_EQ(ItemText(dialog, CPayBillDlg::kAmountBox), u"20.00");
    test_support::Rotate(DMDO_90);
    EXPECT_EQ(ItemText(dialog, CPayBillDlg::kAccountBox), kRenamed);
    test_support::Rotate(DMDO_0);
    gwes::test::Command(dialog, CPayBillDlg::kCmdSave);
  });
  CPayBillListDlg(nullptr).DoModal();
  gwes::test::ClearScripts();
  TakeBoxes();
  const CBillPaymentRecord mended = HeldPayment();
  ASSERT_TRUE(mended.m_bValid);
  EXPECT_EQ(Str(mended.GetStringValue(BILLPAY_PAY_ACCOUNT)), kRenamed);
  EXPECT_EQ(mended.GetShortValue(BILLPAY_BILL_LOCAL_ID), HeldBill().GetShortValue(BILL_PDAID));
  EXPECT_EQ(LeftToPay(), 2560);

  UploadPayments();
  test_support::ExpectNoBoxes();
  EXPECT_EQ(server_.Requests(CMD_UPLOAD_BILL_PAYMENT).size(), 1u);
  EXPECT_NE(server_.Requests(CMD_UPLOAD_BILL_PAYMENT).back().find("Harbour Main Checking"), std::string::npos);
  EXPECT_FALSE(HeldPayment().m_bValid);
  RefreshUnpaidBills();
  RefreshAccounts();
  EXPECT_EQ(LeftToPay(), 2560);
  EXPECT_NEAR(HeldBalance(kRenamed), 4230.75, 0.005);
}

}  // namespace
