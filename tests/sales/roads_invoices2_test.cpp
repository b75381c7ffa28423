// Roads of an open invoice that two handhelds take payments on: what the
// Receive Payment screen proposes on each after a refresh is what the
// server has left open, to the cent, and a payment not yet sent from this
// one is never overwritten.
#include "sales/receive_payment_dlg.h"
#include "sales_fixture.h"
#include "server/sync_jobs.h"
#include "store/document_status.h"
#include "../support/message_boxes.h"

#include <string>

using namespace sales_test;

namespace {

// The demo company's invoice INV-2210 of Beacon Bakery: 120.50, twelve mugs
// and two packets of tea.
constexpr const char16_t* kCustomer = u"Beacon Bakery";
constexpr const char16_t* kNumber = u"INV-2210";

// What one handheld holds of the invoice and its payments.
struct Handheld {
  CSalesRecord invoice;
  CReceivePaymentArray payments;
  bool other = false;  // the other handheld rather than the test's own
};

class RoadsInvoices2Test : public SalesWithServerTest {
 protected:
  void SetUp() override {
    SalesWithServerTest::SetUp();
    AddCustomer(kCustomer);
    AddPaymentMethod(u"Cash");
  }
  // The invoice as held here, with its lines; not valid when none is held.
  CSalesRecord Held() {
    CSalesRecord invoice;
    if (!app_->m_salesTable.FindByString(&invoice, SALES_REF_ID, kNumber, TRUE)) invoice.ClearValues();
    return invoice;
  }
  std::u16string Pay(const char16_t* amount, bool turn = false) { return PayOnScreen(kCustomer, amount, turn); }
  int OpenInvoices() {
    CReceivePaymentDlg screen(nullptr);
    CSalesArray invoices;
    return screen.FindOpenInvoices(invoices, kCustomer);
  }
  // Leaves this handheld for the other (or, on the other, empties it):
  // what it holds is kept aside and its tables emptied, as another
  // handheld's would be.
  Handheld Leave() {
    Handheld here{Held(), {}, OnAnotherHandheld()};
    CReceivePaymentRecord payment;
    for (int j = 0; j < app_->m_receivePaymentTable.HasRows(); ++j) {
      app_->m_receivePaymentTable.Open(0);
      app_->m_receivePaymentTable.GetDatabase().SeekToIndex(j);
      if (app_->m_receivePaymentTable.ReadCurrent(&payment)) here.payments.Add(payment);
    }
    if (OnAnotherHandheld() || LeftAnotherHandheld())
      BecomeTheOtherHandheldAgain();
    else
      BecomeAnotherHandheld();
    return here;
  }
  void BackTo(Handheld& here) {
    if (here.other)
      BecomeTheOtherHandheldAgain();
    else
      BecomeThisHandheldAgain();
    if (here.invoice.m_bValid) {
      ASSERT_TRUE(app_->m_salesTable.AddRecord(&here.invoice));
    }
    for (INT_PTR i = 0; i < here.payments.GetSize(); ++i)
      ASSERT_TRUE(app_->m_receivePaymentTable.AddRecord(&here.payments[i]));
  }
  // Another handheld brings the invoice down, takes `amount` on it and
  // sends it.
  void AnotherHandheldPays(const char16_t* amount) {
    Leave();
    Run(SYNC_OPEN_INVOICES);
    Pay(amount);
    Run(SYNC_UPLOAD_RECEIVED_PAYMENTS);
  }
};

// Another handheld took 50.00 of the 120.50; a refresh here proposes the
// 70.50 left, on the invoice's own local id with the server's lines, and
// once the other pays the rest the invoice leaves this handheld's list.
TEST_F(RoadsInvoices2Test, AHeldInvoiceTakesWhatAnotherHandheldLeftOpen) {
  Run(SYNC_OPEN_INVOICES);
  const short id = Held().GetShortValue(SALES_PDAID);
  ASSERT_NE(id, 0);
  Handheld here = Leave();
  AnotherHandheldPays(u"50.00");

  BackTo(here);
  Run(SYNC_OPEN_INVOICES);
  const CSalesRecord held = Held();
  EXPECT_EQ(held.GetShortValue(SALES_PDAID), id);
  EXPECT_EQ(held.GetShortValue(SALES_STATUS), DOC_SENT);
  ASSERT_EQ(held.m_items.GetSize(), 2);
  EXPECT_EQ(held.m_items[0].GetShortValue(LINE_QUANTITY), 12);
  EXPECT_EQ(Pay(nullptr, true), u"70.50");

  here = Leave();
  AnotherHandheldPays(u"70.50");
  BackTo(here);
  Run(SYNC_OPEN_INVOICES);
  EXPECT_FALSE(Held().m_bValid);
  EXPECT_EQ(OpenInvoices(), 0);
}

// 12.34 taken here and not yet sent, 20.01 on the other handheld and sent:
// the refresh here takes the server's 100.49 and still counts this
// handheld's part against it, then both handhelds propose the server's
// 88.15, and the screen keeps it through a turn.
TEST_F(RoadsInvoices2Test, APartOnEachHandheldLeavesBothTheSameBalanceToTheCent) {
  Run(SYNC_OPEN_INVOICES);
  EXPECT_EQ(Pay(u"12.34"), u"120.50");
  Handheld here = Leave();
  AnotherHandheldPays(u"20.01");
  Handheld other = Leave();

  BackTo(here);
  Run(SYNC_OPEN_INVOICES);
  EXPECT_NEAR(Held().GetDoubleValue(SALES_BALANCE), 100.49, 1e-9);
  CReceivePaymentDlg screen(nullptr);
  CSalesArray invoices;
  ASSERT_EQ(screen.FindOpenInvoices(invoices, kCustomer), 1);
  EXPECT_NEAR(invoices[0].GetDoubleValue(SALES_BALANCE), 88.15, 1e-9);

  Run(SYNC_UPLOAD_RECEIVED_PAYMENTS);
  Run(SYNC_OPEN_INVOICES);
  EXPECT_NEAR(Held().GetDoubleValue(SALES_BALANCE), 88.15, 1e-9);
  EXPECT_EQ(Pay(nullptr, true), u"88.15");

  BackTo(other);
  Run(SYNC_OPEN_INVOICES);
  EXPECT_EQ(Pay(nullptr, true), u"88.15");
  EXPECT_EQ(server_.Requests(170).size(), 2u);
}

// A held invoice that goes by the number of another server invoice (one
// numbered on its own before the server knew the number) keeps what it
// holds: only the server's copy of this very invoice is taken.
TEST_F(RoadsInvoices2Test, AServerInvoiceOfTheSameNumberButAnotherIdLeavesTheHeldOneAsItIs) {
  CSalesRecord invoice;
  invoice.SetShortById(SALES_PDAID, 40);
  invoice.SetShortById(SALES_STATUS, DOC_SENT);
  invoice.SetStringById(SALES_CUSTOMER, kCustomer);
  invoice.SetStringById(SALES_REF_ID, kNumber);
  invoice.SetStringById(SALES_TXN_ID, u"TX-7");
  invoice.SetDoubleById(SALES_BALANCE, 45.60);
  invoice.m_items.Add(Line(u"MUG-BLU", 1, 45.60, u""));
  invoice.m_bValid = TRUE;
  ASSERT_TRUE(app_->m_salesTable.AddRecord(&invoice));

  Run(SYNC_OPEN_INVOICES);
  const CSalesRecord held = Held();
  EXPECT_EQ(Str(held.GetStringValue(SALES_TXN_ID)), u"TX-7");
  EXPECT_NEAR(held.GetDoubleValue(SALES_BALANCE), 45.60, 1e-9);
  ASSERT_EQ(held.m_items.GetSize(), 1);
  EXPECT_EQ(held.m_items[0].GetShortValue(LINE_QUANTITY), 1);
}

}  // namespace
