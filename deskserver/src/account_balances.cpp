#include "account_balances.h"
#include "app/server_commands.h"

#include "lists_common.h"
#include "uploads_store.h"

#include <QString>

#include <cmath>
#include <cstdlib>
#include <map>

namespace {

// What one kind of document does to the account it names.
struct AccountMove {
  int command;
  const char* account;  // the header field naming the account
  const char* amount;   // the header field of the amount
  int sign;             // +1 into the account, -1 out of it
};

const AccountMove kMoves[] = {
    {CMD_UPLOAD_CHECK, "BankAccount", "Totaltopay", -1},
    {CMD_UPLOAD_CARD_CHARGE, "CreditCard", "Totaltopay", -1},
    {CMD_UPLOAD_PAYMENT_TO_DEPOSIT, "DepositToAccount", "Amount", +1},
    {CMD_UPLOAD_CHECK_REGISTER, "CheckAccount", "Payment", -1},
    {CMD_UPLOAD_CHECK_REGISTER, "CheckAccount", "Deposit", +1},
    // Paid by check from a bank account, or by card onto a card account.
    {CMD_UPLOAD_BILL_PAYMENT, "BankAccount", "Amount", -1},
};

// A header field by name, in whatever case the handheld wrote it.
std::string HeaderValue(const Fields& header, const char* name) {
  for (const auto& [key, value] : header)
    if (QString::fromStdString(key).compare(name, Qt::CaseInsensitive) == 0) return value;
  return {};
}

// Account names are one name without regard to case.
QString AccountKey(const std::string& name) { return QString::fromStdString(name).toCaseFolded(); }

// Amounts are kept in whole cents, each taken to the cent as the handheld
// takes it, so that many of them add up to the cent.
long long WholeCents(const std::string& text) {
  const double value = std::strtod(text.c_str(), nullptr);
  return std::isfinite(value) ? std::llround(Cents(value) * 100.0) : 0;
}

// What the accepted documents moved each account by. Every accepted
// document is stored once, however often its device sent it.
std::map<QString, long long> MovedCents() {
  std::map<QString, long long> moved;
  for (const AccountMove& move : kMoves)
    for (const UploadedDocument& document : UploadedDocumentsOf(move.command)) {
      const std::string account = HeaderValue(document.header, move.account);
      if (account.empty()) continue;
      moved[AccountKey(account)] += move.sign * WholeCents(HeaderValue(document.header, move.amount));
    }
  return moved;
}

}  // namespace

void ApplyAccountBalances(std::vector<Fields>& accounts) {
  if (accounts.empty()) return;
  const std::map<QString, long long> moved = MovedCents();
  for (Fields& account : accounts) {
    const auto found = moved.find(AccountKey(FieldValue(account, "EX_FullName")));
    if (found == moved.end()) continue;
    const long long cents = WholeCents(FieldValue(account, "Balance")) + found->second;
    PutFieldValue(account, "Balance", MoneyText(static_cast<double>(cents) / 100.0));
  }
}
