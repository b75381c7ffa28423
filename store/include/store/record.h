// The in-memory form of one row of a local table: a key field and three
// lists of typed fields. Every table's record class builds its layout in its
// constructor; the lists decide what is stored and what gets a sort order.
#pragma once

#include <cstdint>
#include <vector>

#include "mfc/collections.h"
#include "store/field.h"

typedef CArray<CField, const CField&> CFieldArray;

class CRecord {
 public:
  CRecord();
  CRecord(const CRecord& src);
  virtual ~CRecord();

  // Assignment copies layout and values (see Copy).
  virtual CRecord& operator=(const CRecord& src);
  // Replaces layout and values by the source's, then copies what lies beyond
  // the fields through CopyExtra.
  virtual CRecord& Copy(const CRecord& src);
  // Hooks for data beyond the fields (the lines of a document).
  virtual CRecord& CopyExtra(const CRecord& src);
  virtual void ClearExtra();

  // Layout definition.
  void SetKeyField(WORD wPropId, DWORD dwType, LPCTSTR pszCaption, LPCTSTR pszServerName, BOOL bVisible);
  // Stored, with a sort order of its own.
  void AddField(WORD wPropId, DWORD dwType, LPCTSTR pszCaption, LPCTSTR pszServerName, BOOL bVisible);
  // Stored, without a sort order.
  void AddExtraField(WORD wPropId, DWORD dwType, LPCTSTR pszCaption, LPCTSTR pszServerName, BOOL bVisible);
  // Never stored: kept in memory only.
  void AddTransientField(WORD wPropId, DWORD dwType, LPCTSTR pszCaption, LPCTSTR pszServerName, BOOL bVisible);
  void AddUnstoredField(WORD wPropId, DWORD dwType, LPCTSTR pszCaption, LPCTSTR pszServerName, BOOL bVisible);

  // The first field with the id: key, then list 1, list 2, list 3.
  CField* FindField(WORD wPropId);
  const CField* FindField(WORD wPropId) const;

  // Values by property id; the neutral value when no field has the id.
  CString GetStringValue(WORD wPropId) const;
  short GetShortValue(WORD wPropId) const;
  LONG GetLongValue(WORD wPropId) const;
  double GetDoubleValue(WORD wPropId) const;
  BOOL GetBoolValue(WORD wPropId) const;
  CString FormatValue(WORD wPropId, int nDecimals) const;
  CString GetProp110Text() const;
  CString GetProp112Text() const;
  CString GetProp81Text() const;

  // Setters on a field; nothing when the field is null or of another type.
  void SetStringValue(CField* pField, LPCTSTR pszValue);
  void SetShortValue(CField* pField, short sValue);
  void SetUShortValue(CField* pField, WORD usValue);
  void SetLongValue(CField* pField, LONG lValue);
  void SetDoubleValue(CField* pField, double dValue);
  void SetBoolValue(CField* pField, BOOL bValue);

  // Setters by property id, same rules.
  void SetStringById(WORD wPropId, LPCTSTR pszValue);
  void SetShortById(WORD wPropId, short sValue);
  void SetDoubleById(WORD wPropId, double dValue);
  void SetBoolById(WORD wPropId, BOOL bValue);
  void SetValueFromTextById(WORD wPropId, LPCTSTR pszText);

  // Valid flag 0 and every value empty (flags keep theirs), then ClearExtra.
  void ClearValues();
  void ClearFieldValue(CField* pField);

  // Ids of the stored fields: key, list 1, list 2 (only visible ones when asked).
  void GetStoredPropIds(CDWordArray& ids, BOOL bVisibleOnly = FALSE) const;

  BOOL m_bValid = FALSE;
  CFieldArray m_fields;           // list 1: stored, sorted
  CField m_keyField;              // the table's key
  CFieldArray m_extraFields;      // list 2: stored, not sorted
  CFieldArray m_transientFields;  // list 3: never stored

 private:
  void IndexField(WORD wPropId, unsigned list, INT_PTR index);

  // Where FindField finds each property id below kIndexedIds in the three
  // lists: 0 for none, else the list in the top two bits and the place in
  // it plus one below them (kLookAlong: search the lists). A list walk
  // looks up a few ids a row in layouts of forty fields and more.
  static constexpr WORD kIndexedIds = 256;
  static constexpr uint16_t kLookAlong = 0xFFFF;
  std::vector<uint16_t> m_fieldAt;
};

// Copy construction and assignment for a record class: an empty record of
// the class that takes the source's layout, values and extra data.
#define BQ_RECORD_COPY(Class, Base)                \
  using Base::operator=;                           \
  Class(const Class& src) : Base() { Copy(src); }  \
  Class& operator=(const Class& src) {             \
    Copy(src);                                     \
    return *this;                                  \
  }
