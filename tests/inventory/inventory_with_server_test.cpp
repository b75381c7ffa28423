// Stock at two locations against a stand-in server, as a person would work
// it: items counted at one location and the counts uploaded, incoming,
// outgoing and between-location transfers uploaded, and each time the next
// item download shows the server's stock; the inventory check and report
// then show one and all locations.
#include "inventory/inventory_check_dlg.h"
#include "inventory/inventory_report_dlg.h"
#include "inventory/stock_check_dlg.h"
#include "inventory/stock_count_report_dlg.h"
#include "inventory/stock_transfer_list_dlg.h"
#include "inventory_server_support.h"
#include "server/sync_jobs.h"
#include "server/upload_chains.h"
#include "store/document_status.h"

using namespace inventory_test;

namespace {

class InventoryWithServerTest : public InventoryServerTest {
 protected:
  // The items of both locations as the server now holds them.
  void DownloadAgain() {
    app_->ResetProductData();
    EXPECT_TRUE(DownloadProductsAllCompanies(*app_, nullptr));
  }
  short Stock(const char16_t* location, const char16_t* item) {
    return StockOf(app_->GetCompanyProductTable(location), item);
  }
  template <class TRecord>
  void PutTransfer(TRecord transfer, CTable& table, short type, const char16_t* from, const char16_t* to, short qty) {
    transfer.SetShortById(TRANSFER_PDAID, static_cast<short>(app_->NextTransactionId()));
    transfer.SetShortById(TRANSFER_STATUS, DOC_LOCAL);
    transfer.SetShortById(TRANSFER_TYPE, type);
    transfer.SetStringById(TRANSFER_FROM, from);
    transfer.SetStringById(TRANSFER_TO, to);
    CLineItemRecord line;
    line.SetStringById(LINE_CODE, u"MUG-BLU");
    line.SetShortById(LINE_QUANTITY, qty);
    line.m_bValid = TRUE;
    transfer.m_items.Add(line);
    transfer.m_bValid = TRUE;
    ASSERT_TRUE(table.AddRecord(&transfer));
  }
  // Uploads a direction's transfers from its list; the status words after.
  std::u16string UploadFromList(int kind) {
    std::u16string status;
    CStockTransferListDlg list(nullptr);
    list.m_nKind = kind;
    gwes::test::OnModal(CStockTransferListDlg::kPortraitTemplate, [&](HWND dialog) {
      gwes::test::Command(dialog, CStockTransferListDlg::kCmdUpload);
      for (int i = 0; i < list.m_chooser.GetCount(); ++i) {
        list.m_chooser.SetCurSel(i);
        list.OnTransferChosen();
        status += (i ? u"," : u"") + ItemText(dialog, CStockTransferListDlg::kStatus);
      }
      gwes::test::Command(dialog, CStockTransferListDlg::kCmdExit);
    });
    EXPECT_EQ(list.DoModal(), IDCANCEL);
    return status;
  }
};

TEST_F(InventoryWithServerTest, CountsAndTransfersAtTwoLocationsReachTheServerStock) {
  DemoLocations(kWarehouse);
  ASSERT_TRUE(DownloadProductsAllCompanies(*app_, nullptr));
  EXPECT_EQ(Stock(kStore, u"MUG-BLU"), 36);
  EXPECT_EQ(Stock(kWarehouse, u"MUG-BLU"), 0);

  // Counted at the warehouse, listed as differing, uploaded.
  CStockCheckDlg check(nullptr);
  gwes::test::OnModal(CStockCheckDlg::kPortraitTemplate, [&](HWND dialog) {
    Choose(check.m_itemBox, u"MUG-BLU");
    for (int key : {1, 2}) gwes::test::Command(dialog, CStockCheckDlg::kDigitKeys[key]);
    gwes::test::Command(dialog, CStockCheckDlg::kCmdAdd);
    Choose(check.m_itemBox, u"TEA-EB");
    gwes::test::Command(dialog, CStockCheckDlg::kCmdSetZero);
    gwes::test::OnModal(CStockCountReportDlg::kPortraitTemplate, [&](HWND report) {
      auto& screen = *static_cast<CStockCountReportDlg*>(CWnd::FromHandle(report));
      EXPECT_EQ(Rows(screen.m_grid), (std::vector<std::u16string>{u"MUG-BLU|0|12", u"TEA-EB|0|0"}));
      CheckDlgButton(report, CStockCountReportDlg::kOnlyDifferent, BST_CHECKED);
      gwes::test::Command(report, CStockCountReportDlg::kOnlyDifferent);
      EXPECT_EQ(Rows(screen.m_grid), (std::vector<std::u16string>{u"MUG-BLU|0|12"}));
      gwes::test::Command(report, CStockCountReportDlg::kCmdUpload);
      EXPECT_TRUE(Rows(screen.m_grid).empty());
      gwes::test::Command(report, CStockCountReportDlg::kCmdExit);
    });
    gwes::test::Command(dialog, CStockCheckDlg::kCmdReport);
    gwes::test::Command(dialog, CStockCheckDlg::kCmdExit);
  });
  EXPECT_EQ(check.DoModal(), IDCANCEL);
  DownloadAgain();
  EXPECT_EQ(Stock(kWarehouse, u"MUG-BLU"), 12);
  EXPECT_EQ(Stock(kStore, u"MUG-BLU"), 36);

  // In from a vendor, out to a customer, and from the store to the warehouse.
  PutTransfer(CIncomingRecord(), app_->m_incomingTable, 2, u"Coastal Fresh Produce", kStore, 5);
  PutTransfer(COutgoingRecord(), app_->m_outgoingTable, 1, kStore, u"Beacon Bakery", 2);
  PutTransfer(COutgoingRecord(), app_->m_outgoingTable, 0, kStore, kWarehouse, 4);
  EXPECT_EQ(UploadFromList(TXN_INCOMING), u"Sent");
  // The warehouse's half of the move is refused once: the move waits at
  // "Partial Sent" and the next upload sends only that half.
  Script(R"({"130": [{}, {}, {"error1": true, "errorCode1": 3, "status1": "Warehouse closed"}]})");
  EXPECT_EQ(UploadFromList(TXN_OUTGOING), u"Sent,Partial Sent");
  EXPECT_EQ(UploadFromList(TXN_OUTGOING), u"Sent,Sent");
  EXPECT_EQ(Requests(130).size(), 6u);  // the count, 1 in, 1 out, 2 + 1 for the move

  DownloadAgain();
  EXPECT_EQ(Stock(kStore, u"MUG-BLU"), 36 + 5 - 2 - 4);
  EXPECT_EQ(Stock(kWarehouse, u"MUG-BLU"), 12 + 4);

  // The inventory check shows the current location, the report all of them.
  CInventoryCheckDlg itemCheck(nullptr);
  gwes::test::OnModal(CInventoryCheckDlg::kPortraitTemplate, [](HWND dialog) {
    SetDlgItemTextW(dialog, CInventoryCheckDlg::kItemBox, u"MUG-BLU");
    gwes::test::Command(dialog, IDOK);
    EXPECT_EQ(ItemText(dialog, CInventoryCheckDlg::kStockBox), u"16");
    gwes::test::Command(dialog, CInventoryCheckDlg::kCmdExit);
  });
  EXPECT_EQ(itemCheck.DoModal(), IDCANCEL);
  CInventoryReportDlg report(nullptr);
  gwes::test::OnModal(CInventoryReportDlg::kPortraitTemplate, [&](HWND dialog) {
    EXPECT_EQ(Rows(report.m_grid), (std::vector<std::u16string>{u"HAMPER-S|6", u"MUG-BLU|35", u"TEA-EB|80"}));
    Choose(report.m_locationBox, u"All locations");
    EXPECT_EQ(Rows(report.m_grid),
              (std::vector<std::u16string>{u"HAMPER-S|6|0", u"MUG-BLU|35|16", u"TEA-EB|80|0"}));
    gwes::test::Command(dialog, CInventoryReportDlg::kCmdExit);
  });
  EXPECT_EQ(report.DoModal(), IDCANCEL);
}

// The server applied the transfer and its reply was cut: the transfer waits
// for that answer, unchanged, and its resend is applied once.
TEST_F(InventoryWithServerTest, ATransferWhoseAnswerWasLostIsAppliedOnceAndNotChangedMeanwhile) {
  DemoLocations(kWarehouse);
  ASSERT_TRUE(DownloadProductsAllCompanies(*app_, nullptr));
  PutTransfer(CIncomingRecord(), app_->m_incomingTable, 2, u"Coastal Fresh Produce", kStore, 5);
  Script(R"({"130": [{"cutAfterBytes": 150}]})");
  EXPECT_EQ(UploadFromList(TXN_INCOMING), kNoAnswerYetText);
  wince::ClearMessageBoxTranscript();
  CStockTransferListDlg list(nullptr);
  list.m_nKind = TXN_INCOMING;
  gwes::test::OnModal(CStockTransferListDlg::kPortraitTemplate, [&](HWND dialog) {
    gwes::test::Command(dialog, CStockTransferListDlg::kCmdEdit);  // no line-item screen opens
    gwes::test::Command(dialog, CStockTransferListDlg::kCmdDelete);
    EXPECT_EQ(list.m_chooser.GetCount(), 1);
    gwes::test::Command(dialog, CStockTransferListDlg::kCmdExit);
  });
  list.DoModal();
  const std::u16string why = u"The server's answer to this document was lost; synchronise first.";
  ASSERT_EQ(wince::MessageBoxTranscript().size(), 2u);  // the edit and the delete
  EXPECT_EQ(wince::MessageBoxTranscript()[0].text, why);
  EXPECT_EQ(wince::MessageBoxTranscript()[1].text, why);

  EXPECT_EQ(UploadFromList(TXN_INCOMING), u"Sent");
  EXPECT_EQ(Requests(130).size(), 2u);
  DownloadAgain();
  EXPECT_EQ(Stock(kStore, u"MUG-BLU"), 41);  // 36 and the 5 once
}

}  // namespace
