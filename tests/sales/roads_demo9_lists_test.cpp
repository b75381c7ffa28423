// The demo company's open invoice on the handheld's Invoice List: what the
// list shows of it is what the server holds, in both orientations, and a
// download from the list again keeps it once.
#include "app/server_commands.h"
#include "sales/invoice_list_dlg.h"
#include "sales/payment_to_deposit_dlg.h"
#include "sales_fixture.h"
#include "server/sync_jobs.h"
#include "server/sync_progress_dlg.h"
#include "../support/grid_taps.h"
#include "../support/handheld_server.h"
#include "../support/message_boxes.h"

using namespace sales_test;

namespace {

class RoadsDemo9ListsTest : public SalesTest {
 protected:
  void SetUp() override {
    SalesTest::SetUp();
    server_.Start(BQ_DESKSERVER, *app_);
    Run({SYNC_ITEMS, SYNC_CUSTOMERS, SYNC_OPEN_INVOICES});
  }
  // Fatal in SetUp, so that a failed download runs no test.
  void Run(std::initializer_list<int> kinds) {
    CDownloadProgressDlg dlg;
    for (int kind : kinds) RunSyncJob(*app_, kind, &dlg, 0, 0, nullptr);
    ASSERT_EQ(dlg.Run(), 1);
  }
  test_support::HandheldServer server_;
};

// Beacon Bakery's INV-2210: 120.50 open, twelve mugs at 8.50 and two
// packets of tea at 4.20.
TEST_F(RoadsDemo9ListsTest, TheDemoInvoiceShowsTheServersFiguresTurnedAndDownloadedAgain) {
  CInvoiceListDlg list(nullptr);
  const auto expectTheInvoice = [&](HWND dialog) {
    EXPECT_EQ(Entries(list), std::vector<std::u16string>{u"Beacon Bakery"});
    EXPECT_EQ(ItemText(dialog, CInvoiceListDlg::kStatus), u"Open");
    EXPECT_EQ(ItemText(dialog, CInvoiceListDlg::kTotal), u"120.50");
    ASSERT_EQ(list.m_grid.GetRowCount(), 3);
    EXPECT_EQ(Str(list.m_grid.GetItemText(1, 2)), u"12");
    EXPECT_EQ(Str(list.m_grid.GetItemText(1, 3)), u"8.50");
    EXPECT_EQ(Str(list.m_grid.GetItemText(2, 3)), u"4.20");
  };
  gwes::test::OnModal(kSyncDialogTemplate, [](HWND) {});
  gwes::test::OnModal(CInvoiceListDlg::kPortraitTemplate, [&](HWND dialog) {
    Choose(list, u"Beacon Bakery");
    expectTheInvoice(dialog);
    Rotate(DMDO_90);
    expectTheInvoice(list.GetSafeHwnd());
    Rotate(DMDO_0);
    gwes::test::Command(list.GetSafeHwnd(), CInvoiceListDlg::kCmdDownload);
    Choose(list, u"Beacon Bakery");
    expectTheInvoice(list.GetSafeHwnd());
    gwes::test::Command(list.GetSafeHwnd(), CInvoiceListDlg::kCmdExit);
  });
  list.DoModal();
  EXPECT_EQ(app_->m_salesTable.HasRows(), 1);
  CSalesRecord held;
  ASSERT_TRUE(app_->m_salesTable.FindByString(&held, SALES_REF_ID, u"INV-2210", TRUE));
  EXPECT_EQ(Str(held.GetStringValue(SALES_TXN_ID)), u"IN-T1");
  EXPECT_EQ(server_.Requests(CMD_LIST_OPEN_INVOICES).size(), 2u);
  EXPECT_EQ(server_.Requests(CMD_UPLOAD_INVOICE).size(), 0u);
}

// Pippa's Flower Cart's undeposited 48.00, ticked on a turned screen and
// deposited: it goes up once, and a second upload sends nothing.
TEST_F(RoadsDemo9ListsTest, TheDemoPaymentDepositedOnATurnedScreenGoesUpOnce) {
  Run({SYNC_ACCOUNTS, SYNC_UNDEPOSITED_PAYMENTS});
  CPaymentToDepositDlg screen(nullptr);
  gwes::test::OnModal(CPaymentToDepositDlg::kPortraitTemplate, [&](HWND dialog) {
    ASSERT_EQ(screen.m_grid.GetRowCount(), 2);
    EXPECT_EQ(Str(screen.m_grid.GetItemText(1, 2)), u"Pippa's Flower Cart");
    Rotate(DMDO_90);
    test_support::SelectGridCell(screen.GetSafeHwnd(), CPaymentToDepositDlg::kGrid, 1, 0);
    EXPECT_EQ(ItemText(screen.GetSafeHwnd(), CPaymentToDepositDlg::kAmountBox), u"48.00");
    Rotate(DMDO_0);
    EXPECT_EQ(ItemText(screen.GetSafeHwnd(), CPaymentToDepositDlg::kAmountBox), u"48.00");
    gwes::test::Command(screen.GetSafeHwnd(), CPaymentToDepositDlg::kCmdSave);
    (void)dialog;
  });
  screen.DoModal();
  EXPECT_EQ(test_support::TakeBoxes(), std::vector<std::u16string>{});
  ASSERT_EQ(app_->m_paymentDepositTable.HasRows(), 1);
  for (int pass = 0; pass < 2; ++pass) Run({SYNC_UPLOAD_PAYMENTS_TO_DEPOSIT});
  const std::vector<std::string> sent = server_.Requests(CMD_UPLOAD_PAYMENT_TO_DEPOSIT);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_NE(sent[0].find("RP-T1"), std::string::npos) << sent[0];
  EXPECT_NE(sent[0].find("48"), std::string::npos) << sent[0];
}

}  // namespace
