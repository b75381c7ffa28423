// An open invoice paid in full on another handheld while this one, still
// holding its old balance, proposes it on Receive Payment; the Tool menu's
// synchronisation then finds it closed. What the screen proposes after the
// run, what Save stores and what the server ends up holding.
#include "app/server_commands.h"
#include "sales/receive_payment_dlg.h"
#include "sales_fixture.h"
#include "server/upload_chains.h"
#include "server/upload_full_sync.h"
#include "../support/message_boxes.h"
#include "../support/tool_menu_app.h"

#include <string>
#include <vector>

using namespace sales_test;

namespace {

constexpr const char16_t* kCustomer = u"Beacon Bakery";

class RoadsLeft11ClosedInvoiceTest : public SalesWithServerTest {
 protected:
  void SetUp() override {
    SalesWithServerTest::SetUp();
    Services().activeSyncRun.Wire(&ActiveSyncRun);
    AddLists();
    // The server's open invoice INV-2210 of 120.50, held here.
    Run(SYNC_OPEN_INVOICES);
  }
  void AddLists() override {
    AddCustomer(kCustomer, 120.5);
    AddPaymentMethod(u"Cash");
  }
  // Another handheld of the company brings the invoice down, takes all of
  // it in cash and sends the payment up.
  void PaidInFullOnAnotherHandheld() {
    UseHandheld(1);
    Run(SYNC_OPEN_INVOICES);
    EXPECT_EQ(PayOnScreen(kCustomer, u"120.50"), u"120.50");
    UploadPendingReceivedPayments(*app_, nullptr);
    test_support::ExpectNoBoxes();
    UseHandheld(0);
    test_support::ToolMenuRuns(*app_, false, &CAppData::m_bActiveSyncDownloadOpenInvoice);
  }
  test_support::ToolMenuApp program_;
};

// The invoice the run closed leaves the screen when its amount was only
// proposed: nothing is proposed and Save pays no invoice over. An amount
// typed over the proposal is the user's and stays, against the invoice. A
// cut list reply closes nothing: the invoice and its proposal stay.
TEST_F(RoadsLeft11ClosedInvoiceTest, AnInvoiceTheRunClosedIsNoLongerProposed) {
  struct Case {
    const char* name;
    std::u16string typed;
    bool cutList;
    std::u16string after;  // the amount box after the run, and after a turn
    bool against;          // whether the stored payment names the invoice
    std::vector<long> stored;
  } const cases[] = {
      {"proposed", u"", false, u"", false, {0}},
      {"typed over", u"40.00", false, u"40.00", true, {4000}},
      {"the list's reply cut", u"", true, u"120.50", true, {12050}},
  };
  PaidInFullOnAnotherHandheld();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    app_->m_receivePaymentTable.Delete();
    app_->m_salesTable.Delete();
    server_.Script("{}");
    // This handheld's copy from before the other's payment: 120.50 open.
    ASSERT_NO_FATAL_FAILURE(
        AddOpenInvoice(static_cast<short>(app_->NextTransactionId()), 120.50, kCustomer, u"INV-2210", u"IN-T1"));
    std::u16string after, afterTurn;
    CReceivePaymentDlg screen(nullptr);
    gwes::test::OnModal(CReceivePaymentDlg::kPortraitTemplate, [&](HWND dialog) {
      PostSelectionDone(CWnd::FromHandle(GetDlgItem(dialog, CReceivePaymentDlg::kMethodBox)), u"Cash", FALSE);
      gwes::test::Pump();
      ChooseCustomerAndPick(dialog, kCustomer);
      test_support::TakeBoxes();
      EXPECT_EQ(ItemText(dialog, CReceivePaymentDlg::kAmountBox), u"120.50");
      if (!c.typed.empty()) SetDlgItemTextW(dialog, CReceivePaymentDlg::kAmountBox, c.typed.c_str());
      if (c.cutList) server_.Script(R"({"171": [{"cutAfterBytes": 150}]})");
      SyncFromToolMenu(dialog);
      after = ItemText(dialog, CReceivePaymentDlg::kAmountBox);
      Rotate(DMDO_90);
      afterTurn = ItemText(dialog, CReceivePaymentDlg::kAmountBox);
      Rotate(DMDO_0);
      gwes::test::Command(dialog, CReceivePaymentDlg::kCmdSave);
      test_support::ExpectNoBoxes();
    });
    screen.DoModal();
    gwes::test::ClearScripts();
    EXPECT_EQ(after, c.after);
    EXPECT_EQ(afterTurn, c.after);
    EXPECT_EQ(HeldPayments(kCustomer), c.stored);
    CReceivePaymentRecord payment;
    ASSERT_TRUE(app_->m_receivePaymentTable.FindByString(&payment, PAYMENT_CUSTOMER, kCustomer, TRUE));
    EXPECT_EQ(Str(payment.GetStringValue(PAYMENT_INVOICE_TXN_ID)), c.against ? u"IN-T1" : u"");
    EXPECT_EQ(payment.GetShortValue(PAYMENT_INVOICE_LOCAL_ID) != 0, c.against);
  }
}

}  // namespace
