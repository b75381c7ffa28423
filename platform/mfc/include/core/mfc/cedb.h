// The framework's property-database classes: a property value, a row of
// property values, and an open database with its current row.
#pragma once

#include "wince/dbase.h"
#include "wince/errors.h"

#include <memory>
#include <string>
#include <vector>

// One property value: an ident (the high word of its CEPROPID), a kind and a
// value. A text or blob is either copied into the object or only pointed at.
class CCeDBProp {
 public:
  enum {
    Type_Short = CEVT_I2,
    Type_UShort = CEVT_UI2,
    Type_Long = CEVT_I4,
    Type_ULong = CEVT_UI4,
    Type_Filetime = CEVT_FILETIME,
    Type_String = CEVT_LPWSTR,
    Type_Blob = CEVT_BLOB,
    Type_Bool = CEVT_BOOL,
    Type_Double = CEVT_R8,
  };
  enum {
    Sort_Descending = CEDB_SORT_DESCENDING,
    Sort_CaseInsensitive = CEDB_SORT_CASEINSENSITIVE,
    Sort_UnknownFirst = CEDB_SORT_UNKNOWNFIRST,
  };
  enum {
    Prop_NotFound = CEDB_PROPNOTFOUND,
    Prop_Delete = CEDB_PROPDELETE,
  };

  CCeDBProp();  // no ident, no kind, zero value
  CCeDBProp(WORD wIdent, WORD wType);
  explicit CCeDBProp(const CEPROPVAL& propval, BOOL bCopy = TRUE);
  CCeDBProp(const CCeDBProp& other);  // copies owned text and bytes
  CCeDBProp& operator=(const CCeDBProp& other);
  virtual ~CCeDBProp();

  WORD GetIdent() const { return HIWORD(m_propval.propid); }
  WORD GetType() const { return LOWORD(m_propval.propid); }
  CEPROPID GetPropID() const { return m_propval.propid; }
  WORD GetFlags() const { return m_propval.wFlags; }

  void SetIdent(WORD wIdent);
  void SetType(WORD wType);  // changes the kind only; the value is not converted
  void SetFlags(WORD wFlags) { m_propval.wFlags = wFlags; }

  // Read by kind. A value stored under another numeric kind is converted
  // (doubles clamped to the range); a text read from a non-text property is
  // the empty text, never null.
  short GetShort() const;
  USHORT GetUShort() const;
  LONG GetLong() const;
  ULONG GetULong() const;
  FILETIME GetFiletime() const;
  LPWSTR GetString() const;
  CEBLOB GetBlob() const;
  BOOL GetBool() const;
  double GetDouble() const;

  // Each setter also sets the kind.
  void SetShort(short iVal);
  void SetUShort(USHORT uiVal);
  void SetLong(LONG lVal);
  void SetULong(ULONG ulVal);
  void SetFiletime(const FILETIME& ft);
  void SetString(LPCWSTR pszVal, BOOL bCopy = TRUE);  // without copy, the text must outlive the property
  void SetBlob(const CEBLOB& blob, BOOL bCopy = TRUE);
  void SetBool(BOOL bVal);
  void SetDouble(double dblVal);

  // The platform value, for the database calls.
  const CEPROPVAL& GetPropVal() const { return m_propval; }
  CEPROPVAL* GetPropValPtr() { return &m_propval; }

 private:
  friend class CCeDBRecord;  // refills the values of its last read
  void DropData();
  void Assign(const CEPROPVAL& propval, bool copy);

  CEPROPVAL m_propval;
  std::u16string m_text;     // owned text, when copied
  std::vector<BYTE> m_bytes;  // owned blob, when copied
};

// One row: an ordered list of property values. Values added with AddProp
// belong to the caller; values filled in by a read belong to the record.
class CCeDBRecord {
 public:
  CCeDBRecord();
  CCeDBRecord(const CCeDBRecord&) = delete;
  CCeDBRecord& operator=(const CCeDBRecord&) = delete;
  virtual ~CCeDBRecord();

  BOOL AddProp(CCeDBProp* pProp);
  BOOL AddProps(CCeDBProp* rgProps, WORD wCount);  // an array of values
  BOOL DeleteProp(WORD wIdent);                    // takes the first value of that ident out
  void DeleteAllProps();

  CCeDBProp* GetPropFromIdent(WORD wIdent) const;  // the first of that ident, or null
  CCeDBProp* GetPropFromIndex(WORD wIndex) const;  // null past the end
  WORD GetNumProps() const { return static_cast<WORD>(m_props.size()); }

  // The object id of the row it was last read from (0: none).
  CEOID GetOid() const { return m_oid; }

 private:
  friend class CCeDBDatabase;
  void TakeReadProps(const CEPROPVAL* props, WORD count, CEOID oid);

