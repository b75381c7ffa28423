// Set-up for the sales screens' tests: a device folder and a state object
// of the test's own, the window system, and a few products and tax codes.
#pragma once

#include "app/appdata.h"
#include "app/controls/selection_done.h"
#include "app/dialogs/detail_info_dlg.h"
#include "app/dialogs/open_txn_pick_dlg.h"
#include "app/dialogs/system_config_dlg.h"
#include "app/frame/center_pages.h"
#include "app/frame/default_backgrounds.h"
#include "app/services.h"
#include "app/table_walk.h"
#include "gridctrl/GridCtrl.h"
#include "gwes/screen.h"
#include "gwes/testdriver.h"
#include "mfc/cfile.h"
#include "sales/invoice_dlg.h"
#include "sales/invoice_list_dlg.h"
#include "sales/invoice_print.h"
#include "sales/payment_to_deposit_dlg.h"
#include "sales/payment_to_deposit_list_dlg.h"
#include "sales/receive_payment_dlg.h"
#include "sales/wiring.h"
#include "server/logon.h"
#include "server/sync_jobs.h"
#include "store/document_status.h"
#include "wince/device.h"
#include "wince/msgbox.h"
#include "wince/process.h"
#include "../support/grid_taps.h"
#include "../support/handheld_server.h"
#include "../support/list_records.h"
#include "../support/message_boxes.h"
#include "../support/screen_fixture.h"
#include "../support/screen_rotation.h"
#include "../support/temp_folder.h"
#include "../support/text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace sales_test {

using test_support::Rotate;
using test_support::Str;

class SalesTest : public test_support::ScreenTest {
 protected:
  SalesTest() : ScreenTest("bq-sales", &WireSalesScreens) {}

  // The Detail form that opens next: the Name cell tapped, the name typed
  // into it, and saved.
  static void DetailWillRename(const char* name) {
    const std::string typed = name;
    gwes::test::OnModal(CDetailInfoDlg::kPortraitTemplate, [typed](HWND form) {
      auto* grid = dynamic_cast<CGridCtrl*>(CWnd::FromHandlePermanent(GetDlgItem(form, CDetailInfoDlg::kGrid)));
      ASSERT_NE(grid, nullptr);
      ASSERT_EQ(Str(grid->GetItemText(0, 0)), u"Name");
      CRect rect;
      ASSERT_TRUE(grid->GetCellRect(0, 1, &rect));
      POINT pt = {rect.left + 4, (rect.top + rect.bottom) / 2};
      ClientToScreen(grid->GetSafeHwnd(), &pt);
      gwes::test::Tap(pt);
      gwes::test::Type(typed.c_str());
      gwes::test::Command(form, CDetailInfoDlg::kCmdSave);
    });
  }
  // A tap on a zone of the Customer page.
  static void ChooseCustomerZone(CenterZone zone) {
    CCustomerCenterDlg page(nullptr);
    page.OnZoneSelected(ZoneNumber(zone));
  }

