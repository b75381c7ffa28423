// The crash campaign's driver: stores documents through the program's real
// screens on a device, as a user at the keypad would (invoices and estimates
// on the invoice screen; purchase orders, bills, checks, card charges and
// incoming and outgoing stock transfers on the line-item screen), and says
// on standard output what it stores, so that the campaign that kills it
// knows what must be on the device afterwards.
//
//   crash_driver --device DIR --documents N --serial S [--seed X]
//                [--kinds KIND,...] [--edit] [--cut-after-commits K]
//
// Kinds: invoice, estimate, order, bill, check, charge, incoming, outgoing,
// payment (a bill paid), received (a payment received against an invoice),
// deposit (received payments deposited), register (a payment entered in the
// check register); without --kinds a third of the documents go through the
// invoice screen, a third through the line-item screen and a third through
// the payment screens. A payment that finds nothing to pay, receive against
// or deposit stores what it needs instead. --edit makes the first document
// an edit of the newest document of its kind that waits for upload (an
// invoice for an estimate), or a new one when none waits; without it one in
// four of the documents after the first is an edit of the newest of its
// kind that waits, unless its answer was lost. An edited invoice or payment is stored in place
// of the one it was opened from, under a new local id; a document of the
// line-item screen keeps its local id and its lines are replaced.
// --cut-after-commits ends the process right after the K-th commit of the
// object store that the first document's store command makes, as a kill
// would.
//
// Output, one line each, written before the next step:
//   ready                          the device is open and the screens wired
//   saving SERIAL KIND REPLACED CODE,...
//                                  the store command is about to be given;
//                                  REPLACED is the serial of the document an
//                                  edit stores in place of (0 for none); an
//                                  expense line's code is "=" and its account
//   saved SERIAL ID                the store command returned; ID is the
//                                  document's local id (0 for a deposit)
//   no products                    the device holds no products to sell
// Every line the driver adds carries SERIAL, an item line as its quantity,
// an expense line as its amount, so its lines are known wherever they end
// up; a payment's amount is its SERIAL, a deposit's memo, and a deposit's
// codes are "#" and the amounts of the payments it deposits. Exit status
// 0, 2 on a usage error, 3 when the device does not open.
#include "app/appdata.h"
#include "app/frame/default_backgrounds.h"
#include "banking/check_register_dlg.h"
#include "app/services.h"
#include "app/table_walk.h"
#include "gwes/screen.h"
#include "gwes/testdriver.h"
#include "gridctrl/GridNotify.h"
#include "purchasing/bill_payments.h"
#include "purchasing/pay_bill_dlg.h"
#include "purchasing/transaction_items_dlg.h"
#include "sales/invoice_dlg.h"
#include "sales/payment_to_deposit_dlg.h"
#include "sales/receive_payment_dlg.h"
#include "store/answer_wait.h"
#include "store/document_status.h"
#include "wince/codepage.h"
#include "wince/device.h"

#include "../../program/wiring.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

const char kUsage[] =
    "usage: crash_driver --device DIR --documents N --serial S [--seed X] [--kinds KIND,...] [--edit]\n"
    "                    [--cut-after-commits K]\n"
    "kinds: invoice estimate order bill check charge incoming outgoing payment received deposit register\n";

// The kinds of the line-item screen: where each is stored, its local id
// and status fields, and whether it has expense lines.
struct LineKind {
  const char* name;
  int txnKind;
  CTable& (*table)(CAppData&);
  WORD idProp;
  WORD statusProp;
  bool expenses;
};

const LineKind kLineKinds[] = {
    {"order", TXN_PURCHASE_ORDER, [](CAppData& a) -> CTable& { return a.m_purchaseOrderTable; }, PO_PDAID, PO_STATUS,
     false},
    {"bill", TXN_BILL, [](CAppData& a) -> CTable& { return a.m_billTable; }, BILL_PDAID, BILL_STATUS, true},
    {"check", TXN_CHECK, [](CAppData& a) -> CTable& { return a.m_checkTable; }, BANKING_PDAID, BANKING_STATUS, true},
    {"charge", TXN_CARD_CHARGE, [](CAppData& a) -> CTable& { return a.m_cardChargeTable; }, BANKING_PDAID,
     BANKING_STATUS, true},
    {"incoming", TXN_INCOMING, [](CAppData& a) -> CTable& { return a.m_incomingTable; }, TRANSFER_PDAID,
     TRANSFER_STATUS, false},
    {"outgoing", TXN_OUTGOING, [](CAppData& a) -> CTable& { return a.m_outgoingTable; }, TRANSFER_PDAID,
     TRANSFER_STATUS, false},
};

