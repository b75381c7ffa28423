// Staff passwords are kept as salted PBKDF2-SHA256 hashes, never as text.
#pragma once

#include <string>

struct PasswordHash {
  std::string salt;  // raw bytes
  std::string hash;  // raw bytes
};

PasswordHash HashNewPassword(const std::string& password);
bool PasswordMatches(const std::string& password, const PasswordHash& stored);
