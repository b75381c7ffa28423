// Helpers shared by the document downloads: rows by position, status
// texts, a document's detail request, the lines of a detail reply, and the
// deletion pass of documents the server no longer lists.
#pragma once

#include "mfc/clist.h"

#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>
#include "app/appdata.h"
#include "app/date_text.h"
#include "server/call_executor.h"
#include "server/name_value_mapping.h"
#include "store/document_status.h"
#include "store/document_tables.h"
#include "store/line_items.h"
#include "store/record_write.h"
#include "store/table.h"

#include "soapH.h"

namespace docsync {

// The row at a position of the table's current order (with its lines), or a
// cleared record with valid flag 0.
template <class TRecord>
TRecord GetRecordAt(CTable& table, int position) {
  TRecord record;
  record.ClearValues();
  if (!table.IsOpen() && !table.Open(0)) return record;
  if (position < 0 || position >= table.GetDatabase().GetRecordCount()) return record;
  if (!table.GetDatabase().SeekToIndex(static_cast<DWORD>(position))) return record;
  if (!table.ReadCurrent(&record)) {
    record.ClearValues();
    return record;
  }
  return record;
}

// The text of a property, searched as FindField searches; empty when absent.
inline CString PropText(const CRecord& record, WORD wPropId) { return record.GetStringValue(wPropId); }

// The keys a download met in the server's list, looked up at once.
class CSeenKeys {
 public:
  void Add(const CString& key) { m_keys.insert(std::u16string(key.GetString())); }
  BOOL Holds(const CString& key) const { return m_keys.count(std::u16string(key.GetString())) != 0; }

 private:
  std::unordered_set<std::u16string> m_keys;
};

// The rows of a table by a text property (the server's id), read in one
// walk of the table when a download begins, so that each entry of a long
// list is matched with the row it names at once.
class CHeldIndex {
 public:
  CHeldIndex(CTable& table, WORD wKeyProp) : m_table(table), m_wKeyProp(wKeyProp) {
    if (table.HasRows() == 0 || !table.Open(0)) return;
    CCeDBDatabase& db = table.GetDatabase();
    for (BOOL more = db.SeekFirst(); more; more = db.SeekNext()) {
      CCeDBRecord row;
      if (!db.ReadCurrRecord(&row)) break;
      const CCeDBProp* key = row.GetPropFromIdent(wKeyProp);
      if (key == nullptr || key->GetType() != CEVT_LPWSTR || key->GetString() == nullptr) continue;
      // The first row of a key is the one matched, as a walk would find it.
      m_oids.emplace(std::u16string(key->GetString()), db.GetCurrOid());
    }
  }
  // Reads the row of the key, with its lines, into held; FALSE when the
  // table holds none.
  template <class TRecord>
  BOOL Find(const CString& key, TRecord& held) {
    const auto found = m_oids.find(std::u16string(key.GetString()));
    if (found == m_oids.end() || !m_table.Open(0)) return FALSE;
    held.ClearValues();
    if (m_table.GetDatabase().SeekToRecord(found->second) && m_table.ReadCurrent(&held) &&
        held.GetStringValue(m_wKeyProp) == key)
      return TRUE;
    // Gone or changed since the walk: read the table again for it.
    for (int j = 0; j < static_cast<int>(m_table.HasRows()); ++j) {
      held = GetRecordAt<TRecord>(m_table, j);
      if (held.m_bValid && held.GetStringValue(m_wKeyProp) == key) return TRUE;
    }
    return FALSE;
  }
  // A row of the key was stored since the walk (a list that names one
  // document twice finds it the second time).
  void Added(const CString& key) {
    if (m_table.IsOpen()) m_oids.emplace(std::u16string(key.GetString()), m_table.GetDatabase().GetLastOid());
  }

