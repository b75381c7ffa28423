// Staff passwords are kept as salted PBKDF2-SHA256 hashes, never as text.
#pragma once

#include <string>

struct PasswordHash {
  std::string salt;  // raw bytes
  std::string hash;  // raw bytes
};

PasswordHash HashNewPassword(const std::string& password);
bool PasswordMatches(const std::string& password, const PasswordHash& stored);

// The same work whether or not there is a stored hash: without one the
// password is checked against a stand-in and fails, so that an unknown
// staff id takes as long to refuse as a wrong password.
bool StaffPasswordMatches(const std::string& password, const PasswordHash* stored);
