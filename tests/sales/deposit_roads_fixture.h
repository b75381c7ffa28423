// Set-up for the roads of payments put to deposit on the handhelds of one
// company: the customers, methods and account each handheld starts with,
// and the Receive Payment, Payment To Deposit and deposit list screens as
// the user walks them.
#pragma once

#include "sales/payment_to_deposit_dlg.h"
#include "sales/payment_to_deposit_list_dlg.h"
#include "sales/receive_payment_dlg.h"
#include "sales_fixture.h"
#include "../support/grid_taps.h"
#include "../support/message_boxes.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace sales_test {

class DepositRoadsTest : public SalesWithServerTest {
 protected:
  void SetUp() override {
    SalesWithServerTest::SetUp();
    AddLists();
  }
  void AddLists() override {
    AddCustomer(u"Harbour Cafe");
    AddCustomer(u"Lantern Books");
    AddPaymentMethod(u"Cash");
    AddPaymentMethod(u"Check");
    AddAccount(u"Checking");
  }
  // A payment of the customer against no invoice, on the screen.
  void Receive(const char16_t* customer, const char16_t* method, const char16_t* amount) {
    CReceivePaymentDlg screen(nullptr);
    gwes::test::OnModal(CReceivePaymentDlg::kPortraitTemplate, [&](HWND dialog) {
      PostSelectionDone(CWnd::FromHandle(GetDlgItem(dialog, CReceivePaymentDlg::kMethodBox)), method, FALSE);
      PostSelectionDone(CWnd::FromHandle(GetDlgItem(dialog, CReceivePaymentDlg::kCustomerBox)), customer, FALSE);
      gwes::test::Pump();
      SetDlgItemTextW(dialog, CReceivePaymentDlg::kAmountBox, amount);
      gwes::test::Command(dialog, CReceivePaymentDlg::kCmdSave);
    });
    screen.DoModal();
    test_support::ExpectNoBoxes();
  }
  // The deposit screen's rows of the two customers as "customer amount";
  // the customers' rows ticked and, when an account is given, deposited
  // to it.
  static std::vector<std::u16string> OnDepositScreen(std::initializer_list<const char16_t*> customers = {},
                                                     const char16_t* account = nullptr) {
    return SalesTest::OnDepositScreen({u"Harbour Cafe", u"Lantern Books"}, customers, account);
  }
  // The deposit list's Upload, as the user gives it.
  void UploadOnDepositList() {
    CPaymentToDepositListDlg list(nullptr);
    gwes::test::OnModal(CPaymentToDepositListDlg::kPortraitTemplate, [&](HWND dialog) {
      LetProgressRun(6);
      gwes::test::Command(dialog, CPaymentToDepositListDlg::kCmdUpload);
      gwes::test::Command(dialog, CPaymentToDepositListDlg::kCmdExit);
    });
    list.DoModal();
    gwes::test::ClearScripts();
  }
  // Harbour Cafe's 12.30 received here and sent, brought down to the second
  // handheld, put to deposit on both, and this handheld's deposit sent.
  void DepositOnBothAndSendThisOne() {
    Receive(u"Harbour Cafe", u"Cash", u"12.30");
    Run(SYNC_UPLOAD_RECEIVED_PAYMENTS);
    UseHandheld(1);
    Run(SYNC_UNDEPOSITED_PAYMENTS);
    EXPECT_EQ(OnDepositScreen({u"Harbour Cafe"}, u"Checking"), std::vector<std::u16string>{u"Harbour Cafe 12.30"});
    UseHandheld(0);
    EXPECT_EQ(OnDepositScreen({u"Harbour Cafe"}, u"Checking"), std::vector<std::u16string>{u"Harbour Cafe 12.30"});
    UploadOnDepositList();
    test_support::ExpectNoBoxes();
  }
  // The deposit requests that named a payment of the customer.
  size_t DepositsSentFor(const std::string& customer) const {
    size_t n = 0;
    for (const std::string& request : server_.Requests(173))
      if (request.find("\"" + customer + "\"") != std::string::npos) ++n;
    return n;
  }

  // The payments held of the two customers.
  size_t HeldOfBoth() { return HeldPayments(u"Harbour Cafe").size() + HeldPayments(u"Lantern Books").size(); }
};

}  // namespace sales_test
