// A change made on the stand-in server's side between runs, straight into
// the company database of its data folder.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

namespace test_support {

inline void ExecCompanySql(const std::string& dataDir, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((dataDir + "/company.db").c_str(), &db), SQLITE_OK);
  sqlite3_busy_timeout(db, 5000);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

}  // namespace test_support
