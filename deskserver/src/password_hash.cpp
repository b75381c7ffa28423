/*
 * Turns a staff password into a salted hash and checks later attempts against it. New and checked
 * passwords go through the same derivation, so equal input and salt give equal bytes. The check
 * for a staff id without a stored hash runs that derivation too, on random bytes made once per
 * process.
 */
#include "password_hash.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>

namespace {

// A stored hash does not record this count or the hash length, so changing either makes the hashes
// already kept stop matching.
constexpr int kIterations = 20000;
constexpr int kHashBytes = 32;
constexpr int kSaltBytes = 16;

std::string Derive(const std::string& password, const std::string& salt) {
  QByteArray key = QPasswordDigestor::deriveKeyPbkdf2(
      QCryptographicHash::Sha256, QByteArray(password.data(), static_cast<qsizetype>(password.size())),
      QByteArray(salt.data(), static_cast<qsizetype>(salt.size())), kIterations, kHashBytes);
  return std::string(key.constData(), static_cast<size_t>(key.size()));
}

}  // namespace

PasswordHash HashNewPassword(const std::string& password) {
  PasswordHash out;
  out.salt.resize(kSaltBytes);
  // The upper bound is exclusive: each byte is drawn from 0 to 255, zero included, which is why
  // lengths are passed along rather than relying on a terminator.
  for (char& c : out.salt) c = static_cast<char>(QRandomGenerator::system()->bounded(256));
  out.hash = Derive(password, out.salt);
  return out;
}

bool PasswordMatches(const std::string& password, const PasswordHash& stored) {
  // The length test also keeps the loop below, which runs over the derived bytes, inside the
  // stored hash.
  if (stored.salt.empty() || stored.hash.size() != static_cast<size_t>(kHashBytes)) return false;
  std::string candidate = Derive(password, stored.salt);
  // Compare every byte so that the time taken tells nothing.
  unsigned char diff = 0;
  for (size_t i = 0; i < candidate.size(); ++i)
    diff |= static_cast<unsigned char>(candidate[i] ^ stored.hash[i]);
  return diff == 0;
}

bool StaffPasswordMatches(const std::string& password, const PasswordHash* stored) {
  // Random bytes serve as well as a derived hash, and cost nothing to make.
  static const PasswordHash standIn = [] {
    PasswordHash random;
    // Salt and hash need their full sizes, or PasswordMatches would return before deriving
    // anything.
    random.salt.resize(kSaltBytes);
    random.hash.resize(kHashBytes);
    for (char& c : random.salt) c = static_cast<char>(QRandomGenerator::system()->bounded(256));
    for (char& c : random.hash) c = static_cast<char>(QRandomGenerator::system()->bounded(256));
    return random;
  }();
  bool matches = PasswordMatches(password, stored != nullptr ? *stored : standIn);
  // The null test comes last, after the derivation has run, and refuses even if the random bytes
  // matched.
  return matches && stored != nullptr;
}
