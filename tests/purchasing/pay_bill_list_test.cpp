// The Pay Bill List: payments in vendor order, one tick at most, delete and
// detail of the ticked one, and re-opening it in Pay Bill with its own
// method and amount, replaced only when that screen stores it.
#include "bills_fixture.h"

#include "app/dialogs/detail_info_dlg.h"
#include "gridctrl/GridNotify.h"
#include "purchasing/bill_payments.h"
#include "purchasing/pay_bill_dlg.h"
#include "purchasing/pay_bill_list_dlg.h"

using namespace purchasing_test;

namespace {

class PayBillListTest : public BillsTest {
 protected:
  static CPayBillListDlg* List(HWND dialog) { return static_cast<CPayBillListDlg*>(CWnd::FromHandle(dialog)); }
  static void TapRow(HWND dialog, int row, int col = 0) { TapCell(List(dialog)->m_grid, row, col); }
  static std::vector<int> Ticks(HWND dialog) {
    std::vector<int> ticks;
    CGridCtrl& grid = List(dialog)->m_grid;
    for (int row = 1; row < grid.GetRowCount(); ++row) ticks.push_back(grid.GetItemImage(row, 0));
    return ticks;
  }
  static void RunList(const std::function<void(HWND)>& action) {
    gwes::test::OnModal(CPayBillListDlg::kPortraitTemplate, action);
    CPayBillListDlg list(nullptr);
    list.DoModal();
  }
};

TEST_F(PayBillListTest, VendorOrderOneTickAndDeleteWhateverTheStatus) {
  PutPayment(30, 5, 12.5, u"Bolt", 1);
  PutPayment(31, 6, 40.0, u"Acme", 2);
  PutPayment(32, 7, 7.25, u"Carver", 3);
  RunList([&](HWND dialog) {
    CGridCtrl& grid = List(dialog)->m_grid;
    ASSERT_EQ(grid.GetRowCount(), 4);
    EXPECT_EQ(Cell(grid, 0, 2), u"Vendor");
    EXPECT_EQ(Cell(grid, 1, 2), u"Acme");
    EXPECT_EQ(Cell(grid, 2, 2), u"Bolt");
    EXPECT_EQ(Cell(grid, 2, 3), u"12.50");
    EXPECT_EQ(Cell(grid, 2, 1), u"2026-03-09");
    EXPECT_EQ(grid.GetItemData(3, 1), 32u);

    // Nothing ticked: Delete, Edit and Detail do nothing.
    for (UINT command : {CPayBillListDlg::kCmdDelete, CPayBillListDlg::kCmdEdit, UINT(CPayBillListDlg::kDetailButton)})
      gwes::test::Command(dialog, command);
    TapRow(dialog, 2, 2);  // another column ticks nothing
    EXPECT_EQ(Ticks(dialog), (std::vector<int>{3, 3, 3}));
    TapRow(dialog, 2);
    TapRow(dialog, 1);  // the one ticked before is unticked
    EXPECT_EQ(Ticks(dialog), (std::vector<int>{2, 3, 3}));
    gwes::test::ScreenshotsInBothOrientations("pay_bill_list");
    TapRow(dialog, 1);
    EXPECT_EQ(Ticks(dialog), (std::vector<int>{3, 3, 3}));

    // A sent payment is not re-opened, but can be deleted.
    TapRow(dialog, 1);
    gwes::test::Command(dialog, CPayBillListDlg::kCmdEdit);
    gwes::test::Command(dialog, CPayBillListDlg::kCmdDelete);
    ASSERT_EQ(grid.GetRowCount(), 3);
    EXPECT_EQ(Cell(grid, 1, 2), u"Bolt");
    gwes::test::Command(dialog, CPayBillListDlg::kCmdExit);
  });
  EXPECT_FALSE(Payment(31).m_bValid);
  EXPECT_TRUE(Payment(30).m_bValid);
  EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(PayBillListTest, DetailShowsTheTickedPayment) {
  PutPayment(30, 5, 12.5, u"Bolt");
  bool shown = false;
  gwes::test::OnModal(CDetailInfoDlg::kPortraitTemplate, [&](HWND detail) {
    auto* dlg = static_cast<CDetailInfoDlg*>(CWnd::FromHandle(detail));
    ASSERT_NE(dlg->m_pRecord, nullptr);
    EXPECT_EQ(dlg->m_pRecord->GetShortValue(BILLPAY_PDAID), 30);
    shown = true;
    EndDialog(detail, IDCANCEL);
  });
  RunList([&](HWND dialog) {
    TapRow(dialog, 1);
    gwes::test::Command(dialog, CPayBillListDlg::kDetailButton);
    gwes::test::Command(dialog, CPayBillListDlg::kCmdExit);
  });
  EXPECT_TRUE(shown);
}

// A re-opened payment shows its own method, account and amount; leaving
// keeps it as stored, saving puts the edited one in its place.
TEST_F(PayBillListTest, ReopenedPaymentShowsItsOwnMethodAndAmount) {
  PutAccount(u"Checking", u"Bank", 10);
  PutAccount(u"Business Card", u"CreditCard", 0);
  PutBill({5, u"Acme", 100.0, 2, u"INV-5", u"TX-5"});
  PutPayment(30, 5, 40.0, u"Acme", 3, PAY_BY_CARD, u"Business Card");
  PutPayment(31, 5, 25.0);
  const auto reopen = [&](HWND dialog) {
    TapRow(dialog, 1);  // equal vendors stay in the order they were stored
    ASSERT_EQ(List(dialog)->TickedId(), 30);
    gwes::test::Command(dialog, CPayBillListDlg::kCmdEdit);
  };

  gwes::test::OnModal(CPayBillDlg::kPortraitTemplate, [&](HWND dialog) {
    auto* screen = static_cast<CPayBillDlg*>(CWnd::FromHandle(dialog));
    EXPECT_EQ(ItemText(dialog, CPayBillDlg::kAmountBox), u"40.00");
    EXPECT_EQ(ItemText(dialog, CPayBillDlg::kMethodBox), u"Credit Card");
    EXPECT_EQ(ItemText(dialog, CPayBillDlg::kAccountBox), u"Business Card");
    EXPECT_EQ(ItemText(dialog, CPayBillDlg::kRefBox), u"CHK-1");
    EXPECT_EQ(ItemText(dialog, CPayBillDlg::kMemoBox), u"part");
    ASSERT_EQ(screen->m_accountBox.GetCount(), 1);  // the card accounts
    EXPECT_EQ(Str(app_->TodayDateText(screen->m_date)), u"2026-03-09");
    gwes::test::Command(dialog, CPayBillDlg::kCmdExit);
  });
  RunList(reopen);
  ASSERT_TRUE(Payment(30).m_bValid);
  EXPECT_DOUBLE_EQ(Payment(30).GetDoubleValue(BILLPAY_AMOUNT), 40.0);

  const int newId = app_->m_nTransactionId;
  gwes::test::OnModal(CPayBillDlg::kPortraitTemplate, [&](HWND dialog) {
    SetDlgItemTextW(dialog, CPayBillDlg::kAmountBox, u"45.00");
    gwes::test::Command(dialog, CPayBillDlg::kCmdSave);
  });
  RunList(reopen);
  EXPECT_FALSE(Payment(30).m_bValid);
  const CBillPaymentRecord edited = Payment(static_cast<short>(newId));
  ASSERT_TRUE(edited.m_bValid);
  EXPECT_DOUBLE_EQ(edited.GetDoubleValue(BILLPAY_AMOUNT), 45.0);
  EXPECT_EQ(edited.GetShortValue(BILLPAY_PAY_TYPE), PAY_BY_CARD);
  EXPECT_EQ(edited.GetShortValue(BILLPAY_BILL_LOCAL_ID), 5);
  EXPECT_EQ(edited.GetShortValue(BILLPAY_STATUS), 1);
}

}  // namespace
