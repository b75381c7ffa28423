// A sale taken on the invoice screen and stored by its store or print
// button, then paid in parts on Receive Payment: the list, the printed page,
// the open invoices offered and the stand-in server agree to the cent on
// what is still owed, before and after each part went up, and no part is
// counted twice.
#include "app/open_amount.h"
#include "app/server_commands.h"
#include "sales/invoice_list_dlg.h"
#include "sales_fixture.h"
#include "server/sync_jobs.h"
#include "server/sync_progress_dlg.h"
#include "store/document_status.h"
#include "../support/message_boxes.h"

#include <cmath>
#include <map>
#include <string>
#include <vector>

using namespace sales_test;

namespace {

constexpr const char16_t* kCustomer = u"Harbour Street Provisions";

class RoadsSale9PaidLaterTest : public SalesWithServerTest {
 protected:
  void SetUp() override {
    SalesWithServerTest::SetUp();
    if (HasFatalFailure()) return;
    CDownloadProgressDlg dlg;
    for (int kind : {SYNC_ITEMS, SYNC_CUSTOMERS}) RunSyncJob(*app_, kind, &dlg, 0, 0, nullptr);
    ASSERT_EQ(dlg.Run(), 1);
    AddPaymentMethod(u"Cash");
    app_->m_bPrintPreview = TRUE;
  }
  // Two blue mugs, taxed, and a delivery: 23.02 on the screen, stored by
  // the command given; `turn` turns the screen with the quantity being
  // typed. The local id the sale was stored under.
  short TakeSale(UINT command, bool turn = false) {
    const short id = static_cast<short>(app_->m_nTransactionId);
    CInvoiceDlg screen(nullptr);
    screen.m_nTransactionKind = CInvoiceDlg::kInvoice;
    gwes::test::OnModal(CInvoiceDlg::kPortraitTemplate, [&](HWND dialog) {
      screen.m_invoice.SetStringById(SALES_CUSTOMER, kCustomer);
      screen.m_taxItemBox.SelectString(-1, u"COUNTY");
      screen.OnTaxItemChosen();
      TypeAndEnter(dialog, "MUG-BLU");
      gwes::test::Tap(dialog, CInvoiceDlg::kQty);
      gwes::test::Tap(dialog, IDC_INVOICE_KEY2);
      if (turn) Rotate(DMDO_90);
      gwes::test::Command(dialog, CInvoiceDlg::kEnter);
      TypeAndEnter(dialog, "DELIVERY");
      EXPECT_EQ(ItemText(dialog, CInvoiceDlg::kTotal), u"23.02");
      gwes::test::Command(dialog, command);
      EXPECT_EQ(ItemText(dialog, CInvoiceDlg::kStatus), u"Amount: 23.02");
      screen.EndDialog(IDCANCEL);
    });
    screen.DoModal();
    Rotate(DMDO_0);
    gwes::test::ClearScripts();
    return id;
  }
  // What the printed page says was paid and is due.
  std::pair<std::string, std::string> Printed(short id) {
    const std::string page = PrintedInvoiceHtml(id);
    EXPECT_EQ(Figure(page, "Total"), "23.02");
    return {Figure(page, "Payments/Credits"), Figure(page, "Balance Due</font>")};
  }
  // Whether the invoice list offers the customer's invoice, and the total
  // it shows for it.
  static std::u16string ListedTotal() {
    std::u16string total = u"(not listed)";
    CInvoiceListDlg list(nullptr);
    gwes::test::OnModal(CInvoiceListDlg::kPortraitTemplate, [&](HWND dialog) {
      if (list.m_invoiceBox.SelectString(-1, kCustomer) >= 0) {
        list.OnInvoiceChosen();
        total = ItemText(dialog, CInvoiceListDlg::kTotal);
      }
      gwes::test::Command(dialog, CInvoiceListDlg::kCmdExit);
    });
    list.DoModal();
    gwes::test::ClearScripts();
    return total;
  }
  // The server's word on the sale of that server id: what another handheld
  // is given of it.
  long ServerBalance(const CString& txnId) {
    EXPECT_FALSE(txnId.IsEmpty());
    long balance = -1;
    ForEachInKeyOrder(app_->m_salesTable, SALES_CUSTOMER, [&](const CRecord& invoice, DWORD) {
      if (invoice.GetStringValue(SALES_TXN_ID) == txnId)
        balance = std::lround(invoice.GetDoubleValue(SALES_BALANCE) * 100);
    });
    return balance;
  }
};

// Stored by the store button, a part paid to a half cent, then the rest:
// each figure says what the part left, on this handheld before and after the
// part went up and a refresh of the open invoices, and on another handheld.
TEST_F(RoadsSale9PaidLaterTest, AStoredSalePaidInPartsOwesTheRestEverywhere) {
  const short id = TakeSale(CInvoiceDlg::kCmdStore);
  const CSalesRecord stored = Invoice(id);
  EXPECT_EQ(stored.GetShortValue(SALES_STATUS), DOC_LOCAL);
  EXPECT_EQ(Str(AmountText(stored.GetDoubleValue(SALES_CASH))), u"23.02");
  EXPECT_EQ(Str(AmountText(stored.GetDoubleValue(SALES_BALANCE))), u"23.02");
  Run(SYNC_UPLOAD_ALL_INVOICES);
  ASSERT_EQ(Invoice(id).GetShortValue(SALES_STATUS), DOC_SENT);

  EXPECT_EQ(PayOnScreen(kCustomer, u"10.005", true), u"23.02");
  EXPECT_EQ(HeldPayments(kCustomer), std::vector<long>{1001});
  const std::pair<std::string, std::string> partPaid{"10.01", "13.01"};
  EXPECT_EQ(Printed(id), partPaid);
  EXPECT_EQ(OpenBalancesById(kCustomer), (std::map<short, long>{{id, 1301}}));
  EXPECT_EQ(ListedTotal(), u"23.02");
  // The server still owes the whole: its refresh leaves the part counted.
  Run(SYNC_OPEN_INVOICES);
  EXPECT_EQ(Printed(id), partPaid);
  EXPECT_EQ(OpenBalancesById(kCustomer), (std::map<short, long>{{id, 1301}}));

  Run(SYNC_UPLOAD_RECEIVED_PAYMENTS);
  EXPECT_EQ(Printed(id), partPaid);
  EXPECT_EQ(OpenBalancesById(kCustomer), (std::map<short, long>{{id, 1301}}));
  Run(SYNC_OPEN_INVOICES);
  Run(SYNC_UNDEPOSITED_PAYMENTS);
  EXPECT_EQ(Printed(id), partPaid);
  EXPECT_EQ(OpenBalancesById(kCustomer), (std::map<short, long>{{id, 1301}}));
  EXPECT_EQ(ListedTotal(), u"23.02");

  const CString txnId = Invoice(id).GetStringValue(SALES_TXN_ID);
  BecomeAnotherHandheld();
  Run(SYNC_OPEN_INVOICES);
  Run(SYNC_UNDEPOSITED_PAYMENTS);
  EXPECT_EQ(ServerBalance(txnId), 1301);
  EXPECT_EQ(HeldPayments(kCustomer), std::vector<long>{1001});

  // The rest, paid from the other handheld: settled there and on the server.
  EXPECT_EQ(PayOnScreen(kCustomer, u"13.01"), u"13.01");
  EXPECT_TRUE(OpenBalancesById(kCustomer).empty());
  Run(SYNC_UPLOAD_RECEIVED_PAYMENTS);
  EXPECT_TRUE(OpenBalancesById(kCustomer).empty());
  EXPECT_EQ(ListedTotal(), u"(not listed)");
  BecomeAnotherHandheld();
  Run(SYNC_OPEN_INVOICES);
  EXPECT_TRUE(OpenBalancesById(kCustomer).empty());
  EXPECT_EQ(server_.Requests(CMD_UPLOAD_RECEIVED_PAYMENT).size(), 2u);
}

// Stored by the print button with the server printing: the sale goes up
// before its print, is not sent again by the next upload, and a payment
// over what it owes settles it, here and on the server.
TEST_F(RoadsSale9PaidLaterTest, ASalePrintedOnTheServerIsSentOnceAndSettledByMore) {
  app_->m_bPrintToServer = TRUE;
  LetProgressRun(1);
  const short id = TakeSale(CInvoiceDlg::kCmdStoreAndPrint, true);
  test_support::TakeBoxes();
  ASSERT_EQ(Invoice(id).GetShortValue(SALES_STATUS), DOC_SENT);
  EXPECT_EQ(Invoice(id).GetDoubleValue(SALES_NET_BOX), 0);
  EXPECT_EQ(server_.Requests(CMD_UPLOAD_INVOICE).size(), 1u);
  EXPECT_EQ(server_.Requests(CMD_PRINT_INVOICE).size(), 1u);
  Run(SYNC_UPLOAD_ALL_INVOICES);
  EXPECT_EQ(server_.Requests(CMD_UPLOAD_INVOICE).size(), 1u);

  EXPECT_EQ(PayOnScreen(kCustomer, u"30.00"), u"23.02");
  EXPECT_TRUE(OpenBalancesById(kCustomer).empty());
  Run(SYNC_OPEN_INVOICES);  // the server owes it all till the payment goes
  EXPECT_TRUE(OpenBalancesById(kCustomer).empty());
  EXPECT_EQ(ListedTotal(), u"(not listed)");
  Run(SYNC_UPLOAD_RECEIVED_PAYMENTS);
  EXPECT_EQ(server_.Requests(CMD_UPLOAD_RECEIVED_PAYMENT).size(), 1u);
  BecomeAnotherHandheld();
  Run(SYNC_OPEN_INVOICES);
  EXPECT_TRUE(OpenBalancesById(kCustomer).empty());
}

// A sale part paid while both wait here, opened from the list, a line added
// and stored by the print button: the page, the invoices offered and the
// server owe the new total less the part, once.
TEST_F(RoadsSale9PaidLaterTest, ASaleChangedAfterAPartWasPaidOwesItsNewTotalLessThePart) {
  app_->m_bPrintToServer = FALSE;
  const short first = TakeSale(CInvoiceDlg::kCmdStore);
  EXPECT_EQ(PayOnScreen(kCustomer, u"10.00"), u"23.02");
  const short again = static_cast<short>(app_->m_nTransactionId);
  CInvoiceListDlg list(nullptr);
  gwes::test::OnModal(CInvoiceListDlg::kPortraitTemplate, [&](HWND dialog) {
    ASSERT_GE(list.m_invoiceBox.SelectString(-1, kCustomer), 0);
    list.OnInvoiceChosen();
    gwes::test::Command(dialog, CInvoiceListDlg::kCmdOpen);
  });
  gwes::test::OnModal(CInvoiceDlg::kPortraitTemplate, [&](HWND dialog) {
    TypeAndEnter(dialog, "DELIVERY");
    EXPECT_EQ(ItemText(dialog, CInvoiceDlg::kTotal), u"28.02");
    gwes::test::Command(dialog, CInvoiceDlg::kCmdStoreAndPrint);
    EndDialog(dialog, IDCANCEL);
  });
  list.DoModal();
  gwes::test::ClearScripts();
  test_support::ExpectNoBoxes();
  ASSERT_EQ(app_->m_salesTable.HasRows(), 1);
  CSalesRecord old;
  EXPECT_FALSE(app_->m_salesTable.FindByShort(&old, SALES_PDAID, first, TRUE));
  const std::string page = InvoiceHtmlFile(again);
  EXPECT_EQ(Figure(page, "Total"), "28.02");
  EXPECT_EQ(Figure(page, "Payments/Credits"), "10.00");
  EXPECT_EQ(Figure(page, "Balance Due</font>"), "18.02");
  EXPECT_EQ(OpenBalancesById(kCustomer), (std::map<short, long>{{again, 1802}}));

  Run(SYNC_UPLOAD_ALL_INVOICES);
  Run(SYNC_UPLOAD_RECEIVED_PAYMENTS);
  EXPECT_EQ(OpenBalancesById(kCustomer), (std::map<short, long>{{again, 1802}}));
  ASSERT_EQ(server_.Requests(CMD_UPLOAD_INVOICE).size(), 1u);
  EXPECT_NE(server_.Requests(CMD_UPLOAD_INVOICE)[0].find("28.02"), std::string::npos);
  const CString txnId = Invoice(again).GetStringValue(SALES_TXN_ID);
  BecomeAnotherHandheld();
  Run(SYNC_OPEN_INVOICES);
  EXPECT_EQ(ServerBalance(txnId), 1802);
}

// Nothing paid against the sale, typed as 0 or as less than half a cent:
// it owes all of it here, as the payments go up and on the server.
TEST_F(RoadsSale9PaidLaterTest, PaymentsOfNothingLeaveTheSaleOwingAllOfIt) {
  const short id = TakeSale(CInvoiceDlg::kCmdStore);
  EXPECT_EQ(PayOnScreen(kCustomer, u"0"), u"23.02");
  EXPECT_EQ(PayOnScreen(kCustomer, u"0.004"), u"23.02");
  EXPECT_EQ(HeldPayments(kCustomer), (std::vector<long>{0, 0}));
  EXPECT_EQ(OpenBalancesById(kCustomer), (std::map<short, long>{{id, 2302}}));
  Run(SYNC_UPLOAD_ALL_INVOICES);
  Run(SYNC_UPLOAD_RECEIVED_PAYMENTS);
  EXPECT_EQ(OpenBalancesById(kCustomer), (std::map<short, long>{{id, 2302}}));
  EXPECT_EQ(Printed(id), (std::pair<std::string, std::string>{"0", "23.02"}));
  const CString txnId = Invoice(id).GetStringValue(SALES_TXN_ID);
  BecomeAnotherHandheld();
  Run(SYNC_OPEN_INVOICES);
  EXPECT_EQ(ServerBalance(txnId), 2302);
}

}  // namespace
