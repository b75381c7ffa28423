// The server's own SQLite files beside the demo company: opened owner-only,
// with the write-ahead log and the tables they need.
#pragma once

#include <sqlite3.h>

#include <string>

// Opens the file and runs its schema; false with the reason in error.
bool OpenServerDatabase(const std::string& path, const char* schema, sqlite3*& db, std::string& error);
