// Received payments walked on this handheld's screens: what an invoice is
// offered with while one of its own payments is being changed, and the
// customer's balance the screen shows.
#include "sales/check_customer_dlg.h"
#include "sales/receive_payment_dlg.h"
#include "sales/receive_payment_list_dlg.h"
#include "sales_fixture.h"
#include "../support/grid_taps.h"
#include "../support/message_boxes.h"

#include <cmath>
#include <map>
#include <string>
#include <vector>

using namespace sales_test;

namespace {

constexpr const char16_t* kCustomer = u"Harbour Cafe";

class RoadsSales7PaymentsTest : public SalesTest {
 protected:
  void SetUp() override {
    SalesTest::SetUp();
    AddCustomer(kCustomer);
    AddPaymentMethod(u"Cash");
  }
  // The customer's open invoices by number, in cents.
  static std::map<std::u16string, long> Offered() { return OpenBalancesByNumber(kCustomer); }
  // Edit on the payment list for the payment of `shown`; on the screen the
  // customer is chosen again and the invoice of `number` picked. Returns
  // what the screen proposed (empty when it asked nothing), after saving
  // `amount`.
  std::u16string EditAndPickAgain(const char16_t* shown, const char16_t* number, const char16_t* amount) {
    std::u16string proposed;
    gwes::test::OnModal(CReceivePaymentDlg::kPortraitTemplate, [&](HWND dialog) {
      SetDlgItemTextW(dialog, CReceivePaymentDlg::kAmountBox, u"");
      ChooseCustomerAndPick(dialog, kCustomer, number);
      proposed = ItemText(dialog, CReceivePaymentDlg::kAmountBox);
      SetDlgItemTextW(dialog, CReceivePaymentDlg::kAmountBox, amount);
      gwes::test::Command(dialog, CReceivePaymentDlg::kCmdSave);
    });
    CReceivePaymentListDlg list(nullptr);
    gwes::test::OnModal(CReceivePaymentListDlg::kPortraitTemplate, [&](HWND dialog) {
      for (int row = 1; row < list.m_grid.GetRowCount(); ++row)
        if (Str(list.m_grid.GetItemText(row, 3)) == shown)
          test_support::SelectGridCell(dialog, CReceivePaymentListDlg::kGrid, row, 0);
      gwes::test::Command(dialog, CReceivePaymentListDlg::kCmdEdit);
    });
    list.DoModal();
    gwes::test::ClearScripts();
    test_support::TakeBoxes();
    return proposed;
  }
};

// The payment being changed is replaced on Save, so what its invoice owes
// with it taken back is what the screen offers: not less, and an invoice it
// paid in full is still there to pick. Other payments of the invoice count.
TEST_F(RoadsSales7PaymentsTest, APaymentBeingChangedIsNotCountedAgainstItsOwnInvoice) {
  AddLocalInvoice(71, kCustomer, u"INV-71", 45.60, u"MUG");
  AddLocalInvoice(72, kCustomer, u"INV-72", 12.30, u"MUG");
  EXPECT_EQ(PayOnScreen(kCustomer, u"20.00", false, u"Cash", u"INV-71"), u"45.60");
  EXPECT_EQ(PayOnScreen(kCustomer, u"10.00", false, u"Cash", u"INV-71"), u"25.60");
  EXPECT_EQ(PayOnScreen(kCustomer, u"12.30", false, u"Cash", u"INV-72"), u"12.30");
  EXPECT_EQ(Offered(), (std::map<std::u16string, long>{{u"INV-71", 1560}}));

  EXPECT_EQ(EditAndPickAgain(u"20.00", u"INV-71", u"25.00"), u"35.60");
  EXPECT_EQ(Offered(), (std::map<std::u16string, long>{{u"INV-71", 1060}}));
  EXPECT_EQ(EditAndPickAgain(u"12.30", u"INV-72", u"12.00"), u"12.30");
  EXPECT_EQ(Offered(), (std::map<std::u16string, long>{{u"INV-71", 1060}, {u"INV-72", 30}}));
  EXPECT_EQ(HeldPayments(kCustomer), (std::vector<long>{1000, 1200, 2500}));
}

// A balance the server sent to a fraction of a cent shows on Receive
// Payment as on Check Customer: to the cent, a half cent away from zero.
TEST_F(RoadsSales7PaymentsTest, TheBalanceShownIsTheOneCheckCustomerShows) {
  struct Case {
    const char16_t* name;
    double balance;
    const char16_t* shown;
  };
  const Case cases[] = {{u"Alder", 2.675, u"2.68"}, {u"Birch", 1.005, u"1.01"}, {u"Cedar", -0.125, u"-0.13"}};
  for (const Case& c : cases) AddCustomer(c.name, c.balance);
  for (const Case& c : cases) {
    SCOPED_TRACE(test_support::Utf8(c.name));
    std::u16string onPayment, onCheck;
    CReceivePaymentDlg screen(nullptr);
    gwes::test::OnModal(CReceivePaymentDlg::kPortraitTemplate, [&](HWND dialog) {
      PostSelectionDone(CWnd::FromHandle(GetDlgItem(dialog, CReceivePaymentDlg::kCustomerBox)), c.name, FALSE);
      gwes::test::Pump();
      onPayment = ItemText(dialog, CReceivePaymentDlg::kBalanceBox);
      gwes::test::Command(dialog, CReceivePaymentDlg::kCmdExit);
    });
    screen.DoModal();
    CCheckCustomerDlg check(nullptr);
    gwes::test::OnModal(CCheckCustomerDlg::kPortraitTemplate, [&](HWND dialog) {
      TypeName(dialog, CCheckCustomerDlg::kNameBox, c.name);
      gwes::test::Command(dialog, IDOK);
      onCheck = ItemText(dialog, CCheckCustomerDlg::kBalance);
      gwes::test::Command(dialog, CCheckCustomerDlg::kCmdExit);
    });
    check.DoModal();
    gwes::test::ClearScripts();
    EXPECT_EQ(onPayment, c.shown);
    EXPECT_EQ(onCheck, c.shown);
  }
  test_support::ExpectNoBoxes();
}

}  // namespace
