// Uploads of incoming (SYNC_UPLOAD_INCOMING) and outgoing
// (SYNC_UPLOAD_OUTGOING) stock transfers as
// stock adjustments of one location each; a transfer between two locations
// takes two requests and waits at status 4 ("Partial Sent") between them.
#pragma once

#include "server/sync_progress_dlg.h"

class CTable;

int UploadIncomingStock(CSyncRun& dlg, short sUnused);
int UploadOutgoingStock(CSyncRun& dlg, short sUnused);

// Waiting (1), failed (3) or half applied (4) transfers: a half-applied one
// is taken up even when no other transfer waits.
BOOL HasPendingTransfers(CTable& table);

void RegisterStockTransferUploads(CSyncRoutines& routines);
