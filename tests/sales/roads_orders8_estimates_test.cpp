// Roads of estimates and invoices between this handheld and the server: one
// refused and opened again from its list waits, stored again, as a local one
// with no word left of the refusal, and then goes once; the server's estimate
// changed there after it came down is listed and invoiced as it now stands.
#include "app/server_commands.h"
#include "sales/estimate_list_dlg.h"
#include "sales/invoice_list_dlg.h"
#include "sales_fixture.h"
#include "server/sync_kind.h"
#include "../support/message_boxes.h"

#include <string>

using namespace sales_test;

namespace {

constexpr const char16_t* kTeaRooms = u"Greystone Tea Rooms";

class RoadsOrders8EstimatesTest : public SalesWithServerTest {
 protected:
  void SetUp() override {
    SalesWithServerTest::SetUp();
    AddCustomer(kTeaRooms);
  }
  // An estimate of `boxes` at 4.00 as the estimate screen stores it.
  void PutEstimate(short id, short boxes) {
    CEstimateRecord estimate;
    estimate.SetShortById(ESTIMATE_PDAID, id);
    estimate.SetShortById(ESTIMATE_STATUS, DOC_LOCAL);
    estimate.SetStringById(ESTIMATE_CUSTOMER, kTeaRooms);
    estimate.SetStringById(ESTIMATE_DATE, u"2026-12-18");
    estimate.SetDoubleById(ESTIMATE_TOTAL_TO_PAY, boxes * 4.0);
    estimate.m_items.Add(Line(u"TEA-BOX", boxes, 4.0, u""));
    estimate.m_bValid = TRUE;
    ASSERT_TRUE(app_->m_estimateTable.AddRecord(&estimate));
  }
  // The list's one document opened on the invoice screen and stored again.
  template <class TList>
  static void OpenAndStoreAgain() {
    TList list(nullptr);
    gwes::test::OnModal(TList::kPortraitTemplate, [](HWND dialog) { gwes::test::Command(dialog, TList::kCmdOpen); });
    gwes::test::OnModal(CInvoiceDlg::kPortraitTemplate, [](HWND dialog) {
      gwes::test::Command(dialog, CInvoiceDlg::kCmdStore);
      EndDialog(dialog, IDCANCEL);
    });
    list.DoModal();
    gwes::test::ClearScripts();
  }
  // The server's estimate ES-T1 as it now stands: `hampers` at 24.00.
  void ServerEstimateHolds(int hampers) {
    const std::string total = std::to_string(hampers * 24) + ".00";
    const std::string header = R"([["TxnID", "ES-T1"], ["CustomerID", "Greystone Tea Rooms"], ["Date", "2026-12-10"],
                                   ["Totaltopay", ")" + total + R"("]])";
    server_.Script(R"({"176": {"confsPara1": [)" + header + R"(]}, "177": {"confPara1": )" + header +
                   R"(, "confsPara1": [[["ProductID", "HAMPER-S"], ["ProductName", "Small gift hamper"],
                      ["UnitPrice", "24.00"], ["Quantity", ")" + std::to_string(hampers) + R"("]]]}})");
  }
  // What the Estimate List shows of its one estimate: "total|hampers", and
  // what the invoice made of it shows as its total.
  std::string ListedAndInvoiced() {
    std::string shown;
    CEstimateListDlg list(nullptr);
    gwes::test::OnModal(CEstimateListDlg::kPortraitTemplate, [&](HWND dialog) {
      shown = test_support::Utf8(ItemText(dialog, CEstimateListDlg::kTotal)) + "|" +
              test_support::Utf8(Str(list.m_grid.GetItemText(1, 2)));
      gwes::test::Tap(dialog, CEstimateListDlg::kInvoiceButton);
    });
    gwes::test::OnModal(CInvoiceDlg::kPortraitTemplate, [&](HWND dialog) {
      shown += " invoiced " + test_support::Utf8(ItemText(dialog, CInvoiceDlg::kTotal));
      EndDialog(dialog, IDCANCEL);
    });
    list.DoModal();
    gwes::test::ClearScripts();
    test_support::TakeBoxes();
    return shown;
  }
};

