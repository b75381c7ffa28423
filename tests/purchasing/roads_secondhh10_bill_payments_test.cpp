// Roads of one bill that two handhelds pay, each from the bill as it last
// came down: the server takes what is still open of it once, and what it
// cannot take is refused with a word, kept on the handheld that sent it, and
// moves no account.
#include "bills_server_fixture.h"
#include "app/server_commands.h"
#include "app/table_walk.h"
#include "purchasing/bill_payments.h"
#include "server/upload_full_sync.h"
#include "../support/tool_menu_app.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace purchasing_test;

namespace {

class RoadsSecondhh10BillPaymentsTest : public BillsWithServerTest {
 protected:
  static constexpr const char16_t* kBank = u"Harbour Savings Checking";
  // What one handheld holds of the bills and their payments.
  struct Held {
    std::vector<CBillRecord> bills;
    std::vector<CBillPaymentRecord> payments;
  };

  void SetUp() override {
    BillsWithServerTest::SetUp();
    Services().activeSyncRun.Wire(&ActiveSyncRun);
    PutAccount(kBank, u"Bank", 4250.75);
  }
  Held Keep() {
    Held held;
    ForEachInKeyOrder(app_->m_billTable, BILL_PDAID, {BILL_PDAID}, [&](const CRecord& row, DWORD) {
      held.bills.push_back(StoredBill(row.GetShortValue(BILL_PDAID)));
    });
    ForEachInKeyOrder(app_->m_billPaymentTable, BILLPAY_PDAID, {BILLPAY_PDAID}, [&](const CRecord& row, DWORD) {
      held.payments.push_back(Payment(row.GetShortValue(BILLPAY_PDAID)));
    });
    return held;
  }
  // Switches between this handheld and the other, which then holds
  // `other`; what the one left held is returned. The first switch to the
  // other makes it.
  Held SwitchTo(Held other) {
    Held here = Keep();
    if (OnAnotherHandheld())
      BecomeThisHandheldAgain();
    else if (LeftAnotherHandheld())
      BecomeTheOtherHandheldAgain();
    else
      BecomeAnotherHandheld();
    for (CBillRecord& bill : other.bills) EXPECT_TRUE(app_->m_billTable.AddRecord(&bill));
    for (CBillPaymentRecord& payment : other.payments) EXPECT_TRUE(app_->m_billPaymentTable.AddRecord(&payment));
    return here;
  }
  // A bill of 30.00 entered here and sent; its server id.
  CString SentBill() {
    PutBill({5, kVendor, 30.00, 1, u"NP-77"}, {Line(u"BAG-PAPER", 500, 0.06)});
    UploadBills();
    const CString txnId = StoredBill(5).GetStringValue(BILL_TXN_ID);
    EXPECT_FALSE(txnId.IsEmpty());
    return txnId;
  }
  // The bank account's balance as this handheld holds it, after the
  // accounts came down.
  std::u16string BankBalance() {
    gwes::test::OnModal(kSyncDialogTemplate, [](HWND) {});
    EXPECT_TRUE(SyncDownloadAccounts(*app_, nullptr));
    gwes::test::ClearScripts();
    CAccountRecord account;
    if (!app_->m_accountTable.FindByString(&account, LIST_FULLNAME, kBank, TRUE)) return u"(none)";
    return Str(account.FormatValue(ACCOUNT_BALANCE, 2));
  }
};

// Both handhelds hold the bill at 30.00; the other pays it in full and
// sends it first. This one's payment of the 30.00 it was shown is refused
// with the server's word and kept as failed; the bill is paid and the
// account moved once.
TEST_F(RoadsSecondhh10BillPaymentsTest, ABillPaidInFullOnBothHandheldsIsPaidOnce) {
  const CString txnId = SentBill();
  const Held here = SwitchTo({});
  RefreshUnpaidBills();
  ASSERT_EQ(LeftToPay(txnId), 3000);
  EXPECT_EQ(PayOnScreen(HeldBill(txnId), u"30.00", kBank), u"30.00");
  UploadPayments();
  test_support::ExpectNoBoxes();
  EXPECT_EQ(LeftToPay(txnId), -1);
  SwitchTo(here);

  const short paidHere = static_cast<short>(app_->m_nTransactionId);
  EXPECT_EQ(PayOnScreen(HeldBill(txnId), u"30.00", kBank), u"30.00");
  UploadPayments();
  const std::vector<std::u16string> boxes = TakeBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find(u"No unpaid bill"), std::u16string::npos) << test_support::Utf8(boxes[0]);
  const CBillPaymentRecord refused = Payment(paidHere);
  ASSERT_TRUE(refused.m_bValid);
  EXPECT_EQ(refused.GetShortValue(BILLPAY_STATUS), 3);
  EXPECT_NE(Str(refused.GetStringValue(BILLPAY_ERROR)).find(u"No unpaid bill"), std::u16string::npos);
  EXPECT_EQ(BankBalance(), u"4220.75");
  RefreshUnpaidBills();
  EXPECT_EQ(LeftToPay(txnId), -1);
  EXPECT_TRUE(Payment(paidHere).m_bValid) << "kept for the user to delete";
  EXPECT_EQ(server_.Requests(CMD_UPLOAD_BILL_PAYMENT).size(), 2u);
}

