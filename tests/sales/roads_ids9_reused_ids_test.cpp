// A sale paid in part and then cleared in the Data Manager before it went
// up, the handheld's local ids at the top of their 16 bits across a
// restart: the sales taken next start the ids again, and none of them
// takes the waiting payment over, on the screens or on the server.
#include "app/server_commands.h"
#include "sales_fixture.h"
#include "server/upload_chains.h"
#include "../support/message_boxes.h"

#include <map>

using namespace sales_test;

namespace {

constexpr const char16_t* kCustomer = u"Harbour Cafe";

using Balances = std::map<short, long>;  // open invoices by local id, in cents

class RoadsIds9ReusedIdsTest : public SalesWithServerTest {
 protected:
  void SetUp() override {
    SalesWithServerTest::SetUp();
    AddCustomer(kCustomer);
    AddPaymentMethod(u"Cash");
    AddProduct(u"MUG", u"Mug", 8.50, u"Non");
  }
  // A sale of mugs taken on the invoice screen and stored; its local id.
  short SellOnScreen(int mugs) {
    static const int keys[] = {IDC_INVOICE_KEY1, IDC_INVOICE_KEY2, IDC_INVOICE_KEY3};
    const int before = app_->m_nTransactionId;
    CInvoiceDlg screen(nullptr);
    screen.m_nTransactionKind = CInvoiceDlg::kInvoice;
    gwes::test::OnModal(CInvoiceDlg::kPortraitTemplate, [&](HWND dialog) {
      screen.m_invoice.SetStringById(SALES_CUSTOMER, kCustomer);
      TypeAndEnter(dialog, "MUG");
      gwes::test::Tap(dialog, CInvoiceDlg::kQty);
      gwes::test::Tap(dialog, keys[mugs - 1]);
      gwes::test::Command(dialog, CInvoiceDlg::kEnter);
      gwes::test::Command(dialog, CInvoiceDlg::kCmdStore);
      screen.EndDialog(IDCANCEL);
    });
    screen.DoModal();
    gwes::test::ClearScripts();
    // The id handed out is the one before the counter's new value.
    const short id = static_cast<short>(app_->m_nTransactionId - 1);
    EXPECT_NE(app_->m_nTransactionId, before);
    CSalesRecord stored;
    EXPECT_TRUE(app_->m_salesTable.FindByShort(&stored, SALES_PDAID, id, TRUE));
    EXPECT_EQ(std::lround(stored.GetDoubleValue(SALES_TOTAL_TO_PAY) * 100), mugs * 850);
    return id;
  }
  // The program ends, the counter at the given id, and starts again.
  void StartAgainAt(int id) {
    app_->m_nTransactionId = id;
    app_->SaveLoadSettings(TRUE);
    app_.reset();
    app_ = std::make_unique<CAppData>();
    app_->SaveLoadSettings(FALSE);
  }
};

TEST_F(RoadsIds9ReusedIdsTest, NewSalesPastTheTopOfTheIdsLeaveAClearedSalesPaymentAlone) {
  const short cleared = SellOnScreen(2);
  ASSERT_NE(cleared, 0);
  PayOnScreen(kCustomer, u"5.00");
  ASSERT_EQ(HeldPayments(kCustomer), std::vector<long>{500});
  ASSERT_EQ(OpenBalancesById(kCustomer), (Balances{{cleared, 1200}}));

  ClearInTheDataManager(CSystemConfigDlg::kDeleteInvoice);
  test_support::TakeBoxes();
  ASSERT_EQ(app_->m_salesTable.HasRows(), 0);
  EXPECT_EQ(OpenBalancesById(kCustomer), Balances{});

  StartAgainAt(32767);
  const short last = SellOnScreen(3);
  const short next = SellOnScreen(1);
  EXPECT_EQ(last, 32767);
  EXPECT_NE(next, cleared);
  EXPECT_GE(next, 10);
  // Both new sales are owed whole; the payment still names the sale it
  // was taken against.
  EXPECT_EQ(OpenBalancesById(kCustomer), (Balances{{last, 2550}, {next, 850}}));
  CReceivePaymentRecord payment;
  ASSERT_TRUE(app_->m_receivePaymentTable.FindByString(&payment, PAYMENT_CUSTOMER, kCustomer, TRUE));
  EXPECT_EQ(payment.GetShortValue(PAYMENT_INVOICE_LOCAL_ID), cleared);

  // Up they go: the payment goes naming none of the new sales.
  Run(SYNC_UPLOAD_ALL_INVOICES);
  const CString lastTxn = Invoice(last).GetStringValue(SALES_TXN_ID);
  const CString nextTxn = Invoice(next).GetStringValue(SALES_TXN_ID);
  ASSERT_FALSE(lastTxn.IsEmpty());
  ASSERT_FALSE(nextTxn.IsEmpty());
  UploadPendingReceivedPayments(*app_, nullptr);
  test_support::TakeBoxes();
  const std::vector<std::string> sent = server_.Requests(CMD_UPLOAD_RECEIVED_PAYMENT);
  ASSERT_EQ(sent.size(), 1u);
  for (const CString& txn : {lastTxn, nextTxn})
    EXPECT_EQ(sent[0].find("\"" + test_support::Utf8(Str(txn)) + "\""), std::string::npos) << sent[0];
  EXPECT_EQ(OpenBalancesById(kCustomer), (Balances{{last, 2550}, {next, 850}}));
}

}  // namespace