  void AddProduct(const char16_t* code, const char16_t* name, double price, const char16_t* taxCode,
                  const char16_t* type = u"Inventory", BOOL includeTax = FALSE) {
    CProductRecord product;
    product.SetStringById(PRODUCT_CODE, code);
    product.SetStringById(LIST_FULLNAME, code);
    product.SetStringById(PRODUCT_DES, name);
    product.SetDoubleById(PRODUCT_PRICE, price);
    product.SetStringById(PRODUCT_TYPE, type);
    product.SetStringById(PRODUCT_TAX, taxCode);
    product.SetBoolById(PRODUCT_INCLUDE_VAT, includeTax);
    product.m_bValid = TRUE;
    ASSERT_TRUE(app_->m_productTable.AddRecord(&product));
  }
  void AddTaxCode(const char16_t* name, double rate, BOOL active) {
    CTaxCodeRecord code;
    code.SetStringById(TAXCODE_NAME, name);
    code.SetStringById(LIST_FULLNAME, name);
    code.SetDoubleById(TAXCODE_RATE, rate);
    code.SetBoolById(TAXCODE_ACTIVE, active);
    code.m_bValid = TRUE;
    ASSERT_TRUE(app_->m_taxCodeTable.AddRecord(&code));
  }
  void AddCustomer(const char16_t* name, double balance = 0) {
    CCustomerRecord customer;
    customer.SetStringById(CUSTOMER_NAME, name);
    customer.SetStringById(LIST_FULLNAME, name);
    if (balance != 0) customer.SetDoubleById(CUSTOMER_BALANCE, balance);
    customer.m_bValid = TRUE;
    ASSERT_TRUE(app_->m_customerTable.AddRecord(&customer));
  }
  void AddPaymentMethod(const char16_t* name) {
    CPaymentMethodRecord method;
    method.SetStringById(PAYMETHOD_NAME, name);
    method.SetStringById(LIST_FULLNAME, name);
    method.m_bValid = TRUE;
    ASSERT_TRUE(app_->m_paymentMethodTable.AddRecord(&method));
  }
  void AddAccount(const char16_t* name) {
    CAccountRecord account;
    account.SetStringById(LIST_FULLNAME, name);
    account.m_bValid = TRUE;
    ASSERT_TRUE(app_->m_accountTable.AddRecord(&account));
  }
  // A sent invoice of the customer's with its balance open; by default
  // Smith's INV9 (server id TX-31).
  void AddOpenInvoice(short localId, double balance, const char16_t* customer = u"Smith",
                      const char16_t* number = u"INV9", const char16_t* txnId = u"TX-31") {
    CSalesRecord invoice;
    invoice.SetShortById(SALES_PDAID, localId);
    invoice.SetShortById(SALES_STATUS, DOC_SENT);
    invoice.SetStringById(SALES_CUSTOMER, customer);
    invoice.SetStringById(SALES_REF_ID, number);
    invoice.SetStringById(SALES_TXN_ID, txnId);
    invoice.SetDoubleById(SALES_BALANCE, balance);
    invoice.m_bValid = TRUE;
    ASSERT_TRUE(app_->m_salesTable.AddRecord(&invoice));
  }
  // An invoice of one line at the price taken here, waiting to go.
  void AddLocalInvoice(short localId, const char16_t* customer, const char16_t* number, double price,
                       const char16_t* item = u"MUG-BLU") {
    CSalesRecord invoice;
    invoice.SetShortById(SALES_PDAID, localId);
    invoice.SetShortById(SALES_STATUS, DOC_LOCAL);
    invoice.SetStringById(SALES_CUSTOMER, customer);
    invoice.SetStringById(SALES_REF_ID, number);
    invoice.SetDoubleById(SALES_TOTAL_TO_PAY, price);
    invoice.SetDoubleById(SALES_BALANCE, price);
    invoice.m_items.Add(Line(item, 1, price, u""));
    invoice.m_bValid = TRUE;
    ASSERT_TRUE(app_->m_salesTable.SaveRecord(&invoice));
  }
  // A payment of the customer received here, under the server id if any.
  void AddPayment(short id, const char16_t* customer, double amount, short status = DOC_SENT,
                  const char16_t* txnId = u"") {
    CReceivePaymentRecord payment;
    payment.SetShortById(PAYMENT_PDAID, id);
    payment.SetShortById(PAYMENT_STATUS, status);
    payment.SetStringById(PAYMENT_CUSTOMER, customer);
    if (*txnId != u'\0') payment.SetStringById(PAYMENT_TXN_ID, txnId);
    payment.SetDoubleById(PAYMENT_AMOUNT, amount);
    payment.m_bValid = TRUE;
    ASSERT_TRUE(app_->m_receivePaymentTable.AddRecord(&payment));
  }
  // The list's one document opened again; `onScreen` runs on its screen.
  template <class TList, class TScreen>
  static void ReopenTheOne(const std::function<void(HWND, TScreen&)>& onScreen) {
    TList list(nullptr);
    gwes::test::OnModal(TList::kPortraitTemplate, [&](HWND dialog) {
      ASSERT_EQ(list.m_grid.GetRowCount(), 2);
      test_support::SelectGridCell(dialog, TList::kGrid, 1, 0);
      gwes::test::Command(dialog, TList::kCmdEdit);
    });
    gwes::test::OnModal(TScreen::kPortraitTemplate, [&](HWND dialog) {
      onScreen(dialog, *static_cast<TScreen*>(CWnd::FromHandle(dialog)));
    });
    list.DoModal();
    gwes::test::ClearScripts();
  }
  // The list's one document opened again and saved as it stands; the
  // amount its screen showed.
  template <class TList, class TScreen>
  static std::u16string EditAndSave() {
    std::u16string amount;
    ReopenTheOne<TList, TScreen>([&](HWND dialog, TScreen&) {
      amount = ItemText(dialog, TScreen::kAmountBox);
      gwes::test::Command(dialog, TScreen::kCmdSave);
    });
    return amount;
  }
  // Runs a sync job as its menu command does; the job shows no box.
  void Run(int kind) {
    RunSyncJob(*app_, kind, nullptr, 0, 0, nullptr);
    test_support::ExpectNoBoxes();
  }
  // An invoice INV-5000 of `mugs` mugs taken on this handheld, waiting to go
  // (or in another status).
  void Take(short localId, const char16_t* customer, short mugs, short status = DOC_LOCAL) {
    CSalesRecord invoice;
    invoice.SetShortById(SALES_PDAID, localId);
    invoice.SetShortById(SALES_STATUS, status);
    invoice.SetStringById(SALES_CUSTOMER, customer);
    invoice.SetStringById(SALES_REF_ID, u"INV-5000");
    invoice.SetDoubleById(SALES_TOTAL_TO_PAY, mugs * 8.5);
    invoice.m_items.Add(Line(u"MUG", mugs, 8.5, u"Non"));
    invoice.m_bValid = TRUE;
    ASSERT_TRUE(app_->m_salesTable.AddRecord(&invoice));
  }
  // The invoice page of a local id as the last print left it.
  static std::string InvoiceHtmlFile(short id) {
    TCHAR temp[260] = {};
    GetTempPathW(260, temp);
    CString path(temp);
    path.AppendFormat(u"bqinvoice%d.html", static_cast<int>(id));
    CFile file;
    if (!file.Open(path, CFile::modeRead)) {
      ADD_FAILURE() << "no printed invoice " << id;
      return "";
    }
    std::string html(static_cast<size_t>(file.GetLength()), '\0');
    file.Read(html.data(), static_cast<UINT>(html.size()));
    file.Close();
    return html;
  }
  // The customer's invoice chosen in the Invoice List, the command given
  // there, and the list left.
  static void OnInvoiceInList(const char16_t* customer, UINT command) {
    CInvoiceListDlg list(nullptr);
    gwes::test::OnModal(CInvoiceListDlg::kPortraitTemplate, [&](HWND dialog) {
      list.m_invoiceBox.SelectString(-1, customer);
      list.OnInvoiceChosen();
      gwes::test::Command(dialog, command);
      gwes::test::Command(dialog, CInvoiceListDlg::kCmdExit);
    });
    list.DoModal();
    gwes::test::ClearScripts();
  }
  using Walk = std::function<void(HWND, CInvoiceDlg&)>;
  // The customer's invoice opened from the Invoice List, `walk` done on it
  // and stored again.
  static void Reopen(const char16_t* customer, const Walk& walk) {
    CInvoiceListDlg list(nullptr);
    gwes::test::OnModal(CInvoiceListDlg::kPortraitTemplate, [&](HWND dialog) {
      list.m_invoiceBox.SelectString(-1, customer);
      list.OnInvoiceChosen();
      gwes::test::Command(dialog, CInvoiceListDlg::kCmdOpen);
    });
    gwes::test::OnModal(CInvoiceDlg::kPortraitTemplate, [&](HWND dialog) {
      walk(dialog, *static_cast<CInvoiceDlg*>(CWnd::FromHandle(dialog)));
      gwes::test::Command(dialog, CInvoiceDlg::kCmdStore);
      EndDialog(dialog, IDCANCEL);
    });
    list.DoModal();
    gwes::test::ClearScripts();
  }
  // The invoice page of a local id, printed now.
  static std::string PrintedInvoiceHtml(short id) {
    BuildInvoiceHtml(id, nullptr);
    return InvoiceHtmlFile(id);
  }
  // Whether a printed page holds a part of text.
  static bool Holds(const std::string& document, const std::string& part) {
    return document.find(part) != std::string::npos;
  }
  // A line as a printed page shows it in its table of lines.
  static std::string Row(const std::string& qty, const std::string& desc, const std::string& price,
                         const std::string& amount) {
    return "align=\"right\">" + qty + "</th><th nowrap class=\"ms-grid3-1110-even\" align=\"left\">" + desc +
           "</th><th nowrap class=\"ms-grid3-1110-even\" align=\"right\">" + price +
           "</th><th nowrap class=\"ms-grid3-1110-even\" align=\"right\">" + amount + "</th>";
  }
  // The figure printed beside a label of the totals box. A label the page
  // does not print fails, so two missing figures never compare equal.
  static std::string Figure(const std::string& document, const std::string& label) {
    const size_t at = document.find(label + "</");
    if (at == std::string::npos) {
      ADD_FAILURE() << "no \"" << label << "\" printed";
      return "(no " + label + ")";
    }
    const size_t value = document.find("class=\"ms-color1-1010-even\">", at);
    const size_t start = document.find('>', value) + 1;
    return document.substr(start, document.find("</td>", start) - start);
  }
  // The invoice of a local id as stored here.
  CSalesRecord Invoice(short localId) {
    CSalesRecord invoice;
    EXPECT_TRUE(app_->m_salesTable.FindByShort(&invoice, SALES_PDAID, localId, TRUE));
    return invoice;
  }
  // On the Receive Payment screen: the customer chosen, the question about
  // open invoices answered OK and, in the picker, the row of invoice number
  // `pick` ticked and taken (the one row there is when null; the picker
  // cancelled when empty). The picker's rows as "number amount"; the boxes
  // shown are left for the caller.
  static std::vector<std::u16string> ChooseCustomerAndPick(HWND dialog, const char16_t* customer,
                                                           const char16_t* pick = nullptr) {
    std::vector<std::u16string> rows;
    wince::ScriptMessageBoxAnswer(IDOK);
    gwes::test::OnModal(COpenTxnPickDlg::kPortraitTemplate, [&](HWND picker) {
      auto* list = static_cast<COpenTxnPickDlg*>(CWnd::FromHandle(picker));
      for (int row = 1; row < list->m_grid.GetRowCount(); ++row) {
        const std::u16string number = Str(list->m_grid.GetItemText(row, 2));
        rows.push_back(number + u" " + Str(list->m_grid.GetItemText(row, 3)));
        if (pick != nullptr && number == pick) list->ToggleTick(row);
      }
      if (pick == nullptr) {
        ASSERT_EQ(list->m_grid.GetRowCount(), 2);
        list->ToggleTick(1);
      }
      gwes::test::Command(picker, pick == nullptr || *pick != u'\0' ? COpenTxnPickDlg::kCmdTake
                                                                    : COpenTxnPickDlg::kCmdCancel);
    });
    PostSelectionDone(CWnd::FromHandle(GetDlgItem(dialog, CReceivePaymentDlg::kCustomerBox)), customer, FALSE);
    gwes::test::Pump();
    return rows;
  }
  // Receives a payment of the customer on the Receive Payment screen: the
  // amount the screen proposed. By default a cash payment against the
  // customer's one open invoice; with `invoice` the open invoice of that
  // number is ticked, and with an empty one the payment is against none.
  // With no amount the screen is left unsaved; `ref` is typed with the
  // amount. With `turn`, the screen is turned once its amount box holds the
  // amount (the one typed, else the proposed one), which stays with the
  // customer, and is turned back after.
  std::u16string PayOnScreen(const char16_t* customer, const char16_t* amount, bool turn = false,
                             const char16_t* method = u"Cash", const char16_t* invoice = nullptr,
                             const char16_t* ref = nullptr) {
    std::u16string proposed;
    CReceivePaymentDlg screen(nullptr);
    gwes::test::OnModal(CReceivePaymentDlg::kPortraitTemplate, [&](HWND dialog) {
      PostSelectionDone(CWnd::FromHandle(GetDlgItem(dialog, CReceivePaymentDlg::kMethodBox)), method, FALSE);
      gwes::test::Pump();
      if (invoice != nullptr && *invoice == u'\0') {
        wince::ScriptMessageBoxAnswer(IDCANCEL);
        PostSelectionDone(CWnd::FromHandle(GetDlgItem(dialog, CReceivePaymentDlg::kCustomerBox)), customer, FALSE);
        gwes::test::Pump();
      } else {
        ChooseCustomerAndPick(dialog, customer, invoice);
      }
      proposed = ItemText(dialog, CReceivePaymentDlg::kAmountBox);
      if (amount != nullptr) SetDlgItemTextW(dialog, CReceivePaymentDlg::kAmountBox, amount);
      if (amount != nullptr && ref != nullptr) SetDlgItemTextW(dialog, CReceivePaymentDlg::kRefBox, ref);
      if (turn) {
        Rotate(DMDO_90);
        EXPECT_EQ(ItemText(dialog, CReceivePaymentDlg::kAmountBox), amount != nullptr ? amount : proposed);
        EXPECT_EQ(ItemText(dialog, CReceivePaymentDlg::kCustomerBox), customer);
      }
      gwes::test::Command(dialog, amount != nullptr ? CReceivePaymentDlg::kCmdSave : CReceivePaymentDlg::kCmdExit);
    });
    screen.DoModal();
    Rotate(DMDO_0);
    gwes::test::ClearScripts();
    test_support::TakeBoxes();
    return proposed;
  }
  // The customer's payments held, by amount in cents.
  std::vector<long> HeldPayments(const char16_t* customer) {
    std::vector<long> cents;
    ForEachInKeyOrder(app_->m_receivePaymentTable, PAYMENT_CUSTOMER, [&](const CRecord& payment, DWORD) {
      if (Str(payment.GetStringValue(PAYMENT_CUSTOMER)) == customer)
        cents.push_back(std::lround(payment.GetDoubleValue(PAYMENT_AMOUNT) * 100));
    });
    std::sort(cents.begin(), cents.end());
    return cents;
  }
  // The customer's open invoices the Receive Payment screen offers, by
  // local id, in cents.
  static std::map<short, long> OpenBalancesById(const char16_t* customer) {
    CReceivePaymentDlg screen(nullptr);
    CSalesArray invoices;
    screen.FindOpenInvoices(invoices, customer);
    std::map<short, long> open;
    for (INT_PTR i = 0; i < invoices.GetSize(); ++i)
      open[invoices[i].GetShortValue(SALES_PDAID)] = std::lround(invoices[i].GetDoubleValue(SALES_BALANCE) * 100);
    return open;
  }
  // The same by invoice number.
  static std::map<std::u16string, long> OpenBalancesByNumber(const char16_t* customer) {
    CReceivePaymentDlg screen(nullptr);
    CSalesArray invoices;
    screen.FindOpenInvoices(invoices, customer);
    std::map<std::u16string, long> open;
    for (INT_PTR i = 0; i < invoices.GetSize(); ++i)
      open[Str(invoices[i].GetStringValue(SALES_REF_ID))] = std::lround(invoices[i].GetDoubleValue(SALES_BALANCE) * 100);
    return open;
  }
  // The deposit screen's rows of the payers as "payer amount" (every other
  // payer's left out); the rows of `ticked` ticked and, when an account is
  // given, deposited to it.
  static std::vector<std::u16string> OnDepositScreen(std::initializer_list<const char16_t*> payers,
                                                     std::initializer_list<const char16_t*> ticked = {},
                                                     const char16_t* account = nullptr) {
    const auto among = [](std::initializer_list<const char16_t*> names, const std::u16string& name) {
      return std::any_of(names.begin(), names.end(), [&](const char16_t* one) { return name == one; });
    };
    std::vector<std::u16string> rows;
    CPaymentToDepositDlg screen(nullptr);
    gwes::test::OnModal(CPaymentToDepositDlg::kPortraitTemplate, [&](HWND dialog) {
      for (int row = 1; row < screen.m_grid.GetRowCount(); ++row) {
        const std::u16string payer = Str(screen.m_grid.GetItemText(row, 2));
        if (among(payers, payer)) rows.push_back(payer + u" " + Str(screen.m_grid.GetItemText(row, 3)));
        if (among(ticked, payer)) test_support::SelectGridCell(dialog, CPaymentToDepositDlg::kGrid, row, 0);
      }
      if (account == nullptr) {
        gwes::test::Command(dialog, CPaymentToDepositDlg::kCmdExit);
        return;
      }
      PostSelectionDone(CWnd::FromHandle(GetDlgItem(dialog, CPaymentToDepositDlg::kAccountBox)), account, FALSE);
      gwes::test::Pump();
      gwes::test::Command(dialog, CPaymentToDepositDlg::kCmdSave);
    });
    screen.DoModal();
    gwes::test::ClearScripts();
    return rows;
  }
  // The deposit list's one deposit opened again; `onScreen` runs on its screen.
  static void ReopenDeposit(const std::function<void(HWND, CPaymentToDepositDlg&)>& onScreen) {
    ReopenTheOne<CPaymentToDepositListDlg, CPaymentToDepositDlg>(onScreen);
    test_support::Rotate(DMDO_0);
  }
  // The deposits held, by the payment each names.
  std::vector<short> DepositedPaymentIds() {
    std::vector<short> payments;
    ForEachInKeyOrder(app_->m_paymentDepositTable, DEPOSIT_PDAID, [&](const CRecord& deposit, DWORD) {
      payments.push_back(deposit.GetShortValue(DEPOSIT_PAYMENT_LOCAL_ID));
    });
    return payments;
  }
  // The customers and jobs the invoice list offers.
  static std::vector<std::u16string> Entries(CInvoiceListDlg& list) {
    std::vector<std::u16string> entries;
    for (int i = 0; i < list.m_invoiceBox.GetCount(); ++i) {
      CString text;
      list.m_invoiceBox.GetLBText(i, text);
      entries.push_back(Str(text));
    }
    return entries;
  }
  using ScreenTest::Choose;
  static void Choose(CInvoiceListDlg& list, const char16_t* entry) {
    list.m_invoiceBox.SelectString(-1, entry);
    list.OnInvoiceChosen();
  }
  static CLineItemRecord Line(const char16_t* code, short qty, double price, const char16_t* taxCode) {
    return test_support::TaxedLine(code, qty, price, taxCode);
  }
  // What the invoice screen shows in a cell: its editor's text while it is edited.
  static std::u16string Shown(CInvoiceDlg& dlg, int row, int col) {
    HWND editor = GetDlgItem(dlg.m_grid.GetSafeHwnd(), IDC_INPLACE_CONTROL);
    const CCellID focus = dlg.m_grid.GetFocusCell();
    if (editor != nullptr && focus.row == row && focus.col == col) return gwes::test::WindowText(editor);
    return test_support::Str(dlg.m_grid.GetItemText(row, col));
  }
  // An icon button draws itself (the layout check sees to its icon).
  static bool IsIconButton(HWND dialog, int id) {
    return (GetWindowLongW(GetDlgItem(dialog, id), GWL_STYLE) & BS_TYPEMASK) == BS_OWNERDRAW;
  }
  static void Shot(const std::string& name) {
    gwes::test::Pump();
    EXPECT_FALSE(gwes::test::Screenshot(name).empty());
  }
  // Types into the cell editor that has the focus and enters it with "E".
  static void TypeAndEnter(HWND dialog, const char* text) {
    gwes::test::Type(text);
    gwes::test::Command(dialog, CInvoiceDlg::kEnter);
  }
};