const LineKind* FindLineKind(const std::string& name) {
  for (const LineKind& kind : kLineKinds)
    if (name == kind.name) return &kind;
  return nullptr;
}

// Kinds stored on screens of their own, without lines: a bill payment, a
// payment received, payments deposited, a check register entry.
const char* const kPaymentKinds[] = {"payment", "received", "deposit", "register"};

bool IsPaymentKind(const std::string& name) {
  for (const char* kind : kPaymentKinds)
    if (name == kind) return true;
  return false;
}

bool IsKnownKind(const std::string& name) {
  return name == "invoice" || name == "estimate" || FindLineKind(name) || IsPaymentKind(name);
}

struct Options {
  std::string device;
  int documents = 0;
  int serial = 0;
  unsigned seed = 0;
  std::vector<std::string> kinds;
  bool edit = false;
  int cutAfterCommits = 0;
};

bool ParseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string name = argv[i];
    if (name == "--edit") {
      options.edit = true;
      continue;
    }
    if (i + 1 >= argc) return false;
    const char* value = argv[++i];
    if (name == "--device") {
      options.device = value;
    } else if (name == "--documents") {
      options.documents = std::atoi(value);
    } else if (name == "--serial") {
      options.serial = std::atoi(value);
    } else if (name == "--cut-after-commits") {
      options.cutAfterCommits = std::atoi(value);
    } else if (name == "--seed") {
      options.seed = static_cast<unsigned>(std::strtoul(value, nullptr, 10));
    } else if (name == "--kinds") {
      std::istringstream list(value);
      for (std::string kind; std::getline(list, kind, ',');) {
        if (!IsKnownKind(kind)) return false;
        options.kinds.push_back(kind);
      }
    } else {
      return false;
    }
  }
  // The serial is every line's quantity: a short, above zero.
  return !options.device.empty() && options.documents >= 0 && options.serial > 0 &&
         options.serial + options.documents <= 32767;
}

// One line to the campaign, unbuffered: it must be out before the next step.
void Say(const std::string& line) {
  const std::string text = line + "\n";
  if (write(1, text.data(), text.size()) < 0) std::_Exit(4);
}

// The documents an edit may open: any that waits, but for those noted as
// sent with their answer lost (the screens refuse them).
bool MayEdit(const CTable& table, short id) { return !CAnswerWaitTable().Holds(table, id); }

void SaySaved(int serial, short id) {
  Say("saved " + std::to_string(serial) + " " + std::to_string(id));
}

// Product codes the keypad road can sell: no tax items, plain characters;
// with `stockedOnly` the items a stock transfer takes.
std::vector<std::string> SellableCodes(CAppData& app, bool stockedOnly = false) {
  std::vector<std::string> codes;
  ForEachInKeyOrder(app.m_productTable, PRODUCT_CODE, [&](const CRecord& product, DWORD) {
    // Items that make a plain line: not tax, subtotal, discount or charge items.
    const CString type = product.GetStringValue(PRODUCT_TYPE);
    bool plain = type.IsEmpty() && !stockedOnly;
    for (LPCTSTR kind : {u"Inventory Part", u"Inventory Assembly", u"Service", u"Non-inventory Part"})
      plain = plain || (type.CompareNoCase(kind) == 0 && (!stockedOnly || kind[0] == u'I'));
    if (!plain) return;
    const std::string code = wince::ToUtf8(static_cast<LPCTSTR>(product.GetStringValue(PRODUCT_CODE)));
    if (code.empty() || code.size() > 30) return;
    for (char c : code)
      if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-') return;
    codes.push_back(code);
  });
  return codes;
}

// Expense accounts, by full name: an expense line's account. Names with a
// comma would not survive the announcement.
std::vector<CString> ExpenseAccounts(CAppData& app) {
  std::vector<CString> accounts;
  ForEachInKeyOrder(app.m_accountTable, ACCOUNT_NAME, [&](const CRecord& account, DWORD) {
    const CString type = account.GetStringValue(ACCOUNT_TYPE);
    const CString name = account.GetStringValue(LIST_FULLNAME);
    if ((type.CompareNoCase(u"Expense") == 0 || type.CompareNoCase(u"OtherExpense") == 0) && !name.IsEmpty() &&
        name.Find(u',') < 0)
      accounts.push_back(name);
  });
  return accounts;
}

CString FirstVendor(CAppData& app) {
  CString name;
  ForEachInKeyOrder(app.m_vendorTable, VENDOR_NAME, [&](const CRecord& vendor, DWORD) {
    if (name.IsEmpty()) name = vendor.GetStringValue(LIST_FULLNAME);
  });
  return name;
}

