// The full synchronisation: every waiting upload, the missing lists and the
// open documents the settings ask for, behind one progress dialog.
#pragma once

#include "wince/types.h"

class CAppData;
class CDownloadProgressDlg;

// TRUE when the run did all its work: a session, and every task done.
BOOL ActiveSyncRun(CAppData& app);
// Fills the dialog's queue as the full run does (after the log-on).
void QueueFullSync(CAppData& app, CDownloadProgressDlg& dlg);
