// An invoice with a taxed item on the stand-in server's demo company: its
// lists come down, the screen offers the demo's tax items and charges the
// chosen one's rate on a taxable line, and the invoice goes up with it.
#include "sales/invoice_list_dlg.h"
#include "sales_fixture.h"
#include "server/sync_jobs.h"
#include "server/sync_progress_dlg.h"
#include "server/upload_documents.h"
#include "../support/handheld_server.h"

using namespace sales_test;

namespace {

using DemoInvoiceTest = SalesTest;

TEST_F(DemoInvoiceTest, AnInvoiceWithATaxedItemChargesTheChosenTax) {
  test_support::HandheldServer server;
  server.Start(BQ_DESKSERVER, *app_);
  CDownloadProgressDlg dlg;
  for (int kind : {SYNC_ITEMS, SYNC_CUSTOMERS}) RunSyncJob(*app_, kind, &dlg, 0, 0, nullptr);
  ASSERT_EQ(dlg.Run(), 1);

  CInvoiceDlg screen(nullptr);
  screen.m_nTransactionKind = CInvoiceDlg::kInvoice;
  gwes::test::OnModal(CInvoiceDlg::kPortraitTemplate, [&](HWND dialog) {
    ASSERT_EQ(screen.m_taxItemBox.GetCount(), 3);
    std::vector<std::u16string> offered;
    for (int i = 0; i < 3; ++i) {
      CString code;
      screen.m_taxItemBox.GetLBText(i, code);
      offered.push_back(Str(code));
    }
    EXPECT_EQ(offered, (std::vector<std::u16string>{u"COUNTY", u"HARBOUR", u"HARBOUR-ALL"}));
    screen.m_taxItemBox.SelectString(-1, u"COUNTY");
    screen.OnTaxItemChosen();
    gwes::test::Type("MUG-BLU");  // taxable, 8.50
    gwes::test::Command(dialog, CInvoiceDlg::kEnter);
    gwes::test::Type("DELIVERY");  // not taxable, 5.00
    gwes::test::Command(dialog, CInvoiceDlg::kEnter);
    EXPECT_EQ(ItemText(dialog, CInvoiceDlg::kTaxLine), u"(6.00%) 0.51");
    EXPECT_EQ(ItemText(dialog, CInvoiceDlg::kTotal), u"14.01");
    gwes::test::Command(dialog, CInvoiceDlg::kCmdStore);
    screen.EndDialog(IDCANCEL);
  });
  screen.DoModal();

  CSalesRecord stored;
  ASSERT_TRUE(app_->m_salesTable.FindByShort(&stored, SALES_PDAID, static_cast<short>(app_->m_nTransactionId - 1),
                                             TRUE));
  EXPECT_EQ(Str(stored.GetStringValue(SALES_TAX)), u"COUNTY");
  EXPECT_NEAR(stored.GetDoubleValue(SALES_TAX_TOTAL), 0.51, 1e-9);
  EXPECT_NEAR(stored.GetDoubleValue(SALES_TOTAL_TO_PAY), 14.01, 1e-9);

  // Up from the Invoice List, with its tax.
  gwes::test::OnModal(kSyncDialogTemplate, [](HWND) {});
  gwes::test::OnModal(CInvoiceListDlg::kPortraitTemplate, [](HWND list) {
    gwes::test::Command(list, CInvoiceListDlg::kCmdUpload);
    gwes::test::Command(list, CInvoiceListDlg::kCmdExit);
  });
  CInvoiceListDlg list(nullptr);
  list.DoModal();
  const std::vector<std::string> sent = server.Requests(120);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_NE(sent[0].find("0.51"), std::string::npos) << sent[0];
  EXPECT_NE(sent[0].find("COUNTY"), std::string::npos) << sent[0];
}

}  // namespace
