// The crash campaign's driver: stores invoices and estimates through the
// real invoice screen on a device, as a user at the keypad would, and says
// on standard output what it stores, so that the campaign that kills it
// knows what must be on the device afterwards.
//
//   crash_driver --device DIR --documents N --serial S [--seed X]
//                [--edit] [--cut-after-commits K]
//
// --edit makes the first document an edit of the newest invoice that waits
// for upload (a line added, stored in its place), or a new invoice when none
// waits; without it one in four of the documents after the first is such an
// edit. --cut-after-commits ends the process right after the K-th commit of
// the object store that the first document's store command makes, as a
// kill would.
//
// Output, one line each, written before the next step:
//   ready                          the device is open and the screens wired
//   saving SERIAL KIND CODE,... [REPLACED]
//                                  the store command is about to be given;
//                                  REPLACED is the serial of the document
//                                  an edit stores in place of
//   saved SERIAL ID                the store command returned; ID is the
//                                  document's local id
//   no products                    the device holds no products to sell
// Every line of a document has the quantity SERIAL, so its lines are known
// wherever they end up. Exit status 0, 2 on a usage error, 3 when the device
// does not open.
#include "app/appdata.h"
#include "app/frame/default_backgrounds.h"
#include "app/services.h"
#include "app/table_walk.h"
#include "gwes/screen.h"
#include "gwes/testdriver.h"
#include "sales/invoice_dlg.h"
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
#include <string>
#include <utility>
#include <vector>

namespace {

const char kUsage[] =
    "usage: crash_driver --device DIR --documents N --serial S [--seed X] [--edit] [--cut-after-commits K]\n";

struct Options {
  std::string device;
  int documents = 0;
  int serial = 0;
  unsigned seed = 0;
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

// Product codes the keypad road can sell: no tax items, plain characters.
std::vector<std::string> SellableCodes(CAppData& app) {
  std::vector<std::string> codes;
  ForEachInKeyOrder(app.m_productTable, PRODUCT_CODE, [&](const CRecord& product, DWORD) {
    // Items that make a plain line: not tax, subtotal, discount or charge items.
    const CString type = product.GetStringValue(PRODUCT_TYPE);
    bool plain = type.IsEmpty();
    for (LPCTSTR kind : {u"Inventory Part", u"Inventory Assembly", u"Service", u"Non-inventory Part"})
      plain = plain || type.CompareNoCase(kind) == 0;
    if (!plain) return;
    const std::string code = wince::ToUtf8(static_cast<LPCTSTR>(product.GetStringValue(PRODUCT_CODE)));
    if (code.empty() || code.size() > 30) return;
    for (char c : code)
      if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-') return;
    codes.push_back(code);
  });
  return codes;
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
    if (invoice.GetShortValue(SALES_STATUS) == 1) found.first = invoice.GetShortValue(SALES_PDAID);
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
    Say("saving " + std::to_string(serial) + (kind == CInvoiceDlg::kEstimate ? " estimate " : " invoice ") + list +
        (replaced != 0 ? " " + std::to_string(replaced) : ""));
    wince::EndAfterCommitsForTest(cutAfterCommits);
    gwes::test::Command(dialog, CInvoiceDlg::kCmdStore);
    wince::EndAfterCommitsForTest(0);
    if (dlg.m_lines.GetSize() == 0) Say("saved " + std::to_string(serial) + " " + std::to_string(app.m_nTransactionId - 1));
    dlg.EndDialog(IDOK);
  });
  dlg.DoModal();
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
    const CString customer = FirstCustomer(app);
    Say("ready");
    if (codes.empty()) {
      Say("no products");
    } else {
      std::mt19937 random(options.seed);
      for (int i = 0; i < options.documents; ++i) {
        std::vector<std::string> chosen = codes;
        std::shuffle(chosen.begin(), chosen.end(), random);
        chosen.resize(std::min<size_t>(chosen.size(), std::uniform_int_distribution<size_t>(1, 4)(random)));
        const bool forced = options.edit && i == 0;
        const int kind = !forced && random() % 3 == 0 ? CInvoiceDlg::kEstimate : CInvoiceDlg::kInvoice;
        const bool edit = forced || (i > 0 && random() % 4 == 0);
        if (edit) chosen.resize(1);
        StoreDocument(app, kind, chosen, options.serial + i, customer, edit, i == 0 ? options.cutAfterCommits : 0);
      }
    }
    gwes::test::Pump();
    if (!gwes::test::Failures().empty()) status = 5;
  }
  wince::CloseObjectStore();
  return status;
}
