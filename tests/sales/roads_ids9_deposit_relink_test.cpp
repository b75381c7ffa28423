// A document deleted here while what was made of it waits to go up: the
// next refresh brings it down again under a new local id, and what waits
// still counts against it, on the screens and on the server, once. A
// payment put to deposit, its payments cleared in the Data Manager; an
// invoice paid before it went up, deleted from its list.
#include "app/server_commands.h"
#include "sales/payment_to_deposit_dlg.h"
#include "sales_fixture.h"
#include "server/upload_chains.h"
#include "../support/grid_taps.h"
#include "../support/message_boxes.h"

#include <string>
#include <vector>

using namespace sales_test;

namespace {

// The demo company's payment that the server holds undeposited.
constexpr const char16_t* kPayer = u"Pippa's Flower Cart";

class RoadsIds9DepositRelinkTest : public SalesWithServerTest {
 protected:
  void SetUp() override {
    SalesWithServerTest::SetUp();
    AddAccount(u"Checking");
  }
  // The local id of the payer's payment held here; 0 when none.
  short HeldPaymentId() {
    CReceivePaymentRecord payment;
    if (!app_->m_receivePaymentTable.FindByString(&payment, PAYMENT_CUSTOMER, kPayer, TRUE)) return 0;
    return payment.GetShortValue(PAYMENT_PDAID);
  }
  size_t DepositsSent() const {
    size_t n = 0;
    for (const std::string& request : server_.Requests(CMD_UPLOAD_PAYMENT_TO_DEPOSIT))
      if (request.find("Pippa") != std::string::npos) ++n;
    return n;
  }
};

TEST_F(RoadsIds9DepositRelinkTest, APaymentBroughtDownAgainStaysWithTheDepositWaitingForIt) {
  Run(SYNC_UNDEPOSITED_PAYMENTS);
  const short first = HeldPaymentId();
  ASSERT_NE(first, 0);
  ASSERT_EQ(OnDepositScreen({kPayer}, {kPayer}, u"Checking"),
            std::vector<std::u16string>{u"Pippa's Flower Cart 48.00"});
  test_support::TakeBoxes();
  ASSERT_EQ(OnDepositScreen({kPayer}), std::vector<std::u16string>{});

  ClearInTheDataManager(CSystemConfigDlg::kDeleteReceivePayment);
  test_support::TakeBoxes();
  ASSERT_EQ(HeldPaymentId(), 0);
  Run(SYNC_UNDEPOSITED_PAYMENTS);
  const short again = HeldPaymentId();
  ASSERT_NE(again, 0);
  EXPECT_NE(again, first);
  // Not offered for a second deposit: the waiting one is its deposit.
  EXPECT_EQ(OnDepositScreen({kPayer}), std::vector<std::u16string>{});
  EXPECT_EQ(DepositedPaymentIds(), std::vector<short>{again});

  Run(SYNC_UPLOAD_PAYMENTS_TO_DEPOSIT);
  EXPECT_EQ(DepositsSent(), 1u);
  // Deposited on the server: held here no more, and not offered again.
  EXPECT_EQ(HeldPaymentId(), 0);
  Run(SYNC_UNDEPOSITED_PAYMENTS);
  EXPECT_EQ(HeldPaymentId(), 0);
  EXPECT_EQ(OnDepositScreen({kPayer}), std::vector<std::u16string>{});
}

// Paid here while it still waited, then sent, then deleted from the
// Invoice List before its payment went up: brought down again under a new
// local id, the invoice still owes what is left of it.
TEST_F(RoadsIds9DepositRelinkTest, AnInvoicePaidBeforeItWentUpOwesTheRestWhenBroughtDownAgain) {
  AddCustomer(u"Harbour Cafe");
  AddPaymentMethod(u"Cash");
  Take(static_cast<short>(app_->NextTransactionId()), u"Harbour Cafe", 2);
  PayOnScreen(u"Harbour Cafe", u"5.00");
  Run(SYNC_UPLOAD_ALL_INVOICES);
  OnInvoiceInList(u"Harbour Cafe", CInvoiceListDlg::kCmdDelete);
  test_support::TakeBoxes();
  ASSERT_EQ(app_->m_salesTable.HasRows(), 0);

  Run(SYNC_OPEN_INVOICES);
  CReceivePaymentDlg screen(nullptr);
  CSalesArray invoices;
  ASSERT_EQ(screen.FindOpenInvoices(invoices, u"Harbour Cafe"), 1);
  EXPECT_NEAR(invoices[0].GetDoubleValue(SALES_BALANCE), 12.00, 0.005);
}

}  // namespace
