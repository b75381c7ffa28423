// The documents sent to the server whose answer never came (a reply lost
// on the way, a run killed before the write-back). The server may hold
// such a document, so it is sent again unchanged before anything else, and
// no screen changes it until that answer settles it. A state of this
// device only: the server never sees the table.
#pragma once

#include "store/record.h"
#include "store/table.h"

#include <vector>

// Property ids of the answer-wait layout.
enum AnswerWaitProp : WORD {
  ANSWERWAIT_KEY = 0,  // key: the table's database type and the local id in one
  ANSWERWAIT_DB = 1,
  ANSWERWAIT_DOC_ID = 2,
};

class CAnswerWaitRecord : public CRecord {
 public:
  CAnswerWaitRecord();
  BQ_RECORD_COPY(CAnswerWaitRecord, CRecord)
};

class CAnswerWaitTable : public CRecordTable<CAnswerWaitRecord> {
 public:
  CAnswerWaitTable() : CRecordTable(_T("BQAW"), 1617) {}

  // Notes the document as sent and unanswered; FALSE when that could not be
  // written (then it must not be sent).
  BOOL Mark(const CTable& documents, short sLocalId);
  // Its answer came: the note goes.
  BOOL Settle(const CTable& documents, short sLocalId);
  BOOL Holds(const CTable& documents, short sLocalId);
  // The local ids of the table's documents that wait.
  std::vector<short> Waiting(const CTable& documents);
};

// The status to show for a document: DOC_ANSWER_LOST while it waits for its
// answer, else its own.
short ShownDocumentStatus(const CTable& documents, short sLocalId, short sStatus);

// TRUE, after saying why in a box, when the document waits for the answer
// to its upload: the screen that asked must change nothing.
BOOL RefuseWhileAnswerLost(const CTable& documents, short sLocalId);
