// The documents a fault campaign round leaves waiting on the handheld, one
// or two of every kind the synchronisation and the time tracking list send,
// and the judgement of what became of them on the handheld and the server.
#pragma once

#include "app/appdata.h"

#include <map>
#include <string>
#include <vector>

namespace faults {

constexpr int kLinesPerInvoice = 3;

// The kinds of documents, each with its upload command.
enum class Kind {
  kInvoice,
  kCheck,
  kPurchaseOrder,
  kBill,
  kBillPayment,
  kCardCharge,
  kRegisterEntry,
  kReceivedPayment,
  kDeposit,
  kTimeRecord,
  kStockTransfer,
};

struct Tally {
  int rowsLost = 0;
  int storedTwice = 0;
};

// The documents saved so far, by kind, and the checks of them.
class WaitingDocuments {
 public:
  // One round: two invoices and one of each other kind, those that name
  // another (a bill its order, a payment its bill or invoice, a deposit its
  // payment) naming this round's.
  void AddRound(CAppData& app);
  // An invoice of a few lines, saved as the invoice screen saves it.
  static BOOL SaveInvoice(CAppData& app, short id, int lines = kLinesPerInvoice);
  void AddInvoice(short id) { ids_[Kind::kInvoice].push_back(id); }

  // Every document is on the handheld with all its lines, or gone from it
  // once the server holds it; none is marked sent that the server does not
  // hold, and the server holds none twice. With `allSent` every one is sent
  // and the server holds each once. Failures are added to the test and
  // counted.
  void Judge(CAppData& app, const std::string& serverData, bool allSent, Tally& tally) const;

 private:
  std::map<Kind, std::vector<short>> ids_;
};

// The stock of the transfers' item at the server's two locations.
struct ServerStock {
  long firstLocation = 0;
  long secondLocation = 0;
};
ServerStock ReadServerStock(const std::string& serverData);
// The transfers' item's stock in the handheld's product list.
long HandheldStock(CAppData& app);

// A table whose rows name the same document twice: the key texts that
// occur more than once among the rows of `status` 2.
std::vector<std::u16string> KeysTwice(CTable& table, WORD keyProp, WORD statusProp);
// The key texts of the table's rows of status 2.
std::vector<std::u16string> SentKeys(CTable& table, WORD keyProp, WORD statusProp);

}  // namespace faults