 private:
  CTable& m_table;
  WORD m_wKeyProp;
  std::unordered_map<std::u16string, CEOID> m_oids;
};

// One line of a detail reply, under the names of the reply's first line.
inline CLineItemRecord ReadLine(const ns1__ConfigList* entry, const ns1__ConfigList* names) {
  CLineItemRecord line;
  line.ClearValues();
  NameValuesToRecord(entry, &line, names != nullptr ? names : entry);
  line.m_bValid = TRUE;
  return line;
}

// A line without a quantity counts one; a negative quantity (a return, a
// credit) is kept as sent.
inline void ZeroQuantityToOne(CLineItemRecord& line) {
  CField* quantity = line.FindField(LINE_QUANTITY);
  if (quantity != nullptr && quantity->m_sValue == 0) line.SetShortValue(quantity, 1);
}

// Appends the detail reply's lines; every line is an item line, one of
// quantity 0 counting one.
inline void ReadItemLines(const ns1__ParaList* reply, CLineItemArray& items) {
  if (reply == nullptr || reply->__sizeconfsPara1 <= 0) return;
  const ns1__ConfigList* names = reply->confsPara1[0];
  for (int i = 0; i < reply->__sizeconfsPara1; ++i) {
    if (reply->confsPara1[i] == nullptr) continue;
    CLineItemRecord line = ReadLine(reply->confsPara1[i], names);
    ZeroQuantityToOne(line);
    items.Add(line);
  }
}

// A status text naming a document: before[key]after.
inline CString Bracketed(const CString& before, const CString& key, LPCTSTR after) {
  return before + u"[" + key + u"]" + after;
}

// The sync log's word on a list entry that lacks the id it is known by.
inline CString UnnamedEntry(int index, const CString& noun, LPCTSTR idName) {
  CString where;
  where.Format(u"entry %d of the %s list, which has no %s", index + 1, noun.GetString(), idName);
  return where;
}

// Every value of a list fits its field: a document is stored as the server
// holds it or not at all, never with a value held at a limit.
inline bool ListFits(const ns1__ConfigList* entry, CRecord& record, const ns1__ConfigList* names) {
  ValueFit fit = ValueFit::Fits;
  NameValuesToRecord(entry, &record, names, &fit);
  return fit == ValueFit::Fits;
}

// The dates of each kind of document the server sends.
inline std::vector<WORD> DateFields(const CPurchaseOrderRecord&) { return {PO_DATE, PO_EXPECTED}; }
inline std::vector<WORD> DateFields(const CSalesRecord&) { return {SALES_DATE, SALES_DUE_DATE, SALES_SHIP_DATE}; }
inline std::vector<WORD> DateFields(const CEstimateRecord&) { return {ESTIMATE_DATE, ESTIMATE_DUE_DATE}; }
inline std::vector<WORD> DateFields(const CBillRecord&) { return {BILL_DATE, BILL_DUE_DATE}; }
inline std::vector<WORD> DateFields(const CReceivePaymentRecord&) { return {PAYMENT_DATE}; }
inline std::vector<WORD> DateFields(const CTimeTrackingRecord&) { return {TIME_DATE}; }

// Every date of the document is empty or names a day: the screens would
// show "2026-13-45" as another day than the one stored.
template <class TRecord>
bool DatesRead(const TRecord& document) {
  for (const WORD date : DateFields(document)) {
    const CString text = document.GetStringValue(date);
    if (!text.IsEmpty() && !IsDateText(text)) return false;
  }
  return true;
}

// Every line of a detail reply fits a line's fields.
inline bool LinesFit(const ns1__ParaList* reply) {
  if (reply == nullptr || reply->__sizeconfsPara1 <= 0) return true;
  const ns1__ConfigList* names = reply->confsPara1[0];
  for (int i = 0; i < reply->__sizeconfsPara1; ++i) {
    CLineItemRecord probe;
    const ns1__ConfigList* entry = reply->confsPara1[i];
    if (entry != nullptr && !ListFits(entry, probe, names != nullptr ? names : entry)) return false;
  }
  return true;
}

// Asks the server for one document's detail and fills the record from the
// reply: its fields and its lines (read by readLines). FALSE when the call
// fails, or when a value of the reply does not fit its field or a date
// names no day (then *pRefused is set): such a document is not stored.
template <class TRecord, class ReadLinesFn>
BOOL FetchDetail(CAppData& app, int command, const CString& key, TRecord& document, ReadLinesFn readLines,
                 BOOL* pRefused = nullptr) {
  CServerCall detail;
  detail.request.command = command;
  detail.request.strPara1 = key;
  detail.request.boolPara1 = TRUE;
  if (!ExecuteCall(app, detail, FALSE)) return FALSE;
  document.ClearValues();
  const ns1__ParaList* reply = detail.replyMessage;
  const bool headerFits = reply == nullptr || reply->confPara1 == nullptr || ListFits(reply->confPara1, document, nullptr);
  if (!headerFits || !DatesRead(document) || !LinesFit(reply)) {
    if (pRefused != nullptr) *pRefused = TRUE;
    return FALSE;
  }
  document.m_bValid = TRUE;
  readLines(reply, document);
  return TRUE;
}

// As FetchDetail, for the server's copy of a held document, to be stored in
// its place: FALSE unless it is the copy of that very document (by its
// TxnID). The copy keeps the held one's local id and is sent.
template <class TRecord, class ReadLinesFn>
BOOL FetchHeldCopy(CAppData& app, int command, const CString& key, const CRecord& held, WORD wTxnIdProp,
                   WORD wDocIdProp, WORD wStatusProp, TRecord& copy, ReadLinesFn readLines) {
  if (!FetchDetail(app, command, key, copy, readLines)) return FALSE;
  const CString txnId = held.GetStringValue(wTxnIdProp);
  if (txnId.IsEmpty() || copy.GetStringValue(wTxnIdProp) != txnId) return FALSE;
  copy.SetShortById(wDocIdProp, held.GetShortValue(wDocIdProp));
  copy.SetShortById(wStatusProp, DOC_SENT);
  return TRUE;
}

// As FetchDetail, for a document new here: it gets a new local id.
template <class TRecord, class ReadLinesFn>
BOOL DownloadDetail(CAppData& app, int command, const CString& key, WORD wDocIdProp, TRecord& document,
                    ReadLinesFn readLines, BOOL* pRefused = nullptr) {
  if (!FetchDetail(app, command, key, document, readLines, pRefused)) return FALSE;
  document.SetShortValue(document.FindField(wDocIdProp), static_cast<short>(app.NextTransactionId()));
  return TRUE;
}

// Deletes the row with its line rows in one write: a document's lines do
// not outlive it. FALSE (and nothing deleted) when one could not go.
inline BOOL DeleteWithLines(CTable& table, CEOID oid, short sDocId) {
  const CRecord* layout = table.GetLayout();
  const bool items = dynamic_cast<const CTxnRecord*>(layout) != nullptr ||
                     dynamic_cast<const CExpenseTxnRecord*>(layout) != nullptr;
  const bool expenses = dynamic_cast<const CExpenseTxnRecord*>(layout) != nullptr;
  CRecordWrite write;
  BOOL deleted = table.GetDatabase().DeleteRecord(oid);
  if (sDocId == 0) return write.Finish(deleted);
  if (deleted && items) {
    CLineItemTable lines;
    deleted = lines.DeleteWhereShort(LINE_DOC_ID, sDocId);
  }
  if (deleted && expenses) {
    CExpenseLineTable lines;
    deleted = lines.DeleteWhereShort(LINE_DOC_ID, sDocId);
  }
  return write.Finish(deleted);
}

// Deletes every row with status 2 and a non-empty key that the seen list
// does not hold, but for those whose local id is kept. The rows are
// collected in one walk before the first delete, so no delete can move the
// walk past a row. Each goes with its lines.
inline void DeleteClosed(CTable& table, WORD wKeyProp, WORD wStatusProp, const CSeenKeys& seen,
                         const std::function<void(const CString&)>& onDelete,
                         const std::unordered_set<short>* pKept = nullptr) {
  if (table.HasRows() == 0 || !table.Open(0)) return;
  CCeDBDatabase& db = table.GetDatabase();
  const BOOL autoNext = db.GetAutoSeekNext();
  db.SetAutoSeekNext(FALSE);
  CDWordArray closed;
  CStringArray keys;
  CWordArray ids;
  const WORD idProp = table.GetLayout()->m_keyField.m_wPropId;
  for (BOOL more = db.SeekFirst(); more; more = db.SeekNext()) {
    CCeDBRecord row;
    if (!db.ReadCurrRecord(&row)) break;
    const CCeDBProp* key = row.GetPropFromIdent(wKeyProp);
    const CCeDBProp* status = row.GetPropFromIdent(wStatusProp);
    if (key == nullptr || key->GetType() != CEVT_LPWSTR || status == nullptr || status->GetType() != CEVT_I2) continue;
    const CString text = key->GetString();
    if (text.IsEmpty() || status->GetShort() != DOC_SENT || seen.Holds(text)) continue;
    const CCeDBProp* id = row.GetPropFromIdent(idProp);
    const short localId = id != nullptr && id->GetType() == CEVT_I2 ? id->GetShort() : 0;
    if (pKept != nullptr && pKept->count(localId) != 0) continue;
    closed.Add(db.GetCurrOid());
    keys.Add(text);
    ids.Add(static_cast<WORD>(localId));
  }
  db.SetAutoSeekNext(autoNext);
  for (INT_PTR i = 0; i < closed.GetSize(); ++i) {
    if (onDelete) onDelete(keys[i]);
    DeleteWithLines(table, closed[i], static_cast<short>(ids[i]));
  }
}

}  // namespace docsync