  std::vector<CCeDBProp*> m_props;
  std::vector<std::unique_ptr<CCeDBProp>> m_readProps;  // owned, from the last read
  CEOID m_oid = 0;
};

// An open property database and its current row. BOOL results; on failure
// GetLastError() holds the platform's code.
class CCeDBDatabase {
 public:
  CCeDBDatabase();
  CCeDBDatabase(const CCeDBDatabase&) = delete;
  CCeDBDatabase& operator=(const CCeDBDatabase&) = delete;
  virtual ~CCeDBDatabase();  // closes

  static BOOL Exists(LPCTSTR szName);
  static BOOL Exists(CEOID oid);

  // Creates the database (at most CEDB_MAXSORTORDER sort orders) and leaves
  // this object closed; GetOid() then names the new database.
  BOOL Create(LPCTSTR szName, DWORD dwDbaseType = 0, WORD wNumSortOrder = 0,
              SORTORDERSPEC* rgSortSpecs = NULL);

  // Opens sorted on the ident and kind of pSortProp (null: without sort
  // order); a database open here is closed first. The first row is current.
  BOOL Open(LPCTSTR szName, const CCeDBProp* pSortProp = NULL, DWORD dwFlags = 0);
  BOOL Open(CEOID oid, const CCeDBProp* pSortProp = NULL, DWORD dwFlags = 0);
  BOOL Close();   // always succeeds
  BOOL Delete();  // closes and deletes the database this object opened
  BOOL IsOpen() const { return m_hDB != NULL; }

  CEOID GetOid() const { return m_oid; }
  HANDLE GetHandle() const { return m_hDB; }
  CEPROPID GetSortProp() const { return m_sortProp; }
  WORD GetRecordCount() const;  // 0xFFFF at most; 0 when not open

  BOOL SeekFirst();
  BOOL SeekLast();
  BOOL SeekNext();
  BOOL SeekPrev();
  BOOL SeekToIndex(DWORD dwIndex);  // 0 is the first row
  BOOL SeekToRecord(CEOID oid);
  BOOL SeekFirstEqual(const CCeDBProp& prop);
  BOOL SeekNextEqual(const CCeDBProp& prop);  // the row after the current one, if equal
  BOOL SeekNearest(const CCeDBProp& prop);    // first row at or after the value
  BOOL SeekValueGreater(const CCeDBProp& prop) { return SeekNearest(prop); }
  BOOL SeekValueSmaller(const CCeDBProp& prop);  // last row below the value

  CEOID GetCurrOid() const { return m_oidCurrent; }  // 0: none
  DWORD GetCurrIndex() const;                         // position of the current row

  // Reads every property of the current row into pRecord (replacing what a
  // previous read put there; values added by the caller are dropped from its
  // list). The current row does not change, unless auto seek-next is on:
  // then a read moves on to the next row (off by default).
  BOOL ReadCurrRecord(CCeDBRecord* pRecord);
  // Reads only the listed properties (id and kind), in that order; one the
  // row lacks comes flagged CEDB_PROPNOTFOUND.
  BOOL ReadCurrRecord(CCeDBRecord* pRecord, const CEPROPID* pPropIds, WORD nPropIds);
  // The same read into this object's own buffer, without a record: the
  // values (nCount of them) stay valid until the next read, for a caller
  // that takes them at once. Null on failure.
  const CEPROPVAL* ReadCurrProps(const CEPROPID* pPropIds, WORD nPropIds, WORD& nCount);
  void SetAutoSeekNext(BOOL bAuto) { m_bAutoSeekNext = bAuto; }
  BOOL GetAutoSeekNext() const { return m_bAutoSeekNext; }
  // Writes pRecord's values as a new row; GetLastOid() names it.
  BOOL AddRecord(CCeDBRecord* pRecord);
  // Writes pRecord's values over the current row (values it lacks are kept).
  BOOL WriteCurrRecord(CCeDBRecord* pRecord);
  BOOL DeleteCurrRecord();
  BOOL DeleteRecord(CEOID oid);
  CEOID GetLastOid() const { return m_oidLast; }  // the row last added or written

 private:
  BOOL OpenImpl(CEOID oid, LPCTSTR szName, const CCeDBProp* pSortProp, DWORD dwFlags);
  BOOL Seek(DWORD dwSeekType, DWORD_PTR dwValue);
  BOOL WriteProps(CEOID oid, CCeDBRecord* pRecord);

  HANDLE m_hDB = NULL;
  CEOID m_oid = 0;
  CEPROPID m_sortProp = 0;
  CEOID m_oidCurrent = 0;
  CEOID m_oidLast = 0;
  BOOL m_bAutoSeekNext = FALSE;
  bool m_atEnd = false;  // an auto seek-next went past the last row
  LPBYTE m_pBuffer = NULL;  // read buffer, kept between reads
  DWORD m_cbBuffer = 0;
};
