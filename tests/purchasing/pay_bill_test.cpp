// Pay Bill: what is still open on a bill, the payment a Save stores, the
// methods and their accounts, choosing another bill, a Save that cannot
// store the payment, and the Vendor page's way to the screen.
#include "bills_fixture.h"

#include "app/frame/center_pages.h"
#include "purchasing/bill_list_dlg.h"
#include "purchasing/bill_payments.h"
#include "purchasing/pay_bill_dlg.h"
#include "purchasing/pay_bill_list_dlg.h"

using namespace purchasing_test;

namespace {

// Every test starts with one bank account and one card account. Most of them set an action for the
// modal screen first, then call DoModal, and afterwards check what reached the payment table.
class PayBillTest : public BillsTest {
 protected:
  void SetUp() override {
    // The base set-up must come first, since the accounts are written to the stored data it
    // prepares. One account of each type means a list filtered by method holds exactly one entry.
    BillsTest::SetUp();
    PutAccount(u"Checking", u"Bank", 1200.5);
    PutAccount(u"Business Card", u"CreditCard", -80);
  }
  // A Pay Bill screen on the stored bill, as the bill list opens it.
  static void ShowStoredBill(CPayBillDlg& screen, CAppData& app, short billId) {
    // The bill is read straight into the screen's own m_bill, which ShowBill then works from. If
    // the bill is missing, the ASSERT leaves this helper only, not the test.
    ASSERT_TRUE(app.m_billTable.FindByShort(&screen.m_bill, BILL_PDAID, billId, TRUE));
    // Called before the window exists: it fills members such as m_strAmount, which the dialog
    // shows once it opens.
    screen.ShowBill();
  }
};

TEST_F(PayBillTest, ProposesWhatIsOpenAndStoresAWaitingPayment) {
  PutBill({5, u"Acme", 250.0, 2, u"INV-9", u"TX-5"});
  PutPayment(20, 5, 100.0);
  // Read before the Save, because this is the id the next stored payment will get; afterwards it
  // is the way to find that payment.
  const int firstId = app_->m_nTransactionId;

  CPayBillDlg screen(nullptr);
  ShowStoredBill(screen, *app_, 5);
  gwes::test::OnModal(CPayBillDlg::kPortraitTemplate, [&](HWND dialog) {
    // The bill is 250.00 and 100.00 is already paid, so 150.00 is proposed.
    EXPECT_EQ(ItemText(dialog, CPayBillDlg::kAmountBox), u"150.00");
    EXPECT_EQ(ItemText(dialog, CPayBillDlg::kVendorBox), u"Acme");
    EXPECT_EQ(ItemText(dialog, CPayBillDlg::kTermsBox), u"Net 30");
    EXPECT_EQ(ItemText(dialog, CPayBillDlg::kRefBox), u"INV-9");
    EXPECT_EQ(ItemText(dialog, CPayBillDlg::kMethodBox), u"Check");
    Choose(dialog, CPayBillDlg::kAccountBox, u"Checking");
    EXPECT_EQ(ItemText(dialog, CPayBillDlg::kBalanceBox), u"1200.50");
    SetDlgItemTextW(dialog, CPayBillDlg::kMemoBox, u"March");
    gwes::test::ScreenshotsInBothOrientations("pay_bill");
    EXPECT_EQ(ItemText(dialog, CPayBillDlg::kAccountBox), u"Checking");  // kept across the turn
    gwes::test::Command(dialog, CPayBillDlg::kCmdSave);
  });
  EXPECT_EQ(screen.DoModal(), IDOK);

  // The application's counter is wider than the short id field that payments are looked up by,
  // hence the cast.
  const CBillPaymentRecord stored = Payment(static_cast<short>(firstId));
  ASSERT_TRUE(stored.m_bValid);
  EXPECT_EQ(stored.GetShortValue(BILLPAY_STATUS), 1);
  EXPECT_EQ(stored.GetShortValue(BILLPAY_BILL_LOCAL_ID), 5);
  // The payment carries the bill's server id as well as its local id, both copied from the bill on
  // screen.
  EXPECT_EQ(Str(stored.GetStringValue(BILLPAY_BILL_TXN_ID)), u"TX-5");
  EXPECT_DOUBLE_EQ(stored.GetDoubleValue(BILLPAY_AMOUNT), 150.0);
  EXPECT_EQ(stored.GetShortValue(BILLPAY_PAY_TYPE), PAY_BY_CHECK);
  EXPECT_EQ(Str(stored.GetStringValue(BILLPAY_PAY_ACCOUNT)), u"Checking");
  EXPECT_EQ(Str(stored.GetStringValue(BILLPAY_VENDOR)), u"Acme");
  EXPECT_EQ(Str(stored.GetStringValue(BILLPAY_NOTES)), u"March");
  EXPECT_EQ(Str(stored.GetStringValue(BILLPAY_DATE)), Str(app_->TodayDateText(app_->CurrentTime())));

  // Paid in full now: the next payment proposes nothing.
  CPayBillDlg again(nullptr);
  ShowStoredBill(again, *app_, 5);
  // 250 less the payments of 100 and 150 leaves 0. No dialog is run for this, as ShowBill alone
  // works out the amount.
  EXPECT_EQ(Str(again.m_strAmount), u"0.00");
}

TEST_F(PayBillTest, MethodTextGivesThePayTypeWhateverItsCase) {
  // The text is compared without regard to case, and a text that is neither check nor credit card,
  // such as Cash, becomes PAY_BY_OTHER.
  const struct {
    const char16_t* method;
    short payType;
  } cases[] = {{u"Check", PAY_BY_CHECK}, {u"check", PAY_BY_CHECK}, {u"CREDIT card", PAY_BY_CARD}, {u"Cash", PAY_BY_OTHER}};
  for (const auto& c : cases) {
    // The trace is the length of the text, not the text itself: 11 means CREDIT card, 4 means
    // Cash, and 5 either spelling of check.
    SCOPED_TRACE(Str(c.method).size());
    // Taken afresh on each pass, since every Save uses up an id.
    const int id = app_->m_nTransactionId;
    gwes::test::OnModal(CPayBillDlg::kPortraitTemplate, [&](HWND dialog) {
      SetDlgItemTextW(dialog, CPayBillDlg::kMethodBox, c.method);
      gwes::test::Command(dialog, CPayBillDlg::kCmdSave);
    });
    CPayBillDlg screen(nullptr);
    screen.DoModal();
    // No bill chosen: stored all the same, against no bill.
    EXPECT_EQ(Payment(static_cast<short>(id)).GetShortValue(BILLPAY_PAY_TYPE), c.payType);
    EXPECT_EQ(Payment(static_cast<short>(id)).GetShortValue(BILLPAY_BILL_LOCAL_ID), 0);
  }
}

TEST_F(PayBillTest, CreditCardListsTheCardAccountsAndKeepsTheAccountText) {
  gwes::test::OnModal(CPayBillDlg::kPortraitTemplate, [&](HWND dialog) {
    auto* screen = static_cast<CPayBillDlg*>(CWnd::FromHandle(dialog));
    // The screen opens with Check as its method, so the card account is left out and only Checking
    // is listed.
    ASSERT_EQ(screen->m_accountBox.GetCount(), 1);
    Choose(dialog, CPayBillDlg::kAccountBox, u"Checking");
    Pick(dialog, CPayBillDlg::kMethodBox, u"Credit Card");
    ASSERT_EQ(screen->m_accountBox.GetCount(), 1);
    CString first;
    screen->m_accountBox.GetLBText(0, first);
    EXPECT_EQ(Str(first), u"Business Card");
    // Changing the method refills the list but leaves the text, so the box can show an account its
    // list no longer offers.
    EXPECT_EQ(ItemText(dialog, CPayBillDlg::kAccountBox), u"Checking");
    // An account the table does not hold shows no balance.
    Choose(dialog, CPayBillDlg::kAccountBox, u"Petty");
    EXPECT_EQ(ItemText(dialog, CPayBillDlg::kBalanceBox), u"");
    gwes::test::Command(dialog, CPayBillDlg::kCmdExit);
  });
  CPayBillDlg screen(nullptr);
  EXPECT_EQ(screen.DoModal(), IDCANCEL);
  EXPECT_EQ(app_->m_billPaymentTable.HasRows(), 0);
}

TEST_F(PayBillTest, ChoosingTheSameBillKeepsTheAmountAndAnotherReplacesIt) {
  PutBill({5, u"Acme", 100.0, 1, u"A-1"});
  PutBill({6, u"Bolt", 40.0, 1, u"B-1"});
  CPayBillDlg screen(nullptr);
  ShowStoredBill(screen, *app_, 5);
  // Only prepares the answer to the next bill chooser. It must be called before kCmdChooseBill,
  // because that command opens the chooser and doesn't return until it has closed.
  const auto choose = [](const char16_t* vendor) {
    gwes::test::OnModal(CBillListDlg::kPortraitTemplate, [vendor](HWND chooser) {
      auto* list = static_cast<CBillListDlg*>(CWnd::FromHandle(chooser));
      EXPECT_EQ(list->m_nChooserMode, 1);
      // Holds for both rounds: the first one picks bill 5 again, so it is still the bill on screen
      // when the second begins.
      EXPECT_EQ(list->SelectedId(), 5);  // the bill on screen comes first
      Pick(chooser, CBillListDlg::kBillBox, vendor);
      gwes::test::Command(chooser, CBillListDlg::kCmdPay);
    });
  };
  gwes::test::OnModal(CPayBillDlg::kPortraitTemplate, [&](HWND dialog) {
    SetDlgItemTextW(dialog, CPayBillDlg::kAmountBox, u"12.34");
    choose(u"Acme");
    gwes::test::Command(dialog, CPayBillDlg::kCmdChooseBill);
    // The typed amount survives because the bill has not changed; proposing afresh would have put
    // 100.00 here.
    EXPECT_EQ(ItemText(dialog, CPayBillDlg::kAmountBox), u"12.34");
    choose(u"Bolt");
    gwes::test::Command(dialog, CPayBillDlg::kCmdChooseBill);
    // Bill 6 has no payments yet, so its whole 40.00 is open and replaces the typed 12.34.
    EXPECT_EQ(ItemText(dialog, CPayBillDlg::kAmountBox), u"40.00");
    EXPECT_EQ(ItemText(dialog, CPayBillDlg::kVendorBox), u"Bolt");
    EXPECT_EQ(ItemText(dialog, CPayBillDlg::kRefBox), u"B-1");
    gwes::test::Command(dialog, CPayBillDlg::kCmdExit);
  });
  screen.DoModal();
  // Exit stores no payment, but the screen object keeps the bill chosen last.
  EXPECT_EQ(screen.m_bill.GetShortValue(BILL_PDAID), 6);
}

// A payment the table cannot take stays on the screen, and the user is told.
TEST_F(PayBillTest, SaveThatCannotStoreKeepsThePaymentOnScreen) {
  PutBill({5, u"Acme", 80.0});
  CPayBillDlg screen(nullptr);
  ShowStoredBill(screen, *app_, 5);
  CBillPaymentTable& payments = app_->m_billPaymentTable;
  gwes::test::OnModal(CPayBillDlg::kPortraitTemplate, [&](HWND dialog) {
    // A database of the table's name without its sort orders cannot be opened.
    payments.Delete();
    // The third argument is the number of sort orders, here none. The call returns 0 on failure,
    // so the check makes sure the obstacle is really in place before Save is tried.
    ASSERT_NE(CeCreateDatabase(const_cast<LPWSTR>(u"BrookmereBillPayTransaction"), 1604, 0, nullptr), 0u);
    SetDlgItemTextW(dialog, CPayBillDlg::kAmountBox, u"30.00");
    // Drops earlier messages so that the boxes read below come from this Save alone.
    wince::ClearMessageBoxTranscript();
    gwes::test::Command(dialog, CPayBillDlg::kCmdSave);
    const std::vector<std::u16string> boxes = TakeBoxes();
    ASSERT_FALSE(boxes.empty());
    // Only the last box is compared, and only in part, so other messages may come before it.
    EXPECT_NE(boxes.back().find(u"could not be stored"), std::u16string::npos);
    EXPECT_TRUE(IsWindow(dialog));
    EXPECT_EQ(ItemText(dialog, CPayBillDlg::kAmountBox), u"30.00");

    // With a usable table back in place, the second Save sends the same untouched screen contents,
    // and this time the dialog closes with IDOK.
    ASSERT_TRUE(payments.Create());
    gwes::test::Command(dialog, CPayBillDlg::kCmdSave);
  });
  EXPECT_EQ(screen.DoModal(), IDOK);
  ASSERT_EQ(payments.HasRows(), 1);
  // One row and 30.00 paid show that the failed attempt left nothing behind to be counted twice.
  EXPECT_DOUBLE_EQ(PaidOnBill(*app_, 5), 30.0);
}

TEST_F(PayBillTest, ListShowsThePaymentsWithoutStoringOne) {
  bool listed = false;
  gwes::test::OnModal(CPayBillDlg::kPortraitTemplate, [&](HWND dialog) {
    SetDlgItemTextW(dialog, CPayBillDlg::kAmountBox, u"5.00");
    gwes::test::Command(dialog, CPayBillDlg::kCmdList);
  });
  // Set before DoModal, like the action above, because the payment list opens while Pay Bill is
  // still running.
  gwes::test::OnModal(CPayBillListDlg::kPortraitTemplate, [&](HWND list) {
    listed = true;
    gwes::test::Command(list, CPayBillListDlg::kCmdExit);
  });
  CPayBillDlg screen(nullptr);
  screen.DoModal();
  EXPECT_TRUE(listed);
  EXPECT_EQ(app_->m_billPaymentTable.HasRows(), 0);
}

}  // namespace

