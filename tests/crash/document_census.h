// What the crash campaign knows of the documents its driver stored, and
// the counts it takes of them on the device and on the server.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace crash_test {

// A document the driver was about to store: its kind and line codes. Every
// line it added carries the serial as its quantity; an edit keeps the lines
// of the document it replaces, with theirs.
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

// One look at where the documents are. A fault is a text naming what is
// wrong; the serials say where each document was found whole.
struct Census {
  std::vector<std::string> faults;
  std::map<int, int> whole;  // serial -> times found whole
  int pending = 0;           // documents that still wait for upload
  int products = 0;
};

// Reads every invoice and estimate of the device with its lines. A header
// must hold the lines of exactly one announced document, all of them, and
// an edited document is never there beside the one it replaced.
Census CountOnDevice(const std::string& device, const DriverLedger& ledger);

// Reads every invoice and estimate upload the server stored.
Census CountOnServer(const std::string& uploadsDb, const DriverLedger& ledger);

}  // namespace crash_test