// The sales screens against the stand-in desktop server, started for the
// test over the real sync path, with more handhelds of the company on call.
class SalesWithServerTest : public test_support::WithServer<SalesTest> {
 protected:
  void SetUp() override {
    WithServer<SalesTest>::SetUp();
    handhelds_ = {folder_};
  }
  void TearDown() override {
    WithServer<SalesTest>::TearDown();
    for (size_t i = 1; i < handhelds_.size(); ++i) test_support::RemoveFolder(handhelds_[i]);
  }
  // The lists a new handheld of the company starts with.
  virtual void AddLists() {}
  // Moves the test to handheld n of the company (0 is the test's own; a new
  // one starts with the lists only), logging on to the same server.
  void UseHandheld(size_t n) {
    const CString address = app_->m_strServerAddress, port = app_->m_strServerPort;
    app_.reset();
    wince::CloseObjectStore();
    const bool fresh = handhelds_.size() <= n;
    while (handhelds_.size() <= n) handhelds_.push_back(test_support::NewFolder("bq-sales-other"));
    current_ = n;
    ASSERT_TRUE(wince::OpenDevice(handhelds_[n]));
    app_ = std::make_unique<CAppData>();
    EnsureDefaultBackgrounds(app_.get());
    app_->m_strServerAddress = address;
    app_->m_strServerPort = port;
    SetLogOnIdentity(u"1001", u"counter");
    if (fresh) AddLists();
  }

