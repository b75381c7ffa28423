/*
 * Keeps a note for each document whose sending got no answer, and lets other code ask about it.
 * Mark stores a note, Settle removes it, and Holds and Waiting read them, the last three after
 * checking that the table exists. A note's key joins the document table's type to the local id, so
 * one table can serve several document tables. The two free functions each build a table for a
 * single question and leave the document itself as it is.
 */
#include "store/answer_wait.h"

#include "store/document_status.h"
#include "wince/msgbox.h"

namespace {

constexpr DWORD I2 = FIELD_SHORT;
constexpr DWORD I4 = FIELD_LONG;

// The type fills the high 16 bits and the id the low 16: type 192 with id 5 gives 12582917.
// Without the USHORT cast a negative id would spread its sign bits over the type.
LONG KeyOf(const CTable& documents, short sLocalId) {
  return static_cast<LONG>((documents.GetDbType() << 16) | static_cast<USHORT>(sLocalId));
}

}  // namespace

CAnswerWaitRecord::CAnswerWaitRecord() {
  SetKeyField(ANSWERWAIT_KEY, I4, _T("Key"), _T(""), FALSE);
  AddExtraField(ANSWERWAIT_DB, I4, _T("DB"), _T(""), FALSE);
  AddExtraField(ANSWERWAIT_DOC_ID, I2, _T("DocID"), _T(""), FALSE);
  ClearValues();
}

BOOL CAnswerWaitTable::Mark(const CTable& documents, short sLocalId) {
  CAnswerWaitRecord note;
  note.SetLongValue(note.FindField(ANSWERWAIT_KEY), KeyOf(documents, sLocalId));
  note.SetLongValue(note.FindField(ANSWERWAIT_DB), static_cast<LONG>(documents.GetDbType()));
  note.SetShortById(ANSWERWAIT_DOC_ID, sLocalId);
  note.m_bValid = TRUE;
  // Saving goes by key, so marking the same document twice leaves one row.
  return SaveRecord(&note);
}

BOOL CAnswerWaitTable::Settle(const CTable& documents, short sLocalId) {
  // With no table there is no note to remove, which counts as settled.
  if (!CCeDBDatabase::Exists(GetDbName())) return TRUE;
  return DeleteWhereLong(ANSWERWAIT_KEY, KeyOf(documents, sLocalId));
}

BOOL CAnswerWaitTable::Holds(const CTable& documents, short sLocalId) {
  // A device written before has no such table: nothing waits there.
  if (!CCeDBDatabase::Exists(GetDbName())) return FALSE;
  CAnswerWaitRecord note;
  return FindByLong(&note, ANSWERWAIT_KEY, KeyOf(documents, sLocalId), TRUE) != 0;
}

std::vector<short> CAnswerWaitTable::Waiting(const CTable& documents) {
  std::vector<short> ids;
  if (!CCeDBDatabase::Exists(GetDbName()) || !Open(0)) return ids;
  CAnswerWaitRecord note;
  for (BOOL more = GetDatabase().SeekFirst(); more; more = GetDatabase().SeekNext()) {
    // An unreadable row ends the walk; the ids gathered before it are still returned.
    if (!ReadCurrent(&note)) break;
    if (note.GetLongValue(ANSWERWAIT_DB) == static_cast<LONG>(documents.GetDbType()))
      ids.push_back(note.GetShortValue(ANSWERWAIT_DOC_ID));
  }
  return ids;
}

short ShownDocumentStatus(const CTable& documents, short sLocalId, short sStatus) {
  CAnswerWaitTable waits;
  return waits.Holds(documents, sLocalId) ? static_cast<short>(DOC_ANSWER_LOST) : sStatus;
}

BOOL RefuseWhileAnswerLost(const CTable& documents, short sLocalId) {
  CAnswerWaitTable waits;
  if (!waits.Holds(documents, sLocalId)) return FALSE;
  MessageBoxW(NULL, u"The server's answer to this document was lost; synchronise first.", NULL, MB_OK);
  return TRUE;
}