CString FirstCustomer(CAppData& app) {
  CString name;
  ForEachInKeyOrder(app.m_customerTable, CUSTOMER_NAME, [&](const CRecord& customer, DWORD) {
    if (name.IsEmpty()) name = customer.GetStringValue(LIST_FULLNAME);
  });
  return name.IsEmpty() ? CString(u"Walk-in") : name;
}

// The keys of the keypad that type a number.
void TypeOnKeypad(HWND dialog, int number) {
  static const int kDigits[] = {IDC_INVOICE_KEY0, IDC_INVOICE_KEY1, IDC_INVOICE_KEY2, IDC_INVOICE_KEY3,
                                IDC_INVOICE_KEY4, IDC_INVOICE_KEY5, IDC_INVOICE_KEY6, IDC_INVOICE_KEY7,
                                IDC_INVOICE_KEY8, IDC_INVOICE_KEY9};
  for (char c : std::to_string(number)) gwes::test::Command(dialog, kDigits[c - '0']);
}

// An invoice that waits for upload, the newest: its local id and its
// serial (its newest line's quantity); 0 when there is none.
std::pair<short, int> PendingInvoice(CAppData& app) {
  std::pair<short, int> found{0, 0};
  ForEachInKeyOrder(app.m_salesTable, SALES_PDAID, [&](const CRecord& invoice, DWORD) {
    const short id = invoice.GetShortValue(SALES_PDAID);
    if (invoice.GetShortValue(SALES_STATUS) == DOC_LOCAL && MayEdit(app.m_salesTable, id)) found.first = id;
  });
  if (found.first == 0) return found;
  CSalesRecord invoice;
  app.m_salesTable.FindByShort(&invoice, SALES_PDAID, found.first, TRUE);
  for (INT_PTR i = 0; i < invoice.m_items.GetSize(); ++i)
    found.second = std::max<int>(found.second, invoice.m_items[i].GetShortValue(LINE_QUANTITY));
  return found;
}

// One document through the screen: each code typed and entered, its
// quantity set to the serial on the keypad, the customer taken, then Store.
// An edit opens a waiting invoice as its list does and adds the lines to it.
void StoreDocument(CAppData& app, int kind, const std::vector<std::string>& codes, int serial,
                   const CString& customer, bool edit, int cutAfterCommits) {
  CInvoiceDlg dlg(nullptr);
  dlg.m_nTransactionKind = kind;
  int replaced = 0;
  if (edit) {
    const auto [id, oldSerial] = PendingInvoice(app);
    if (id != 0 && app.m_salesTable.FindByShort(&dlg.m_invoice, SALES_PDAID, id, TRUE)) {
      dlg.m_nTransactionKind = kind = CInvoiceDlg::kInvoice;
      dlg.m_nReplacedId = id;
      dlg.m_bSupplied = TRUE;
      replaced = oldSerial;
    }
  }
  gwes::test::OnModal(CInvoiceDlg::kPortraitTemplate, [&](HWND dialog) {
    for (const std::string& code : codes) {
      gwes::test::Type(code.c_str());
      gwes::test::Command(dialog, CInvoiceDlg::kEnter);
      gwes::test::Command(dialog, CInvoiceDlg::kQty);
      gwes::test::Command(dialog, CInvoiceDlg::kClear);
      TypeOnKeypad(dialog, serial);
      gwes::test::Command(dialog, CInvoiceDlg::kEnter);
    }
    // What the screen holds is the document, whatever it made of the keys.
    std::string list;
    for (INT_PTR i = 0; i < dlg.m_lines.GetSize(); ++i)
      list += (list.empty() ? "" : ",") + wince::ToUtf8(static_cast<LPCTSTR>(dlg.m_lines[i].GetStringValue(LINE_CODE)));
    if (list.empty()) {
      dlg.EndDialog(IDOK);
      return;
    }
    if (kind == CInvoiceDlg::kEstimate)
      dlg.m_estimate.SetStringById(ESTIMATE_CUSTOMER, customer);
    else
      dlg.m_invoice.SetStringById(SALES_CUSTOMER, customer);
    Say("saving " + std::to_string(serial) + (kind == CInvoiceDlg::kEstimate ? " estimate " : " invoice ") +
        std::to_string(replaced) + " " + list);
    wince::EndAfterCommitsForTest(cutAfterCommits);
    gwes::test::Command(dialog, CInvoiceDlg::kCmdStore);
    wince::EndAfterCommitsForTest(0);
    if (dlg.m_lines.GetSize() == 0) SaySaved(serial, static_cast<short>(app.m_nTransactionId - 1));
    dlg.EndDialog(IDOK);
  });
  dlg.DoModal();
}


