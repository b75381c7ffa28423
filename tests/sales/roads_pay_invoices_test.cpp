// Payments of a customer's invoices through the Receive Payment screen and
// the real sync path: what each invoice still owes on this handheld, on the
// server and on another handheld, to the cent.
#include "sales/invoice_list_dlg.h"
#include "sales/payment_to_deposit_dlg.h"
#include "sales/receive_payment_dlg.h"
#include "sales/receive_payment_list_dlg.h"
#include "sales_fixture.h"
#include "server/upload_chains.h"
#include "../support/grid_taps.h"
#include "../support/message_boxes.h"
#include "../support/turn_walk.h"

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace sales_test;

namespace {

using Balances = std::map<std::u16string, long>;  // open invoices by number, in cents

class RoadsPayInvoicesTest : public SalesWithServerTest {
 protected:
  void SetUp() override {
    SalesWithServerTest::SetUp();
    AddPaymentMethod(u"Check");
  }
  void TearDown() override {
    Rotate(DMDO_0);
    SalesWithServerTest::TearDown();
  }
  // An invoice of one line at the price, taken here for the customer.
  void TakeInvoice(short localId, const char16_t* customer, double price) {
    CSalesRecord invoice;
    invoice.SetShortById(SALES_PDAID, localId);
    invoice.SetShortById(SALES_STATUS, DOC_LOCAL);
    invoice.SetStringById(SALES_CUSTOMER, customer);
    invoice.SetStringById(SALES_REF_ID, u"INV-5000");
    invoice.SetDoubleById(SALES_TOTAL_TO_PAY, price);
    invoice.SetDoubleById(SALES_BALANCE, price);
    invoice.m_items.Add(Line(u"MUG-BLU", 1, price, u""));
    invoice.m_bValid = TRUE;
    ASSERT_TRUE(app_->m_salesTable.SaveRecord(&invoice));
  }
  // The payment list's Upload: the payments, then the open invoices again.
  void UploadPayments() {
    UploadPendingReceivedPayments(*app_, nullptr);
    test_support::ExpectNoBoxes();
  }
  std::u16string NumberOf(short localId) { return Str(Invoice(localId).GetStringValue(SALES_REF_ID)); }
  // The Receive Payment screen with the customer chosen and its one open
  // invoice ticked, no method chosen; `then` ends the walk on the screen.
  void OnScreenWithFirstInvoiceTicked(const char16_t* customer, const std::function<void(HWND)>& then) {
    CReceivePaymentDlg screen(nullptr);
    gwes::test::OnModal(CReceivePaymentDlg::kPortraitTemplate, [&](HWND dialog) {
      ChooseCustomerAndPick(dialog, customer);
      then(dialog);
    });
    screen.DoModal();
  }
  // What the screen offers of the customer's invoices.
  Balances Offered(const char16_t* customer) {
    CReceivePaymentDlg screen(nullptr);
    CSalesArray invoices;
    screen.FindOpenInvoices(invoices, customer);
    Balances open;
    for (INT_PTR i = 0; i < invoices.GetSize(); ++i)
      open[Str(invoices[i].GetStringValue(SALES_REF_ID))] = std::lround(invoices[i].GetDoubleValue(SALES_BALANCE) * 100);
    return open;
  }
  // On the received payment list: the customer's payment chosen (of the
  // amount shown, when given), the command given and the list left, unless
  // the command left it.
  void OnPaymentList(const char16_t* customer, UINT command, const char16_t* shown = nullptr) {
    CReceivePaymentListDlg list(nullptr);
    gwes::test::OnModal(CReceivePaymentListDlg::kPortraitTemplate, [&](HWND dialog) {
      for (int row = 1; row < list.m_grid.GetRowCount(); ++row)
        if (Str(list.m_grid.GetItemText(row, 2)) == customer &&
            (shown == nullptr || Str(list.m_grid.GetItemText(row, 3)) == shown))
          test_support::SelectGridCell(dialog, CReceivePaymentListDlg::kGrid, row, 0);
      gwes::test::Command(dialog, command);
      if (gwes::test::ActiveModal() == dialog) gwes::test::Command(dialog, CReceivePaymentListDlg::kCmdExit);
    });
    list.DoModal();
  }
  // Edit on the list: whether the payment was opened on the screen, where
  // its amount becomes the one given.
  bool EditOnList(const char16_t* customer, const char16_t* amount, const char16_t* shown = nullptr) {
    bool opened = false;
    gwes::test::OnModal(CReceivePaymentDlg::kPortraitTemplate, [&](HWND dialog) {
      opened = true;
      SetDlgItemTextW(dialog, CReceivePaymentDlg::kAmountBox, amount);
      gwes::test::Command(dialog, CReceivePaymentDlg::kCmdSave);
    });
    OnPaymentList(customer, CReceivePaymentListDlg::kCmdEdit, shown);
    gwes::test::ClearScripts();
    return opened;
  }
};

// A check of 64.40 for three invoices, 12.30 and 20.05 paid in full and
// 15.00 of the 45.60 of the third, taken as a payment per invoice. The
// answer to the second is lost; the next run makes it whole: 30.60 open on
// the third on both handhelds, the others settled.
TEST_F(RoadsPayInvoicesTest, ACheckSpreadOverThreeInvoicesLeavesTheRestOfTheThirdOpenEverywhere) {
  AddCustomer(u"Harbour Cafe");
  TakeInvoice(71, u"Harbour Cafe", 12.30);
  TakeInvoice(72, u"Harbour Cafe", 20.05);
  TakeInvoice(73, u"Harbour Cafe", 45.60);
  Run(SYNC_UPLOAD_ALL_INVOICES);
  const std::u16string a = NumberOf(71), b = NumberOf(72), c = NumberOf(73);
  ASSERT_EQ(Offered(u"Harbour Cafe"), (Balances{{a, 1230}, {b, 2005}, {c, 4560}}));

  EXPECT_EQ(PayOnScreen(u"Harbour Cafe", u"12.30", false, u"Check", a.c_str(), u"1044"), u"12.30");
  EXPECT_EQ(PayOnScreen(u"Harbour Cafe", u"20.05", false, u"Check", b.c_str(), u"1044"), u"20.05");
  EXPECT_EQ(PayOnScreen(u"Harbour Cafe", u"15.00", false, u"Check", c.c_str(), u"1044"), u"45.60");
  EXPECT_EQ(Offered(u"Harbour Cafe"), (Balances{{c, 3060}}));

  server_.Script(R"({"170": [{}, {"cutAfterBytes": 150}]})");
  UploadPendingReceivedPayments(*app_, nullptr);
  server_.Script("{}");
  test_support::TakeBoxes();
  EXPECT_EQ(Offered(u"Harbour Cafe"), (Balances{{c, 3060}}));
  // The unanswered one is not opened meanwhile.
  EXPECT_FALSE(EditOnList(u"Harbour Cafe", u"1.00", u"20.05"));
  EXPECT_EQ(test_support::TakeBoxes(),
            std::vector<std::u16string>{u"The server's answer to this document was lost; synchronise first."});

  UploadPayments();
  EXPECT_EQ(Offered(u"Harbour Cafe"), (Balances{{c, 3060}}));
  EXPECT_NEAR(Invoice(73).GetDoubleValue(SALES_BALANCE), 30.60, 1e-9);
  EXPECT_EQ(PayOnScreen(u"Harbour Cafe", nullptr, false, u"Check", c.c_str()), u"30.60");

  // The server holds three payments, and another handheld sees what is open.
  BecomeAnotherHandheld();
  Run(SYNC_UNDEPOSITED_PAYMENTS);
  EXPECT_EQ(HeldPayments(u"Harbour Cafe"), (std::vector<long>{1230, 1500, 2005}));
  Run(SYNC_OPEN_INVOICES);
  EXPECT_EQ(Offered(u"Harbour Cafe"), (Balances{{c, 3060}}));
}

// More than the invoice owes goes through as typed: the invoice is settled
// and offered no more, and the whole amount is what is deposited.
TEST_F(RoadsPayInvoicesTest, APaymentOverWhatIsOwedSettlesTheInvoiceAndIsDepositedWhole) {
  AddCustomer(u"Harbour Cafe");
  AddAccount(u"Checking");
  TakeInvoice(71, u"Harbour Cafe", 45.60);
  Run(SYNC_UPLOAD_ALL_INVOICES);
  EXPECT_EQ(PayOnScreen(u"Harbour Cafe", u"50.00", false, u"Check", NumberOf(71).c_str()), u"45.60");
  EXPECT_TRUE(Offered(u"Harbour Cafe").empty());
  UploadPayments();
  EXPECT_TRUE(Offered(u"Harbour Cafe").empty());
  ASSERT_EQ(server_.Requests(170).size(), 1u);
  EXPECT_NE(server_.Requests(170)[0].find("\"50.00\""), std::string::npos);

  BecomeAnotherHandheld();
  Run(SYNC_OPEN_INVOICES);
  EXPECT_TRUE(Offered(u"Harbour Cafe").empty());
  Run(SYNC_UNDEPOSITED_PAYMENTS);
  CPaymentToDepositDlg deposit(nullptr);
  gwes::test::OnModal(CPaymentToDepositDlg::kPortraitTemplate, [&](HWND dialog) {
    for (int row = 1; row < deposit.m_grid.GetRowCount(); ++row)
      if (Str(deposit.m_grid.GetItemText(row, 2)) == u"Harbour Cafe")
        test_support::SelectGridCell(dialog, CPaymentToDepositDlg::kGrid, row, 0);
    EXPECT_EQ(ItemText(dialog, CPaymentToDepositDlg::kAmountBox), u"50.00");
    gwes::test::Command(dialog, CPaymentToDepositDlg::kCmdExit);
  });
  deposit.DoModal();
}

// A payment below nothing would make the invoice owe more than it came
// to: it is refused with a word, the screen stays, and nothing is stored.
TEST_F(RoadsPayInvoicesTest, ANegativePaymentIsRefusedAndTheInvoiceOwesWhatItDid) {
  AddCustomer(u"Harbour Cafe");
  TakeInvoice(71, u"Harbour Cafe", 45.60);
  Run(SYNC_UPLOAD_ALL_INVOICES);
  OnScreenWithFirstInvoiceTicked(u"Harbour Cafe", [&](HWND dialog) {
    test_support::TakeBoxes();
    SetDlgItemTextW(dialog, CReceivePaymentDlg::kAmountBox, u"-5.00");
    gwes::test::Command(dialog, CReceivePaymentDlg::kCmdSave);
    EXPECT_EQ(test_support::TakeBoxes(), std::vector<std::u16string>{u"Please enter an amount of 0 or more."});
    EXPECT_EQ(gwes::test::ActiveModal(), dialog);
    gwes::test::Command(dialog, CReceivePaymentDlg::kCmdExit);
  });
  EXPECT_EQ(app_->m_receivePaymentTable.HasRows(), 0);
  EXPECT_EQ(Offered(u"Harbour Cafe"), (Balances{{NumberOf(71), 4560}}));
}

// A job's invoice is its own: paying the job settles it and leaves the
// parent's open. Two customers whose names differ only in case each see
// their own invoice and balance; an invoice written in another case for no
// customer of that very name is still the customer's.
TEST_F(RoadsPayInvoicesTest, EachCustomerAndJobIsOfferedOnlyItsOwnInvoices) {
  AddCustomer(u"Harbour Cafe", 10.00);
  AddCustomer(u"Harbour Cafe:Terrace", 20.05);
  AddCustomer(u"HARBOUR CAFE", 45.60);
  TakeInvoice(71, u"Harbour Cafe", 10.00);
  TakeInvoice(72, u"Harbour Cafe:Terrace", 20.05);
  TakeInvoice(73, u"HARBOUR CAFE", 45.60);
  TakeInvoice(74, u"harbour cafe:terrace", 5.00);
  Run(SYNC_UPLOAD_ALL_INVOICES);
  EXPECT_EQ(Offered(u"Harbour Cafe"), (Balances{{NumberOf(71), 1000}}));
  EXPECT_EQ(Offered(u"Harbour Cafe:Terrace"), (Balances{{NumberOf(72), 2005}, {NumberOf(74), 500}}));
  EXPECT_EQ(Offered(u"HARBOUR CAFE"), (Balances{{NumberOf(73), 4560}}));

  std::u16string balance;
  CReceivePaymentDlg screen(nullptr);
  gwes::test::OnModal(CReceivePaymentDlg::kPortraitTemplate, [&](HWND dialog) {
    wince::ScriptMessageBoxAnswer(IDCANCEL);
    PostSelectionDone(CWnd::FromHandle(GetDlgItem(dialog, CReceivePaymentDlg::kCustomerBox)), u"HARBOUR CAFE", FALSE);
    gwes::test::Pump();
    balance = ItemText(dialog, CReceivePaymentDlg::kBalanceBox);
    gwes::test::Command(dialog, CReceivePaymentDlg::kCmdExit);
  });
  screen.DoModal();
  test_support::TakeBoxes();
  EXPECT_EQ(balance, u"45.60");

  EXPECT_EQ(PayOnScreen(u"Harbour Cafe:Terrace", u"20.05", false, u"Check", NumberOf(72).c_str()), u"20.05");
  UploadPayments();
  EXPECT_EQ(Offered(u"Harbour Cafe"), (Balances{{NumberOf(71), 1000}}));
  EXPECT_EQ(Offered(u"Harbour Cafe:Terrace"), (Balances{{NumberOf(74), 500}}));
  const Balances parent{{NumberOf(71), 1000}}, job{{NumberOf(74), 500}}, upper{{NumberOf(73), 4560}};
  BecomeAnotherHandheld();
  Run(SYNC_OPEN_INVOICES);
  EXPECT_EQ(Offered(u"Harbour Cafe"), parent);
  EXPECT_EQ(Offered(u"Harbour Cafe:Terrace"), job);
  EXPECT_EQ(Offered(u"HARBOUR CAFE"), upper);
  Run(SYNC_UNDEPOSITED_PAYMENTS);
  CReceivePaymentRecord payment;
  ASSERT_TRUE(app_->m_receivePaymentTable.FindByString(&payment, PAYMENT_CUSTOMER, u"Harbour Cafe:Terrace", TRUE));
  EXPECT_EQ(Str(payment.GetStringValue(PAYMENT_CUSTOMER)), u"Harbour Cafe:Terrace");
}

// An invoice picked for one customer, then another customer chosen before
// Save: the payment is the second customer's and pays no invoice of the
// first, here or on the server.
TEST_F(RoadsPayInvoicesTest, AnotherCustomerChosenAfterAnInvoiceWasPickedPaysNoneOfItsInvoices) {
  AddCustomer(u"Harbour Cafe");
  AddCustomer(u"Lantern Books");
  TakeInvoice(71, u"Harbour Cafe", 45.60);
  Run(SYNC_UPLOAD_ALL_INVOICES);
  const std::u16string number = NumberOf(71);
  OnScreenWithFirstInvoiceTicked(u"Harbour Cafe", [&](HWND dialog) {
    ASSERT_EQ(ItemText(dialog, CReceivePaymentDlg::kAmountBox), u"45.60");
    PostSelectionDone(CWnd::FromHandle(GetDlgItem(dialog, CReceivePaymentDlg::kCustomerBox)), u"Lantern Books", FALSE);
    gwes::test::Pump();
    gwes::test::Command(dialog, CReceivePaymentDlg::kCmdSave);
  });
  test_support::TakeBoxes();
  EXPECT_EQ(Offered(u"Harbour Cafe"), (Balances{{number, 4560}}));
  UploadPayments();
  ASSERT_EQ(server_.Requests(170).size(), 1u);
  EXPECT_EQ(server_.Requests(170)[0].find("InvoiceTxnID"), std::string::npos);
  BecomeAnotherHandheld();
  Run(SYNC_OPEN_INVOICES);
  EXPECT_EQ(Offered(u"Harbour Cafe"), (Balances{{number, 4560}}));
}

// Before it went up a payment can be changed and taken back, and nothing
// of it reaches the server; once up it is the server's: not opened for
// editing, and deleting it here leaves the invoice as the server has it.
TEST_F(RoadsPayInvoicesTest, APaymentChangesUntilItGoesUpAndAfterThatTheServerHoldsIt) {
  AddCustomer(u"Harbour Cafe");
  TakeInvoice(71, u"Harbour Cafe", 45.60);
  Run(SYNC_UPLOAD_ALL_INVOICES);
  const std::u16string number = NumberOf(71);
  EXPECT_EQ(PayOnScreen(u"Harbour Cafe", u"20.00", false, u"Check", number.c_str()), u"45.60");
  EXPECT_EQ(Offered(u"Harbour Cafe"), (Balances{{number, 2560}}));
  EXPECT_TRUE(EditOnList(u"Harbour Cafe", u"25.00"));
  EXPECT_EQ(Offered(u"Harbour Cafe"), (Balances{{number, 2060}}));
  OnPaymentList(u"Harbour Cafe", CReceivePaymentListDlg::kCmdDelete);
  EXPECT_EQ(app_->m_receivePaymentTable.HasRows(), 0);
  EXPECT_EQ(Offered(u"Harbour Cafe"), (Balances{{number, 4560}}));
  UploadPayments();
  EXPECT_TRUE(server_.Requests(170).empty());

  EXPECT_EQ(PayOnScreen(u"Harbour Cafe", u"20.00", false, u"Check", number.c_str()), u"45.60");
  UploadPayments();
  EXPECT_EQ(Offered(u"Harbour Cafe"), (Balances{{number, 2560}}));
  EXPECT_FALSE(EditOnList(u"Harbour Cafe", u"25.00"));
  OnPaymentList(u"Harbour Cafe", CReceivePaymentListDlg::kCmdDelete);
  EXPECT_EQ(Offered(u"Harbour Cafe"), (Balances{{number, 2560}}));
  Run(SYNC_UNDEPOSITED_PAYMENTS);  // the server still holds it
  EXPECT_EQ(HeldPayments(u"Harbour Cafe"), std::vector<long>{2000});
  EXPECT_EQ(Offered(u"Harbour Cafe"), (Balances{{number, 2560}}));
  EXPECT_EQ(server_.Requests(170).size(), 1u);
}

// A payment taken against an invoice that is then opened from the invoice
// list and stored again, both still waiting to go: the payment stays with
// the invoice as stored anew, here and on the server.
TEST_F(RoadsPayInvoicesTest, APaymentStaysWithItsInvoiceStoredAgainBeforeBothWentUp) {
  AddCustomer(u"Harbour Cafe");
  AddProduct(u"MUG-BLU", u"Blue mug", 45.60, u"");
  TakeInvoice(71, u"Harbour Cafe", 45.60);
  EXPECT_EQ(PayOnScreen(u"Harbour Cafe", u"20.00", false, u"Check", u"INV-5000"), u"45.60");
  CInvoiceListDlg list(nullptr);
  gwes::test::OnModal(CInvoiceListDlg::kPortraitTemplate,
                      [&](HWND dialog) { gwes::test::Command(dialog, CInvoiceListDlg::kCmdOpen); });
  gwes::test::OnModal(CInvoiceDlg::kPortraitTemplate, [&](HWND dialog) {
    gwes::test::Command(dialog, CInvoiceDlg::kCmdStore);
    EndDialog(dialog, IDCANCEL);
  });
  list.DoModal();
  test_support::TakeBoxes();
  ASSERT_EQ(app_->m_salesTable.HasRows(), 1);
  EXPECT_EQ(Offered(u"Harbour Cafe"), (Balances{{u"INV-5000", 2560}}));

  UploadPayments();  // the invoice first
  const std::vector<std::string> sent = server_.Requests(170);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_NE(sent[0].find("\"TX-1\""), std::string::npos) << sent[0];
  EXPECT_EQ(Offered(u"Harbour Cafe"), (Balances{{u"INV-5000", 2560}}));
  BecomeAnotherHandheld();
  Run(SYNC_OPEN_INVOICES);
  EXPECT_EQ(Offered(u"Harbour Cafe"), (Balances{{u"INV-5000", 2560}}));
}

// An invoice on the server, part paid, opened from the invoice list and
// stored again would go up as a second invoice for the whole amount: it
// is refused with a word, and the invoice owes what is left, here and on
// the server.
TEST_F(RoadsPayInvoicesTest, AnInvoiceOnTheServerStoredAgainIsRefusedAndOwesWhatIsLeft) {
  AddCustomer(u"Harbour Cafe");
  AddProduct(u"MUG-BLU", u"Blue mug", 45.60, u"");
  TakeInvoice(71, u"Harbour Cafe", 45.60);
  Run(SYNC_UPLOAD_ALL_INVOICES);
  const std::u16string number = NumberOf(71);
  EXPECT_EQ(PayOnScreen(u"Harbour Cafe", u"20.00", false, u"Check", number.c_str()), u"45.60");
  UploadPayments();
  CInvoiceListDlg list(nullptr);
  gwes::test::OnModal(CInvoiceListDlg::kPortraitTemplate,
                      [&](HWND dialog) { gwes::test::Command(dialog, CInvoiceListDlg::kCmdOpen); });
  gwes::test::OnModal(CInvoiceDlg::kPortraitTemplate, [&](HWND dialog) {
    gwes::test::Command(dialog, CInvoiceDlg::kCmdStore);
    EXPECT_EQ(test_support::TakeBoxes(),
              std::vector<std::u16string>{u"This invoice is on the server already; it cannot be stored again."});
    EndDialog(dialog, IDCANCEL);
  });
  list.DoModal();
  test_support::TakeBoxes();
  EXPECT_EQ(Offered(u"Harbour Cafe"), (Balances{{number, 2560}}));
  UploadPendingInvoices(*app_, nullptr);
  EXPECT_EQ(server_.Requests(120).size(), 1u);
  BecomeAnotherHandheld();
  Run(SYNC_OPEN_INVOICES);
  EXPECT_EQ(Offered(u"Harbour Cafe"), (Balances{{number, 2560}}));
}

// A payment chosen on the payment list keeps its tick and status word
// through a turn, and Delete then takes that one.
TEST_F(RoadsPayInvoicesTest, APaymentChosenOnTheListBeforeATurnIsTheOneDeleted) {
  AddCustomer(u"Harbour Cafe");
  AddCustomer(u"Lantern Books");
  PayOnScreen(u"Harbour Cafe", u"12.30", false, u"Check", u"");
  PayOnScreen(u"Lantern Books", u"20.05", false, u"Check", u"");
  CReceivePaymentListDlg list(nullptr);
  gwes::test::OnModal(CReceivePaymentListDlg::kPortraitTemplate, [&](HWND dialog) {
    ASSERT_EQ(list.m_grid.GetRowCount(), 3);
    test_support::SelectGridCell(dialog, CReceivePaymentListDlg::kGrid, 2, 0);
    EXPECT_EQ(ItemText(dialog, CReceivePaymentListDlg::kStatus), u"Local");
    Rotate(DMDO_90);
    EXPECT_EQ(ItemText(dialog, CReceivePaymentListDlg::kStatus), u"Local");
    EXPECT_EQ(Str(list.m_grid.GetItemText(2, 2)), u"Lantern Books");
    EXPECT_EQ(list.m_grid.GetItemData(2, 0), 1);
    gwes::test::Command(dialog, CReceivePaymentListDlg::kCmdDelete);
    gwes::test::Command(dialog, CReceivePaymentListDlg::kCmdExit);
  });
  list.DoModal();
  EXPECT_EQ(HeldPayments(u"Harbour Cafe"), std::vector<long>{1230});
  EXPECT_TRUE(HeldPayments(u"Lantern Books").empty());
}

// An amount being typed, its box still in the editor's hands, when the
// screen turns: the box keeps it and it is the amount stored.
TEST_F(RoadsPayInvoicesTest, AnAmountBeingTypedWhenTheScreenTurnsIsTheOneStored) {
  AddCustomer(u"Harbour Cafe");
  TakeInvoice(71, u"Harbour Cafe", 45.60);
  Run(SYNC_UPLOAD_ALL_INVOICES);
  const std::u16string number = NumberOf(71);
  OnScreenWithFirstInvoiceTicked(u"Harbour Cafe", [&](HWND dialog) {
    ASSERT_EQ(ItemText(dialog, CReceivePaymentDlg::kAmountBox), u"45.60");
    SetFocus(GetDlgItem(dialog, CReceivePaymentDlg::kAmountBox));
    SendDlgItemMessageW(dialog, CReceivePaymentDlg::kAmountBox, EM_SETSEL, 0, -1);
    gwes::test::Type("12.3");
    Rotate(DMDO_90);
    EXPECT_EQ(ItemText(dialog, CReceivePaymentDlg::kAmountBox), u"12.3");
    gwes::test::Type("4");
    Rotate(DMDO_0);
    EXPECT_EQ(ItemText(dialog, CReceivePaymentDlg::kAmountBox), u"12.34");
    gwes::test::Command(dialog, CReceivePaymentDlg::kCmdSave);
  });
  test_support::TakeBoxes();
  EXPECT_EQ(Offered(u"Harbour Cafe"), (Balances{{number, 3326}}));
  UploadPayments();
  EXPECT_EQ(Offered(u"Harbour Cafe"), (Balances{{number, 3326}}));
}

}  // namespace
