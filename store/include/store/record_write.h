// Writes of the object store that land together or not at all.
#pragma once

#include "wince/device.h"
#include "wince/errors.h"
#include "wince/types.h"

// The writes of one record and of its hooks (a document's lines) land
// together or not at all: a save that fails part-way, on a full disk for
// one, leaves neither a document without its lines nor lines twice; a
// screen's save that writes more than one record (a document stored in
// place of another) puts them in one too. Inside a batch already open the
// writes are that batch's, and it keeps them or none. A batch belongs to
// its thread: another thread's writes wait for its end, at most seconds.
class CRecordWrite {
 public:
  CRecordWrite() : m_bOwn(wince::BeginObjectStoreBatch()), m_bBegun(m_bOwn) {}
  ~CRecordWrite() {
    if (m_bOwn) wince::AbandonObjectStoreBatch();
  }
  // Whether the batch began; when it did not (another thread's batch held
  // the store too long: ERROR_SHARING_VIOLATION), nothing should be
  // written, and the last error says why.
  BOOL Begun() const { return m_bBegun ? TRUE : FALSE; }
  // The write's outcome, kept only when it succeeded and could be committed;
  // the failure's own last-error code is kept for its message.
  BOOL Finish(BOOL bWritten) {
    if (!m_bOwn) return bWritten;
    m_bOwn = false;
    if (!bWritten) {
      const DWORD error = GetLastError();
      wince::AbandonObjectStoreBatch();
      SetLastError(error);
      return FALSE;
    }
    return wince::CommitObjectStoreBatch() ? TRUE : FALSE;
  }

 private:
  bool m_bOwn;
  bool m_bBegun;
};