// What a document of the line-item screen is made of: the parties to name
// and the lines to add.
struct LineDocument {
  std::vector<std::string> items;
  std::vector<CString> expenses;  // accounts
  CString vendor, customer;
  CString from, to;  // the locations of a transfer between two, or none
};

// The line's serial: an item line's quantity, an expense line's amount.
int NewestSerial(const CLineItemArray& items, const CLineItemArray* expenses) {
  int serial = 0;
  for (INT_PTR i = 0; i < items.GetSize(); ++i) serial = std::max<int>(serial, items[i].GetShortValue(LINE_QUANTITY));
  if (expenses != nullptr)
    for (INT_PTR i = 0; i < expenses->GetSize(); ++i)
      serial = std::max(serial, static_cast<int>(expenses->GetAt(i).GetDoubleValue(LINE_PRICE)));
  return serial;
}

// Opens the newest document of the kind that waits for upload as its list
// hands it to the line-item screen; its serial, or 0 when none waits.
int OpenPendingDocument(CAppData& app, const LineKind& kind, CTransactionItemsDlg& dlg) {
  short newest = 0;
  ForEachInKeyOrder(kind.table(app), kind.idProp, [&](const CRecord& document, DWORD) {
    const short status = document.GetShortValue(kind.statusProp);
    const short id = document.GetShortValue(kind.idProp);
    if ((status == DOC_LOCAL || status == DOC_UPLOAD_FAILED) && MayEdit(kind.table(app), id)) newest = id;
  });
  if (newest == 0 || !kind.table(app).FindByShort(&dlg.Document(), kind.idProp, newest, TRUE)) return 0;
  dlg.m_bUseGivenDocument = TRUE;
  if (auto* doc = dynamic_cast<CExpenseTxnRecord*>(&dlg.Document()))
    return NewestSerial(doc->m_items, &doc->m_expenses);
  if (auto* doc = dynamic_cast<CTxnRecord*>(&dlg.Document())) return NewestSerial(doc->m_items, nullptr);
  return 0;
}

// The number typed on the line-item screen's keypad into the cell being edited.
void TypeOnItemsKeypad(HWND dialog, int number) {
  static const int kDigits[] = {IDC_TXN_ITEMS_KEY0, IDC_TXN_ITEMS_KEY1, IDC_TXN_ITEMS_KEY2, IDC_TXN_ITEMS_KEY3,
                                IDC_TXN_ITEMS_KEY4, IDC_TXN_ITEMS_KEY5, IDC_TXN_ITEMS_KEY6, IDC_TXN_ITEMS_KEY7,
                                IDC_TXN_ITEMS_KEY8, IDC_TXN_ITEMS_KEY9};
  for (char c : std::to_string(number)) gwes::test::Command(dialog, kDigits[c - '0']);
}

// A tap on a cell of the grid, its text cleared, the number typed on the
// keypad and entered.
void EnterNumber(CTransactionItemsDlg& dlg, HWND dialog, int row, int col, int number) {
  dlg.FocusAndEditCell(row, col);
  gwes::test::Command(dialog, CTransactionItemsDlg::kClear);
  TypeOnItemsKeypad(dialog, number);
  gwes::test::Command(dialog, CTransactionItemsDlg::kEnter);
}

// Names a new document's parties as its header screen would: the vendor of
// an order, bill, check or card charge; the two locations of a transfer
// between them, or the customer a transfer comes from or goes to (at the
// default location). An edited document keeps its own.
void NameParties(CTransactionItemsDlg& dlg, const LineDocument& doc) {
  if (dlg.m_bUseGivenDocument) return;
  CRecord& transfer = dlg.Document();
  if (dlg.m_nKind == TXN_INCOMING || dlg.m_nKind == TXN_OUTGOING) {
    const bool between = !doc.from.IsEmpty();
    transfer.SetShortById(TRANSFER_TYPE, between ? 0 : 1);
    transfer.SetStringById(TRANSFER_FROM, between ? doc.from : dlg.m_nKind == TXN_INCOMING ? doc.customer : CString());
    transfer.SetStringById(TRANSFER_TO, between ? doc.to : dlg.m_nKind == TXN_OUTGOING ? doc.customer : CString());
    return;
  }
  switch (dlg.m_nKind) {
    case TXN_PURCHASE_ORDER: dlg.m_purchaseOrder.SetStringById(PO_VENDOR, doc.vendor); break;
    case TXN_BILL: dlg.m_bill.SetStringById(BILL_VENDOR, doc.vendor); break;
    case TXN_CHECK: dlg.m_check.SetStringById(BANKING_FROM, doc.vendor); break;
    case TXN_CARD_CHARGE: dlg.m_cardCharge.SetStringById(BANKING_FROM, doc.vendor); break;
    default: break;
  }
}

