// The full synchronisation: every waiting upload, the missing lists and the
// open documents the settings ask for, behind one progress dialog.
#pragma once

class CAppData;
class CDownloadProgressDlg;

void ActiveSyncRun(CAppData& app);
// Fills the dialog's queue as the full run does (after the log-on).
void QueueFullSync(CAppData& app, CDownloadProgressDlg& dlg);
