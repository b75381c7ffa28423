// The invoice list: customers with their jobs, settled invoices left out,
// the chosen invoice's lines, delete, and an invoice opened and stored again.
#include "sales/invoice_list_dlg.h"
#include "sales_fixture.h"
#include "server/sync_progress_dlg.h"
#include "server/upload_documents.h"
#include "store/document_status.h"
#include "../support/handheld_server.h"
#include "../support/message_boxes.h"

using namespace sales_test;

namespace {

// This fixture fills the invoice and payment tables directly, so that the list has to work out by
// itself what is shown, what is settled and what may be changed.
class InvoiceListTest : public SalesTest {
 protected:
  // The total is taken as given and is not worked out from the two lines, which come to 25.00 (2 x
  // 12.5 and 1 x 0). The balance starts equal to the total.
  void AddInvoice(short id, const char16_t* customer, double total, short status = 1,
                  const char16_t* customerIC = u"") {
    CSalesRecord invoice;
    invoice.SetShortById(SALES_PDAID, id);
    invoice.SetShortById(SALES_STATUS, status);
    invoice.SetStringById(SALES_CUSTOMER, customer);
    invoice.SetStringById(SALES_CUSTOMER_IC, customerIC);
    invoice.SetDoubleById(SALES_TOTAL_TO_PAY, total);
    invoice.SetDoubleById(SALES_BALANCE, total);
    invoice.m_items.Add(Line(u"A1", 2, 12.5, u""));
    invoice.m_items.Add(Line(u"B1", 1, 0, u""));
    invoice.m_bValid = TRUE;
    ASSERT_TRUE(app_->m_salesTable.AddRecord(&invoice));
  }
  // A payment points to its invoice by local number only. The invoice's stored balance is left as
  // it was, so a settled invoice can be told only by adding up its payments.
  void AddPayment(short id, short invoiceId, double amount) {
    CReceivePaymentRecord payment;
    payment.SetShortById(PAYMENT_PDAID, id);
    payment.SetShortById(PAYMENT_INVOICE_LOCAL_ID, invoiceId);
    payment.SetDoubleById(PAYMENT_AMOUNT, amount);
    payment.m_bValid = TRUE;
    ASSERT_TRUE(app_->m_receivePaymentTable.AddRecord(&payment));
  }
};

TEST_F(InvoiceListTest, ListsJobsUnderTheirCustomerAndLeavesSettledInvoicesOut) {
  AddInvoice(11, u"Smith:Kitchen", 10);
  AddInvoice(12, u"Smith:Bath", 20, 2);
  AddInvoice(13, u"Jones", 100);
  // With no customer name, the entry falls back on the customer code, C42.
  AddInvoice(14, u"", 5, 3, u"C42");
  AddInvoice(15, u"Paid", 100);
  // 60 and 40 together settle the 100, though neither payment does alone.
  AddPayment(1, 15, 60);
  AddPayment(2, 15, 40);
  AddPayment(3, 13, 60);  // Jones is still owed 40
  AddInvoice(16, u"Split", 45.60);
  // 12.30 + 33.30 need not equal 45.60 exactly in binary, so the comparison has to allow for less
  // than a cent.
  AddPayment(4, 16, 12.30);
  AddPayment(5, 16, 33.30);  // settled to the cent
  CInvoiceListDlg list(nullptr);
  gwes::test::OnModal(CInvoiceListDlg::kPortraitTemplate, [&](HWND dialog) {
    // Entries are sorted, with jobs indented under their customer. Smith appears as a heading
    // although no invoice is in that name alone; Paid and Split are settled and missing.
    EXPECT_EQ(Entries(list), (std::vector<std::u16string>{u"C42", u"Jones", u"Smith", u"   Bath", u"   Kitchen"}));
    Choose(list, u"Smith");
    // A heading has no invoice behind it: the total is zero and the grid holds only its header
    // row.
    EXPECT_EQ(ItemText(dialog, CInvoiceListDlg::kTotal), u"0.00");
    EXPECT_EQ(ItemText(dialog, CInvoiceListDlg::kStatus), u"Not pay");
    EXPECT_EQ(list.m_grid.GetRowCount(), 1);
    Choose(list, u"   Bath");
    EXPECT_EQ(ItemText(dialog, CInvoiceListDlg::kStatus), u"Open");
    EXPECT_EQ(ItemText(dialog, CInvoiceListDlg::kTotal), u"20.00");
    // The header and the invoice's two lines.
    ASSERT_EQ(list.m_grid.GetRowCount(), 3);
    EXPECT_EQ(Str(list.m_grid.GetItemText(1, 3)), u"12.50");
    // A price of zero is shown as a bare 0, without the two decimals that other prices get.
    EXPECT_EQ(Str(list.m_grid.GetItemText(2, 3)), u"0");
    EXPECT_EQ(Str(list.m_grid.GetItemText(1, 2)), u"2");
    gwes::test::ScreenshotsInBothOrientations("invoice_list");
    // Delete on a heading removes nothing.
    Choose(list, u"Smith");
    gwes::test::Command(dialog, CInvoiceListDlg::kCmdDelete);
    // Six rows include the two settled invoices, which are hidden from the list but still stored.
    EXPECT_EQ(app_->m_salesTable.HasRows(), 6);
    gwes::test::Command(dialog, CInvoiceListDlg::kCmdExit);
  });
  list.DoModal();
}

TEST_F(InvoiceListTest, DeletingTheLastInvoiceKeepsTheTableAndItsLines) {
  AddInvoice(11, u"Jones", 10);
  CInvoiceListDlg list(nullptr);
  gwes::test::OnModal(CInvoiceListDlg::kPortraitTemplate, [&](HWND dialog) {
    // The only invoice is already selected when the list opens, so Delete acts on it without a
    // choice.
    gwes::test::Command(dialog, CInvoiceListDlg::kCmdDelete);
    EXPECT_EQ(list.m_invoiceBox.GetCount(), 0);
    EXPECT_EQ(ItemText(dialog, CInvoiceListDlg::kTotal), u"");
    gwes::test::Command(dialog, CInvoiceListDlg::kCmdExit);
  });
  list.DoModal();
  EXPECT_EQ(app_->m_salesTable.HasRows(), 0);
  CLineItemTable lines;
  CLineItemArray kept;
  // Deleting an invoice removes its row but not its line items: both are still found under
  // document number 11.
  EXPECT_EQ(lines.LoadLineItems(kept, LINE_DOC_ID, 11), 2);
  EXPECT_TRUE(wince::MessageBoxTranscript().empty());
}

TEST_F(InvoiceListTest, AnOpenedInvoiceStoredAgainReplacesItsRowAndLeftAloneStays) {
  AddProduct(u"A1", u"Apple box", 12.5, u"");
  AddInvoice(11, u"Jones", 26.5);
  // Left without storing: the invoice stays as it was.
  for (bool store : {false, true}) {
    // The round without storing comes first, because storing replaces invoice 11 by one with a new
    // number.
    CInvoiceListDlg list(nullptr);
    gwes::test::OnModal(CInvoiceListDlg::kPortraitTemplate,
                        [&](HWND dialog) { gwes::test::Command(dialog, CInvoiceListDlg::kCmdOpen); });
    gwes::test::OnModal(CInvoiceDlg::kPortraitTemplate, [&](HWND dialog) {
      EXPECT_EQ(ItemText(dialog, CInvoiceDlg::kCustomerButton), u"Jones");
      if (store) {
        gwes::test::Command(dialog, CInvoiceDlg::kCmdStore);
        // The total is worked out again from the lines, 2 x 12.5 + 1 x 0, and replaces the 26.5
        // the invoice was added with.
        EXPECT_EQ(ItemText(dialog, CInvoiceDlg::kStatus), u"Amount: 25.00");
      }
      EndDialog(dialog, IDCANCEL);
    });
    list.DoModal();
    // One row after either round: storing an opened invoice replaces it instead of adding a
    // second.
    EXPECT_EQ(app_->m_salesTable.HasRows(), 1);
  }
  CSalesRecord old, stored;
  // The stored invoice took a new transaction number, so nothing is left under the old one.
  EXPECT_FALSE(app_->m_salesTable.FindByShort(&old, SALES_PDAID, 11, TRUE));
  ASSERT_TRUE(app_->m_salesTable.FindByShort(&stored, SALES_PDAID, static_cast<short>(app_->m_nTransactionId - 1), TRUE));
  EXPECT_EQ(Str(stored.GetStringValue(SALES_CUSTOMER)), u"Jones");
  EXPECT_EQ(stored.m_items.GetSize(), 2);
}

// The server stored the invoice and its reply was cut: the invoice waits,
// unchanged, for that answer, and its resend is known for the first.
TEST_F(InvoiceListTest, AnInvoiceWhoseAnswerWasLostIsSentAgainAndNotOpenedMeanwhile) {
  test_support::HandheldServer server;
  server.Start(BQ_DESKSERVER, *app_);
  AddInvoice(11, u"Jones", 25);
  // The script has a single step, so only the first request of this type has its answer cut; the
  // resend gets a whole one.
  server.Script(R"({"120": [{"cutAfterBytes": 150}]})");
  const auto uploadAndExpect = [&](const char16_t* state, bool tryChanges) {
    // Queued before the list's script although this dialog opens later, from within the list:
    // scripts are picked by template, not by the order they were queued in.
    gwes::test::OnModal(kSyncDialogTemplate, [](HWND) {});
    CInvoiceListDlg list(nullptr);
    gwes::test::OnModal(CInvoiceListDlg::kPortraitTemplate, [&](HWND dialog) {
      gwes::test::Command(dialog, CInvoiceListDlg::kCmdUpload);
      // Chosen after the upload, so that the status read is the one the upload left behind.
      Choose(list, u"Jones");
      EXPECT_EQ(ItemText(dialog, CInvoiceListDlg::kStatus), state);
      if (tryChanges) {
        gwes::test::Command(dialog, CInvoiceListDlg::kCmdDelete);
        gwes::test::Command(dialog, CInvoiceListDlg::kCmdOpen);  // no invoice screen opens
      }
      gwes::test::Command(dialog, CInvoiceListDlg::kCmdExit);
    });
    list.DoModal();
  };

  uploadAndExpect(u"No answer yet", true);
  const std::u16string why = u"The server's answer to this document was lost; synchronise first.";
  std::vector<std::u16string> boxes = test_support::TakeBoxes();
  ASSERT_GE(boxes.size(), 2u);
  // The upload may show boxes of its own first, so only the last two are compared: one from
  // Delete, one from Open.
  EXPECT_EQ(boxes[boxes.size() - 2], why);
  EXPECT_EQ(boxes.back(), why);
  CSalesRecord waiting;
  ASSERT_TRUE(app_->m_salesTable.FindByShort(&waiting, SALES_PDAID, 11, TRUE));
  // The stored status is still the local one, though the list shows "No answer yet"; the waiting
  // state is not kept in this field.
  EXPECT_EQ(waiting.GetShortValue(SALES_STATUS), DOC_LOCAL);

  uploadAndExpect(u"Open", false);
  // One request for each upload: the lost answer led to a resend, not to the invoice being passed
  // over.
  EXPECT_EQ(server.Requests(120).size(), 2u);
  CSalesRecord sent;
  ASSERT_TRUE(app_->m_salesTable.FindByShort(&sent, SALES_PDAID, 11, TRUE));
  EXPECT_EQ(Str(sent.GetStringValue(SALES_TXN_ID)), u"TX-1");  // the one the server stored first
  EXPECT_EQ(app_->m_salesTable.HasRows(), 1);
}

}  // namespace
