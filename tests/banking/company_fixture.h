// Set-up for the Company page's screens: the lists their boxes offer, a
// tap on a zone, choosing a name from a box, setting a date and tapping a
// grid cell.
#pragma once

#include "app/frame/center_pages.h"
#include "banking/banking_header_dlg.h"
#include "banking_fixture.h"
#include "gridctrl/GridNotify.h"
#include "purchasing/transaction_items_dlg.h"
#include "server/sync_jobs.h"
#include "server/sync_progress_dlg.h"
#include "store/document_status.h"
#include "../support/list_records.h"
#include "../support/text.h"
#include "../support/grid_taps.h"

namespace banking_test {

using test_support::AccountRecord;
using test_support::ItemLine;
using test_support::NamedRecord;
using test_support::Str;
using test_support::Utf8;

class CompanyTest : public BankingTest {
 protected:
  // The lines screen showing its lines of the type (items or expenses).
  static void ShowLines(HWND dialog, int type) {
    auto& screen = *static_cast<CTransactionItemsDlg*>(CWnd::FromHandle(dialog));
    screen.m_contentCombo.SetCurSel(type);
    screen.OnContentType();
  }
  static void ChooseCompanyZone(CenterZone zone) {
    CCompanyCenterDlg page(nullptr);
    page.OnZoneSelected(ZoneNumber(zone));
  }

  void AddAccount(const char16_t* name, const char16_t* type, double balance) {
    CAccountRecord account = AccountRecord(name, type, balance);
    ASSERT_TRUE(app_->m_accountTable.AddRecord(&account));
  }
  // One name of each list a payee box offers, an item, and the accounts of
  // the banking screens, so that no zone asks for a download.
  void AddCompanyLists() {
    CCustomerRecord customer = NamedRecord<CCustomerRecord>(CUSTOMER_NAME, u"Acme");
    ASSERT_TRUE(app_->m_customerTable.AddRecord(&customer));
    for (const auto& [name, list] : {std::pair{u"Bolt Hardware", u"Vendor"}, std::pair{u"Parish Hall", u"Other Name"}}) {
      CVendorRecord vendor = NamedRecord<CVendorRecord>(VENDOR_NAME, name);
      vendor.SetStringById(VENDOR_DATA_TYPE, list);
      ASSERT_TRUE(app_->m_vendorTable.AddRecord(&vendor));
    }
    CStaffRecord employee = NamedRecord<CStaffRecord>(STAFF_ID, u"Ada Park");
    ASSERT_TRUE(app_->m_staffTable.AddRecord(&employee));
    CTermRecord term = NamedRecord<CTermRecord>(TERM_NAME, u"Net 30");
    ASSERT_TRUE(app_->m_termTable.AddRecord(&term));
    CProductRecord product;
    product.SetStringById(PRODUCT_CODE, u"PAPER");
    product.SetStringById(LIST_FULLNAME, u"PAPER");
    product.SetStringById(PRODUCT_DES, u"Copy paper");
    product.SetDoubleById(PRODUCT_PRICE, 4.5);
    product.SetStringById(PRODUCT_TYPE, u"Non-inventory Part");
    product.m_bValid = TRUE;
    ASSERT_TRUE(app_->m_productTable.AddRecord(&product));
    AddAccount(u"Checking", u"Bank", 1520.25);
    AddAccount(u"Savings", u"Bank", 300);
    AddAccount(u"Visa Business", u"CreditCard", -318.4);
    AddAccount(u"Utilities", u"Expense", -250.5);
  }

  // A line of a document: an item line, or an expense line (account,
  // amount, memo).
  static CLineItemRecord Line(const char16_t* code, short qty, double price, const char16_t* des = u"") {
    return ItemLine(code, qty, price, des);
  }
  // A date box of the dialog set to the day.
  static void SetDate(HWND dialog, int box, WORD year, WORD month, WORD day) {
    SYSTEMTIME date = {};
    date.wYear = year;
    date.wMonth = month;
    date.wDay = day;
    SendMessageW(GetDlgItem(dialog, box), DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&date));
  }
  // The banking header's date.
  static void SetDate(HWND dialog, WORD year, WORD month, WORD day) {
    SetDate(dialog, CBankingHeaderDlg::kDateBox, year, month, day);
  }
  // A received payment of Acme's in cash, sent to the server: its local id.
  short SendPayment(double amount) {
    const short id = static_cast<short>(app_->NextTransactionId());
    CReceivePaymentRecord payment;
    payment.SetShortById(PAYMENT_PDAID, id);
    payment.SetShortById(PAYMENT_STATUS, DOC_LOCAL);
    payment.SetStringById(PAYMENT_CUSTOMER, u"Acme");
    payment.SetStringById(PAYMENT_METHOD, u"Cash");
    payment.SetDoubleById(PAYMENT_AMOUNT, amount);
    payment.m_bValid = TRUE;
    EXPECT_TRUE(app_->m_receivePaymentTable.AddRecord(&payment));
    RunSyncJob(*app_, SYNC_UPLOAD_RECEIVED_PAYMENTS, nullptr, 0, 0, nullptr);
    return id;
  }
  // The deposit of a sent payment of Acme's into the account, as the deposit
  // screen stores it.
  void PutDepositOf(short paymentId, const char16_t* account) {
    CReceivePaymentRecord payment;
    ASSERT_TRUE(app_->m_receivePaymentTable.FindByShort(&payment, PAYMENT_PDAID, paymentId, TRUE));
    ASSERT_FALSE(payment.GetStringValue(PAYMENT_TXN_ID).IsEmpty());
    CPaymentDepositRecord deposit;
    deposit.ClearValues();
    deposit.SetShortById(DEPOSIT_PDAID, static_cast<short>(app_->NextTransactionId()));
    deposit.SetShortById(DEPOSIT_STATUS, DOC_LOCAL);
    deposit.SetStringById(DEPOSIT_ACCOUNT, account);
    deposit.SetStringById(DEPOSIT_CUSTOMER, u"Acme");
    deposit.SetStringById(DEPOSIT_AMOUNT, payment.FormatValue(PAYMENT_AMOUNT, 2));
    deposit.SetShortById(DEPOSIT_PAYMENT_LOCAL_ID, paymentId);
    deposit.SetStringById(DEPOSIT_PAYMENT_TXN_ID, payment.GetStringValue(PAYMENT_TXN_ID));
    deposit.m_bValid = TRUE;
    ASSERT_TRUE(app_->m_paymentDepositTable.AddRecord(&deposit));
  }
  static void TapCell(HWND dialog, int nGridId, int row, int col) {
    test_support::SelectGridCell(dialog, nGridId, row, col);
  }
};

}  // namespace banking_test
