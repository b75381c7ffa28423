// Roads through the Tool menu that every screen carries: what a screen
// shows and takes after the menu's synchronisation or configuration ran
// over it.
#include "app/controls/option_tree_ctrl.h"
#include "app/dialogs/system_config_dlg.h"
#include "sales/check_customer_dlg.h"
#include "sales/invoice_list_dlg.h"
#include "sales/payment_to_deposit_dlg.h"
#include "sales/receive_payment_dlg.h"
#include "sales_fixture.h"
#include "server/upload_full_sync.h"
#include "../support/grid_taps.h"
#include "../support/message_boxes.h"
#include "../support/tool_menu_app.h"

using namespace sales_test;

namespace {

class RoadsCrossToolTest : public SalesWithServerTest {
 protected:
  void SetUp() override {
    SalesWithServerTest::SetUp();
    Services().activeSyncRun.Wire(&ActiveSyncRun);
    app_->m_bActiveSyncUpload = TRUE;
    app_->m_bActiveSyncDownload = FALSE;
  }
  test_support::ToolMenuApp program_;
};

// The invoice waiting on the list goes up with the synchronisation chosen
// from the list's own Tool menu: the list shows it as it is stored now.
TEST_F(RoadsCrossToolTest, AnInvoiceSentByTheToolMenusSyncShowsItsNewStatus) {
  CSalesRecord invoice;
  invoice.SetShortById(SALES_PDAID, 5);
  invoice.SetShortById(SALES_STATUS, DOC_LOCAL);
  invoice.SetStringById(SALES_CUSTOMER, u"Beacon Bakery");
  invoice.SetStringById(SALES_REF_ID, u"INV-5000");
  invoice.SetDoubleById(SALES_TOTAL_TO_PAY, 0.2);
  invoice.m_items.Add(Line(u"BAG-PAPER", 2, 0.1, u"Non"));
  invoice.m_bValid = TRUE;
  ASSERT_TRUE(app_->m_salesTable.AddRecord(&invoice));

  LetProgressRun(2);
  gwes::test::OnModal(CInvoiceListDlg::kPortraitTemplate, [&](HWND dialog) {
    EXPECT_EQ(ItemText(dialog, CInvoiceListDlg::kStatus), u"Local");
    gwes::test::Command(dialog, ID_SYNCHRONIZE);
    EXPECT_EQ(Invoice(5).GetShortValue(SALES_STATUS), DOC_SENT);
    EXPECT_EQ(ItemText(dialog, CInvoiceListDlg::kStatus), u"Open");
    gwes::test::Command(dialog, CInvoiceListDlg::kCmdExit);
  });
  CInvoiceListDlg list(nullptr);
  list.DoModal();
  test_support::TakeBoxes();
}

// The same synchronisation run from the Receive Payment screen empties the
// shared customer list for building again: a customer then picked from the
// screen's list is still one of its names and the payment is taken.
TEST_F(RoadsCrossToolTest, ACustomerPickedAfterTheToolMenusSyncIsTaken) {
  AddCustomer(u"Beacon Bakery");
  AddPaymentMethod(u"Cash");
  app_->m_bActiveSyncDownload = TRUE;
  LetProgressRun(1);
  gwes::test::OnModal(CReceivePaymentDlg::kPortraitTemplate, [&](HWND dialog) {
    TypeName(dialog, CReceivePaymentDlg::kMethodBox, u"Cash");
    SetDlgItemTextW(dialog, CReceivePaymentDlg::kAmountBox, u"12.00");
    gwes::test::Command(dialog, ID_SYNCHRONIZE);
    test_support::TakeBoxes();
    Choose(dialog, CReceivePaymentDlg::kCustomerBox, u"Beacon Bakery");
    gwes::test::Command(dialog, CReceivePaymentDlg::kCmdSave);
    test_support::ExpectNoBoxes();
  });
  CReceivePaymentDlg screen(nullptr);
  screen.DoModal();
  EXPECT_EQ(HeldPayments(u"Beacon Bakery"), std::vector<long>{1200});
}

// The customers deleted in the configuration opened from the Check
// Customer screen's Tool menu: the screen lists none and shows nothing of
// the one it showed.
TEST_F(RoadsCrossToolTest, CustomersDeletedFromTheToolMenuLeaveTheCheckScreen) {
  AddCustomer(u"Beacon Bakery", 120.5);
  gwes::test::OnModal(CCheckCustomerDlg::kPortraitTemplate, [&](HWND dialog) {
    TypeName(dialog, CCheckCustomerDlg::kNameBox, u"Beacon Bakery");
    gwes::test::Command(dialog, IDOK);
    EXPECT_EQ(ItemText(dialog, CCheckCustomerDlg::kBalance), u"120.50");
    EmptyFromToolMenu(dialog, CSystemConfigDlg::kDeleteCustomer);
    EXPECT_EQ(app_->m_customerTable.HasRows(), 0);
    EXPECT_EQ(SendDlgItemMessageW(dialog, CCheckCustomerDlg::kNameBox, CB_GETCOUNT, 0, 0), 0);
    EXPECT_EQ(ItemText(dialog, CCheckCustomerDlg::kBalance), u"");
    gwes::test::Command(dialog, CCheckCustomerDlg::kCmdExit);
  });
  CCheckCustomerDlg screen(nullptr);
  screen.DoModal();
}

// The server's undeposited payments brought by the synchronisation run from
// the deposit screen's Tool menu are offered with the one held here, which
// stays ticked with its amount.
TEST_F(RoadsCrossToolTest, PaymentsTheToolMenusSyncBroughtAreOfferedForDeposit) {
  CReceivePaymentRecord payment;
  payment.SetShortById(PAYMENT_PDAID, 41);
  payment.SetShortById(PAYMENT_STATUS, DOC_LOCAL);
  payment.SetStringById(PAYMENT_CUSTOMER, u"Beacon Bakery");
  payment.SetDoubleById(PAYMENT_AMOUNT, 20.5);
  payment.m_bValid = TRUE;
  ASSERT_TRUE(app_->m_receivePaymentTable.AddRecord(&payment));
  app_->m_bActiveSyncUpload = FALSE;
  app_->m_bActiveSyncDownload = TRUE;
  app_->m_bActiveSyncDownloadUnDepositPayment = TRUE;
  CPaymentToDepositDlg screen(nullptr);
  gwes::test::OnModal(CPaymentToDepositDlg::kPortraitTemplate, [&](HWND dialog) {
    ASSERT_EQ(screen.m_grid.GetRowCount(), 2);
    test_support::SelectGridCell(dialog, CPaymentToDepositDlg::kGrid, 1, 0);
    SyncFromToolMenu(dialog);
    std::vector<std::u16string> offered;
    for (int row = 1; row < screen.m_grid.GetRowCount(); ++row)
      offered.push_back(Str(screen.m_grid.GetItemText(row, 2)) + u" " + Str(screen.m_grid.GetItemText(row, 3)) +
                        (screen.m_grid.GetItemData(row, 0) == 1 ? u" ticked" : u""));
    EXPECT_EQ(offered, (std::vector<std::u16string>{u"Beacon Bakery 20.50 ticked", u"Pippa's Flower Cart 48.00"}));
    EXPECT_EQ(ItemText(dialog, CPaymentToDepositDlg::kAmountBox), u"20.50");
    gwes::test::Command(dialog, CPaymentToDepositDlg::kCmdExit);
  });
  screen.DoModal();
}

}  // namespace
