// Set-up for the line-item screen's tests: products and accounts to look
// up, lines to supply, and a run of the screen with an action inside its
// modal loop.
#pragma once

#include "app/services.h"
#include "gwes/testdriver.h"
#include "purchasing/transaction_items_dlg.h"
#include "purchasing_fixture.h"
#include "wince/msgbox.h"
#include "../support/list_records.h"
#include "../support/text.h"

#include <functional>
#include <initializer_list>
#include <string>

namespace purchasing_test {

using test_support::Str;

// A line whose text is its code.
inline CLineItemRecord Line(const char16_t* code, short qty, double price) {
  return test_support::ItemLine(code, qty, price, code);
}

class TransactionItemsTest : public PurchasingTest {
 protected:
  using Action = std::function<void(CTransactionItemsDlg&, HWND)>;
  using Prepare = std::function<void(CTransactionItemsDlg&)>;

  // Runs the screen in a kind; the action runs inside its modal loop and the
  // screen is cancelled after it unless the action ended it.
  INT_PTR RunScreen(int kind, const Action& action, const Prepare& prepare = nullptr) {
    CTransactionItemsDlg dlg(nullptr);
    dlg.m_nKind = kind;
    if (prepare) prepare(dlg);
    gwes::test::OnModal(CTransactionItemsDlg::kPortraitTemplate, [&](HWND dialog) {
      action(dlg, dialog);
      if (!ended_) dlg.EndDialog(IDCANCEL);
      ended_ = false;
    });
    return dlg.DoModal();
  }

  void AddProduct(const char16_t* name, const char16_t* description, double price, const char16_t* type,
                  const char16_t* taxCode = u"T") {
    CProductRecord product;
    product.SetStringById(PRODUCT_CODE, name);
    product.SetStringById(LIST_FULLNAME, name);
    product.SetStringById(PRODUCT_DES, description);
    product.SetDoubleById(PRODUCT_PRICE, price);
    product.SetStringById(PRODUCT_TYPE, type);
    product.SetStringById(PRODUCT_TAX, taxCode);
    product.SetStringById(PRODUCT_TAX2, u"T2");
    product.SetBoolById(PRODUCT_INCLUDE_VAT, TRUE);
    product.m_bValid = TRUE;
    ASSERT_TRUE(app_->m_productTable.AddRecord(&product));
  }
  // Customers listed for the lines' customer cells, the cells' list read anew.
  void AddCustomers(std::initializer_list<const char16_t*> names) {
    for (const char16_t* name : names) {
      CCustomerRecord customer = test_support::NamedRecord<CCustomerRecord>(LIST_FULLNAME, name);
      ASSERT_TRUE(app_->m_customerTable.AddRecord(&customer));
    }
    app_->m_customerNames.RemoveAll();
  }
  void AddAccount(const char16_t* name) {
    CAccountRecord account;
    account.SetStringById(ACCOUNT_NAME, name);
    account.SetStringById(LIST_FULLNAME, name);
    account.SetStringById(ACCOUNT_TYPE, u"Expense");
    account.m_bValid = TRUE;
    ASSERT_TRUE(app_->m_accountTable.AddRecord(&account));
  }
  static std::u16string Cell(CTransactionItemsDlg& dlg, int row, int col) {
    return Str(dlg.m_grid.GetItemText(row, col));
  }
  // What the screen shows in a cell: its editor's text while it is edited.
  static std::u16string Shown(CTransactionItemsDlg& dlg, int row, int col) {
    HWND editor = GetDlgItem(dlg.m_grid.GetSafeHwnd(), IDC_INPLACE_CONTROL);
    const CCellID focus = dlg.m_grid.GetFocusCell();
    if (editor != nullptr && focus.row == row && focus.col == col) return gwes::test::WindowText(editor);
    return Cell(dlg, row, col);
  }
  // Types into the cell editor that has the focus and enters it with "E".
  static void TypeAndEnter(HWND dialog, const char* text) {
    gwes::test::Type(text);
    gwes::test::Command(dialog, CTransactionItemsDlg::kEnter);
  }
  // Types a text into a cell, in place of what it shows, and enters it.
  static void EnterCell(CTransactionItemsDlg& dlg, int row, int col, const char16_t* text) {
    const HWND dialog = dlg.GetSafeHwnd();
    dlg.FocusAndEditCell(row, col);
    gwes::test::Command(dialog, CTransactionItemsDlg::kClear);
    gwes::test::Type(text);
    gwes::test::Command(dialog, CTransactionItemsDlg::kEnter);
  }
  // A choice in a drop-down cell: the list's editor closes, the cell shows
  // the choice and the edit's end takes it in.
  static void ChooseInCell(CTransactionItemsDlg& dlg, int row, int col, const char16_t* text) {
    dlg.FocusAndEditCell(row, col);
    dlg.m_grid.EndEditing();
    dlg.m_grid.SetItemText(row, col, text);
    dlg.AddLine(row, col);
  }

  bool ended_ = false;  // the action ended the screen itself
};

}  // namespace purchasing_test
