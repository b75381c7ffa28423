// The base of every local table: one property database of one record layout,
// kept open between operations on the property it was last sorted on.
#pragma once

#include "mfc/cedb.h"
#include "store/record.h"

#include <initializer_list>
#include <utility>
#include <vector>

// A row object for writing that owns the property values it creates.
class CCeOwnedRecord : public CCeDBRecord {
 public:
  CCeOwnedRecord();
  ~CCeOwnedRecord();
  CCeOwnedRecord(const CCeOwnedRecord&) = delete;
  CCeOwnedRecord& operator=(const CCeOwnedRecord&) = delete;

  // A new, empty property value that this row deletes with itself.
  CCeDBProp* NewProp();

 private:
  std::vector<CCeDBProp*> m_ownedProps;
};

// The box for platform failures: "context code:system text".
void ShowLastError(LPCTSTR pszContext);

class CTable {
 public:
  CTable();
  virtual ~CTable();
  CTable(const CTable&) = delete;
  CTable& operator=(const CTable&) = delete;

  // Hooks, in the order the table family defines them. OnReadRecord's row
  // is null when the values came without one (TakeReadValues).
  virtual BOOL OnConvertRecord(CRecord* pRecord, CCeDBRecord* pRow);
  virtual BOOL OnReadRecord(CCeDBRecord* pRow, CRecord* pRecord);
  virtual BOOL AddRecord(CRecord* pRecord);
  virtual BOOL OnAfterAdd(CRecord* pRecord);
  virtual BOOL OnBeforeAdd(CRecord* pRecord);
  virtual BOOL CheckCurrentRow();
  virtual void OnReserved();

  // Makes the table open. 0 here means "as it stands": an open table keeps its
  // order and current row, a closed one opens on its key. Any other value is
  // a property to sort on, as OpenOn.
  BOOL Open(WORD wSortProp);
  // Sorted on exactly this property; 0 is property 0 (the key of some
  // layouts), never "as it stands". A table open on it is left as it is.
  BOOL OpenOn(WORD wPropId);
  // Sorted on the key, whatever order the table was open on.
  BOOL OpenOnKey();
  // As OpenOn, and at the first row.
  BOOL OpenFirst(WORD wPropId);
  // Deletes any database of the name and creates it empty with the sort orders.
  BOOL Create();
  // Deletes the database when it exists.
  BOOL Delete();
  void Close();
  BOOL IsOpen() const { return m_bOpen; }

  BOOL ReadCurrent(CRecord* pRecord);
  BOOL ConvertCeRecord(CCeDBRecord* pRow, CRecord* pRecord);
  // As ConvertCeRecord for a read of only some fields, straight from the
  // read's values (CCeDBDatabase::ReadCurrProps), each into the field of
  // the record given for it: those fields are cleared and refilled, the
  // record's others left as they are (a walk finds the fields and clears
  // the record once, not on every row). The hook is called without a row.
  BOOL TakeReadValues(const CEPROPVAL* pValues, CField* const* pFields, WORD nCount, CRecord* pRecord);
  BOOL ConvertRecord(CRecord* pRecord, CCeOwnedRecord* pRow);
  BOOL SeekRecord(CRecord* pRecord);

  BOOL DeleteWhere(CCeDBProp& value);
  BOOL DeleteWhereLong(WORD wPropId, LONG lValue);
  BOOL DeleteWhereString(WORD wPropId, LPCTSTR pszValue);
  BOOL DeleteWhereShort(WORD wPropId, short sValue);

  // Reads into the record the row whose property equals the value (exact) or
  // the first row at or after it (nearest); nonzero when a row was read.
  int FindByString(CRecord* pRecord, WORD wPropId, LPCTSTR pszValue, BOOL bExact);
  int FindByShort(CRecord* pRecord, WORD wPropId, short sValue, BOOL bExact);
  int FindByLong(CRecord* pRecord, WORD wPropId, LONG lValue, BOOL bExact);
  int FindByProp(CRecord* pRecord, CCeDBProp& value, BOOL bExact);

  // Object ids of every row whose property equals the value, in sort order.
  WORD FindIdsWhere(CDWordArray& ids, CCeDBProp& value);
  // The number of rows; opens (and creates) the table first.
  WORD HasRows();

  // Writes a record by its key: rewrites the row of that key, or adds one.
  BOOL SaveRecord(CRecord* pRecord);
  // Reads the current row into a row object, for callers that save by hand.
  BOOL ReadCurrentRow(CCeDBRecord* pRow);
  // Writes a row read from the current row back over it.
  BOOL WriteCurrentRecord(CCeOwnedRecord* pRow);

  CRecord* GetLayout() const { return m_pRecord; }
  // The stored ids (id and kind) of these fields of the layout, for a read
  // of only them; an id the layout lacks is left out.
  std::vector<CEPROPID> StoredPropIds(std::initializer_list<WORD> ids) const;
  const CString& GetDbName() const { return m_strDbName; }
  DWORD GetDbType() const { return m_dwDbType; }
  WORD GetSortProp() const { return m_wSortProp; }
  void SetDbName(LPCTSTR pszName) { m_strDbName = pszName; }
  CCeDBDatabase& GetDatabase() { return m_db; }

 protected:
  // The common check of every concrete table: read and convert the current
  // row into a temporary record of the table's own layout.
  BOOL CheckCurrentRowWith(CRecord& temp);
  // Sets the row's property of a field's id from the field's value.
  void PutField(const CField& field, CCeOwnedRecord* pRow);
  int FindAndRead(CRecord* pRecord, CCeDBProp& value, BOOL bExact);
  void MarkClosed();

  CRecord* m_pRecord = nullptr;
  CString m_strDbName;
  DWORD m_dwDbType = 0;
  WORD m_wSortProp = 0;
  CCeDBDatabase m_db;
  BOOL m_bOpen = FALSE;

 private:
  // Works out which of the row's values goes into which of m_readFields.
  void MatchRowToLayout(CCeDBRecord* pRow);

  // Kept from read to read: a walk reads row after row of one shape into
  // records of one layout, so which row value goes into which field is
  // worked out once, not once a row.
  std::vector<WORD> m_readLayoutIds;  // the last record's field ids, in its order
  std::vector<WORD> m_readRowIds;     // the last row's value ids, in its order
  std::vector<std::pair<WORD, size_t>> m_readMatches;  // row value index, field index
  std::vector<CField*> m_readFields;  // this read's fields, in layout order
};

// A concrete table: owns its layout record, checks rows with its own layout.
template <class TRecord>
class CRecordTable : public CTable {
 public:
  CRecordTable(LPCTSTR pszDbName, DWORD dwDbType) {
    m_pRecord = &m_record;
    m_bOpen = FALSE;
    m_strDbName = pszDbName;
    m_dwDbType = dwDbType;
  }
  ~CRecordTable() override { Close(); }

  BOOL CheckCurrentRow() override {
    TRecord temp;
    return CheckCurrentRowWith(temp);
  }

  TRecord m_record;
};
