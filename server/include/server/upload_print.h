// Printing an uploaded invoice on the desktop server (SYNC_PRINT_INVOICE).
#pragma once

#include "server/sync_progress_dlg.h"

// 1 when the request was sent, whatever the server answered; 0 when the
// invoice is missing, not sent yet, or no log-on could be made.
int PrintInvoiceOnServer(CSyncRun& dlg, short sInvoiceId);
