// Roads of a payment half typed on the Receive Payment screen while the
// Tool menu's synchronisation brings the server's copy of the invoice it is
// taken against: what the screen proposes then, and what Save stores.
#include "app/server_commands.h"
#include "sales/receive_payment_dlg.h"
#include "sales_fixture.h"
#include "server/upload_full_sync.h"
#include "../support/message_boxes.h"
#include "../support/server_sql.h"
#include "../support/tool_menu_app.h"

#include <string>
#include <vector>

using namespace sales_test;

namespace {

constexpr const char16_t* kCustomer = u"Beacon Bakery";

class RoadsToolsync10PaymentTest : public SalesWithServerTest {
 protected:
  void SetUp() override {
    SalesWithServerTest::SetUp();
    Services().activeSyncRun.Wire(&ActiveSyncRun);
    AddCustomer(kCustomer, 120.5);
    AddPaymentMethod(u"Cash");
    // The server's open invoice INV-2210 of 120.50, held here.
    Run(SYNC_OPEN_INVOICES);
    test_support::ToolMenuRuns(*app_, false, &CAppData::m_bActiveSyncDownloadOpenInvoice);
  }
  // Another handheld's payment took some of the invoice on the server.
  void PaidElsewhereDownTo(const char* balance) {
    test_support::ExecCompanySql(server_.dataDir(),
                                 std::string("UPDATE documents SET header = replace(header, '[\"Balance\",\"120.50\"]', "
                                             "'[\"Balance\",\"") +
                                     balance + "\"]') WHERE txn_id = 'IN-T1'");
  }
  // Cash from the customer, against the invoice the screen offers.
  static void ChooseTheInvoice(HWND dialog) {
    PostSelectionDone(CWnd::FromHandle(GetDlgItem(dialog, CReceivePaymentDlg::kMethodBox)), u"Cash", FALSE);
    gwes::test::Pump();
    ChooseCustomerAndPick(dialog, kCustomer);
  }
  // The customer and the invoice chosen, the memo typed, the Tool menu's
  // synchronisation run and the screen turned; what the amount box
  // proposed before and after the run, and the payments Save then stored.
  struct Walked {
    std::u16string before, after, afterTurn, memo;
    std::vector<long> stored;
  };
  Walked PayWhileTheRunBringsTheInvoice(const std::u16string& typed) {
    Walked walked;
    CReceivePaymentDlg screen(nullptr);
    gwes::test::OnModal(CReceivePaymentDlg::kPortraitTemplate, [&](HWND dialog) {
      ChooseTheInvoice(dialog);
      walked.before = ItemText(dialog, CReceivePaymentDlg::kAmountBox);
      if (!typed.empty()) SetDlgItemTextW(dialog, CReceivePaymentDlg::kAmountBox, typed.c_str());
      SetDlgItemTextW(dialog, CReceivePaymentDlg::kMemoBox, u"At the door");
      SyncFromToolMenu(dialog);
      walked.after = ItemText(dialog, CReceivePaymentDlg::kAmountBox);
      Rotate(DMDO_90);
      walked.afterTurn = ItemText(dialog, CReceivePaymentDlg::kAmountBox);
      walked.memo = ItemText(dialog, CReceivePaymentDlg::kMemoBox);
      Rotate(DMDO_0);
      gwes::test::Command(dialog, CReceivePaymentDlg::kCmdSave);
      test_support::ExpectNoBoxes();
    });
    screen.DoModal();
    gwes::test::ClearScripts();
    walked.stored = HeldPayments(kCustomer);
    return walked;
  }
  test_support::ToolMenuApp program_;
};

// The amount the screen proposed from the invoice follows what the run left
// open of it; an amount typed over it stays as typed. A cut reply leaves
// the held invoice, and the proposal, as they were.
TEST_F(RoadsToolsync10PaymentTest, TheProposedAmountFollowsWhatTheRunLeftOpen) {
  struct Case {
    const char* name;
    const char* serverBalance;
    bool cutDetail;
    std::u16string typed;
    std::u16string after;
    long stored;
    long heldOpen;
  } const cases[] = {
      {"paid in part elsewhere", "20.50", false, u"", u"20.50", 2050, 2050},
      {"typed over, then paid in part", "20.50", false, u"10.00", u"10.00", 1000, 2050},
      {"the invoice's reply cut", "20.50", true, u"", u"120.50", 12050, 12050},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    app_->m_receivePaymentTable.Delete();
    PaidElsewhereDownTo(c.serverBalance);
    if (c.cutDetail) server_.Script(R"({"141": [{"cutAfterBytes": 150}]})");
    const Walked walked = PayWhileTheRunBringsTheInvoice(c.typed);
    EXPECT_EQ(walked.before, u"120.50");
    EXPECT_EQ(walked.after, c.after);
    EXPECT_EQ(walked.afterTurn, c.after);
    EXPECT_EQ(walked.memo, u"At the door");
    EXPECT_EQ(walked.stored, std::vector<long>{c.stored});
    CSalesArray held;
    LoadSalesByField(app_->m_salesTable, held, SALES_CUSTOMER, kCustomer);
    ASSERT_EQ(held.GetSize(), 1);
    CReceivePaymentRecord payment;
    ASSERT_TRUE(app_->m_receivePaymentTable.FindByString(&payment, PAYMENT_CUSTOMER, kCustomer, TRUE));
    EXPECT_EQ(payment.GetShortValue(PAYMENT_INVOICE_LOCAL_ID), held[0].GetShortValue(SALES_PDAID));
    EXPECT_EQ(Str(payment.GetStringValue(PAYMENT_INVOICE_TXN_ID)), u"IN-T1");
    EXPECT_EQ(std::lround(held[0].GetDoubleValue(SALES_BALANCE) * 100), c.heldOpen);
    server_.Script("{}");
    test_support::ExecCompanySql(server_.dataDir(), "UPDATE documents SET header = replace(header, '[\"Balance\",\"" +
                                                        std::string(c.serverBalance) +
                                                        "\"]', '[\"Balance\",\"120.50\"]') WHERE txn_id = 'IN-T1'");
    app_->m_salesTable.Delete();
    Run(SYNC_OPEN_INVOICES);
  }
}

// The invoices deleted in the Data Manager and the invoice brought down
// again under a new local id by the run, both from the Tool menu while the
// payment is typed: the payment counts against the invoice as held now, so
// nothing is left to offer for it.
TEST_F(RoadsToolsync10PaymentTest, APaymentFollowsItsInvoiceBroughtDownAgain) {
  CSalesArray held;
  ASSERT_EQ(LoadSalesByField(app_->m_salesTable, held, SALES_CUSTOMER, kCustomer), 1);
  const short firstId = held[0].GetShortValue(SALES_PDAID);
  CReceivePaymentDlg screen(nullptr);
  gwes::test::OnModal(CReceivePaymentDlg::kPortraitTemplate, [&](HWND dialog) {
    ChooseTheInvoice(dialog);
    EXPECT_EQ(ItemText(dialog, CReceivePaymentDlg::kAmountBox), u"120.50");
    EmptyFromToolMenu(dialog, CSystemConfigDlg::kDeleteInvoice);
    EXPECT_EQ(app_->m_salesTable.HasRows(), 0);
    SyncFromToolMenu(dialog);
    EXPECT_EQ(ItemText(dialog, CReceivePaymentDlg::kAmountBox), u"120.50");
    gwes::test::Command(dialog, CReceivePaymentDlg::kCmdSave);
    test_support::ExpectNoBoxes();
  });
  screen.DoModal();
  gwes::test::ClearScripts();
  ASSERT_EQ(LoadSalesByField(app_->m_salesTable, held, SALES_CUSTOMER, kCustomer), 1);
  const short againId = held[0].GetShortValue(SALES_PDAID);
  ASSERT_NE(againId, firstId);
  CReceivePaymentRecord payment;
  ASSERT_TRUE(app_->m_receivePaymentTable.FindByString(&payment, PAYMENT_CUSTOMER, kCustomer, TRUE));
  EXPECT_EQ(payment.GetShortValue(PAYMENT_INVOICE_LOCAL_ID), againId);
  EXPECT_EQ(Str(payment.GetStringValue(PAYMENT_INVOICE_TXN_ID)), u"IN-T1");
  EXPECT_EQ(OpenBalancesById(kCustomer), (std::map<short, long>{}));
}

// The customers deleted in the Data Manager, then brought down again with a
// new balance by the run, both from the Tool menu while the payment is
// typed: the balance box shows none while none is held, then the new one.
TEST_F(RoadsToolsync10PaymentTest, TheCustomersBalanceFollowsTheCustomersHeld) {
  test_support::ExecCompanySql(server_.dataDir(), "UPDATE list_records SET fields = replace(fields, "
                                                  "'[\"Balance\",\"120.50\"]', '[\"Balance\",\"99.00\"]') "
                                                  "WHERE kind = 'customer' AND full_name = 'Beacon Bakery'");
  CReceivePaymentDlg screen(nullptr);
  gwes::test::OnModal(CReceivePaymentDlg::kPortraitTemplate, [&](HWND dialog) {
    ChooseTheInvoice(dialog);
    EXPECT_EQ(ItemText(dialog, CReceivePaymentDlg::kBalanceBox), u"120.50");
    EmptyFromToolMenu(dialog, CSystemConfigDlg::kDeleteCustomer);
    EXPECT_EQ(app_->m_customerTable.HasRows(), 0);
    EXPECT_EQ(ItemText(dialog, CReceivePaymentDlg::kBalanceBox), u"");
    SyncFromToolMenu(dialog);
    EXPECT_EQ(ItemText(dialog, CReceivePaymentDlg::kBalanceBox), u"99.00");
    EXPECT_EQ(ItemText(dialog, CReceivePaymentDlg::kCustomerBox), kCustomer);
    gwes::test::Command(dialog, CReceivePaymentDlg::kCmdSave);
    test_support::ExpectNoBoxes();
  });
  screen.DoModal();
  gwes::test::ClearScripts();
  EXPECT_EQ(HeldPayments(kCustomer), std::vector<long>{12050});
}

}  // namespace