// One document through the line-item screen: each product code typed into
// the blank row and entered, its quantity set to the serial on the keypad;
// each expense account typed, its amount the serial; the parties named,
// then Save. An edit opens a waiting document of the kind as its list does
// and adds the lines to it; it is saved under its own local id.
void StoreLineDocument(CAppData& app, const LineKind& kind, const LineDocument& doc, int serial, bool edit,
                       int cutAfterCommits) {
  CTransactionItemsDlg dlg(nullptr);
  dlg.m_nKind = kind.txnKind;
  const int replaced = edit ? OpenPendingDocument(app, kind, dlg) : 0;
  gwes::test::OnModal(CTransactionItemsDlg::kPortraitTemplate, [&](HWND dialog) {
    if (dlg.HasExpenseLines()) {
      dlg.m_contentCombo.SetCurSel(CTransactionItemsDlg::kItemLines);
      dlg.OnContentType();
    }
    for (const std::string& code : doc.items) {
      const int row = static_cast<int>(dlg.m_items.GetSize()) + 1;
      dlg.FocusAndEditCell(row, CTransactionItemsDlg::kColName);
      gwes::test::Command(dialog, CTransactionItemsDlg::kClear);
      gwes::test::Type(code.c_str());
      gwes::test::Command(dialog, CTransactionItemsDlg::kEnter);
      if (dlg.m_items.GetSize() >= row) EnterNumber(dlg, dialog, row, CTransactionItemsDlg::kColQty, serial);
    }
    if (dlg.HasExpenseLines() && !doc.expenses.empty()) {
      dlg.m_contentCombo.SetCurSel(CTransactionItemsDlg::kExpenseLines);
      dlg.OnContentType();
      for (const CString& account : doc.expenses) {
        const int row = static_cast<int>(dlg.m_expenses.GetSize()) + 1;
        dlg.FocusAndEditCell(row, CTransactionItemsDlg::kColAccount);
        gwes::test::Command(dialog, CTransactionItemsDlg::kClear);
        gwes::test::Type(wince::ToUtf8(static_cast<LPCTSTR>(account)).c_str());
        gwes::test::Command(dialog, CTransactionItemsDlg::kEnter);
        EnterNumber(dlg, dialog, row, CTransactionItemsDlg::kColAmount, serial);
      }
    }
    // What the screen holds is the document, whatever it made of the keys.
    std::string list;
    for (INT_PTR i = 0; i < dlg.m_items.GetSize(); ++i)
      list += (list.empty() ? "" : ",") + wince::ToUtf8(static_cast<LPCTSTR>(dlg.m_items[i].GetStringValue(LINE_CODE)));
    for (INT_PTR i = 0; i < dlg.m_expenses.GetSize(); ++i)
      list += (list.empty() ? "=" : ",=") +
              wince::ToUtf8(static_cast<LPCTSTR>(dlg.m_expenses[i].GetStringValue(LINE_CODE)));
    if (list.empty()) {
      dlg.EndDialog(IDOK);
      return;
    }
    NameParties(dlg, doc);
    const short storedId = dlg.m_sStoredId;
    Say("saving " + std::to_string(serial) + " " + kind.name + " " + std::to_string(replaced) + " " + list);
    wince::EndAfterCommitsForTest(cutAfterCommits);
    gwes::test::Command(dialog, CTransactionItemsDlg::kCmdSave);
    wince::EndAfterCommitsForTest(0);
    if (dlg.m_items.GetSize() == 0 && dlg.m_expenses.GetSize() == 0)
      SaySaved(serial, storedId > 0 ? storedId : static_cast<short>(app.m_nTransactionId - 1));
    dlg.EndDialog(IDOK);
  });
  dlg.DoModal();
}


// ---- Payments: a bill paid, a payment received, payments deposited --------

// A simple screen run: `fill` sets its boxes inside its modal loop and
// answers whether there is anything to store; then the save command is
// given, announced as `announcement` holds it then. True when the screen
// stored and ended itself.
template <class TDialog, class TFill>
bool SaveOnScreen(TDialog& dlg, UINT templateId, UINT saveCommand, const std::string& announcement, int cut,
                  TFill fill) {
  bool stored = false;
  gwes::test::OnModal(templateId, [&](HWND dialog) {
    if (!fill(dialog)) {
      dlg.EndDialog(IDCANCEL);
      return;
    }
    Say(announcement);
    wince::EndAfterCommitsForTest(cut);
    gwes::test::Command(dialog, saveCommand);
    wince::EndAfterCommitsForTest(0);
    stored = !dlg.ContinueModal();
    if (!stored) dlg.EndDialog(IDCANCEL);
  });
  dlg.DoModal();
  return stored;
}

