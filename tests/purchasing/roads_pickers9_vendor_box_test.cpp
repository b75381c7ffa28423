// The bill screens' boxes typed key by key, as the input panel types: each
// key completes to the same vendor, whose open orders are offered once (a
// choice of the vendor from the list offers them again); Pay Bill's account
// box shows what was typed, and the account typed is the one stored.
#include "bills_fixture.h"

#include "app/dialogs/open_txn_pick_dlg.h"
#include "purchasing/enter_bill_dlg.h"
#include "purchasing/pay_bill_dlg.h"

#include "../support/typed_box.h"

#include <string>

using namespace purchasing_test;

namespace {

class RoadsPickers9VendorBoxTest : public BillsTest {
 protected:
  void SetUp() override {
    BillsTest::SetUp();
    AddVendor(u"ACME");
    AddVendor(u"Bolt");
    AddOrder(2, u"ACME", u"PO-UP", 100.0, 2);
  }
};

TEST_F(RoadsPickers9VendorBoxTest, AVendorTypedKeyByKeyIsOfferedItsOrdersOnce) {
  int pickers = 0;
  CEnterBillDlg header(nullptr);
  gwes::test::OnModal(CEnterBillDlg::kPortraitTemplate, [&](HWND dialog) {
    for (int i = 0; i < 2; ++i)
      gwes::test::OnModal(COpenTxnPickDlg::kPortraitTemplate, [&](HWND picker) {
        ++pickers;
        gwes::test::Command(picker, COpenTxnPickDlg::kCmdCancel);
      });
    HWND box = GetDlgItem(dialog, CEnterBillDlg::kVendorBox);
    test_support::TypeKeyByKey(box, "acme");
    EXPECT_EQ(pickers, 1);
    EXPECT_EQ(gwes::test::WindowText(box), u"ACME");
    EXPECT_EQ(TakeBoxes().size(), 1u);
    // Chosen again from the list: asked again.
    Pick(dialog, CEnterBillDlg::kVendorBox, u"ACME");
    EXPECT_EQ(pickers, 2);
    EXPECT_EQ(TakeBoxes().size(), 1u);
    gwes::test::Command(dialog, CEnterBillDlg::kCmdNext);
  });
  EXPECT_EQ(header.DoModal(), IDOK);
  EXPECT_EQ(Str(header.m_strVendor), u"ACME");
}

TEST_F(RoadsPickers9VendorBoxTest, APayBillAccountTypedKeyByKeyIsShownAsTypedAndStored) {
  PutAccount(u"Cash drawer", u"Bank", 80.0);
  PutAccount(u"Checking", u"Bank", 1250.5);
  const CBillRecord bill = PutBill({21, u"ACME", 90.0, 2, u"B-21", u"TX-B21"});
  std::vector<std::u16string> shown;
  std::u16string balance;
  CPayBillDlg screen(nullptr);
  screen.m_bill = bill;
  screen.ShowBill();
  gwes::test::OnModal(CPayBillDlg::kPortraitTemplate, [&](HWND dialog) {
    shown = test_support::TypeKeyByKey(GetDlgItem(dialog, CPayBillDlg::kAccountBox), "che");
    balance = ItemText(dialog, CPayBillDlg::kBalanceBox);
    SetDlgItemTextW(dialog, CPayBillDlg::kAmountBox, u"90.00");
    gwes::test::Command(dialog, CPayBillDlg::kCmdSave);
  });
  EXPECT_EQ(screen.DoModal(), IDOK);
  EXPECT_EQ(shown, (std::vector<std::u16string>{u"C[ash drawer]", u"Ch[ecking]", u"Che[cking]"}));
  EXPECT_EQ(balance, u"1250.50");
  CBillPaymentArray payments;
  ASSERT_EQ(app_->m_billPaymentTable.LoadByField(payments, BILLPAY_BILL_LOCAL_ID, 21), 1);
  EXPECT_EQ(Str(payments[0].GetStringValue(BILLPAY_PAY_ACCOUNT)), u"Checking");
}

}  // namespace
