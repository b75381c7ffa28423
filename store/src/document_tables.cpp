#include "store/document_tables.h"

#include "wince/msgbox.h"

WORD CLineTable::LoadLineItems(CLineItemArray& lines, CCeDBProp& key) {
  lines.RemoveAll();
  if (!PositionOn(key.GetIdent())) return 0;
  // Reading leaves the current row where it is; only the seeks move on.
  if (!m_db.SeekFirstEqual(key)) return 0;
  do {
    CLineItemRecord line;
    if (!Open(0)) break;
    CCeDBRecord row;
    if (!m_db.ReadCurrRecord(&row)) {
      MessageBoxW(NULL, _T("get current record error"), NULL, MB_OK);
      break;
    }
    if (!ConvertCeRecord(&row, &line)) break;
    lines.Add(line);
  } while (m_db.SeekNextEqual(key));
  return static_cast<WORD>(lines.GetSize());
}

WORD CLineTable::LoadLineItems(CLineItemArray& lines, WORD wPropId, short sValue) {
  CCeDBProp key;
  key.SetIdent(wPropId);
  key.SetShort(sValue);
  return LoadLineItems(lines, key);
}

BOOL CLineTable::WriteLines(const CLineItemArray& lines, short sDocId) {
  BOOL allWritten = TRUE;
  for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
    // The stored row always carries the document's id, whatever the line held.
    CLineItemRecord line(lines[i]);
    line.SetShortValue(line.FindField(LINE_DOC_ID), sDocId);
    if (!Open(0)) {
      allWritten = FALSE;
      continue;
    }
    OnBeforeAdd(&line);
    CCeOwnedRecord row;
    if (!ConvertRecord(&line, &row)) {
      ShowLastError(_T("ConvertRecord"));
      allWritten = FALSE;
      continue;
    }
    if (!m_db.AddRecord(&row)) {
      ShowLastError(_T("AddRecord"));
      allWritten = FALSE;
      continue;
    }
    OnAfterAdd(&line);
  }
  return allWritten;
}

namespace doclines {

short DocumentId(const CRecord* pRecord, WORD wDocIdProp) {
  return pRecord ? pRecord->GetShortValue(wDocIdProp) : 0;
}

void DeleteLines(CLineTable& table, short sDocId) { table.DeleteWhereShort(LINE_DOC_ID, sDocId); }

BOOL WriteLines(CLineTable& table, const CLineItemArray& lines, short sDocId) {
  return table.WriteLines(lines, sDocId);
}

void LoadLines(CLineTable& table, CLineItemArray& target, short sDocId) {
  CLineItemArray loaded;
  table.LoadLineItems(loaded, LINE_DOC_ID, sDocId);
  for (INT_PTR i = 0; i < loaded.GetSize(); ++i) target.Add(loaded[i]);
}

}  // namespace doclines
