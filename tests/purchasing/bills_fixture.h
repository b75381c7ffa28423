// Set-up for the bill screens' tests: bills, bill payments, terms and
// accounts stored in a line or two, and choices in the type-ahead boxes.
#pragma once

#include "app/controls/selection_done.h"
#include "app/dialogs/open_txn_pick_dlg.h"
#include "gwes/combobox.h"
#include "gwes/datetime.h"
#include "orders_fixture.h"
#include "purchasing/bill_list_dlg.h"
#include "purchasing/enter_bill_dlg.h"
#include "purchasing/pay_bill_dlg.h"
#include "purchasing/transaction_items_dlg.h"
#include "../support/box_turns.h"
#include "../support/screen_rotation.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace purchasing_test {

class BillsTest : public OrdersTest {
 protected:
  struct Bill {
    short id;
    const char16_t* vendor;
    double amount;
    short status = 1;
    const char16_t* ref = u"";
    const char16_t* txnId = u"";
  };
  CBillRecord PutBill(const Bill& b, std::initializer_list<CLineItemRecord> items = {},
                      std::initializer_list<CLineItemRecord> expenses = {}) {
    CBillRecord bill;
    bill.SetShortById(BILL_PDAID, b.id);
    bill.SetShortById(BILL_STATUS, b.status);
    bill.SetStringById(BILL_VENDOR, b.vendor);
    bill.SetDoubleById(BILL_AMOUNT, b.amount);
    bill.SetStringById(BILL_REF_NO, b.ref);
    bill.SetStringById(BILL_TXN_ID, b.txnId);
    bill.SetStringById(BILL_TERMS, u"Net 30");
    bill.SetStringById(BILL_DUE_DATE, u"2026-04-03");
    for (const CLineItemRecord& line : items) bill.m_items.Add(line);
    for (const CLineItemRecord& line : expenses) bill.m_expenses.Add(line);
    bill.m_bValid = TRUE;
    EXPECT_TRUE(app_->m_billTable.AddRecord(&bill));
    return bill;
  }
  void PutPayment(short id, short billId, double amount, const char16_t* vendor = u"Acme", short status = 1,
                  short payType = 1, const char16_t* account = u"Checking") {
    CBillPaymentRecord payment;
    payment.SetShortById(BILLPAY_PDAID, id);
    payment.SetShortById(BILLPAY_BILL_LOCAL_ID, billId);
    payment.SetDoubleById(BILLPAY_AMOUNT, amount);
    payment.SetStringById(BILLPAY_VENDOR, vendor);
    payment.SetShortById(BILLPAY_STATUS, status);
    payment.SetShortById(BILLPAY_PAY_TYPE, payType);
    payment.SetStringById(BILLPAY_PAY_ACCOUNT, account);
    payment.SetStringById(BILLPAY_DATE, u"2026-03-09");
    payment.SetStringById(BILLPAY_REF_NO, u"CHK-1");
    payment.SetStringById(BILLPAY_NOTES, u"part");
    payment.m_bValid = TRUE;
    EXPECT_TRUE(app_->m_billPaymentTable.AddRecord(&payment));
  }
  void PutTerm(const char16_t* name, short dueDays) {
    CTermRecord term = test_support::NamedRecord<CTermRecord>(TERM_NAME, name);
    term.SetShortById(TERM_DUE_DAYS, dueDays);
    EXPECT_TRUE(app_->m_termTable.AddRecord(&term));
  }
  void PutAccount(const char16_t* name, const char16_t* type, double balance) {
    CAccountRecord account = test_support::AccountRecord(name, type, balance);
    EXPECT_TRUE(app_->m_accountTable.AddRecord(&account));
  }
  void PutProduct(const char16_t* code, const char16_t* description, double price) {
    CProductRecord product;
    product.SetStringById(PRODUCT_CODE, code);
    product.SetStringById(LIST_FULLNAME, code);
    product.SetStringById(PRODUCT_DES, description);
    product.SetDoubleById(PRODUCT_PRICE, price);
    product.SetStringById(PRODUCT_TYPE, u"Inventory Part");
    product.m_bValid = TRUE;
    EXPECT_TRUE(app_->m_productTable.AddRecord(&product));
  }
  static CLineItemRecord Expense(const char16_t* account, double amount) {
    CLineItemRecord line;
    line.SetStringById(LINE_CODE, account);
    line.SetDoubleById(LINE_PRICE, amount);
    line.m_bValid = TRUE;
    return line;
  }
  // A completed choice of a name in a type-ahead box, as the box reports it.
  static void Choose(HWND dialog, int boxId, const char16_t* name) {
    // A choice shows its name in the box, as the box's own choices do.
    SetWindowTextW(GetDlgItem(dialog, boxId), name);
    ASSERT_TRUE(PostSelectionDone(CWnd::FromHandle(GetDlgItem(dialog, boxId)), name, FALSE));
    gwes::test::Pump();
  }
  // The bill opened from the Bill List, its header given `vendor`, stored;
  // when `turned`, the header turned both ways before Next and the screen
  // turned over the Save.
  static void StoreBillAgainFor(const char16_t* vendor, bool turned = false) {
    gwes::test::OnModal(CBillListDlg::kPortraitTemplate,
                        [](HWND list) { gwes::test::Command(list, CBillListDlg::kCmdEdit); });
    gwes::test::OnModal(CTransactionItemsDlg::kPortraitTemplate, [vendor, turned](HWND dialog) {
      gwes::test::OnModal(CEnterBillDlg::kPortraitTemplate, [vendor, turned](HWND header) {
        Choose(header, CEnterBillDlg::kVendorBox, vendor);
        if (turned) {
          test_support::TurnBothWays({.screen = header});
          EXPECT_EQ(ItemText(header, CEnterBillDlg::kVendorBox), vendor);
        }
        gwes::test::Command(header, CEnterBillDlg::kCmdNext);
      });
      gwes::test::Command(dialog, CTransactionItemsDlg::kHeaderButton);
      if (turned) test_support::Rotate(DMDO_90);
      gwes::test::Command(dialog, CTransactionItemsDlg::kCmdSave);
      if (turned) test_support::Rotate(DMDO_0);
      gwes::test::Command(dialog, CTransactionItemsDlg::kCmdClose);
    });
    CBillListDlg list(nullptr);
    list.DoModal();
    gwes::test::ClearScripts();
  }
  // Pays `bill` on Pay Bill from the account (Checking unless told): the
  // amount the screen proposed.
  std::u16string PayOnScreen(const CBillRecord& bill, const char16_t* amount, const char16_t* account = u"Checking") {
    std::u16string proposed;
    CPayBillDlg screen(nullptr);
    screen.m_bill = bill;
    screen.ShowBill();
    gwes::test::OnModal(CPayBillDlg::kPortraitTemplate, [&](HWND dialog) {
      proposed = ItemText(dialog, CPayBillDlg::kAmountBox);
      Choose(dialog, CPayBillDlg::kAccountBox, account);
      SetDlgItemTextW(dialog, CPayBillDlg::kAmountBox, amount);
      gwes::test::Command(dialog, CPayBillDlg::kCmdSave);
    });
    EXPECT_EQ(screen.DoModal(), IDOK);
    return proposed;
  }
  // Picks an entry of a combo box by its text, as a tap in its list does.
  static void Pick(HWND dialog, int boxId, const char16_t* text) {
    HWND box = GetDlgItem(dialog, boxId);
    const LRESULT index = SendMessageW(box, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text));
    ASSERT_NE(index, CB_ERR);
    SendMessageW(box, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(boxId, CBN_SELENDOK), reinterpret_cast<LPARAM>(box));
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(boxId, CBN_SELCHANGE), reinterpret_cast<LPARAM>(box));
    gwes::test::Pump();
  }
  CBillPaymentRecord Payment(short id) {
    CBillPaymentRecord payment;
    if (!app_->m_billPaymentTable.FindByShort(&payment, BILLPAY_PDAID, id, TRUE)) payment.ClearValues();
    return payment;
  }
  CBillRecord StoredBill(short id) {
    CBillRecord bill;
    if (!app_->m_billTable.FindByShort(&bill, BILL_PDAID, id, TRUE)) bill.ClearValues();
    return bill;
  }

  // The bill header's date calendar closed up, as after a pick.
  static void CloseUpBillDate(HWND dialog) {
    NMHDR notice{GetDlgItem(dialog, CEnterBillDlg::kDateBox), static_cast<UINT_PTR>(CEnterBillDlg::kDateBox),
                 static_cast<UINT>(DTN_CLOSEUP)};
    SendMessageW(dialog, WM_NOTIFY, CEnterBillDlg::kDateBox, reinterpret_cast<LPARAM>(&notice));
  }
  // Ticks the order at the row and takes it in the open-order picker.
  static void TakeOrderInPicker(int row) {
    gwes::test::OnModal(COpenTxnPickDlg::kPortraitTemplate, [row](HWND picker) {
      auto* pick = static_cast<COpenTxnPickDlg*>(CWnd::FromHandle(picker));
      TapCell(pick->m_grid, row, 0);
      gwes::test::Command(picker, COpenTxnPickDlg::kCmdTake);
    });
  }
  // The entries the bill chooser offers, in its order.
  static std::vector<std::u16string> ChooserEntries(HWND chooser) {
    std::vector<std::u16string> entries;
    CComboBox& box = static_cast<CBillListDlg*>(CWnd::FromHandle(chooser))->m_documentBox;
    for (int i = 0; i < box.GetCount(); ++i) {
      CString text;
      box.GetLBText(i, text);
      entries.push_back(test_support::Str(text));
    }
    return entries;
  }
};

}  // namespace purchasing_test