// The newest row of a table, by its local id, that `wanted` takes; 0 for none.
template <class TWanted>
short NewestWhere(CTable& table, WORD idProp, TWanted wanted) {
  short newest = 0;
  ForEachInKeyOrder(table, idProp, [&](const CRecord& row, DWORD) {
    if (wanted(row)) newest = row.GetShortValue(idProp);
  });
  return newest;
}

// A server id the stand-in server gave an upload of the handheld's, or none yet.
bool IsOwnTxn(const CString& txn) { return txn.IsEmpty() || txn.Find(u"TX-") == 0; }

// Waiting for upload, and open to this run's edits.
bool IsWaiting(const CTable& table, const CRecord& row, WORD statusProp, WORD idProp) {
  const short status = row.GetShortValue(statusProp);
  return (status == DOC_LOCAL || status == DOC_UPLOAD_FAILED) && MayEdit(table, row.GetShortValue(idProp));
}

// A payment of the serial's amount on the newest bill that leaves it open,
// or, as an edit, the newest waiting payment changed to that amount; false
// when there is nothing to pay or edit.
bool PayBill(CAppData& app, int serial, bool edit, int cut) {
  CPayBillDlg dlg(nullptr);
  int replaced = 0;
  if (edit) {
    const short id = NewestWhere(app.m_billPaymentTable, BILLPAY_PDAID,
                                 [&](const CRecord& row) {
                                   return IsWaiting(app.m_billPaymentTable, row, BILLPAY_STATUS, BILLPAY_PDAID);
                                 });
    CBillPaymentRecord payment;
    if (id == 0 || !app.m_billPaymentTable.FindByShort(&payment, BILLPAY_PDAID, id, TRUE)) return false;
    if (!app.m_billTable.FindByShort(&dlg.m_bill, BILL_PDAID, payment.GetShortValue(BILLPAY_BILL_LOCAL_ID), TRUE))
      dlg.m_bill.ClearValues();
    dlg.Reopen(payment);
    replaced = static_cast<int>(payment.GetDoubleValue(BILLPAY_AMOUNT));
  } else {
    // What the handheld still owes on a bill is at most what the server
    // does: a bill open here is open there.
    const short id = NewestWhere(app.m_billTable, BILL_PDAID, [&](const CRecord& bill) {
      return OpenAmountOfBill(app, bill) > serial + 1;
    });
    if (id == 0 || !app.m_billTable.FindByShort(&dlg.m_bill, BILL_PDAID, id, TRUE)) return false;
  }
  const std::string announcement = "saving " + std::to_string(serial) + " payment " + std::to_string(replaced);
  if (SaveOnScreen(dlg, CPayBillDlg::kPortraitTemplate, CPayBillDlg::kCmdSave, announcement, cut, [&](HWND dialog) {
        SetDlgItemTextW(dialog, CPayBillDlg::kAmountBox, CString(std::to_string(serial).c_str()));
        return true;
      }))
    SaySaved(serial, static_cast<short>(app.m_nTransactionId - 1));
  return true;
}

// A payment of the serial's amount received against the newest invoice, or,
// as an edit, the newest waiting one changed to that amount.
bool ReceivePayment(CAppData& app, int serial, bool edit, const CString& customer, int cut) {
  CReceivePaymentDlg dlg(nullptr);
  int replaced = 0;
  dlg.m_strCustomer = customer;
  dlg.m_strMethod = u"Cash";
  if (edit) {
    const short id = NewestWhere(app.m_receivePaymentTable, PAYMENT_PDAID,
                                 [&](const CRecord& row) {
                                   return IsWaiting(app.m_receivePaymentTable, row, PAYMENT_STATUS, PAYMENT_PDAID);
                                 });
    CReceivePaymentRecord payment;
    if (id == 0 || !app.m_receivePaymentTable.FindByShort(&payment, PAYMENT_PDAID, id, TRUE)) return false;
    // As its list hands it over.
    const short invoiceId = payment.GetShortValue(PAYMENT_INVOICE_LOCAL_ID);
    if (invoiceId == 0 || !app.m_salesTable.FindByShort(&dlg.m_invoice, SALES_PDAID, invoiceId, TRUE))
      dlg.m_invoice.ClearValues();
    dlg.m_strDate = payment.GetStringValue(PAYMENT_DATE);
    dlg.m_strCustomer = payment.GetStringValue(PAYMENT_CUSTOMER);
    dlg.m_strMethod = payment.GetStringValue(PAYMENT_METHOD);
    dlg.m_nEditId = id;
    replaced = static_cast<int>(payment.GetDoubleValue(PAYMENT_AMOUNT));
  } else {
    const short id = NewestWhere(app.m_salesTable, SALES_PDAID, [](const CRecord&) { return true; });
    if (id == 0 || !app.m_salesTable.FindByShort(&dlg.m_invoice, SALES_PDAID, id, TRUE)) return false;
    dlg.m_strCustomer = dlg.m_invoice.GetStringValue(SALES_CUSTOMER);
  }
  const std::string announcement = "saving " + std::to_string(serial) + " received " + std::to_string(replaced);
  if (SaveOnScreen(dlg, CReceivePaymentDlg::kPortraitTemplate, CReceivePaymentDlg::kCmdSave, announcement, cut,
                   [&](HWND dialog) {
                     SetDlgItemTextW(dialog, CReceivePaymentDlg::kAmountBox, CString(std::to_string(serial).c_str()));
        return true;
                   }))
    SaySaved(serial, static_cast<short>(app.m_nTransactionId - 1));
  return true;
}

