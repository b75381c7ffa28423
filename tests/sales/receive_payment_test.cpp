// The Receive Payment screen: a customer's open invoice, reduced by the
// payments stored against it, offered and paid; the payment stored with
// status 1; the Customer page's zone opens the screen.
#include "app/controls/selection_done.h"
#include "sales/receive_payment_dlg.h"
#include "sales_fixture.h"
#include "../support/message_boxes.h"
#include "wince/codepage.h"

using namespace sales_test;

namespace {

// Each test starts from Smith's invoice 31 for 100 and one stored payment of 60 against it, so 40
// is still open and the payment table already holds one row. The row counts and amounts expected
// below build on that.
class ReceivePaymentTest : public SalesTest {
 protected:
  void SetUp() override {
    SalesTest::SetUp();
    AddProduct(u"A1", u"Apple box", 10.00, u"");
    AddTaxCode(u"T", 0, TRUE);
    // The customer's own balance of 140 is a separate figure: the balance box shows it as 140.00,
    // while the amount box gets what is left of the invoice.
    AddCustomer(u"Smith", 140);
    AddPaymentMethod(u"Visa");
    AddOpenInvoice(31, 100);
    CReceivePaymentRecord earlier;
    earlier.SetShortById(PAYMENT_PDAID, 5);
    earlier.SetShortById(PAYMENT_INVOICE_LOCAL_ID, 31);
    earlier.SetDoubleById(PAYMENT_AMOUNT, 60);
    earlier.m_bValid = TRUE;
    ASSERT_TRUE(app_->m_receivePaymentTable.AddRecord(&earlier));
  }
};

TEST_F(ReceivePaymentTest, APaymentAgainstAnOpenInvoiceIsStoredForUpload) {
  // Read before the screen opens, since a stored payment takes the current number and the counter
  // then moves on.
  const int id = app_->m_nTransactionId;
  // Only registers the script; it runs once the zone chosen at the end of the setup opens the
  // screen, so it has to come first.
  gwes::test::OnModal(CReceivePaymentDlg::kPortraitTemplate, [&](HWND dialog) {
    CWnd* box = CWnd::FromHandle(GetDlgItem(dialog, CReceivePaymentDlg::kMethodBox));
    PostSelectionDone(box, u"Visa", FALSE);
    gwes::test::Pump();
    // Setting the text moves no focus, so the number stays in full until EN_KILLFOCUS is sent by
    // hand below.
    SetDlgItemTextW(dialog, CReceivePaymentDlg::kCardBox, u"4111111111111111");
    ChooseCustomerAndPick(dialog, u"Smith");
    EXPECT_EQ(ItemText(dialog, CReceivePaymentDlg::kBalanceBox), u"140.00");
    EXPECT_EQ(ItemText(dialog, CReceivePaymentDlg::kAmountBox), u"40.00");  // 100 less the 60 stored
    // The card number shows only its last four digits once typed.
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(CReceivePaymentDlg::kCardBox, EN_KILLFOCUS),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, CReceivePaymentDlg::kCardBox)));
    EXPECT_EQ(ItemText(dialog, CReceivePaymentDlg::kCardBox), u"************1111");
    test_support::ScreenshotsWithPanelDown("receive_payment");
    gwes::test::Command(dialog, CReceivePaymentDlg::kCmdSave);
  });
  ChooseCustomerZone(CenterZone::CustomerReceivePayments);
  CReceivePaymentRecord payment;
  ASSERT_TRUE(app_->m_receivePaymentTable.FindByShort(&payment, PAYMENT_PDAID, static_cast<short>(id), TRUE));
  EXPECT_EQ(payment.GetShortValue(PAYMENT_STATUS), 1);
  EXPECT_EQ(Str(payment.GetStringValue(PAYMENT_CUSTOMER)), u"Smith");
  EXPECT_EQ(Str(payment.GetStringValue(PAYMENT_METHOD)), u"Visa");
  EXPECT_EQ(payment.GetShortValue(PAYMENT_INVOICE_LOCAL_ID), 31);
  // The payment carries the invoice's server id beside its local id, both taken from the invoice
  // picked.
  EXPECT_EQ(Str(payment.GetStringValue(PAYMENT_INVOICE_TXN_ID)), u"TX-31");
  EXPECT_NEAR(payment.GetDoubleValue(PAYMENT_AMOUNT), 40, 1e-9);
  // Masking touches the box alone; the record gets all the digits.
  EXPECT_EQ(Str(payment.GetStringValue(PAYMENT_CARD_NO)), u"4111111111111111");
}