TEST_F(RoadsOrders8EstimatesTest, AnEstimateChangedOnTheServerIsListedAndInvoicedAsItNowStands) {
  Run(SYNC_ESTIMATES);
  ASSERT_EQ(app_->m_estimateTable.HasRows(), 1);
  CEstimateRecord held;
  ASSERT_TRUE(app_->m_estimateTable.FindByShort(&held, ESTIMATE_STATUS, DOC_SENT, TRUE));
  EXPECT_EQ(ListedAndInvoiced(), "240.00|10 invoiced 240.00");

  ServerEstimateHolds(12);
  Run(SYNC_ESTIMATES);
  ASSERT_EQ(app_->m_estimateTable.HasRows(), 1);
  CEstimateRecord changed;
  ASSERT_TRUE(app_->m_estimateTable.FindByShort(&changed, ESTIMATE_STATUS, DOC_SENT, TRUE));
  EXPECT_EQ(changed.GetShortValue(ESTIMATE_PDAID), held.GetShortValue(ESTIMATE_PDAID));
  EXPECT_EQ(ListedAndInvoiced(), "288.00|12 invoiced 288.00");
}

TEST_F(RoadsOrders8EstimatesTest, ARefusedDocumentStoredAgainWaitsWithoutItsOldError) {
  const struct {
    const char* name;
    int command;
    int upload;
    CTable& (*table)(CAppData&);
    WORD statusProp, errorProp, hasErrorProp;
    void (*storeAgain)();
  } kinds[] = {
      {"estimate", CMD_UPLOAD_ESTIMATE, SYNC_UPLOAD_ESTIMATES,
       [](CAppData& app) -> CTable& { return app.m_estimateTable; }, ESTIMATE_STATUS, ESTIMATE_ERROR,
       ESTIMATE_HAS_ERROR, &OpenAndStoreAgain<CEstimateListDlg>},
      {"invoice", CMD_UPLOAD_INVOICE, SYNC_UPLOAD_ALL_INVOICES,
       [](CAppData& app) -> CTable& { return app.m_salesTable; }, SALES_STATUS, SALES_ERROR, SALES_HAS_ERROR,
       &OpenAndStoreAgain<CInvoiceListDlg>},
  };
  for (const auto& kind : kinds) {
    SCOPED_TRACE(kind.name);
    BecomeAnotherHandheld();
    if (kind.command == CMD_UPLOAD_ESTIMATE) PutEstimate(11, 5);
    else Take(11, kTeaRooms, 5);
    server_.Script("{\"" + std::to_string(kind.command) +
                   R"(": [{"error1": true, "errorCode1": 3, "status1": "Customer on hold"}]})");
    RunSyncJob(*app_, kind.upload, nullptr, 0, 0, nullptr);
    server_.Script("{}");
    test_support::TakeBoxes();
    CRecord refused(*kind.table(*app_).GetLayout());
    ASSERT_TRUE(kind.table(*app_).FindByShort(&refused, kind.statusProp, DOC_UPLOAD_FAILED, TRUE));
    ASSERT_EQ(Str(refused.GetStringValue(kind.errorProp)), u"Customer on hold");

    kind.storeAgain();
    ASSERT_EQ(kind.table(*app_).HasRows(), 1);
    CRecord waiting(*kind.table(*app_).GetLayout());
    ASSERT_TRUE(kind.table(*app_).FindByShort(&waiting, kind.statusProp, DOC_LOCAL, TRUE));
    EXPECT_EQ(Str(waiting.GetStringValue(kind.errorProp)), u"");
    EXPECT_FALSE(waiting.GetBoolValue(kind.hasErrorProp));

    const size_t sent = server_.Requests(kind.command).size();
    Run(kind.upload);
    EXPECT_EQ(server_.Requests(kind.command).size(), sent + 1);
  }
}

}  // namespace
