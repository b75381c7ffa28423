// What each synchronisation kind is, one row per kind: the name its task
// gives the queue's summary, whether the task opens with the
// "Downloading ..." label, and the routine that serves it. A list kind
// queues one task per list, named after the list. A kind that sends local
// documents is its upload row alone (server/upload_kinds.h), which names
// its task and routine too.
#pragma once

#include "server/sync_kind.h"
#include "wince/types.h"

class CSyncRun;

// A task's routine, run on the worker; nFirstArg is the low 16 bits of the
// task's first argument (an invoice's local id). 0 stops the run.
typedef int (*PFN_SYNCROUTINE)(CSyncRun& run, short nFirstArg);

struct SyncKindRow {
  SyncKind kind;
  LPCTSTR name;  // null for a list kind
  int displayFlag;
  PFN_SYNCROUTINE routine;
};

// The row of a kind; null for a number that is no kind.
const SyncKindRow* FindSyncKind(int kind);
