// The demo company of the stand-in desktop server, kept in one SQLite file
// that is created with its demo data on first start.
#pragma once

#include "password_hash.h"

#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;

// Name/value pairs in the order the server sends them (UTF-8 texts).
using Fields = std::vector<std::pair<std::string, std::string>>;

struct StaffMember {
  std::string staffId;
  Fields fields;  // the staff record by server names, without the password
  PasswordHash password;
};

class DemoCompany {
 public:
  DemoCompany() = default;
  ~DemoCompany();
  DemoCompany(const DemoCompany&) = delete;
  DemoCompany& operator=(const DemoCompany&) = delete;

  // Opens <dir>/company.db, creating and filling it when it is missing.
  // On failure returns false with the reason in error.
  bool Open(const std::string& dir, std::string& error);

  std::optional<StaffMember> FindStaff(const std::string& staffId);
  Fields CompanyInformation();
  std::vector<std::string> Locations();
  // Rows of a list kind ("customer", "inventory", ...), each by server names.
  std::vector<Fields> ListRecords(const std::string& kind);
  int CountDocuments(const std::string& kind);

  // One page of a list: at most count rows whose full name sorts (without
  // regard to case) strictly after `after`, all rows from the start when
  // `after` is empty. "staff" pages the staff members.
  std::vector<Fields> ListPage(const std::string& kind, const std::string& after, int count);
  // Adds or replaces list rows by full name, in one transaction; with
  // replaceAll the kind's other rows go first.
  bool PutListRecords(const std::string& kind, const std::vector<std::pair<std::string, Fields>>& records,
                      bool replaceAll = false);
  // Adds a new list row unless the kind holds its full name already, in
  // whatever case: names are one name without regard to case.
  bool AddListRecord(const std::string& kind, const std::string& fullName, const Fields& fields);
  struct Document {
    std::string txnId;
    Fields header;
    std::vector<Fields> lines;
  };
  // The documents of a kind ("purchaseorder", "invoice", ...) in id order.
  std::vector<Document> Documents(const std::string& kind);

 private:
  bool Create(std::string& error);
  bool Exec(const char* sql, std::string& error);

  std::mutex m_lock;
  sqlite3* m_db = nullptr;
};
