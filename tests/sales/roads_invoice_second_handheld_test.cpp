// An invoice entered on one handheld's screen, a taxed item bought twice
// and an untaxed one, and sent from its Invoice List comes down to a
// handheld without it and shows there, in the list and on the invoice
// screen, the lines, tax and total that were entered.
#include "sales/invoice_list_dlg.h"
#include "sales_fixture.h"
#include "server/sync_jobs.h"
#include "server/sync_progress_dlg.h"
#include "store/document_status.h"
#include "../support/message_boxes.h"

using namespace sales_test;

namespace {

class RoadsInvoiceSecondHandheldTest : public SalesWithServerTest {
 protected:
  // Runs one command of the Invoice List, then `look` on the chosen entry.
  static void FromTheList(UINT command, const CString& entry, const std::function<void(HWND)>& look) {
    LetProgressRun(4);
    CInvoiceListDlg list(nullptr);
    gwes::test::OnModal(CInvoiceListDlg::kPortraitTemplate, [&](HWND dialog) {
      if (command != 0) gwes::test::Command(dialog, command);
      list.m_invoiceBox.SelectString(-1, entry);
      list.OnInvoiceChosen();
      look(dialog);
      gwes::test::Command(dialog, CInvoiceListDlg::kCmdExit);
    });
    list.DoModal();
    gwes::test::ClearScripts();
  }

};

TEST_F(RoadsInvoiceSecondHandheldTest, TheInvoiceShowsOnTheOtherHandheldAsItWasEntered) {
  CDownloadProgressDlg dlg;
  for (int kind : {SYNC_ITEMS, SYNC_CUSTOMERS}) RunSyncJob(*app_, kind, &dlg, 0, 0, nullptr);
  ASSERT_EQ(dlg.Run(), 1);

  CInvoiceDlg screen(nullptr);
  screen.m_nTransactionKind = CInvoiceDlg::kInvoice;
  gwes::test::OnModal(CInvoiceDlg::kPortraitTemplate, [&](HWND dialog) {
    screen.m_invoice.SetStringById(SALES_CUSTOMER, u"Harbour Street Provisions");
    screen.m_taxItemBox.SelectString(-1, u"COUNTY");
    screen.OnTaxItemChosen();
    TypeAndEnter(dialog, "MUG-BLU");  // taxable, 8.50
    gwes::test::Tap(dialog, CInvoiceDlg::kQty);
    gwes::test::Tap(dialog, IDC_INVOICE_KEY2);
    gwes::test::Command(dialog, CInvoiceDlg::kEnter);
    TypeAndEnter(dialog, "DELIVERY");  // not taxable, 5.00
    ASSERT_EQ(screen.m_lines.GetSize(), 2);
    EXPECT_EQ(ItemText(dialog, CInvoiceDlg::kTaxLine), u"(6.00%) 1.02");
    EXPECT_EQ(ItemText(dialog, CInvoiceDlg::kTotal), u"23.02");
    gwes::test::Command(dialog, CInvoiceDlg::kCmdStore);
    screen.EndDialog(IDCANCEL);
  });
  screen.DoModal();
  CSalesRecord entered;
  ASSERT_TRUE(app_->m_salesTable.FindByShort(&entered, SALES_PDAID, static_cast<short>(app_->m_nTransactionId - 1),
                                             TRUE));
  const CString customer = entered.GetStringValue(SALES_CUSTOMER);
  ASSERT_FALSE(customer.IsEmpty());

  FromTheList(CInvoiceListDlg::kCmdUpload, customer, [](HWND list) {
    EXPECT_EQ(ItemText(list, CInvoiceListDlg::kTotal), u"23.02");
  });
  ASSERT_TRUE(app_->m_salesTable.FindByShort(&entered, SALES_PDAID, entered.GetShortValue(SALES_PDAID), TRUE));
  ASSERT_EQ(entered.GetShortValue(SALES_STATUS), DOC_SENT);
  for (const std::u16string& box : test_support::TakeBoxes()) ADD_FAILURE() << test_support::Utf8(box);

  // The other handheld has the lists but not the invoice.
  app_->m_salesTable.Delete();
  CLineItemTable().DeleteWhereShort(LINE_DOC_ID, entered.GetShortValue(SALES_PDAID));
  FromTheList(CInvoiceListDlg::kCmdDownload, customer, [](HWND list) {
    EXPECT_EQ(ItemText(list, CInvoiceListDlg::kTotal), u"23.02");
  });
  for (const std::u16string& box : test_support::TakeBoxes()) ADD_FAILURE() << test_support::Utf8(box);
  bool opened = false;
  FromTheList(0, customer, [&](HWND list) {
    gwes::test::OnModal(CInvoiceDlg::kPortraitTemplate, [&](HWND dialog) {
      opened = true;
      auto* shown = static_cast<CInvoiceDlg*>(CWnd::FromHandle(dialog));
      ASSERT_EQ(shown->m_lines.GetSize(), 2);
      EXPECT_EQ(shown->m_lines[0].GetShortValue(LINE_QUANTITY), 2);
      EXPECT_EQ(shown->m_lines[1].GetShortValue(LINE_QUANTITY), 1);
      EXPECT_EQ(ItemText(dialog, CInvoiceDlg::kTaxLine), u"(6.00%) 1.02");
      EXPECT_EQ(ItemText(dialog, CInvoiceDlg::kTotal), u"23.02");
      EndDialog(dialog, IDCANCEL);
    });
    gwes::test::Command(list, CInvoiceListDlg::kCmdOpen);
  });
  EXPECT_TRUE(opened);
}

}  // namespace