namespace {

// Pay Bills on the Vendor page: the missing lists are asked for first and
// refusing them opens nothing; with them present the screen opens at once.
TEST_F(PayBillTest, VendorPageAsksForTheMissingListsFirst) {
  CVendorCenterDlg page(nullptr);
  // The answer has to be queued first, as the question is asked and answered inside
  // OnZoneSelected.
  wince::ScriptMessageBoxAnswer(IDNO);
  page.OnZoneSelected(ZoneNumber(CenterZone::VendorPayBills));
  const std::vector<std::u16string> asked = TakeBoxes();
  ASSERT_EQ(asked.size(), 1u);
  // A result of 0 from rfind with start 0 means the text begins with these words; the list names
  // after the bracket are left open.
  EXPECT_EQ(asked[0].rfind(u"BQ needs to download [", 0), 0u);

  PutProduct(u"A1", u"Apple box", 20.0);
  AddVendor(u"Acme");
  PutBill({5, u"Acme", 10.0, 2, u"INV-5", u"TX-5"});  // a bill the server knows: nothing more to offer
  // Expectations inside an action that never runs can't fail, so this flag is what proves the
  // screen opened.
  bool opened = false;
  gwes::test::OnModal(CPayBillDlg::kPortraitTemplate, [&](HWND dialog) {
    opened = true;
    gwes::test::Command(dialog, CPayBillDlg::kCmdExit);
  });
  page.OnZoneSelected(ZoneNumber(CenterZone::VendorPayBills));
  EXPECT_TRUE(opened);
  EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(PayBillTest, LettersInTheAmountAreRefusedAndNothingIsStored) {
  PutBill({5, u"Acme", 80.0});
  CPayBillDlg screen(nullptr);
  ShowStoredBill(screen, *app_, 5);
  gwes::test::OnModal(CPayBillDlg::kPortraitTemplate, [&](HWND dialog) {
    SetDlgItemTextW(dialog, CPayBillDlg::kAmountBox, u"thirty");
    wince::ClearMessageBoxTranscript();
    gwes::test::Command(dialog, CPayBillDlg::kCmdSave);
    const std::vector<std::u16string> boxes = TakeBoxes();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back(), u"Please enter a number.");
    EXPECT_TRUE(IsWindow(dialog));
    // The refused amount must not reach the table, not even as a payment of 0.
    EXPECT_FALSE(app_->m_billPaymentTable.HasRows());
    SetDlgItemTextW(dialog, CPayBillDlg::kAmountBox, u"30.00");
    gwes::test::Command(dialog, CPayBillDlg::kCmdSave);
  });
  // IDOK comes from the second Save with 30.00; the first left the dialog open for the correction.
  EXPECT_EQ(screen.DoModal(), IDOK);
  EXPECT_DOUBLE_EQ(PaidOnBill(*app_, 5), 30.0);
}

}  // namespace