// This handheld paid 10.00 and sent it; the other, not refreshed since,
// is shown the 30.00 it brought down and pays them. The server has only
// 20.00 open: it refuses the 30.00 with a word and the payment stays there
// as failed. The refresh there holds the bill at the 20.00 open, and the
// payment opened again and changed to them settles it; the account moves
// by the 30.00 paid in all.
TEST_F(RoadsSecondhh10BillPaymentsTest, AStalePaymentOverWhatIsOpenIsRefusedAndKept) {
  const CString txnId = SentBill();
  const Held here = SwitchTo({});
  RefreshUnpaidBills();
  const Held there = SwitchTo(here);
  EXPECT_EQ(PayOnScreen(StoredBill(5), u"10.00", kBank), u"30.00");
  UploadPayments();
  test_support::ExpectNoBoxes();
  EXPECT_EQ(LeftToPay(txnId), 2000);

  SwitchTo(there);
  const short stale = static_cast<short>(app_->m_nTransactionId);
  EXPECT_EQ(PayOnScreen(HeldBill(txnId), u"30.00", kBank), u"30.00");
  UploadPayments();
  const std::vector<std::u16string> boxes = TakeBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find(u"is more than the 20.00 open"), std::u16string::npos) << test_support::Utf8(boxes[0]);
  ASSERT_EQ(Payment(stale).GetShortValue(BILLPAY_STATUS), 3);
  EXPECT_EQ(Payment(stale).GetDoubleValue(BILLPAY_AMOUNT), 30.0);
  EXPECT_EQ(BankBalance(), u"4240.75");
  RefreshUnpaidBills();
  EXPECT_EQ(Str(HeldBill(txnId).FormatValue(BILL_AMOUNT, 2)), u"20.00");

  gwes::test::OnModal(CPayBillListDlg::kPortraitTemplate, [&](HWND list) {
    test_support::SelectGridCell(list, CPayBillListDlg::kGrid, 1, 0);
    gwes::test::OnModal(CPayBillDlg::kPortraitTemplate, [&](HWND dialog) {
      Choose(dialog, CPayBillDlg::kAccountBox, kBank);
      SetDlgItemTextW(dialog, CPayBillDlg::kAmountBox, u"20.00");
      gwes::test::Command(dialog, CPayBillDlg::kCmdSave);
    });
    gwes::test::Command(list, CPayBillListDlg::kCmdEdit);
  });
  CPayBillListDlg list(nullptr);
  list.DoModal();
  EXPECT_FALSE(Payment(stale).m_bValid);
  UploadPayments();
  test_support::ExpectNoBoxes();
  EXPECT_EQ(LeftToPay(txnId), -1);
  EXPECT_EQ(BankBalance(), u"4220.75");
  SwitchTo({});
  RefreshUnpaidBills();
  EXPECT_EQ(LeftToPay(txnId), -1) << "settled on the server";
}

