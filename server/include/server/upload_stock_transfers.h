// Uploads of incoming (SYNC_UPLOAD_INCOMING) and outgoing
// (SYNC_UPLOAD_OUTGOING) stock transfers as
// stock adjustments of one location each; a transfer between two locations
// takes two requests and waits at status 4 ("Partial Sent") between them.
#pragma once

#include "server/sync_progress_dlg.h"

int UploadIncomingStock(CSyncRun& dlg, short sUnused);
int UploadOutgoingStock(CSyncRun& dlg, short sUnused);
