// The local-id counter ("PDAID"). Local ids are 16-bit: once the counter
// passes 32,767 it starts again at 10 and steps over every id that a stored
// document still holds.
#include "app/appdata.h"

#include "app/settings_store.h"

#include <mutex>

namespace {

constexpr int kFirstLocalId = 10;
constexpr int kLastLocalId = 32767;

// Whether a table holds a row whose key is this id. A table object of its
// own, so that no caller's table is moved, and a missing database is not
// made.
template <class TTable>
bool Holds(short id) {
  TTable table;
  if (!CCeDBDatabase::Exists(table.GetDbName())) return false;
  CCeDBProp value(table.GetLayout()->m_keyField.m_wPropId, CEVT_I2);
  value.SetShort(id);
  CDWordArray rows;
  return table.FindIdsWhere(rows, value) > 0;
}

// Every table whose rows take their key from the counter.
bool InUse(short id) {
  return Holds<CSalesTable>(id) || Holds<CEstimateTable>(id) || Holds<CPurchaseOrderTable>(id) ||
         Holds<CBillTable>(id) || Holds<CBillPaymentTable>(id) || Holds<CReceivePaymentTable>(id) ||
         Holds<CPaymentDepositTable>(id) || Holds<CCheckTable>(id) || Holds<CCardChargeTable>(id) ||
         Holds<CCheckRegisterTable>(id) || Holds<CIncomingTable>(id) || Holds<COutgoingTable>(id) ||
         Holds<CTimeTrackingTable>(id);
}

}  // namespace

int CAppData::NextTransactionId() {
  // A synchronisation's worker takes ids for what it stores while the
  // screens take theirs: each id is handed out once.
  static std::mutex taking;
  std::lock_guard<std::mutex> guard(taking);
  int id = m_nTransactionId;
  // One round over every id at most: with all of them in use the counter's
  // own goes out again.
  for (int tried = 0; tried <= kLastLocalId - kFirstLocalId; ++tried) {
    if (id < kFirstLocalId || id > kLastLocalId) id = kFirstLocalId;
    if (!InUse(static_cast<short>(id))) break;
    ++id;
  }
  if (id < kFirstLocalId || id > kLastLocalId) id = kFirstLocalId;
  m_nTransactionId = id + 1;
  // Stored at once: a crash or a soft reset must not hand out this id again.
  CSettingsStore::WriteInt(u"config", u"transactionid", m_nTransactionId);
  return id;
}
