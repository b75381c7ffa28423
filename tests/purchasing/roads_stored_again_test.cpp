// Roads of a purchase order or a bill opened from its list on the line-item
// screen and saved again after it went to the server while it was there:
// the server keeps one, and the handheld keeps it as the server's.
#include "app/server_commands.h"
#include "app/table_walk.h"
#include "purchasing/bill_list_dlg.h"
#include "purchasing/purchase_order_list_dlg.h"
#include "purchasing/transaction_items_dlg.h"
#include "server/sync_jobs.h"
#include "server/sync_kind.h"
#include "store/document_status.h"
#include "orders_fixture.h"
#include "../support/handheld_server.h"

#include <string>
#include <vector>

using namespace purchasing_test;

namespace {

struct StoredAgainRoad {
  int nKind;
  UINT nListTemplate;
  UINT nEditCommand;
  int nUploadKind;
  int nUploadCommand;
  WORD wIdProp;
  WORD wStatusProp;
  const char16_t* pszSaid;
};

const StoredAgainRoad kRoads[] = {
    {TXN_PURCHASE_ORDER, CPurchaseOrderListDlg::kPortraitTemplate, CPurchaseOrderListDlg::kCmdEdit,
     SYNC_UPLOAD_PURCHASE_ORDERS, CMD_UPLOAD_PURCHASE_ORDER, PO_PDAID, PO_STATUS,
     u"This purchase order is on the server already; it cannot be stored again."},
    {TXN_BILL, CBillListDlg::kPortraitTemplate, CBillListDlg::kCmdEdit, SYNC_UPLOAD_BILLS, CMD_UPLOAD_BILL,
     BILL_PDAID, BILL_STATUS, u"This bill is on the server already; it cannot be stored again."},
};

class RoadsStoredAgainTest : public test_support::WithServer<OrdersTest> {
 protected:
  // One document of the kind waiting for upload: 2 at 5.00 for Acme Tools.
  void Put(int nKind) {
    if (nKind == TXN_PURCHASE_ORDER) {
      AddOrder(21, u"Acme Tools", u"PO00042", 10);
      return;
    }
    CBillRecord bill;
    bill.SetStringById(BILL_VENDOR, u"Acme Tools");
    bill.SetShortById(BILL_PDAID, 31);
    bill.SetShortById(BILL_STATUS, DOC_LOCAL);
    bill.SetDoubleById(BILL_AMOUNT, 10);
    bill.m_items.Add(Line(u"A1", 2, 5, u"Apple box"));
    bill.m_bValid = TRUE;
    EXPECT_TRUE(app_->m_billTable.AddRecord(&bill));
  }
  static void RunList(int nKind) {
    if (nKind == TXN_PURCHASE_ORDER) {
      CPurchaseOrderListDlg list(nullptr);
      list.DoModal();
    } else {
      CBillListDlg list(nullptr);
      list.DoModal();
    }
  }
  CTable& Table(int nKind) {
    return nKind == TXN_PURCHASE_ORDER ? static_cast<CTable&>(app_->m_purchaseOrderTable) : app_->m_billTable;
  }
};

TEST_F(RoadsStoredAgainTest, ADocumentSentWhileOnTheScreenIsNotSavedAgain) {
  for (const StoredAgainRoad& road : kRoads) {
    SCOPED_TRACE(road.nKind);
    Put(road.nKind);
    std::vector<std::u16string> said;
    gwes::test::OnModal(road.nListTemplate, [&](HWND list) { gwes::test::Command(list, road.nEditCommand); });
    gwes::test::OnModal(CTransactionItemsDlg::kPortraitTemplate, [&](HWND screen) {
      // The Tool menu's run, while the document is on the screen.
      EXPECT_EQ(RunSyncJob(*app_, road.nUploadKind, nullptr, 0, 0, nullptr), 1);
      TakeBoxes();
      gwes::test::Command(screen, CTransactionItemsDlg::kCmdSave);
      said = TakeBoxes();
      EndDialog(screen, IDCANCEL);
    });
    RunList(road.nKind);
    gwes::test::ClearScripts();
    TakeBoxes();
    EXPECT_EQ(said, std::vector<std::u16string>{road.pszSaid});

    std::vector<short> statuses;
    ForEachInKeyOrder(Table(road.nKind), road.wIdProp,
                      [&](const CRecord& row, DWORD) { statuses.push_back(row.GetShortValue(road.wStatusProp)); });
    EXPECT_EQ(statuses, std::vector<short>{DOC_SENT});
    RunSyncJob(*app_, road.nUploadKind, nullptr, 0, 0, nullptr);
    TakeBoxes();
    EXPECT_EQ(server_.Requests(road.nUploadCommand).size(), 1u);
  }
}

}  // namespace
