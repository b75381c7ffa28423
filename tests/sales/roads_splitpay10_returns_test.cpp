// A customer with a return (a sale owing less than nothing) and a sale
// owing nothing beside an open invoice, on Receive Payment: the picker
// offers what a payment can be taken against, and what the screen proposes
// for the invoice picked is stored as proposed, here and on the server.
#include "sales/receive_payment_dlg.h"
#include "sales_fixture.h"
#include "server/upload_chains.h"
#include "../support/message_boxes.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace sales_test;

namespace {

constexpr const char16_t* kCustomer = u"Harbour Cafe";
const std::u16string kOpenQuestion =
    u"Open invoices exist for this customer. Do you want to receive against one of these invoices?";

class RoadsSplitpay10ReturnsTest : public SalesWithServerTest {
 protected:
  void SetUp() override {
    SalesWithServerTest::SetUp();
    AddCustomer(kCustomer);
    AddCustomer(u"Lantern Books");
    AddPaymentMethod(u"Cash");
  }
  // The customer chosen on Receive Payment, the question answered OK: the
  // picker's rows as "number amount", the row of `pick` taken (none taken
  // when empty) and the screen saved. The boxes shown.
  std::vector<std::u16string> Receive(const char16_t* customer, std::vector<std::u16string>& rows,
                                      const char16_t* pick) {
    CReceivePaymentDlg screen(nullptr);
    gwes::test::OnModal(CReceivePaymentDlg::kPortraitTemplate, [&](HWND dialog) {
      PostSelectionDone(CWnd::FromHandle(GetDlgItem(dialog, CReceivePaymentDlg::kMethodBox)), u"Cash", FALSE);
      gwes::test::Pump();
      rows = ChooseCustomerAndPick(dialog, customer, pick);
      gwes::test::Command(dialog, CReceivePaymentDlg::kCmdSave);
      if (IsWindow(dialog)) gwes::test::Command(dialog, CReceivePaymentDlg::kCmdExit);
    });
    screen.DoModal();
    gwes::test::ClearScripts();
    return test_support::TakeBoxes();
  }
  // The payments held against a sale, in cents.
  std::vector<long> PaidAgainst(short localId) {
    std::vector<long> cents;
    CReceivePaymentArray payments;
    LoadPaymentsByField(app_->m_receivePaymentTable, payments, PAYMENT_INVOICE_LOCAL_ID, localId);
    for (INT_PTR i = 0; i < payments.GetSize(); ++i)
      cents.push_back(std::lround(payments[i].GetDoubleValue(PAYMENT_AMOUNT) * 100));
    return cents;
  }
};

// The return is not offered: there is nothing to receive against it. The
// sale owing nothing is, as it stands, and its 0.00 is taken as proposed;
// then the open invoice is paid in full. Once up, the server holds each
// payment as taken, and nothing is offered again.
TEST_F(RoadsSplitpay10ReturnsTest, AReturnIsNotOfferedAndWhatIsProposedIsTaken) {
  AddLocalInvoice(71, kCustomer, u"INV-71", 45.60);
  AddLocalInvoice(72, kCustomer, u"RET-72", -9.01);
  AddLocalInvoice(73, kCustomer, u"INV-73", 0.00);

  std::vector<std::u16string> rows;
  EXPECT_EQ(Receive(kCustomer, rows, u"INV-73"), std::vector<std::u16string>{kOpenQuestion});
  std::sort(rows.begin(), rows.end());
  EXPECT_EQ(rows, (std::vector<std::u16string>{u"INV-71 45.60", u"INV-73 0.00"}));
  EXPECT_EQ(PaidAgainst(73), std::vector<long>{0});
  EXPECT_EQ(OpenBalancesById(kCustomer), (std::map<short, long>{{71, 4560}}));

  rows.clear();
  EXPECT_EQ(Receive(kCustomer, rows, u"INV-71"), std::vector<std::u16string>{kOpenQuestion});
  EXPECT_EQ(rows, std::vector<std::u16string>{u"INV-71 45.60"});
  EXPECT_EQ(PaidAgainst(71), std::vector<long>{4560});
  EXPECT_TRUE(OpenBalancesById(kCustomer).empty());
  EXPECT_TRUE(PaidAgainst(72).empty());

  UploadPendingReceivedPayments(*app_, nullptr);
  test_support::ExpectNoBoxes();
  EXPECT_EQ(server_.Requests(170).size(), 2u);
  EXPECT_TRUE(OpenBalancesById(kCustomer).empty());
}

// A customer whose only sale is a return is asked nothing; a payment typed
// for them is against no sale, and the return stays as it was.
TEST_F(RoadsSplitpay10ReturnsTest, ACustomerWithOnlyAReturnIsAskedNothing) {
  AddLocalInvoice(72, u"Lantern Books", u"RET-72", -9.01);
  CReceivePaymentDlg screen(nullptr);
  gwes::test::OnModal(CReceivePaymentDlg::kPortraitTemplate, [&](HWND dialog) {
    PostSelectionDone(CWnd::FromHandle(GetDlgItem(dialog, CReceivePaymentDlg::kMethodBox)), u"Cash", FALSE);
    PostSelectionDone(CWnd::FromHandle(GetDlgItem(dialog, CReceivePaymentDlg::kCustomerBox)), u"Lantern Books",
                      FALSE);
    gwes::test::Pump();
    EXPECT_EQ(ItemText(dialog, CReceivePaymentDlg::kAmountBox), u"");
    SetDlgItemTextW(dialog, CReceivePaymentDlg::kAmountBox, u"5.00");
    gwes::test::Command(dialog, CReceivePaymentDlg::kCmdSave);
  });
  screen.DoModal();
  test_support::ExpectNoBoxes();
  EXPECT_EQ(HeldPayments(u"Lantern Books"), std::vector<long>{500});
  EXPECT_TRUE(PaidAgainst(72).empty());
  EXPECT_NEAR(Invoice(72).GetDoubleValue(SALES_BALANCE), -9.01, 1e-9);
}

}  // namespace
