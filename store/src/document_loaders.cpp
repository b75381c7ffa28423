// The loaders of the document lists: every row of a table whose sorted
// property equals a value, read whole (a document with its lines).
#include "store/document_tables.h"
#include "store/tables.h"
#include "wince/msgbox.h"

namespace {

template <class TRecord, class TArray>
WORD LoadEqualRows(CTable& table, TArray& records, CCeDBProp& value) {
  records.RemoveAll();
  if (!table.OpenFirst(value.GetIdent())) return 0;
  CCeDBDatabase& db = table.GetDatabase();
  // Reading must not move the cursor: the next equal row is sought from the
  // one just read.
  const BOOL autoSeek = db.GetAutoSeekNext();
  db.SetAutoSeekNext(FALSE);
  if (db.SeekFirstEqual(value)) {
    do {
      CCeDBRecord row;
      TRecord record;
      if (!table.ReadCurrentRow(&row)) {
        MessageBoxW(NULL, u"get current record error", NULL, MB_OK);
        break;
      }
      if (!table.ConvertCeRecord(&row, &record)) break;
      records.Add(record);
      // The read hook loads lines from other tables; this one stays put.
    } while (table.IsOpen() && db.SeekNextEqual(value));
  }
  if (table.IsOpen()) db.SetAutoSeekNext(autoSeek);
  return static_cast<WORD>(records.GetSize());
}

CCeDBProp ShortValue(WORD wPropId, short sValue) {
  CCeDBProp value(wPropId, CEVT_I2);
  value.SetShort(sValue);
  return value;
}

}  // namespace

WORD CPurchaseOrderTable::LoadVendorPurchaseOrders(CPurchaseOrderArray& orders, LPCTSTR pszVendor) {
  CCeDBProp value(PO_VENDOR, CEVT_LPWSTR);
  value.SetString(pszVendor ? pszVendor : _T(""));
  return LoadEqualRows<CPurchaseOrderRecord>(*this, orders, value);
}

WORD CBillTable::LoadByField(CBillArray& bills, WORD wPropId, short sValue) {
  CCeDBProp value = ShortValue(wPropId, sValue);
  return LoadEqualRows<CBillRecord>(*this, bills, value);
}

WORD CBillPaymentTable::LoadByField(CBillPaymentArray& payments, WORD wPropId, short sValue) {
  CCeDBProp value = ShortValue(wPropId, sValue);
  return LoadEqualRows<CBillPaymentRecord>(*this, payments, value);
}