  // Invoices of the customer at these prices, one line each, under local
  // ids from `firstId`, stored and sent: their numbers.
  std::vector<std::u16string> SendInvoices(const char16_t* customer, std::initializer_list<double> prices,
                                           short firstId) {
    short id = firstId;
    for (double price : prices) {
      CSalesRecord invoice;
      invoice.SetShortById(SALES_PDAID, id++);
      invoice.SetShortById(SALES_STATUS, DOC_LOCAL);
      invoice.SetStringById(SALES_CUSTOMER, customer);
      invoice.SetDoubleById(SALES_TOTAL_TO_PAY, price);
      invoice.SetDoubleById(SALES_BALANCE, price);
      invoice.m_items.Add(Line(u"MUG-BLU", 1, price, u""));
      invoice.m_bValid = TRUE;
      EXPECT_TRUE(app_->m_salesTable.SaveRecord(&invoice));
    }
    Run(SYNC_UPLOAD_ALL_INVOICES);
    std::vector<std::u16string> numbers;
    for (short i = firstId; i < id; ++i) numbers.push_back(Str(Invoice(i).GetStringValue(SALES_REF_ID)));
    return numbers;
  }

  std::vector<std::string> handhelds_;  // the company's handhelds' folders, the test's own first
  size_t current_ = 0;                  // the one the test is on
};

}  // namespace sales_test