// This handheld's 20.00 went up and its answer was cut; the other, refreshed
// after it, pays the 10.00 left. The program here is started again, and its
// resend is the payment the server took, not one over what is open: it is
// answered once, and the bill and the account come out paid by 30.00 on
// both handhelds.
TEST_F(RoadsSecondhh10BillPaymentsTest, APartWhoseAnswerWasCutIsTakenOnceAfterTheOtherPaidTheRest) {
  const CString txnId = SentBill();
  const short part = static_cast<short>(app_->m_nTransactionId);
  EXPECT_EQ(PayOnScreen(StoredBill(5), u"20.00", kBank), u"30.00");
  server_.Script(R"({"164": [{"cutAfterBytes": 150}]})");
  gwes::test::OnModal(CPayBillListDlg::kPortraitTemplate, [](HWND list) {
    LetProgressRun(3);
    gwes::test::Command(list, CPayBillListDlg::kCmdUpload);
    gwes::test::ClearScripts();
    gwes::test::Command(list, CPayBillListDlg::kCmdExit);
  });
  CPayBillListDlg cut(nullptr);
  cut.DoModal();
  server_.Script("{}");
  ASSERT_FALSE(TakeBoxes().empty());
  ASSERT_EQ(server_.Requests(CMD_UPLOAD_BILL_PAYMENT).size(), 1u);
  ASSERT_NE(Payment(part).GetShortValue(BILLPAY_STATUS), 2) << "it waits for its answer";

  const Held here = SwitchTo({});
  RefreshUnpaidBills();
  ASSERT_EQ(LeftToPay(txnId), 1000);
  EXPECT_EQ(PayOnScreen(HeldBill(txnId), u"10.00", kBank), u"10.00");
  UploadPayments();
  test_support::ExpectNoBoxes();
  EXPECT_EQ(LeftToPay(txnId), -1);
  const Held there = SwitchTo(here);
  StartAgain();
  UploadPayments();
  test_support::ExpectNoBoxes();
  EXPECT_FALSE(Payment(part).m_bValid) << "sent, it leaves the handheld";
  EXPECT_EQ(LeftToPay(txnId), -1);
  EXPECT_EQ(server_.Requests(CMD_UPLOAD_BILL_PAYMENT).size(), 3u);
  EXPECT_EQ(BankBalance(), u"4220.75");
  SwitchTo(there);
  RefreshUnpaidBills();
  EXPECT_EQ(LeftToPay(txnId), -1);
  EXPECT_EQ(BankBalance(), u"4220.75");
}

// Pay Bill is open here on the bill as it last came down (30.00) when the
// other handheld's 10.00 goes up; a run from the Tool menu brings the bill
// down with the 20.00 left. The amount the screen proposed follows it; one
// the user typed stays, and either is what the Save stores.
TEST_F(RoadsSecondhh10BillPaymentsTest, TheAmountProposedOnAnOpenPayBillFollowsWhatARunBroughtDown) {
  test_support::ToolMenuApp program;
  test_support::ToolMenuRuns(*app_, false, &CAppData::m_bActiveSyncDownloadUnpaidBill);
  const CString txnId = SentBill();
  const struct {
    const char16_t* typed;  // nothing: the proposal left as it was
    const char16_t* shown;
  } cases[] = {{nullptr, u"20.00"}, {u"5.00", u"5.00"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed == nullptr ? "as proposed" : "typed");
    const Held here = Keep();
    SwitchTo({});
    RefreshUnpaidBills();
    EXPECT_EQ(PayOnScreen(HeldBill(txnId), u"10.00", kBank), c.typed == nullptr ? u"30.00" : u"20.00");
    UploadPayments();
    test_support::ExpectNoBoxes();
    SwitchTo(here);

    std::u16string before, after;
    CPayBillDlg screen(nullptr);
    screen.m_bill = HeldBill(txnId);
    gwes::test::OnModal(CPayBillDlg::kPortraitTemplate, [&](HWND dialog) {
      Choose(dialog, CPayBillDlg::kAccountBox, kBank);
      if (c.typed != nullptr) SetDlgItemTextW(dialog, CPayBillDlg::kAmountBox, c.typed);
      before = ItemText(dialog, CPayBillDlg::kAmountBox);
      LetProgressRun(1);
      gwes::test::Command(dialog, ID_SYNCHRONIZE);
      after = ItemText(dialog, CPayBillDlg::kAmountBox);
      gwes::test::Command(dialog, CPayBillDlg::kCmdSave);
    });
    screen.DoModal();
    test_support::ExpectNoBoxes();
    EXPECT_EQ(after, c.shown) << "was " << test_support::Utf8(before);
    const Held stored = Keep();
    ASSERT_EQ(stored.payments.size(), 1u);
    EXPECT_EQ(Str(stored.payments[0].FormatValue(BILLPAY_AMOUNT, 2)), c.shown);
    app_->m_billPaymentTable.Delete();
  }
}

}  // namespace
