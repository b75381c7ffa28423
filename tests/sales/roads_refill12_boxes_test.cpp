// Roads of a payment and a deposit half made while the Tool menu's Data
// Manager empties the customers or the accounts and its synchronisation
// brings them down from the server again: the name boxes offer what is
// held at each step, through a turn, and the names chosen are stored.
#include "app/dialogs/system_config_dlg.h"
#include "app/table_walk.h"
#include "deposit_roads_fixture.h"
#include "server/upload_full_sync.h"
#include "../support/screen_rotation.h"
#include "../support/tool_menu_app.h"

#include <string>
#include <vector>

using namespace sales_test;

namespace {

class RoadsRefill12BoxesTest : public DepositRoadsTest {
 protected:
  void SetUp() override {
    DepositRoadsTest::SetUp();
    Services().activeSyncRun.Wire(&ActiveSyncRun);
    test_support::ToolMenuRuns(*app_, false);
  }
  static bool Offers(HWND dialog, int boxId, const char16_t* name) {
    return SendMessageW(GetDlgItem(dialog, boxId), CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                        reinterpret_cast<LPARAM>(name)) >= 0;
  }
  // Which of the names each box offers, as 0s and 1s, the boxes apart by
  // a bar.
  struct Offered {
    int boxId;
    std::initializer_list<const char16_t*> names;
  };
  static std::string OfferedNow(HWND dialog, std::initializer_list<Offered> boxes) {
    std::string seen;
    for (const Offered& box : boxes) {
      if (!seen.empty()) seen += "|";
      for (const char16_t* name : box.names) seen += Offers(dialog, box.boxId, name) ? "1" : "0";
    }
    return seen;
  }
  // The Data Manager's delete of `row`, then the synchronisation, from the
  // screen's Tool menu, then a turn: what the boxes offered before, after
  // each command and turned, apart by spaces.
  static std::string EmptyBringAndTurn(HWND dialog, int row, std::initializer_list<Offered> boxes) {
    std::string seen = OfferedNow(dialog, boxes);
    EmptyFromToolMenu(dialog, row);
    seen += " " + OfferedNow(dialog, boxes);
    SyncFromToolMenu(dialog);
    seen += " " + OfferedNow(dialog, boxes);
    test_support::Rotate(DMDO_90);
    seen += " " + OfferedNow(dialog, boxes);
    return seen;
  }
  test_support::ToolMenuApp program_;
};

// Receive Payment: a customer of the handheld's own is gone with the Data
// Manager's delete; the server's customers and methods the run brought are
// offered, and the ones chosen stored with the amount and memo typed.
TEST_F(RoadsRefill12BoxesTest, ReceivePaymentOffersTheCustomersAndMethodsHeldNow) {
  // No method held yet: the run brings the server's.
  app_->m_paymentMethodTable.Delete();
  std::string offered;
  std::u16string amount, memo;
  CReceivePaymentDlg screen(nullptr);
  gwes::test::OnModal(CReceivePaymentDlg::kPortraitTemplate, [&](HWND dialog) {
    SetDlgItemTextW(dialog, CReceivePaymentDlg::kAmountBox, u"17.35");
    SetDlgItemTextW(dialog, CReceivePaymentDlg::kMemoBox, u"At the till");
    offered = EmptyBringAndTurn(dialog, CSystemConfigDlg::kDeleteCustomer,
                                {{CReceivePaymentDlg::kCustomerBox, {u"Harbour Cafe", u"Marlow & Sons Joinery"}},
                                 {CReceivePaymentDlg::kMethodBox, {u"Check", u"Card"}}});
    Choose(dialog, CReceivePaymentDlg::kCustomerBox, u"Marlow & Sons Joinery");
    Choose(dialog, CReceivePaymentDlg::kMethodBox, u"Card");
    test_support::Rotate(DMDO_0);
    amount = ItemText(dialog, CReceivePaymentDlg::kAmountBox);
    memo = ItemText(dialog, CReceivePaymentDlg::kMemoBox);
    gwes::test::Command(dialog, CReceivePaymentDlg::kCmdSave);
    test_support::ExpectNoBoxes();
  });
  screen.DoModal();
  gwes::test::ClearScripts();
  EXPECT_EQ(offered, "10|00 00|00 01|11 01|11");
  EXPECT_EQ(amount, u"17.35");
  EXPECT_EQ(memo, u"At the till");
  CReceivePaymentRecord payment;
  ASSERT_TRUE(app_->m_receivePaymentTable.FindByString(&payment, PAYMENT_CUSTOMER, u"Marlow & Sons Joinery", TRUE));
  EXPECT_EQ(Str(payment.GetStringValue(PAYMENT_METHOD)), u"Card");
  EXPECT_EQ(Str(payment.FormatValue(PAYMENT_AMOUNT, 2)), u"17.35");
  EXPECT_EQ(Str(payment.GetStringValue(PAYMENT_NOTES)), u"At the till");
}

// Payment To Deposit: the handheld's own bank account is gone with the delete,
// the server's bank account the run brought is offered, and the deposit
// goes to it with the payment ticked before the commands.
TEST_F(RoadsRefill12BoxesTest, ADepositOffersTheAccountsHeldNow) {
  CAccountRecord own = test_support::AccountRecord(u"Till Float", u"Bank", 0);
  ASSERT_TRUE(app_->m_accountTable.AddRecord(&own));
  Receive(u"Harbour Cafe", u"Cash", u"25.40");
  std::string offered;
  std::u16string total;
  CPaymentToDepositDlg deposit(nullptr);
  gwes::test::OnModal(CPaymentToDepositDlg::kPortraitTemplate, [&](HWND dialog) {
    for (int row = 1; row < deposit.m_grid.GetRowCount(); ++row)
      if (Str(deposit.m_grid.GetItemText(row, 2)) == u"Harbour Cafe")
        test_support::SelectGridCell(dialog, CPaymentToDepositDlg::kGrid, row, 0);
    offered = EmptyBringAndTurn(dialog, CSystemConfigDlg::kDeleteAccount,
                                {{CPaymentToDepositDlg::kAccountBox, {u"Till Float", u"Harbour Savings Checking"}}});
    Choose(dialog, CPaymentToDepositDlg::kAccountBox, u"Harbour Savings Checking");
    test_support::Rotate(DMDO_0);
    total = ItemText(dialog, CPaymentToDepositDlg::kAmountBox);
    gwes::test::Command(dialog, CPaymentToDepositDlg::kCmdSave);
    test_support::ExpectNoBoxes();
  });
  deposit.DoModal();
  gwes::test::ClearScripts();
  EXPECT_EQ(offered, "10 00 01 01");
  EXPECT_EQ(total, u"25.40");
  std::vector<std::u16string> deposits;
  ForEachInKeyOrder(app_->m_paymentDepositTable, DEPOSIT_PDAID, [&](const CRecord& row, DWORD) {
    deposits.push_back(Str(row.GetStringValue(DEPOSIT_CUSTOMER)) + u" " + Str(row.GetStringValue(DEPOSIT_ACCOUNT)) +
                       u" " + Str(row.GetStringValue(DEPOSIT_AMOUNT)));
  });
  EXPECT_EQ(deposits, std::vector<std::u16string>{u"Harbour Cafe Harbour Savings Checking 25.40"});
}

}  // namespace
