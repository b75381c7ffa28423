// The kinds of document a handheld of the load campaign sends each round,
// with the command the server stores each under. Stock transfers are not
// kept as documents: the server applies them to its stock levels.
#pragma once

enum UploadKind : int {
  KIND_INVOICE,
  KIND_CHECK,
  KIND_PURCHASE_ORDER,
  KIND_BILL,
  KIND_BILL_PAYMENT,
  KIND_CARD_CHARGE,
  KIND_RECEIVED_PAYMENT,
  KIND_PAYMENT_DEPOSIT,
  KIND_REGISTER_DEPOSIT,
  KIND_TIME_RECORD,
  KIND_INCOMING_TRANSFER,
  KIND_OUTGOING_TRANSFER,
  KIND_COUNT
};

struct UploadKindInfo {
  const char* name;
  int command;
  // Without a local id on the wire, a document is told apart by its content.
  bool keyedByContent;
};

inline const UploadKindInfo& KindInfo(int kind) {
  static const UploadKindInfo kinds[KIND_COUNT] = {
      {"invoices", 120, false},          {"checks", 178, false},
      {"purchase orders", 114, false},   {"bills", 160, false},
      {"bill payments", 164, false},     {"card charges", 174, false},
      {"received payments", 170, false}, {"payment deposits", 173, false},
      {"register deposits", 179, false}, {"time records", 152, true},
      {"incoming transfers", 130, false}, {"outgoing transfers", 130, false},
  };
  return kinds[kind];
}

// The item and the two locations the transfers move stock between: incoming
// ones bring the first item from the warehouse to the store, outgoing ones
// send the second from the store to the warehouse.
constexpr const char* kStoreLocation = "Harbour Street Store";
constexpr const char* kWarehouseLocation = "Mill Lane Warehouse";
constexpr const char* kIncomingItem = "MUG-BLU";
constexpr const char* kOutgoingItem = "TEA-EB";
