// The local-id counter ("PDAID"). Local ids are 16-bit: once the counter
// passes 32,767 it starts again at 10 and steps over every id that a stored
// document still holds, or that something stored still names.
#include "app/appdata.h"

#include "app/settings_store.h"
#include "store/answer_wait.h"

#include <mutex>

namespace {

constexpr int kFirstLocalId = 10;
constexpr int kLastLocalId = 32767;

// Whether a table holds a row whose property is this id. A table object of
// its own, so that no caller's table is moved, and a missing database is
// not made.
template <class TTable>
bool Names(short id, WORD wProp) {
  TTable table;
  if (!CCeDBDatabase::Exists(table.GetDbName())) return false;
  CCeDBProp value(wProp, CEVT_I2);
  value.SetShort(id);
  CDWordArray rows;
  return table.FindIdsWhere(rows, value) > 0;
}

// Whether a table holds a row whose key is this id.
template <class TTable>
bool Holds(short id) {
  TTable table;
  return Names<TTable>(id, table.GetLayout()->m_keyField.m_wPropId);
}

// Whether a document of the table's kind under this id waits for the
// answer to its upload.
template <class TTable>
bool Waits(short id) {
  TTable table;
  CAnswerWaitTable waits;
  return waits.Holds(table, id) != FALSE;
}

// Every table whose rows take their key from the counter. A document
// deleted here (one by one, or its table cleared in the Data Manager) may
// still be named by a payment, deposit, bill payment or bill, or wait for
// its upload's answer: a new document under its id would take those over.
bool InUse(short id) {
  return Holds<CSalesTable>(id) || Holds<CEstimateTable>(id) || Holds<CPurchaseOrderTable>(id) ||
         Holds<CBillTable>(id) || Holds<CBillPaymentTable>(id) || Holds<CReceivePaymentTable>(id) ||
         Holds<CPaymentDepositTable>(id) || Holds<CCheckTable>(id) || Holds<CCardChargeTable>(id) ||
         Holds<CCheckRegisterTable>(id) || Holds<CIncomingTable>(id) || Holds<COutgoingTable>(id) ||
         Holds<CTimeTrackingTable>(id) || Names<CReceivePaymentTable>(id, PAYMENT_INVOICE_LOCAL_ID) ||
         Names<CPaymentDepositTable>(id, DEPOSIT_PAYMENT_LOCAL_ID) ||
         Names<CBillPaymentTable>(id, BILLPAY_BILL_LOCAL_ID) || Names<CBillTable>(id, BILL_PO_LOCAL_ID) ||
         Waits<CSalesTable>(id) || Waits<CEstimateTable>(id) || Waits<CPurchaseOrderTable>(id) ||
         Waits<CBillTable>(id) || Waits<CBillPaymentTable>(id) || Waits<CReceivePaymentTable>(id) ||
         Waits<CPaymentDepositTable>(id) || Waits<CCheckTable>(id) || Waits<CCardChargeTable>(id) ||
         Waits<CCheckRegisterTable>(id) || Waits<CIncomingTable>(id) || Waits<COutgoingTable>(id);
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
