/*
 * Reads, writes and replaces the line rows that belong to a document through their LINE_DOC_ID
 * property. Replacing takes two steps: NoteOldLines records the object ids of the stored rows,
 * then ReplaceLines adds the new rows and only afterwards deletes the noted ones. CPendingLines
 * carries the ids from one step to the other.
 */
#include "store/document_tables.h"

#include "wince/msgbox.h"

WORD CLineTable::LoadLineItems(CLineItemArray& lines, CCeDBProp& key) {
  lines.RemoveAll();
  if (!OpenFirst(key.GetIdent())) return 0;
  // Reading leaves the current row where it is; only the seeks move on.
  if (!m_db.SeekFirstEqual(key)) return 0;
  do {
    CLineItemRecord line;
    // Open(0) keeps the order and current row of an open table, so it does not disturb the walk.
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

// A line that fails does not stop the others; `written` receives the object ids of the rows that
// were added, so the caller can take them out again.
BOOL CLineTable::WriteLines(const CLineItemArray& lines, short sDocId, CDWordArray& written) {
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
    written.Add(m_db.GetLastOid());
    OnAfterAdd(&line);
  }
  return allWritten;
}

BOOL CLineTable::DeleteRows(const CDWordArray& oids) {
  // With nothing to delete the table is not even opened.
  if (oids.GetSize() == 0) return TRUE;
  if (!Open(0)) return FALSE;
  BOOL allDeleted = TRUE;
  for (INT_PTR i = 0; i < oids.GetSize(); ++i) {
    if (!m_db.DeleteRecord(oids[i])) allDeleted = FALSE;
  }
  return allDeleted;
}

namespace doclines {

short DocumentId(const CRecord* pRecord, WORD wDocIdProp) {
  return pRecord ? pRecord->GetShortValue(wDocIdProp) : 0;
}

namespace {

void FindLineRows(CLineTable& table, short sDocId, CDWordArray& oids) {
  CCeDBProp key;
  key.SetIdent(LINE_DOC_ID);
  key.SetShort(sDocId);
  table.FindIdsWhere(oids, key);
}

}  // namespace

void NoteOldLines(CPendingLines& pending, short sDocId, BOOL bExpenses) {
  pending.bSet = TRUE;
  pending.sDocId = sDocId;
  {
    CLineItemTable items;
    FindLineRows(items, sDocId, pending.items);
  }
  pending.expenses.RemoveAll();
  if (bExpenses) {
    CExpenseLineTable expenses;
    FindLineRows(expenses, sDocId, pending.expenses);
  }
}

BOOL ReplaceLines(CPendingLines& pending, short sDocId, const CLineItemArray& items,
                  const CLineItemArray* pExpenses) {
  CDWordArray oldItems, oldExpenses;
  // The note counts only for the document it was made for: ids noted for document 7 are ignored
  // when document 8 is saved.
  if (pending.bSet && pending.sDocId == sDocId) {
    oldItems.Copy(pending.items);
    oldExpenses.Copy(pending.expenses);
  }
  // A note serves one replacement, even one that fails; the next needs a new NoteOldLines.
  pending = CPendingLines();

  CLineItemTable itemTable;
  CExpenseLineTable expenseTable;
  CDWordArray newItems, newExpenses;
  BOOL allWritten = itemTable.WriteLines(items, sDocId, newItems);
  if (pExpenses && !expenseTable.WriteLines(*pExpenses, sDocId, newExpenses)) allWritten = FALSE;
  if (!allWritten) {
    // Keep the document's stored lines rather than half of the new ones.
    itemTable.DeleteRows(newItems);
    expenseTable.DeleteRows(newExpenses);
    return FALSE;
  }
  // Both deletions run before their results are joined, since && on the calls themselves would
  // skip the expenses once the items failed.
  const BOOL itemsGone = itemTable.DeleteRows(oldItems);
  const BOOL expensesGone = expenseTable.DeleteRows(oldExpenses);
  return itemsGone && expensesGone;
}

// LoadLineItems empties the array it fills, so the rows pass through a local one and are added to
// what the target already holds.
void LoadLines(CLineTable& table, CLineItemArray& target, short sDocId) {
  CLineItemArray loaded;
  table.LoadLineItems(loaded, LINE_DOC_ID, sDocId);
  for (INT_PTR i = 0; i < loaded.GetSize(); ++i) target.Add(loaded[i]);
}

}  // namespace doclines
