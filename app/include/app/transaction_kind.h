// The kinds of transaction documents, one numbering for the sales,
// purchasing, banking and inventory screens. The line-item screen takes the
// purchasing, banking and stock transfer kinds; the invoice screen takes
// invoices and estimates.
#pragma once

enum TransactionKind : int {
  TXN_PURCHASE_ORDER = 0,
  TXN_BILL = 1,
  TXN_CARD_CHARGE = 2,
  TXN_CHECK = 3,
  TXN_INVOICE = 4,
  TXN_ESTIMATE = 5,
  TXN_INCOMING = 6,
  TXN_OUTGOING = 7,
};

constexpr int kTransactionKindCount = 8;

inline bool IsTransactionKind(int nKind) { return nKind >= 0 && nKind < kTransactionKindCount; }