// A stored number shown masked is kept as it is or replaced whole; an edit
// of the masked text itself is refused with a message.
TEST_F(ReceivePaymentTest, AMaskedCardNumberIsKeptOrReplacedWholeNeverStoredMasked) {
  // `typed` goes into the box, `kept` is the full number the screen must hold afterwards, and
  // `messages` counts the boxes shown on the way.
  struct Case {
    const char16_t* typed;
    const char16_t* kept;
    size_t messages;
  };
  const Case cases[] = {
      {u"************0004", u"4111111111110004", 0},  // untouched
      {u"************0005", u"4111111111110004", 1},  // a digit changed under the mask
      {u"5500000000000005", u"5500000000000005", 0},  // replaced whole
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(&c - cases));
    // Emptied each round, so that the count at the end belongs to this case alone.
    wince::ClearMessageBoxTranscript();
    CReceivePaymentDlg screen(nullptr);
    // Set before DoModal, so the screen opens with a stored number and shows its mask.
    screen.m_strCardNo = u"4111111111110004";
    gwes::test::OnModal(CReceivePaymentDlg::kPortraitTemplate, [&](HWND dialog) {
      HWND box = GetDlgItem(dialog, CReceivePaymentDlg::kCardBox);
      EXPECT_EQ(gwes::test::WindowText(box), u"************0004");
      SetWindowTextW(box, c.typed);
      SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(CReceivePaymentDlg::kCardBox, EN_KILLFOCUS),
                   reinterpret_cast<LPARAM>(box));
      // The box always ends as the mask of the kept number: the refused 0005 goes back to
      // ************0004, the replacement shows ************0005.
      EXPECT_EQ(gwes::test::WindowText(box), std::u16string(MaskCardNumber(c.kept).GetString()));
      gwes::test::Command(dialog, CReceivePaymentDlg::kCmdExit);
    });
    screen.DoModal();
    EXPECT_EQ(Str(screen.m_strCardNo), c.kept);
    EXPECT_EQ(wince::MessageBoxTranscript().size(), c.messages);
  }
}

TEST_F(ReceivePaymentTest, ASettledInvoiceIsNotOfferedAndExitStoresNothing) {
  // With the fixture's 60 this 40 brings invoice 31 to exactly nothing open.
  CReceivePaymentRecord rest;
  rest.SetShortById(PAYMENT_PDAID, 6);
  rest.SetShortById(PAYMENT_INVOICE_LOCAL_ID, 31);
  rest.SetDoubleById(PAYMENT_AMOUNT, 40);
  rest.m_bValid = TRUE;
  ASSERT_TRUE(app_->m_receivePaymentTable.AddRecord(&rest));
  // Paid in two parts whose sum misses its balance by a trace.
  CSalesRecord split;
  // 45.60 less 12.30 and 33.30 is not exactly zero in doubles, so a comparison with exact zero
  // would still offer this invoice.
  split.SetShortById(SALES_PDAID, 32);
  split.SetStringById(SALES_CUSTOMER, u"Smith");
  split.SetDoubleById(SALES_BALANCE, 45.60);
  split.m_bValid = TRUE;
  ASSERT_TRUE(app_->m_salesTable.AddRecord(&split));
  for (const auto& [id, amount] : {std::pair<short, double>{7, 12.30}, {8, 33.30}}) {
    CReceivePaymentRecord part;
    part.SetShortById(PAYMENT_PDAID, id);
    part.SetShortById(PAYMENT_INVOICE_LOCAL_ID, 32);
    part.SetDoubleById(PAYMENT_AMOUNT, amount);
    part.m_bValid = TRUE;
    ASSERT_TRUE(app_->m_receivePaymentTable.AddRecord(&part));
  }
  CReceivePaymentDlg screen(nullptr);
  gwes::test::OnModal(CReceivePaymentDlg::kPortraitTemplate, [&](HWND dialog) {
    CSalesArray open;
    // Asked directly first, then by choosing the customer as a user would, which must bring up no
    // message either.
    EXPECT_EQ(screen.FindOpenInvoices(open, u"Smith"), 0);
    PostSelectionDone(CWnd::FromHandle(GetDlgItem(dialog, CReceivePaymentDlg::kCustomerBox)), u"Smith", FALSE);
    gwes::test::Pump();
    gwes::test::Command(dialog, CReceivePaymentDlg::kCmdExit);
  });
  screen.DoModal();
  EXPECT_TRUE(wince::MessageBoxTranscript().empty());
  // Payments 5, 6, 7 and 8; leaving by Exit adds no fifth.
  EXPECT_EQ(app_->m_receivePaymentTable.HasRows(), 4);
}

TEST_F(ReceivePaymentTest, AnAmountThatIsNoNumberIsRefusedWithAWord) {
  CReceivePaymentDlg screen(nullptr);
  gwes::test::OnModal(CReceivePaymentDlg::kPortraitTemplate, [&](HWND dialog) {
    PostSelectionDone(CWnd::FromHandle(GetDlgItem(dialog, CReceivePaymentDlg::kMethodBox)), u"Visa", FALSE);
    gwes::test::Pump();
    // All four are tried on the same open screen, so a refused save must not close it.
    for (const char16_t* typed : {u"abc", u"12,50", u"1.2.3", u"-"}) {
      SetDlgItemTextW(dialog, CReceivePaymentDlg::kAmountBox, typed);
      gwes::test::Command(dialog, CReceivePaymentDlg::kCmdSave);
      SCOPED_TRACE(wince::ToUtf8(typed));
      // Comparing the whole list means exactly one box per save.
      EXPECT_EQ(test_support::TakeBoxes(), std::vector<std::u16string>{u"Please enter a number."});
    }
    EXPECT_EQ(app_->m_receivePaymentTable.HasRows(), 1);
    // Blanks around a number are accepted; this save stores the second row and ends the screen
    // with IDOK, though no customer was chosen.
    SetDlgItemTextW(dialog, CReceivePaymentDlg::kAmountBox, u" 12.5 ");
    gwes::test::Command(dialog, CReceivePaymentDlg::kCmdSave);
  });
  EXPECT_EQ(screen.DoModal(), IDOK);
  EXPECT_EQ(app_->m_receivePaymentTable.HasRows(), 2);
}

}  // namespace
