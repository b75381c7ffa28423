// Roads of a sent document deleted here while something made from it waits
// to go up: the next download brings the document back under a new local
// id, and what waits counts against it there as it did before, on the
// lists and on the server, once.
#include "app/server_commands.h"
#include "sales/estimate_list_dlg.h"
#include "sales/invoice_list_dlg.h"
#include "sales/receive_payment_dlg.h"
#include "sales_fixture.h"
#include "server/upload_chains.h"
#include "../support/message_boxes.h"

#include <cmath>
#include <map>
#include <memory>
#include <string>

using namespace sales_test;

namespace {

using Balances = std::map<std::u16string, long>;  // open invoices by number, in cents

class RoadsRelinks8Test : public SalesWithServerTest {
 protected:
  void SetUp() override {
    SalesWithServerTest::SetUp();
    AddPaymentMethod(u"Check");
  }
  // An invoice of 45.60 of the customer's taken here and sent; its number.
  std::u16string SentInvoice(const char16_t* customer) {
    AddCustomer(customer);
    CSalesRecord invoice;
    invoice.SetShortById(SALES_PDAID, 71);
    invoice.SetShortById(SALES_STATUS, DOC_LOCAL);
    invoice.SetStringById(SALES_CUSTOMER, customer);
    invoice.SetStringById(SALES_REF_ID, u"INV-5000");
    invoice.SetDoubleById(SALES_TOTAL_TO_PAY, 45.60);
    invoice.SetDoubleById(SALES_BALANCE, 45.60);
    invoice.m_items.Add(Line(u"MUG-BLU", 1, 45.60, u""));
    invoice.m_bValid = TRUE;
    EXPECT_TRUE(app_->m_salesTable.SaveRecord(&invoice));
    Run(SYNC_UPLOAD_ALL_INVOICES);
    return Str(Invoice(71).GetStringValue(SALES_REF_ID));
  }
  // The customer's entries on the Invoice List, after its Delete on the
  // chosen one when `remove`.
  static int Listed(const char16_t* customer, bool remove = false) {
    int count = 0;
    CInvoiceListDlg list(nullptr);
    gwes::test::OnModal(CInvoiceListDlg::kPortraitTemplate, [&](HWND dialog) {
      if (remove) gwes::test::Command(dialog, CInvoiceListDlg::kCmdDelete);
      HWND box = GetDlgItem(dialog, CInvoiceListDlg::kInvoiceBox);
      const int entries = static_cast<int>(SendMessageW(box, CB_GETCOUNT, 0, 0));
      for (int i = 0; i < entries; ++i) {
        TCHAR text[128] = {};
        SendMessageW(box, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        if (std::u16string(text) == customer) ++count;
      }
      gwes::test::Command(dialog, CInvoiceListDlg::kCmdExit);
    });
    list.DoModal();
    return count;
  }
  // What the Receive Payment screen offers of the customer's invoices.
  Balances Offered(const char16_t* customer) {
    CReceivePaymentDlg screen(nullptr);
    CSalesArray invoices;
    screen.FindOpenInvoices(invoices, customer);
    Balances open;
    for (INT_PTR i = 0; i < invoices.GetSize(); ++i)
      open[Str(invoices[i].GetStringValue(SALES_REF_ID))] = std::lround(invoices[i].GetDoubleValue(SALES_BALANCE) * 100);
    return open;
  }
  // The held invoice of that number: its local id, 0 when none.
  short HeldId(const std::u16string& number) {
    CSalesRecord invoice;
    if (!app_->m_salesTable.FindByString(&invoice, SALES_REF_ID, CString(number.c_str()), TRUE)) return 0;
    return invoice.GetShortValue(SALES_PDAID);
  }
};

// Paid in part here, to the last cent too, the invoice deleted from the list
// before the payment went up: brought down again under a new id, it owes
// what is left on every screen, here and on another handheld, and the
// payment goes up once.
TEST_F(RoadsRelinks8Test, AnInvoiceDeletedWhileItsPaymentWaitsOwesTheRestWhenBroughtDownAgain) {
  const struct {
    const char16_t* customer;
    const char16_t* paid;
    long open;  // cents
  } cases[] = {{u"Harbour Cafe", u"15.00", 3060}, {u"Mill Deli", u"45.59", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(test_support::Utf8(c.customer));
    const std::u16string number = SentInvoice(c.customer);
    PayOnScreen(c.customer, c.paid, false, u"Check", number.c_str());
    const Balances after = {{number, c.open}};
    ASSERT_EQ(Offered(c.customer), after);
    ASSERT_EQ(Listed(c.customer, true), 0);

    Run(SYNC_OPEN_INVOICES);
    ASSERT_NE(HeldId(number), 0);
    EXPECT_NE(HeldId(number), 71);
    EXPECT_EQ(Offered(c.customer), after);
    EXPECT_EQ(Listed(c.customer), 1);

    const size_t sent = server_.Requests(CMD_UPLOAD_RECEIVED_PAYMENT).size();
    UploadPendingReceivedPayments(*app_, nullptr);
    test_support::ExpectNoBoxes();
    ASSERT_EQ(server_.Requests(CMD_UPLOAD_RECEIVED_PAYMENT).size(), sent + 1);
    EXPECT_EQ(Offered(c.customer), after);
    Run(SYNC_OPEN_INVOICES);
    EXPECT_EQ(Offered(c.customer), after);
    EXPECT_EQ(Listed(c.customer), 1);

    BecomeAnotherHandheld();
    Run(SYNC_OPEN_INVOICES);
    EXPECT_EQ(Offered(c.customer), after);
    BecomeAnotherHandheld();
  }
}

// The invoice's download cut in the middle of its detail, then the program
// started again: the payment waits unoffered meanwhile, and the next run
// brings the invoice down owing what is left, the payment going up once.
TEST_F(RoadsRelinks8Test, AnInvoiceDeletedWhileItsPaymentWaitsAndCutOnTheWayDownOwesTheRestAfterARestart) {
  const std::u16string number = SentInvoice(u"Harbour Cafe");
  PayOnScreen(u"Harbour Cafe", u"15.00", false, u"Check", number.c_str());
  ASSERT_EQ(Listed(u"Harbour Cafe", true), 0);

  // The invoice listed alone, and its detail cut.
  server_.Script(R"({"171": {"idlist": [")" + test_support::Utf8(number) + R"("]}, "141": [{"cutAfterBytes": 700}]})");
  wince::ScriptMessageBoxAnswer(IDNO);  // to configure the network anew
  RunSyncJob(*app_, SYNC_OPEN_INVOICES, nullptr, 0, 0, nullptr);
  server_.Script("{}");
  test_support::TakeBoxes();
  EXPECT_EQ(HeldId(number), 0);
  EXPECT_TRUE(Offered(u"Harbour Cafe").empty());

  StartAgain();
  Run(SYNC_OPEN_INVOICES);
  ASSERT_NE(HeldId(number), 0);
  EXPECT_EQ(Offered(u"Harbour Cafe"), (Balances{{number, 3060}}));
  EXPECT_EQ(Listed(u"Harbour Cafe"), 1);
  UploadPendingReceivedPayments(*app_, nullptr);
  test_support::ExpectNoBoxes();
  EXPECT_EQ(server_.Requests(CMD_UPLOAD_RECEIVED_PAYMENT).size(), 1u);
  EXPECT_EQ(Offered(u"Harbour Cafe"), (Balances{{number, 3060}}));
  BecomeAnotherHandheld();
  Run(SYNC_OPEN_INVOICES);
  EXPECT_EQ(Offered(u"Harbour Cafe"), (Balances{{number, 3060}}));
}

// The payment's answer cut after the server took it, then the invoice
// deleted: the copy that comes down owes what is left after that payment,
// which the resend does not take off again.
TEST_F(RoadsRelinks8Test, AnInvoiceDeletedWhilePaymentsAnswerIsLostIsPaidOnceWhenBroughtDownAgain) {
  const std::u16string number = SentInvoice(u"Harbour Cafe");
  PayOnScreen(u"Harbour Cafe", u"15.00", false, u"Check", number.c_str());
  server_.Script(R"({"170": [{"cutAfterBytes": 150}]})");
  UploadPendingReceivedPayments(*app_, nullptr);
  server_.Script("{}");
  test_support::TakeBoxes();
  ASSERT_EQ(Listed(u"Harbour Cafe", true), 0);

  Run(SYNC_OPEN_INVOICES);
  ASSERT_NE(HeldId(number), 0);
  EXPECT_EQ(Offered(u"Harbour Cafe"), (Balances{{number, 3060}}));
  UploadPendingReceivedPayments(*app_, nullptr);
  test_support::ExpectNoBoxes();
  EXPECT_EQ(Offered(u"Harbour Cafe"), (Balances{{number, 3060}}));
  BecomeAnotherHandheld();
  Run(SYNC_OPEN_INVOICES);
  EXPECT_EQ(Offered(u"Harbour Cafe"), (Balances{{number, 3060}}));
}

// An invoice made here of the server's estimate, the estimate then deleted
// from the list before the invoice went up: the next run brings the
// estimate down once, as it stands on the server, and the invoice goes up
// once at the estimate's total.
TEST_F(RoadsRelinks8Test, AnEstimateDeletedAfterAnInvoiceWasMadeOfItComesBackOnceAndTheInvoiceGoesUpOnce) {
  AddCustomer(u"Greystone Tea Rooms");
  Run(SYNC_ESTIMATES);
  ASSERT_EQ(app_->m_estimateTable.HasRows(), 1);
  CEstimateListDlg list(nullptr);
  gwes::test::OnModal(CEstimateListDlg::kPortraitTemplate, [&](HWND dialog) {
    list.m_estimateBox.SelectString(-1, u"Greystone Tea Rooms");
    list.OnEstimateChosen();
    gwes::test::Tap(dialog, CEstimateListDlg::kInvoiceButton);
  });
  gwes::test::OnModal(CInvoiceDlg::kPortraitTemplate, [&](HWND dialog) {
    gwes::test::Command(dialog, CInvoiceDlg::kCmdStore);
    EndDialog(dialog, IDCANCEL);
  });
  list.DoModal();
  gwes::test::ClearScripts();
  const short invoiceId = static_cast<short>(app_->m_nTransactionId - 1);
  CEstimateListDlg again(nullptr);
  gwes::test::OnModal(CEstimateListDlg::kPortraitTemplate, [&](HWND dialog) {
    again.m_estimateBox.SelectString(-1, u"Greystone Tea Rooms");
    again.OnEstimateChosen();
    gwes::test::Command(dialog, CEstimateListDlg::kCmdDelete);
    gwes::test::Command(dialog, CEstimateListDlg::kCmdExit);
  });
  again.DoModal();
  ASSERT_EQ(app_->m_estimateTable.HasRows(), 0);

  Run(SYNC_ESTIMATES);
  EXPECT_EQ(app_->m_estimateTable.HasRows(), 1);
  Run(SYNC_UPLOAD_ALL_INVOICES);
  EXPECT_EQ(server_.Requests(CMD_UPLOAD_INVOICE).size(), 1u);
  EXPECT_EQ(Invoice(invoiceId).GetShortValue(SALES_STATUS), DOC_SENT);
  EXPECT_EQ(std::lround(Invoice(invoiceId).GetDoubleValue(SALES_BALANCE) * 100), 24000);
  Run(SYNC_ESTIMATES);
  EXPECT_EQ(app_->m_estimateTable.HasRows(), 1);
}

}  // namespace
