// A sale taken while the handheld works for the warehouse and sent after
// the user went back to the store: it goes up once, as the shared document
// it is, and neither location's item table changes by it.
#include "app/server_commands.h"
#include "sales/invoice_list_dlg.h"
#include "sales_fixture.h"
#include "server/logon.h"
#include "server/sync_jobs.h"
#include "server/sync_progress_dlg.h"
#include "store/document_status.h"
#include "../support/message_boxes.h"

using namespace sales_test;

namespace {

const char16_t kStore[] = u"Harbour Street Store";
const char16_t kWarehouse[] = u"Mill Lane Warehouse";

class RoadsLocationsTest : public SalesWithServerTest {
 protected:
  // The recorded stock of an item in the location's table; -999 when absent.
  short StockAt(LPCTSTR company, LPCTSTR item) {
    CProductRecord product;
    if (!app_->GetCompanyProductTable(company)->FindByString(&product, LIST_FULLNAME, item, TRUE)) return -999;
    return product.GetShortValue(PRODUCT_INVENTORY);
  }
  // Both locations' items and the customers, as the Inventory page fetches them.
  void DownloadLists() {
    CDownloadProgressDlg dlg;
    DownloadProductsAllCompanies(*app_, &dlg);
    RunSyncJob(*app_, SYNC_CUSTOMERS, &dlg, 0, 0, nullptr);
    LetProgressRun(1);
    ASSERT_EQ(dlg.Run(), 1);
  }
};

TEST_F(RoadsLocationsTest, AnInvoiceTakenAtTheWarehouseGoesUpOnceAfterTheSwitchToTheStore) {
  ASSERT_TRUE(EnsureLoggedOn(*app_, FALSE));
  ASSERT_EQ(app_->m_companyList.GetSize(), 2);
  DownloadLists();
  const short storeStock = StockAt(kStore, u"MUG-BLU");
  const short warehouseStock = StockAt(kWarehouse, u"MUG-BLU");
  ASSERT_NE(storeStock, -999);
  ASSERT_NE(warehouseStock, -999);

  app_->m_strCurrentCompany = kWarehouse;
  CInvoiceDlg screen(nullptr);
  screen.m_nTransactionKind = CInvoiceDlg::kInvoice;
  gwes::test::OnModal(CInvoiceDlg::kPortraitTemplate, [&](HWND dialog) {
    screen.m_invoice.SetStringById(SALES_CUSTOMER, u"Harbour Street Provisions");
    TypeAndEnter(dialog, "MUG-BLU");
    ASSERT_EQ(screen.m_lines.GetSize(), 1);
    EXPECT_DOUBLE_EQ(screen.m_lines[0].GetDoubleValue(LINE_PRICE), 8.5);
    gwes::test::Command(dialog, CInvoiceDlg::kCmdStore);
    screen.EndDialog(IDCANCEL);
  });
  screen.DoModal();
  const short localId = static_cast<short>(app_->m_nTransactionId - 1);
  const CString customer = Invoice(localId).GetStringValue(SALES_CUSTOMER);

  app_->m_strCurrentCompany = kStore;
  LetProgressRun(4);
  CInvoiceListDlg list(nullptr);
  std::u16string total;
  gwes::test::OnModal(CInvoiceListDlg::kPortraitTemplate, [&](HWND dialog) {
    gwes::test::Command(dialog, CInvoiceListDlg::kCmdUpload);
    list.m_invoiceBox.SelectString(-1, customer);
    list.OnInvoiceChosen();
    total = ItemText(dialog, CInvoiceListDlg::kTotal);
    gwes::test::Command(dialog, CInvoiceListDlg::kCmdExit);
  });
  list.DoModal();
  gwes::test::ClearScripts();
  EXPECT_EQ(total, u"8.50");
  EXPECT_EQ(Invoice(localId).GetShortValue(SALES_STATUS), DOC_SENT);
  const std::vector<std::string> sent = server_.Requests(CMD_UPLOAD_INVOICE);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_NE(sent[0].find(R"("companyName":"")"), std::string::npos) << sent[0];

  // Fetched again, each location's stock is as the server keeps it: the
  // sale moved neither.
  DownloadLists();
  EXPECT_EQ(StockAt(kStore, u"MUG-BLU"), storeStock);
  EXPECT_EQ(StockAt(kWarehouse, u"MUG-BLU"), warehouseStock);
  test_support::ExpectNoBoxes();
}

}  // namespace
