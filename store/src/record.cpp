/*
 * Keeps a record as one key field plus three ordered lists, main, extra and transient, and finds a
 * field by its id. The Add methods append a field and note its place in m_fieldAt, which usually
 * spares FindField a search. Getters and ById setters go through FindField, so an id outside the
 * layout reads as empty or zero and writes nothing. Derived records clear and copy their own data
 * in ClearExtra and CopyExtra.
 */
#include "store/record.h"

#include "store/layouts_lists.h"

CRecord::CRecord() = default;

// Runs in the base constructor, so Copy reaches only CRecord's own ClearExtra and CopyExtra:
// fields are copied, a derived record's lines are not.
CRecord::CRecord(const CRecord& src) { Copy(src); }

CRecord::~CRecord() = default;

CRecord& CRecord::operator=(const CRecord& src) { return Copy(src); }

CRecord& CRecord::Copy(const CRecord& src) {
  // Without this, a self-copy would clear the values and empty the lists before reading them.
  if (&src == this) return *this;
  ClearValues();
  m_bValid = src.m_bValid;
  m_fields.RemoveAll();
  m_extraFields.RemoveAll();
  m_transientFields.RemoveAll();
  m_keyField = src.m_keyField;
  for (INT_PTR i = 0; i < src.m_fields.GetSize(); ++i) m_fields.Add(src.m_fields[i]);
  for (INT_PTR i = 0; i < src.m_extraFields.GetSize(); ++i) m_extraFields.Add(src.m_extraFields[i]);
  for (INT_PTR i = 0; i < src.m_transientFields.GetSize(); ++i) m_transientFields.Add(src.m_transientFields[i]);
  // The lists were filled directly, without IndexField, so the index has to come over with them.
  m_fieldAt = src.m_fieldAt;
  CopyExtra(src);
  return *this;
}

CRecord& CRecord::CopyExtra(const CRecord&) { return *this; }

void CRecord::ClearExtra() {}

void CRecord::SetKeyField(WORD wPropId, DWORD dwType, LPCTSTR pszCaption, LPCTSTR pszServerName, BOOL bVisible) {
  m_keyField = CField(wPropId, pszCaption, pszServerName, dwType, bVisible);
}

void CRecord::AddField(WORD wPropId, DWORD dwType, LPCTSTR pszCaption, LPCTSTR pszServerName, BOOL bVisible) {
  IndexField(wPropId, 1, m_fields.Add(CField(wPropId, pszCaption, pszServerName, dwType, bVisible)));
}

void CRecord::AddExtraField(WORD wPropId, DWORD dwType, LPCTSTR pszCaption, LPCTSTR pszServerName, BOOL bVisible) {
  IndexField(wPropId, 2, m_extraFields.Add(CField(wPropId, pszCaption, pszServerName, dwType, bVisible)));
}

void CRecord::AddTransientField(WORD wPropId, DWORD dwType, LPCTSTR pszCaption, LPCTSTR pszServerName,
                                BOOL bVisible) {
  IndexField(wPropId, 3, m_transientFields.Add(CField(wPropId, pszCaption, pszServerName, dwType, bVisible)));
}

// Another name for a transient field: found by id and cleared like the rest, but left out of
// GetStoredPropIds.
void CRecord::AddUnstoredField(WORD wPropId, DWORD dwType, LPCTSTR pszCaption, LPCTSTR pszServerName,
                               BOOL bVisible) {
  AddTransientField(wPropId, dwType, pszCaption, pszServerName, bVisible);
}

// Packs the list number into the top two bits and index + 1 into the lower 14, so 0 can mean
// absent. The second main field gives 1 << 14 | 2, or 0x4002; the first extra field gives 0x8001.
// Index 16383 no longer fits and becomes kLookAlong, which sends FindField to the plain search.
void CRecord::IndexField(WORD wPropId, unsigned list, INT_PTR index) {
  // Ids this high get no entry, which bounds the vector's size; FindField searches the lists for
  // them.
  if (wPropId >= kIndexedIds) return;
  if (m_fieldAt.size() <= wPropId) m_fieldAt.resize(wPropId + 1u, 0);
  uint16_t& at = m_fieldAt[wPropId];
  const uint16_t code = index + 1 < 0x4000 ? static_cast<uint16_t>(list << 14 | (index + 1)) : kLookAlong;
  // Codes order as FindField's search does: an earlier field of the id wins.
  if (at == kLookAlong) return;
  if (at == 0 || code == kLookAlong || code < at) at = code;
}

// Where an id occurs twice, the key wins, then main, extra and transient. A pointer into a list
// does not outlive Copy, which empties the lists.
const CField* CRecord::FindField(WORD wPropId) const {
  if (m_keyField.m_wPropId == wPropId) return &m_keyField;
  const uint16_t at = wPropId < m_fieldAt.size() ? m_fieldAt[wPropId] : 0;
  if (wPropId < kIndexedIds && at != kLookAlong) {
    if (at == 0) return nullptr;
    const INT_PTR index = (at & 0x3FFF) - 1;
    switch (at >> 14) {
      case 1: return &m_fields[index];
      case 2: return &m_extraFields[index];
      default: return &m_transientFields[index];
    }
  }
  for (const CFieldArray* list : {&m_fields, &m_extraFields, &m_transientFields}) {
    for (INT_PTR i = 0; i < list->GetSize(); ++i) {
      if ((*list)[i].m_wPropId == wPropId) return &(*list)[i];
    }
  }
  return nullptr;
}

