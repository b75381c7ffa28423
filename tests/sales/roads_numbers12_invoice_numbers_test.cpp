// The number a new invoice on the Customer page is proposed, against the
// invoices of another handheld brought down here: numbers of unequal widths
// count by their value, and a proposal that a Tool menu run shows another
// invoice already carries is not stored, printed or sent under it.
#include "sales/invoice_header_dlg.h"
#include "sales_fixture.h"
#include "app/server_commands.h"
#include "server/sync_jobs.h"
#include "server/upload_full_sync.h"
#include "../support/message_boxes.h"
#include "../support/tool_menu_app.h"

#include <string>

using namespace sales_test;

namespace {

class RoadsNumbers12InvoiceNumbersTest : public SalesWithServerTest {
 protected:
  void SetUp() override {
    SalesWithServerTest::SetUp();
    AddCustomer(u"Harbour Cafe");
    AddCustomer(u"Pippa's Flower Cart");
    AddProduct(u"MUG-BLU", u"Blue mug", 8.50, u"Non");
    AddTaxCode(u"Non", 0, FALSE);
    app_->m_bAutoInvoiceNo = TRUE;
    Services().activeSyncRun.Wire(&ActiveSyncRun);
  }
  // A new invoice of one mug for the customer, through the Customer page:
  // the number its header proposed. With `toolRun`, the Tool menu's
  // synchronisation runs on the screen before it is stored and printed.
  std::u16string TakeNewInvoice(const char16_t* customer, bool toolRun = false) {
    std::u16string proposed;
    gwes::test::OnModal(CInvoiceHeaderDlg::kIds.portrait, [&](HWND header) {
      proposed = ItemText(header, CDocHeaderDlg::kNumber);
      TypeName(header, CDocHeaderDlg::kCustomer, customer);
      gwes::test::Command(header, CInvoiceHeaderDlg::kIds.cmdNext);
    });
    gwes::test::OnModal(CInvoiceDlg::kPortraitTemplate, [toolRun](HWND dialog) {
      TypeAndEnter(dialog, "MUG-BLU");
      if (toolRun) {
        SyncFromToolMenu(dialog);
        Rotate(DMDO_90);
        Rotate(DMDO_0);
      }
      gwes::test::Command(dialog, toolRun ? CInvoiceDlg::kCmdStoreAndPrint : CInvoiceDlg::kCmdStore);
      EndDialog(dialog, IDCANCEL);
    });
    ChooseCustomerZone(CenterZone::CustomerInvoices);
    gwes::test::ClearScripts();
    return proposed;
  }
  // The numbers of the invoices held for the customer.
  std::vector<std::u16string> NumbersOf(const char16_t* customer) {
    std::vector<std::u16string> numbers;
    ForEachInKeyOrder(app_->m_salesTable, SALES_PDAID, [&](const CRecord& row, DWORD) {
      if (Str(row.GetStringValue(SALES_CUSTOMER)) == customer) numbers.push_back(Str(row.GetStringValue(SALES_REF_ID)));
    });
    return numbers;
  }
  test_support::ToolMenuApp program_;
};

TEST_F(RoadsNumbers12InvoiceNumbersTest, ANumberOfMoreDigitsCountsAboveOneOfFewer) {
  BecomeAnotherHandheld();
  AddLocalInvoice(71, u"Pippa's Flower Cart", u"INV-99999", 8.50);
  AddLocalInvoice(72, u"Pippa's Flower Cart", u"INV-100000", 8.50);
  Run(SYNC_UPLOAD_ALL_INVOICES);

  BecomeThisHandheldAgain();
  app_->SetLastInput(u"invoiceid", u"INV-99998");
  Run(SYNC_OPEN_INVOICES);
  ASSERT_EQ(NumbersOf(u"Pippa's Flower Cart").size(), 2u);

  EXPECT_EQ(TakeNewInvoice(u"Harbour Cafe"), u"INV-100001");
  Run(SYNC_UPLOAD_ALL_INVOICES);
  EXPECT_EQ(NumbersOf(u"Harbour Cafe"), std::vector<std::u16string>{u"INV-100001"});
  // Downloads that bring the lower number again do not take the count back.
  Run(SYNC_OPEN_INVOICES);
  EXPECT_EQ(TakeNewInvoice(u"Harbour Cafe"), u"INV-100002");
  test_support::ExpectNoBoxes();
}

// Another handheld sent INV-05001 while this one proposed the same number to
// an invoice on its screen; the Tool menu's run brings that invoice down.
TEST_F(RoadsNumbers12InvoiceNumbersTest, AProposalARunShowsTakenIsNotStoredPrintedOrSent) {
  BecomeAnotherHandheld();
  AddLocalInvoice(71, u"Pippa's Flower Cart", u"INV-05001", 8.50);
  Run(SYNC_UPLOAD_ALL_INVOICES);

  BecomeThisHandheldAgain();
  app_->SetLastInput(u"invoiceid", u"INV-05000");
  test_support::ToolMenuRuns(*app_, false, &CAppData::m_bActiveSyncDownloadOpenInvoice);
  EXPECT_EQ(TakeNewInvoice(u"Harbour Cafe", true), u"INV-05001");
  ASSERT_EQ(NumbersOf(u"Pippa's Flower Cart"), std::vector<std::u16string>{u"INV-05001"});
  ASSERT_EQ(NumbersOf(u"Harbour Cafe"), std::vector<std::u16string>{u"INV-05002"});
  short id = 0;
  ForEachInKeyOrder(app_->m_salesTable, SALES_PDAID, [&](const CRecord& row, DWORD) {
    if (Str(row.GetStringValue(SALES_CUSTOMER)) == u"Harbour Cafe") id = row.GetShortValue(SALES_PDAID);
  });
  const std::string printed = InvoiceHtmlFile(id);
  EXPECT_TRUE(Holds(printed, "INV-05002"));
  EXPECT_FALSE(Holds(printed, "INV-05001"));

  Run(SYNC_UPLOAD_ALL_INVOICES);
  EXPECT_EQ(NumbersOf(u"Harbour Cafe"), std::vector<std::u16string>{u"INV-05002"});
  EXPECT_EQ(Invoice(id).GetShortValue(SALES_STATUS), DOC_SENT);
  EXPECT_EQ(TakeNewInvoice(u"Harbour Cafe"), u"INV-05003");
  test_support::ExpectNoBoxes();
}

}  // namespace