// A payment of the serial's amount entered in the check register, or, as an
// edit, the newest waiting entry changed to that amount.
bool EnterInRegister(CAppData& app, int serial, bool edit, int cut) {
  CCheckRegisterDlg dlg(nullptr);
  int replaced = 0;
  if (edit) {
    const short id = NewestWhere(app.m_checkRegisterTable, REGISTER_PDAID,
                                 [&](const CRecord& row) {
                                   return IsWaiting(app.m_checkRegisterTable, row, REGISTER_STATUS, REGISTER_PDAID);
                                 });
    CCheckRegisterRecord entry;
    if (id == 0 || !app.m_checkRegisterTable.FindByShort(&entry, REGISTER_PDAID, id, TRUE)) return false;
    // As its list hands it over.
    dlg.m_strMemo = entry.GetStringValue(REGISTER_NOTES);
    dlg.m_strDateText = entry.GetStringValue(REGISTER_DATE);
    dlg.m_nEditId = id;
    replaced = static_cast<int>(entry.GetDoubleValue(REGISTER_PAYMENT));
  }
  const std::string announcement = "saving " + std::to_string(serial) + " register " + std::to_string(replaced);
  if (SaveOnScreen(dlg, CCheckRegisterDlg::kPortraitTemplate, CCheckRegisterDlg::kCmdSave, announcement, cut,
                   [&](HWND dialog) {
                     SetDlgItemTextW(dialog, CCheckRegisterDlg::kPaymentBox, CString(std::to_string(serial).c_str()));
        return true;
                   }))
    SaySaved(serial, static_cast<short>(app.m_nTransactionId - 1));
  return true;
}

// Up to two of the received payments the deposit screen offers, ticked and
// deposited with the serial as the memo; false when it offers none. The
// announcement names the payments by their amounts (their serials).
bool DepositPayments(CAppData& app, int serial, int cut) {
  CPaymentToDepositDlg dlg(nullptr);
  dlg.m_strMemo = CString(std::to_string(serial).c_str());
  std::string announcement = "saving " + std::to_string(serial) + " deposit 0 ";
  int ticked = 0;
  const auto tick = [&](HWND dialog) {
    auto& grid = dlg.m_grid;
    for (int row = 1; row < grid.GetRowCount() && ticked < 2; ++row) {
      // The server's own payments (brought down by the refresh after a
      // deposit) are not the campaign's to deposit.
      CReceivePaymentRecord payment;
      if (!app.m_receivePaymentTable.FindByShort(&payment, PAYMENT_PDAID, static_cast<short>(grid.GetItemData(row, 1)),
                                                 TRUE) ||
          !IsOwnTxn(payment.GetStringValue(PAYMENT_TXN_ID)))
        continue;
      // A tap on the row's tick box.
      NM_GRIDVIEW tap{};
      tap.hdr.hwndFrom = grid.GetSafeHwnd();
      tap.hdr.idFrom = CPaymentToDepositDlg::kGrid;
      tap.hdr.code = GVN_SELCHANGED;
      tap.iRow = row;
      tap.iColumn = 0;
      SendMessageW(dialog, WM_NOTIFY, CPaymentToDepositDlg::kGrid, reinterpret_cast<LPARAM>(&tap));
      const int amount = static_cast<int>(payment.GetDoubleValue(PAYMENT_AMOUNT));
      announcement += (ticked++ == 0 ? "#" : ",#") + std::to_string(amount);
    }
    return ticked > 0;
  };
  if (SaveOnScreen(dlg, CPaymentToDepositDlg::kPortraitTemplate, CPaymentToDepositDlg::kCmdSave, announcement, cut,
                   tick))
    Say("saved " + std::to_string(serial) + " 0");
  return ticked > 0;
}

