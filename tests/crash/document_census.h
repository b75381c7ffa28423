// What the crash campaign knows of the documents its driver stored, and
// the counts it takes of them on the device and on the server.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace crash_test {

// A document the driver was about to store: its kind and line codes (an
// expense line's as "=" and its account). Every line it added carries the
// serial, an item line as its quantity, an expense line as its amount; an
// edit keeps the lines of the document it replaces, with theirs.
struct AnnouncedDocument {
  std::string kind;
  std::multiset<std::string> codes;
  int replaces = 0;  // the serial of the document an edit stores in place of
};

// The driver's reports, read line by line.
struct DriverLedger {
  std::map<int, AnnouncedDocument> announced;  // by serial
  std::map<int, int> saved;                    // serial -> local id
  bool ready = false;
  bool deviceFailed = false;

  void Read(const std::string& line);
};

// A line as it is stored: its code and the serial it carries.
using Lines = std::vector<std::pair<std::string, int>>;

// A stock transfer found whole on the device, with its status, and its
// locations when it goes between two.
struct FoundTransfer {
  int serial = 0;
  bool incoming = false;
  short status = 0;
  bool between = false;
  std::string from, to;
  Lines lines;
};

// One look at where the documents are. A fault is a text naming what is
// wrong; the serials say where each document was found whole.
struct Census {
  std::vector<std::string> faults;
  std::map<int, int> whole;  // serial -> times found whole
  int pending = 0;           // documents that still wait for upload
  int stored = 0;            // uploads the server stored of the documents
  int duplicates = 0;        // payments the server holds deposited more than once
  int products = 0;
  std::map<std::string, int> lists;      // list table -> rows, the products' among them
  std::map<std::string, int> stock;      // product code -> stock, as the device holds it
  std::vector<FoundTransfer> transfers;  // on the device
};

// Reads every document of the device with its item and expense lines:
// invoices, estimates, purchase orders, bills, checks, card charges, and
// incoming and outgoing transfers; and the payments: bills paid, payments
// received, deposits. A header must hold the lines of exactly one announced
// document, all of them; no line rows without a header; a deposit not yet
// sent in part holds the payments it was given, all of them; an edited
// document is never there beside the one it replaced.
Census CountOnDevice(const std::string& device, const DriverLedger& ledger);

// Reads every document upload the server stored; stock transfers, which
// the server keeps as stock levels, are counted from them: the device's
// sent transfers must come to the stock the server holds beyond
// `listStock`, the stock of each item at the default location before the
// campaign (the other locations held none).
Census CountOnServer(const std::string& dataFolder, const DriverLedger& ledger,
                     const std::map<std::string, int>& listStock, const Census& device);

}  // namespace crash_test
