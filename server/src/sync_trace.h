// The synchronisation runner's trace channel (BQ_TRACE=sync): each task as
// it is queued and as it has run, with its kind and result.
#pragma once

#include "server/sync_progress_dlg.h"

// A task taken into the queue, or passed over as one queued already.
void TraceQueued(const DownloadItem& item, bool queued);
// A task that has run, with the result it left.
void TraceRun(const DownloadItem& item, int result);
