// Sales documents opened again from their lists while the server's copy of
// what they name changes: a run of the Tool menu on the open screen brings
// the change down before the Save.
#include "sales/payment_to_deposit_dlg.h"
#include "sales/payment_to_deposit_list_dlg.h"
#include "sales/receive_payment_list_dlg.h"
#include "sales_fixture.h"
#include "server/upload_full_sync.h"

#include "../support/grid_taps.h"
#include "../support/message_boxes.h"
#include "../support/server_sql.h"
#include "../support/tool_menu_app.h"

#include <string>
#include <vector>

using namespace sales_test;

namespace {

class RoadsReopen10ServerTest : public SalesWithServerTest {
 protected:
  void SetUp() override {
    SalesWithServerTest::SetUp();
    Services().activeSyncRun.Wire(&ActiveSyncRun);
    CAccountRecord checking = test_support::AccountRecord(u"Checking", u"Bank", 0);
    ASSERT_TRUE(app_->m_accountTable.AddRecord(&checking));
  }
  // The server's one undeposited payment brought down and deposited here.
  void DepositTheServersPayment() {
    Run(SYNC_UNDEPOSITED_PAYMENTS);
    ASSERT_EQ(app_->m_receivePaymentTable.HasRows(), 1);
    CPaymentToDepositDlg first(nullptr);
    gwes::test::OnModal(CPaymentToDepositDlg::kPortraitTemplate, [&](HWND dialog) {
      Choose(dialog, CPaymentToDepositDlg::kAccountBox, u"Checking");
      test_support::SelectGridCell(dialog, CPaymentToDepositDlg::kGrid, 1, 0);
      gwes::test::Command(dialog, CPaymentToDepositDlg::kCmdSave);
    });
    first.DoModal();
    test_support::TakeBoxes();
  }
  test_support::ToolMenuApp program_;
};

// The server's one undeposited payment, deposited here and waiting to go,
// is deposited on the desktop while its deposit is open again: the run
// takes the payment away, and the deposit stays as stored, with a word.
TEST_F(RoadsReopen10ServerTest, ADepositWhosePaymentADownloadOnItsScreenTookStays) {
  DepositTheServersPayment();
  const std::vector<short> deposited = DepositedPaymentIds();
  ASSERT_EQ(deposited.size(), 1u);
  test_support::ExecCompanySql(server_.dataDir(), "DELETE FROM documents WHERE kind = 'payment'");

  // The run brings the server's undeposited payments and sends nothing.
  test_support::ToolMenuRuns(*app_, false, &CAppData::m_bActiveSyncDownloadUnDepositPayment);
  std::vector<std::u16string> said;
  gwes::test::OnModal(CPaymentToDepositListDlg::kPortraitTemplate, [&](HWND dialog) {
    test_support::SelectGridCell(dialog, CPaymentToDepositListDlg::kGrid, 1, 0);
    gwes::test::Command(dialog, CPaymentToDepositListDlg::kCmdEdit);
  });
  gwes::test::OnModal(CPaymentToDepositDlg::kPortraitTemplate, [&](HWND dialog) {
    SyncFromToolMenu(dialog);
    EXPECT_EQ(app_->m_receivePaymentTable.HasRows(), 0);
    gwes::test::Command(dialog, CPaymentToDepositDlg::kCmdSave);
    said = test_support::TakeBoxes();
    EndDialog(dialog, IDCANCEL);
  });
  CPaymentToDepositListDlg(nullptr).DoModal();
  gwes::test::ClearScripts();
  ASSERT_EQ(said.size(), 1u);
  EXPECT_NE(said[0].find(u"no longer on the handheld"), std::u16string::npos);
  EXPECT_EQ(DepositedPaymentIds(), deposited);
}

// The deposited payment cleared here before its deposit is opened again:
// the run brings it down again under a new local id, which the stored
// deposit follows; the screen offers it ticked, and saved, the deposit
// names it, once.
TEST_F(RoadsReopen10ServerTest, ADepositWhosePaymentARunOnItsScreenBroughtBackKeepsIt) {
  DepositTheServersPayment();
  ASSERT_EQ(DepositedPaymentIds().size(), 1u);
  const short cleared = DepositedPaymentIds()[0];
  app_->m_receivePaymentTable.DeleteWhereShort(PAYMENT_PDAID, cleared);

  // The run brings the server's undeposited payments and sends nothing.
  test_support::ToolMenuRuns(*app_, false, &CAppData::m_bActiveSyncDownloadUnDepositPayment);
  CPaymentToDepositListDlg list(nullptr);
  gwes::test::OnModal(CPaymentToDepositListDlg::kPortraitTemplate, [&](HWND dialog) {
    test_support::SelectGridCell(dialog, CPaymentToDepositListDlg::kGrid, 1, 0);
    gwes::test::Command(dialog, CPaymentToDepositListDlg::kCmdEdit);
  });
  gwes::test::OnModal(CPaymentToDepositDlg::kPortraitTemplate, [&](HWND dialog) {
    auto& screen = *static_cast<CPaymentToDepositDlg*>(CWnd::FromHandle(dialog));
    EXPECT_EQ(screen.m_grid.GetRowCount(), 1);
    SyncFromToolMenu(dialog);
    ASSERT_EQ(screen.m_grid.GetRowCount(), 2);
    EXPECT_EQ(screen.m_grid.GetItemData(1, 0), 1);
    EXPECT_EQ(ItemText(dialog, CPaymentToDepositDlg::kAmountBox), u"48.00");
    gwes::test::Command(dialog, CPaymentToDepositDlg::kCmdSave);
  });
  list.DoModal();
  gwes::test::ClearScripts();
  test_support::ExpectNoBoxes();
  ASSERT_EQ(app_->m_receivePaymentTable.HasRows(), 1);
  const std::vector<short> deposited = DepositedPaymentIds();
  ASSERT_EQ(deposited.size(), 1u);
  EXPECT_NE(deposited[0], cleared);
  CReceivePaymentRecord payment;
  EXPECT_TRUE(app_->m_receivePaymentTable.FindByShort(&payment, PAYMENT_PDAID, deposited[0], TRUE));
}

// A payment taken against the demo invoice INV-2210 re-opened after the
// invoice left the handheld (deleted from the Invoice List): the run brings
// the invoice down again under a new local id, and the payment, changed and
// saved, still counts against it, once.
TEST_F(RoadsReopen10ServerTest, APaymentSavedAfterItsInvoiceCameDownAgainCountsAgainstIt) {
  AddCustomer(u"Beacon Bakery");
  AddPaymentMethod(u"Cash");
  Run(SYNC_OPEN_INVOICES);
  const auto heldInvoice = [&] {
    short id = 0;
    ForEachInKeyOrder(app_->m_salesTable, SALES_PDAID, [&](const CRecord& invoice, DWORD) {
      if (invoice.GetStringValue(SALES_TXN_ID) == u"IN-T1") id = invoice.GetShortValue(SALES_PDAID);
    });
    return id;
  };
  const short invoiceId = heldInvoice();
  ASSERT_NE(invoiceId, 0);
  ASSERT_EQ(PayOnScreen(u"Beacon Bakery", u"20.00"), u"120.50");
  app_->m_salesTable.DeleteWhereShort(SALES_PDAID, invoiceId);

  app_->m_bActiveSyncUpload = FALSE;
  app_->m_bActiveSyncDownload = TRUE;
  app_->m_bActiveSyncDownloadOpenInvoice = TRUE;
  gwes::test::OnModal(CReceivePaymentListDlg::kPortraitTemplate, [&](HWND dialog) {
    test_support::SelectGridCell(dialog, CReceivePaymentListDlg::kGrid, 1, 0);
    gwes::test::Command(dialog, CReceivePaymentListDlg::kCmdEdit);
  });
  gwes::test::OnModal(CReceivePaymentDlg::kPortraitTemplate, [&](HWND dialog) {
    SyncFromToolMenu(dialog);
    ASSERT_NE(heldInvoice(), 0);
    SetDlgItemTextW(dialog, CReceivePaymentDlg::kMemoBox, u"by phone");
    gwes::test::Command(dialog, CReceivePaymentDlg::kCmdSave);
  });
  CReceivePaymentListDlg(nullptr).DoModal();
  gwes::test::ClearScripts();
  test_support::ExpectNoBoxes();

  const short again = heldInvoice();
  ASSERT_NE(again, 0);
  EXPECT_NE(again, invoiceId);
  EXPECT_EQ(HeldPayments(u"Beacon Bakery"), std::vector<long>{2000});
  ForEachInKeyOrder(app_->m_receivePaymentTable, PAYMENT_PDAID, [&](const CRecord& payment, DWORD) {
    EXPECT_EQ(Str(payment.GetStringValue(PAYMENT_NOTES)), u"by phone");
    EXPECT_EQ(payment.GetShortValue(PAYMENT_INVOICE_LOCAL_ID), again);
  });
  EXPECT_EQ(OpenBalancesById(u"Beacon Bakery"), (std::map<short, long>{{again, 10050}}));
}

}  // namespace