// A payment of the kind through its screen; false when the device holds
// nothing to pay, receive against, deposit or edit.
bool StorePayment(CAppData& app, const std::string& kind, int serial, bool edit, const CString& customer, int cut) {
  if (kind == "payment") return PayBill(app, serial, edit, cut);
  if (kind == "received") return ReceivePayment(app, serial, edit, customer, cut);
  if (kind == "deposit") return DepositPayments(app, serial, cut) || ReceivePayment(app, serial, false, customer, cut);
  return EnterInRegister(app, serial, edit, cut);
}

// What the device needs before a payment of the kind: a bill to pay, an
// invoice to receive against, a check beside register entries to edit.
const char* WhatAPaymentNeeds(const std::string& kind) {
  if (kind == "payment") return "bill";
  if (kind == "register") return "check";
  return "invoice";
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  wince::SetTestMode(true);
  std::string why;
  if (!wince::OpenDevice(options.device) || !wince::CheckObjectStore(why)) {
    Say("device did not open: " + why);
    return 3;
  }
  gwes::EnsureApplication();
  gwes::test::SetModalTimeout(60000);
  gwes::test::SetFailureHandler([](const std::string& what) {
    std::fprintf(stderr, "driver: %s\n", what.c_str());
    std::_Exit(5);
  });
  WireProgram(Services());
  int status = 0;
  {
    CAppData app;
    app.SaveLoadSettings(FALSE);
    EnsureDefaultBackgrounds(&app);
    const std::vector<std::string> codes = SellableCodes(app);
    const std::vector<std::string> stocked = SellableCodes(app, true);
    const std::vector<CString> accounts = ExpenseAccounts(app);
    const CString customer = FirstCustomer(app);
    const CString vendor = FirstVendor(app);
    Say("ready");
    if (codes.empty()) {
      Say("no products");
    } else {
      std::mt19937 random(options.seed);
      for (int i = 0; i < options.documents; ++i) {
        const int serial = options.serial + i;
        const int cut = i == 0 ? options.cutAfterCommits : 0;
        const bool forced = options.edit && i == 0;
        const bool edit = forced || (i > 0 && random() % 4 == 0);
        std::string name;
        const unsigned road = random() % 3;
        if (!options.kinds.empty())
          name = options.kinds[random() % options.kinds.size()];
        else if (road == 0)
          name = random() % 3 == 0 && !forced ? "estimate" : "invoice";
        else if (road == 1)
          name = kLineKinds[random() % std::size(kLineKinds)].name;
        else
          name = kPaymentKinds[random() % std::size(kPaymentKinds)];
        if (IsPaymentKind(name)) {
          if (StorePayment(app, name, serial, edit, customer, cut)) continue;
          name = WhatAPaymentNeeds(name);
        }
        const LineKind* lineKind = FindLineKind(name);
        std::vector<std::string> chosen = lineKind != nullptr && lineKind->txnKind >= TXN_INCOMING ? stocked : codes;
        std::shuffle(chosen.begin(), chosen.end(), random);
        chosen.resize(std::min<size_t>(chosen.size(), std::uniform_int_distribution<size_t>(1, 4)(random)));
        if (edit) chosen.resize(std::min<size_t>(chosen.size(), 1));
        if (lineKind == nullptr) {
          StoreDocument(app, name == "estimate" ? CInvoiceDlg::kEstimate : CInvoiceDlg::kInvoice, chosen, serial,
                        customer, edit, cut);
          continue;
        }
        LineDocument doc{chosen, {}, vendor, customer, {}, {}};
        // Half of the transfers go between two of the company's locations.
        if (lineKind->txnKind >= TXN_INCOMING && app.m_companyList.GetSize() >= 2 && random() % 2 == 0) {
          const int count = static_cast<int>(app.m_companyList.GetSize());
          const int from = static_cast<int>(random() % count);
          doc.from = app.m_companyList[from];
          doc.to = app.m_companyList[(from + 1 + static_cast<int>(random() % (count - 1))) % count];
        }
        if (lineKind->expenses && !accounts.empty()) {
          // Expense lines besides the items now and then, or in place of them.
          const size_t count = random() % 3;
          for (size_t k = 0; k < count; ++k) doc.expenses.push_back(accounts[random() % accounts.size()]);
          if (edit && !doc.expenses.empty()) doc.expenses.resize(1);
          if (!doc.expenses.empty() && (edit || random() % 3 == 0)) doc.items.clear();
        }
        StoreLineDocument(app, *lineKind, doc, serial, edit, cut);
      }
    }
    gwes::test::Pump();
    if (!gwes::test::Failures().empty()) status = 5;
  }
  wince::CloseObjectStore();
  return status;
}
