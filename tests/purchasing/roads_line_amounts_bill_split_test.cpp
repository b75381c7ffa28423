// A bill whose lines fall on fractions of a cent, paid in two parts on two
// handhelds, the first part typed to a fraction of a cent: what each pay
// run proposes, stores and sends is to the cent, and the two parts settle
// the bill on both handhelds.
#include "bills_server_fixture.h"

#include "app/server_commands.h"
#include "purchasing/transaction_items_dlg.h"

#include <string>
#include <vector>

using namespace purchasing_test;

namespace {

class RoadsLineAmountsBillSplitTest : public BillsWithServerTest {
 protected:
  void SetUp() override {
    BillsWithServerTest::SetUp();
    PutAccount(u"Checking", u"Bank", 1200.5);
  }
  // The bill of a server id as this handheld holds it.
  bool HeldBill(const CString& txn, CBillRecord& held) {
    for (int j = 0; j < app_->m_billTable.HasRows(); ++j) {
      app_->m_billTable.Open(0);
      app_->m_billTable.GetDatabase().SeekToIndex(j);
      if (app_->m_billTable.ReadCurrent(&held) && held.GetStringValue(BILL_TXN_ID) == txn) return true;
    }
    return false;
  }
  // Whether each request of the command, in order, carries its amount.
  void ExpectSent(int command, const std::vector<std::string>& amounts) const {
    const std::vector<std::string> sent = server_.Requests(command);
    ASSERT_EQ(sent.size(), amounts.size());
    for (size_t i = 0; i < sent.size(); ++i) EXPECT_NE(sent[i].find("\"" + amounts[i] + "\""), std::string::npos) << sent[i];
  }
};

TEST_F(RoadsLineAmountsBillSplitTest, ABillOfFractionsPaidInTwoPartsOnTwoHandheldsSettlesToTheCent) {
  // 7 x 1.335 is 9.345, 9.35 to the cent; the expense of 2.125 is 2.13.
  const short id = static_cast<short>(app_->m_nTransactionId);
  CTransactionItemsDlg screen(nullptr);
  screen.m_nKind = TXN_BILL;
  screen.m_bill.SetStringById(BILL_VENDOR, kVendor);
  screen.m_bill.SetStringById(BILL_DUE_DATE, u"2026-12-30");
  screen.m_bill.m_items.Add(Line(u"BAG-PAPER", 7, 1.335, u"Paper bags"));
  screen.m_bill.m_expenses.Add(Expense(u"Utilities", 2.125));
  screen.m_bill.m_bValid = TRUE;
  screen.m_bUseGivenDocument = TRUE;
  gwes::test::OnModal(CTransactionItemsDlg::kPortraitTemplate, [&](HWND dialog) {
    gwes::test::Command(dialog, CTransactionItemsDlg::kCmdSave);
    EXPECT_EQ(ItemText(dialog, CTransactionItemsDlg::kStatus), u"Total: 11.48");
    screen.EndDialog(IDOK);
  });
  screen.DoModal();
  CBillRecord bill = StoredBill(id);
  ASSERT_TRUE(bill.m_bValid);
  EXPECT_EQ(Str(bill.FormatValue(BILL_AMOUNT, 2)), u"11.48");
  Upload<CBillListDlg>();
  bill = StoredBill(id);
  ASSERT_EQ(bill.GetShortValue(BILL_STATUS), 2);
  const CString txn = bill.GetStringValue(BILL_TXN_ID);
  ExpectSent(CMD_UPLOAD_BILL, {"11.48"});

  // The first part, typed to a fraction of a cent, is 5.01.
  const short first = static_cast<short>(app_->m_nTransactionId);
  EXPECT_EQ(PayOnScreen(bill, u"5.005"), u"11.48");
  EXPECT_EQ(Payment(first).GetDoubleValue(BILLPAY_AMOUNT), 5.01);
  Upload<CPayBillListDlg>();
  ExpectSent(CMD_UPLOAD_BILL_PAYMENT, {"5.01"});
  RefreshUnpaidBills();
  CBillRecord held;
  ASSERT_TRUE(HeldBill(txn, held));
  EXPECT_EQ(Str(held.FormatValue(BILL_AMOUNT, 2)), u"6.47");

  // The other handheld brings the bill down with what is left of it.
  BecomeAnotherHandheld();
  RefreshUnpaidBills();
  ASSERT_TRUE(HeldBill(txn, held));
  EXPECT_EQ(Str(held.FormatValue(BILL_AMOUNT, 2)), u"6.47");
  EXPECT_EQ(PayOnScreen(held, u"6.47"), u"6.47");
  Upload<CPayBillListDlg>();
  ExpectSent(CMD_UPLOAD_BILL_PAYMENT, {"5.01", "6.47"});
  RefreshUnpaidBills();
  EXPECT_FALSE(HeldBill(txn, held)) << "settled on the server";
  test_support::ExpectNoBoxes();
}

}  // namespace
