// Printing of one stored invoice: on the desktop server (setting
// "printtoserver"), or from the program's HTML invoice template on the
// handheld.
#pragma once

#include "mfc/cstring.h"

class CDownloadProgressDlg;

// With a progress dialog and server printing on, the print is only queued
// there; without one it runs at once.
void BuildInvoiceHtml(short sInvoiceId, CDownloadProgressDlg* pDlg);

// The invoice template (IDR_INVOICE_TEMPLATE, "IMAGE") as wide text; empty when the
// module has none.
CString LoadInvoiceTemplate();