CField* CRecord::FindField(WORD wPropId) {
  return const_cast<CField*>(static_cast<const CRecord*>(this)->FindField(wPropId));
}

CString CRecord::GetStringValue(WORD wPropId) const {
  const CField* field = FindField(wPropId);
  return field ? field->m_strValue : CString();
}

// Returns the short member whatever the field's type, so the caller must match the layout; the
// other typed getters work alike.
short CRecord::GetShortValue(WORD wPropId) const {
  const CField* field = FindField(wPropId);
  return field ? field->m_sValue : 0;
}

LONG CRecord::GetLongValue(WORD wPropId) const {
  const CField* field = FindField(wPropId);
  return field ? field->m_lValue : 0;
}

double CRecord::GetDoubleValue(WORD wPropId) const {
  const CField* field = FindField(wPropId);
  return field ? field->m_dValue : 0.0;
}

BOOL CRecord::GetBoolValue(WORD wPropId) const {
  const CField* field = FindField(wPropId);
  return field ? field->m_bValue : FALSE;
}

CString CRecord::FormatValue(WORD wPropId, int nDecimals) const {
  const CField* field = FindField(wPropId);
  return field ? field->FormatValue(nDecimals) : CString();
}

CString CRecord::GetProp110Text() const { return GetStringValue(PRODUCT_TAX2); }
CString CRecord::GetProp112Text() const { return GetStringValue(PRODUCT_CUSTOMER); }
CString CRecord::GetProp81Text() const { return GetStringValue(LIST_FULLNAME); }

// A null field or one of another type is left alone without notice, as in the other typed setters.
// Null text is stored as empty.
void CRecord::SetStringValue(CField* pField, LPCTSTR pszValue) {
  if (pField && pField->m_dwType == FIELD_STRING) pField->m_strValue = pszValue ? pszValue : _T("");
}

void CRecord::SetShortValue(CField* pField, short sValue) {
  if (pField && pField->m_dwType == FIELD_SHORT) pField->m_sValue = sValue;
}

void CRecord::SetUShortValue(CField* pField, WORD usValue) {
  if (pField && pField->m_dwType == FIELD_USHORT) pField->m_usValue = usValue;
}

void CRecord::SetLongValue(CField* pField, LONG lValue) {
  if (pField && pField->m_dwType == FIELD_LONG) pField->m_lValue = lValue;
}

void CRecord::SetDoubleValue(CField* pField, double dValue) {
  if (pField && pField->m_dwType == FIELD_DOUBLE) pField->m_dValue = dValue;
}

void CRecord::SetBoolValue(CField* pField, BOOL bValue) {
  if (pField && pField->m_dwType == FIELD_BOOL) pField->m_bValue = bValue;
}

void CRecord::SetStringById(WORD wPropId, LPCTSTR pszValue) { SetStringValue(FindField(wPropId), pszValue); }
void CRecord::SetShortById(WORD wPropId, short sValue) { SetShortValue(FindField(wPropId), sValue); }
void CRecord::SetDoubleById(WORD wPropId, double dValue) { SetDoubleValue(FindField(wPropId), dValue); }
void CRecord::SetBoolById(WORD wPropId, BOOL bValue) { SetBoolValue(FindField(wPropId), bValue); }

// Makes no type check, unlike the typed setters: the field itself takes in the text.
void CRecord::SetValueFromTextById(WORD wPropId, LPCTSTR pszText) {
  if (CField* field = FindField(wPropId)) field->SetValueFromText(pszText);
}

// Resets values but keeps the layout. m_bValid goes FALSE too, and ClearExtra empties the lines a
// document record holds.
void CRecord::ClearValues() {
  m_bValid = FALSE;
  m_keyField.ClearValue();
  for (CFieldArray* list : {&m_fields, &m_extraFields, &m_transientFields}) {
    for (INT_PTR i = 0; i < list->GetSize(); ++i) list->ElementAt(i).ClearValue();
  }
  ClearExtra();
}

void CRecord::ClearFieldValue(CField* pField) {
  if (pField) pField->ClearValue();
}

// Gives the key first, then main and extra fields in the order added; transient fields are
// skipped. Earlier contents of ids are dropped.
void CRecord::GetStoredPropIds(CDWordArray& ids, BOOL bVisibleOnly) const {
  ids.RemoveAll();
  auto add = [&](const CField& field) {
    if (!bVisibleOnly || field.m_bVisible) ids.Add(field.m_wPropId);
  };
  add(m_keyField);
  for (INT_PTR i = 0; i < m_fields.GetSize(); ++i) add(m_fields[i]);
  for (INT_PTR i = 0; i < m_extraFields.GetSize(); ++i) add(m_extraFields[i]);
}
