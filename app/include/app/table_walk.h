// The walks the list screens make over a table: every row in the order of
// one sort property, and every row whose property equals a value.
#pragma once

#include <initializer_list>
#include <vector>

#include "store/layouts_lists.h"
#include "store/table.h"
#include "wince/dbase.h"
#include "wince/msgbox.h"

// Calls visit(record, position) for each row of the table sorted on `key`
// (0 is property 0), moving from row to row. The record is a plain one of
// the table's layout: the row's own values, without a document's lines,
// which a list does not show and which would cost a look-up a row. A row
// that cannot be read is reported and passed on cleared, so the list still
// shows it. Nothing is visited when the table does not open on that sort. A
// visit that moves the table elsewhere does not lose the walk's place.
//
// Given `reads`, the property ids the visit reads, only those values are
// decoded and copied; the record's other fields stay cleared, never a
// previous row's.
template <class TVisit>
void ForEachInKeyOrder(CTable& table, WORD key, std::initializer_list<WORD> reads, TVisit visit) {
  if (table.GetLayout() == nullptr || !table.OpenFirst(key)) return;
  const bool projected = reads.size() != 0;
  const std::vector<CEPROPID> projection = table.StoredPropIds(reads);
  const CEPROPID none = 0;  // asked for, none in the layout: a read of no value
  const CEPROPID* const wanted = !projected ? nullptr : projection.empty() ? &none : projection.data();
  const WORD wantedCount = static_cast<WORD>(projection.size());
  CCeDBDatabase& db = table.GetDatabase();
  const BOOL autoSeek = db.GetAutoSeekNext();
  db.SetAutoSeekNext(FALSE);
  CRecord record(*table.GetLayout());
  record.ClearValues();  // a projected read fills only its own fields
  std::vector<CField*> fields;  // the field of each value read, in the read's order
  for (CEPROPID id : projection) fields.push_back(record.FindField(HIWORD(id)));
  CCeDBRecord row;  // one for the walk: each full read refills it
  BOOL more = db.SeekFirst();
  for (DWORD position = 0; more; ++position) {
    const CEOID oid = db.GetCurrOid();
    // A projected read's values go from the read's buffer into the record.
    WORD count = 0;
    const CEPROPVAL* values = projected ? db.ReadCurrProps(wanted, wantedCount, count) : nullptr;
    if (projected ? !values : !db.ReadCurrRecord(&row)) {
      MessageBoxW(NULL, u"get current record error", NULL, MB_OK);
      record.ClearValues();
    } else if (!(projected ? table.TakeReadValues(values, fields.data(), count, &record)
                           : table.ConvertCeRecord(&row, &record))) {
      record.ClearValues();
    }
    visit(static_cast<const CRecord&>(record), position);
    if (!table.IsOpen() || table.GetSortProp() != key || db.GetCurrOid() != oid) {
      if (!table.OpenOn(key) || !db.SeekToRecord(oid)) break;
    }
    more = db.SeekNext();
  }
  if (table.IsOpen()) db.SetAutoSeekNext(autoSeek);
}

// As above, reading every value of each row.
template <class TVisit>
void ForEachInKeyOrder(CTable& table, WORD key, TVisit visit) {
  ForEachInKeyOrder(table, key, {}, visit);
}

// The local id (`idProp`) of the first row, in local id order, that the
// server knows by that id (`txnIdProp`); 0 when none or no id is given.
inline short HeldIdOf(CTable& table, WORD idProp, WORD txnIdProp, const CString& txnId) {
  short found = 0;
  if (txnId.IsEmpty()) return found;
  ForEachInKeyOrder(table, idProp, {idProp, txnIdProp}, [&](const CRecord& held, DWORD) {
    if (found == 0 && held.GetStringValue(txnIdProp) == txnId) found = held.GetShortValue(idProp);
  });
  return found;
}

// TRUE when a row listed under the full name is one that fits(oid, row)
// takes, the row then read into `probe`; FALSE for none, and where a row
// could not be read.
template <class TFits>
BOOL ListHoldsName(CTable& table, CRecord& probe, const CString& fullName, TFits fits) {
  if (fullName.IsEmpty()) return FALSE;
  CCeDBProp value(LIST_FULLNAME, CEVT_LPWSTR);
  value.SetString(fullName);
  if (!table.OpenFirst(LIST_FULLNAME) || !table.GetDatabase().SeekFirstEqual(value)) return FALSE;
  do {
    if (!table.ReadCurrent(&probe)) return FALSE;
    if (fits(table.GetDatabase().GetCurrOid(), probe)) return TRUE;
  } while (table.GetDatabase().SeekNextEqual(value));
  return FALSE;
}

// Fills records with every row whose property equals the value, in the
// table's order on that property; the number found. A row that cannot be
// read is reported and ends the walk.
template <class TRecord, class TArray>
WORD LoadAllEqual(CTable& table, TArray& records, CCeDBProp& value) {
  records.RemoveAll();
  if (!table.OpenFirst(value.GetIdent())) return 0;
  CCeDBDatabase& db = table.GetDatabase();
  if (!db.SeekFirstEqual(value)) return 0;
  do {
    CCeDBRecord row;
    if (!db.ReadCurrRecord(&row)) {
      MessageBoxW(NULL, u"get current record error", NULL, MB_OK);
      break;
    }
    TRecord record;
    if (!table.ConvertCeRecord(&row, &record)) break;
    records.Add(record);
  } while (db.SeekNextEqual(value));
  return static_cast<WORD>(records.GetSize());
}

// The documents loaded as stored against another by its local id in
// `linkProp` (an order's bills, a bill's or an invoice's payments), when
// that one is stored again: each still `isOwners` follows it to `newId`,
// each of another owner lets it go (`letGo`), as it is not theirs to pay or
// receive. Each changed one is saved; FALSE when a save failed.
template <class TArray, class TIsOwners, class TLetGo>
BOOL FollowOrLetGo(CTable& table, TArray& documents, WORD linkProp, short newId, TIsOwners isOwners, TLetGo letGo) {
  for (INT_PTR i = 0; i < documents.GetSize(); ++i) {
    auto& document = documents[i];
    if (!isOwners(document)) letGo(document);
    else if (document.GetShortValue(linkProp) != newId) document.SetShortById(linkProp, newId);
    else continue;
    if (!table.SaveRecord(&document)) return FALSE;
  }
  return TRUE;
}
