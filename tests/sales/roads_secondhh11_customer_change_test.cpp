// Two handhelds of one company each take an invoice and a part payment of
// it under the same local ids. On the first, the waiting invoice is given
// another customer, and its upload's answer is cut before a restart; the
// second sends its own meanwhile. Each handheld's documents stay its own:
// the other customer's invoice is open in full, the first customer's
// payment goes up against no invoice, and the second handheld's payment
// pays its own invoice.
#include "sales/invoice_header_dlg.h"
#include "sales/receive_payment_dlg.h"
#include "sales_fixture.h"
#include "app/server_commands.h"
#include "server/sync_jobs.h"
#include "../support/message_boxes.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

using namespace sales_test;

namespace {

class RoadsSecondhh11CustomerChangeTest : public SalesWithServerTest {
 protected:
  void SetUp() override {
    SalesWithServerTest::SetUp();
    AddLists();
  }
  void AddLists() override {
    AddCustomer(u"Harbour Cafe");
    AddCustomer(u"Beacon Bakery");
    AddPaymentMethod(u"Check");
    AddProduct(u"MUG-BLU", u"Blue mug", 45.60, u"");
  }
  // The invoice 71 of Harbour Cafe at 45.60, paid 20.00 on the turned
  // Receive Payment screen; the payment's local id.
  short TakeAndPartPay() {
    AddLocalInvoice(71, u"Harbour Cafe", u"INV-5000", 45.60);
    EXPECT_EQ(PayOnScreen(u"Harbour Cafe", u"20.00", true, u"Check", u"INV-5000"), u"45.60");
    EXPECT_EQ(app_->m_receivePaymentTable.HasRows(), 1);
    short payment = -1;
    ForEachInKeyOrder(app_->m_receivePaymentTable, PAYMENT_PDAID,
                      [&](const CRecord& row, DWORD) { payment = row.GetShortValue(PAYMENT_PDAID); });
    return payment;
  }
  // The one invoice held; a store for another customer gives it a new
  // local id.
  CSalesRecord HeldInvoice() {
    EXPECT_EQ(app_->m_salesTable.HasRows(), 1);
    short id = 0;
    ForEachInKeyOrder(app_->m_salesTable, SALES_PDAID, [&](const CRecord& row, DWORD) { id = row.GetShortValue(SALES_PDAID); });
    return Invoice(id);
  }
  // The server's open invoices brought down: each customer's balances, in
  // cents.
  std::map<std::u16string, std::vector<long>> OpenOnServer() {
    Run(SYNC_OPEN_INVOICES);
    std::map<std::u16string, std::vector<long>> open;
    for (const char16_t* customer : {u"Harbour Cafe", u"Beacon Bakery"})
      for (const auto& [id, cents] : OpenBalancesById(customer)) open[customer].push_back(cents);
    for (auto& [customer, cents] : open) std::sort(cents.begin(), cents.end());
    return open;
  }
};

TEST_F(RoadsSecondhh11CustomerChangeTest, EachHandheldsInvoiceAndPaymentStayItsOwn) {
  const short paymentHere = TakeAndPartPay();
  Reopen(u"Harbour Cafe", [](HWND dialog, CInvoiceDlg&) {
    gwes::test::OnModal(CInvoiceHeaderDlg::kIds.portrait, [](HWND header) {
      TypeName(header, CDocHeaderDlg::kCustomer, u"Beacon Bakery");
      test_support::Rotate(DMDO_90);
      test_support::Rotate(DMDO_0);
      gwes::test::Command(header, CInvoiceHeaderDlg::kIds.cmdNext);
    });
    gwes::test::Command(dialog, CInvoiceDlg::kCustomerButton);
    EXPECT_EQ(ItemText(dialog, CInvoiceDlg::kCustomerButton), u"Beacon Bakery");
  });
  test_support::TakeBoxes();
  ASSERT_EQ(Str(HeldInvoice().GetStringValue(SALES_CUSTOMER)), u"Beacon Bakery");
  server_.Script(R"({"120": [{"cutAfterBytes": 150}]})");
  RunSyncJob(*app_, SYNC_UPLOAD_ALL_INVOICES, nullptr, 0, 0, nullptr);
  server_.Script("{}");
  test_support::TakeBoxes();

  UseHandheld(1);
  const short paymentThere = TakeAndPartPay();
  EXPECT_EQ(paymentThere, paymentHere) << "both number from the same start";
  Run(SYNC_UPLOAD_ALL_INVOICES);
  Run(SYNC_UPLOAD_RECEIVED_PAYMENTS);
  const CString invoiceThere = HeldInvoice().GetStringValue(SALES_TXN_ID);
  ASSERT_FALSE(invoiceThere.IsEmpty());

  UseHandheld(0);
  StartAgain();
  Run(SYNC_UPLOAD_ALL_INVOICES);
  Run(SYNC_UPLOAD_RECEIVED_PAYMENTS);
  const CString invoiceHere = HeldInvoice().GetStringValue(SALES_TXN_ID);
  EXPECT_EQ(HeldInvoice().GetShortValue(SALES_STATUS), DOC_SENT);
  EXPECT_NE(invoiceHere, invoiceThere);
  EXPECT_EQ(server_.Requests(CMD_UPLOAD_INVOICE).size(), 3u);

  // The first customer's payment here named no invoice; the other's named
  // its own handheld's.
  const std::vector<std::string> payments = server_.Requests(CMD_UPLOAD_RECEIVED_PAYMENT);
  ASSERT_EQ(payments.size(), 2u);
  EXPECT_NE(payments[0].find(test_support::Utf8(Str(invoiceThere))), std::string::npos) << payments[0];
  const size_t named = payments[1].find("InvoiceTxnID=");
  EXPECT_TRUE(named == std::string::npos || payments[1].find_first_of(" }", named) == named + 13) << payments[1];

  // Beacon Bakery's 120.50 is the company's own.
  const std::map<std::u16string, std::vector<long>> open{{u"Harbour Cafe", {2560}}, {u"Beacon Bakery", {4560, 12050}}};
  EXPECT_EQ(OpenOnServer(), open);
  UseHandheld(1);
  EXPECT_EQ(OpenOnServer(), open);
  UseHandheld(2);
  EXPECT_EQ(OpenOnServer(), open);
}

}  // namespace
