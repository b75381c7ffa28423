// Roads of estimates that two handhelds share through the server: two
// estimates of one number are two estimates on both, and one turned into an
// invoice on one handheld is what the other still holds.
#include "app/table_walk.h"
#include "sales/estimate_list_dlg.h"
#include "sales/invoice_list_dlg.h"
#include "sales_fixture.h"
#include "server/sync_jobs.h"
#include "store/document_status.h"
#include "../support/message_boxes.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace sales_test;

namespace {

constexpr const char16_t* kTeaRooms = u"Greystone Tea Rooms";
constexpr const char16_t* kBakery = u"Beacon Bakery";

class RoadsOrders2EstimatesTest : public SalesWithServerTest {
 protected:
  void SetUp() override {
    SalesWithServerTest::SetUp();
    AddCustomer(kTeaRooms);
    AddCustomer(kBakery);
  }
  // An estimate numbered 100 as the estimate screen stores it: `boxes` at 4.00.
  void PutEstimate(short id, const char16_t* customer, short boxes) {
    CEstimateRecord estimate;
    estimate.SetShortById(ESTIMATE_PDAID, id);
    estimate.SetShortById(ESTIMATE_STATUS, DOC_LOCAL);
    estimate.SetStringById(ESTIMATE_CUSTOMER, customer);
    estimate.SetStringById(ESTIMATE_REF_ID, u"100");
    estimate.SetStringById(ESTIMATE_DATE, u"2026-12-18");
    estimate.SetDoubleById(ESTIMATE_TOTAL_TO_PAY, boxes * 4.0);
    estimate.m_items.Add(Line(u"TEA-BOX", boxes, 4.0, u""));
    estimate.m_bValid = TRUE;
    ASSERT_TRUE(app_->m_estimateTable.AddRecord(&estimate));
  }
  // What the Estimate List shows of each estimate of a number:
  // "customer|status|total|lines", sorted.
  std::vector<std::string> Listed(const char16_t* number = u"100") {
    std::vector<std::string> shown;
    CEstimateListDlg list(nullptr);
    gwes::test::OnModal(CEstimateListDlg::kPortraitTemplate, [&](HWND dialog) {
      for (int i = 0; i < list.m_estimateBox.GetCount(); ++i) {
        const short id = static_cast<short>(list.m_estimateBox.GetItemData(i));
        CEstimateRecord estimate;
        if (!app_->m_estimateTable.FindByShort(&estimate, ESTIMATE_PDAID, id, TRUE) ||
            estimate.GetStringValue(ESTIMATE_REF_ID) != number)
          continue;
        list.m_estimateBox.SetCurSel(i);
        list.OnEstimateChosen();
        shown.push_back(test_support::Utf8(Str(estimate.GetStringValue(ESTIMATE_CUSTOMER))) + "|" +
                        test_support::Utf8(ItemText(dialog, CEstimateListDlg::kStatus)) + "|" +
                        test_support::Utf8(ItemText(dialog, CEstimateListDlg::kTotal)) + "|" +
                        std::to_string(list.m_grid.GetRowCount() - 1));
      }
      gwes::test::Command(dialog, CEstimateListDlg::kCmdExit);
    });
    list.DoModal();
    std::sort(shown.begin(), shown.end());
    return shown;
  }
};

TEST_F(RoadsOrders2EstimatesTest, TwoEstimatesOfOneNumberAreTwoOnBothHandhelds) {
  // This handheld's estimate, sent; then the other's, with the same local
  // id and number, sent from there.
  PutEstimate(11, kTeaRooms, 5);
  Run(SYNC_UPLOAD_ESTIMATES);
  CEstimateRecord mine;
  ASSERT_TRUE(app_->m_estimateTable.FindByShort(&mine, ESTIMATE_PDAID, 11, TRUE));
  ASSERT_EQ(mine.GetShortValue(ESTIMATE_STATUS), DOC_SENT);
  BecomeAnotherHandheld();
  PutEstimate(11, kBakery, 3);
  Run(SYNC_UPLOAD_ESTIMATES);
  const std::vector<std::string> both = {"Beacon Bakery|Open|12.00|1", "Greystone Tea Rooms|Open|20.00|1"};
  for (int refresh = 0; refresh < 2; ++refresh) {
    Run(SYNC_ESTIMATES);
    EXPECT_EQ(Listed(), both);
  }

  // Back here, with this handheld's own.
  BecomeThisHandheldAgain();
  ASSERT_TRUE(app_->m_estimateTable.AddRecord(&mine));
  Run(SYNC_ESTIMATES);
  EXPECT_EQ(Listed(), both);
}

// The server's estimate without a number (240.00 for the tea rooms) turned into an
// invoice here and sent; the other handheld holds the estimate still.
TEST_F(RoadsOrders2EstimatesTest, AnEstimateTurnedIntoAnInvoiceHereIsWhatTheOtherHolds) {
  Run(SYNC_ESTIMATES);
  CEstimateListDlg list(nullptr);
  gwes::test::OnModal(CEstimateListDlg::kPortraitTemplate, [&](HWND dialog) {
    list.m_estimateBox.SelectString(-1, kTeaRooms);
    list.OnEstimateChosen();
    gwes::test::Tap(dialog, CEstimateListDlg::kInvoiceButton);
  });
  gwes::test::OnModal(CInvoiceDlg::kPortraitTemplate, [&](HWND dialog) {
    gwes::test::Command(dialog, CInvoiceDlg::kCmdStore);
    EndDialog(dialog, IDCANCEL);
  });
  list.DoModal();
  gwes::test::ClearScripts();
  Run(SYNC_UPLOAD_ALL_INVOICES);
  const std::vector<std::string> estimate = {"Greystone Tea Rooms|Open|240.00|1"};
  EXPECT_EQ(Listed(u""), estimate);

  BecomeAnotherHandheld();
  Run(SYNC_ESTIMATES);
  Run(SYNC_OPEN_INVOICES);
  EXPECT_EQ(Listed(u""), estimate);
  int invoices = 0;
  ForEachInKeyOrder(app_->m_salesTable, SALES_PDAID, [&](const CRecord& invoice, DWORD) {
    if (invoice.GetStringValue(SALES_CUSTOMER) != kTeaRooms) return;
    ++invoices;
    EXPECT_EQ(invoice.GetShortValue(SALES_STATUS), DOC_SENT);
    EXPECT_NEAR(invoice.GetDoubleValue(SALES_BALANCE), 240.0, 0.005);
  });
  EXPECT_EQ(invoices, 1);
}

}  // namespace
