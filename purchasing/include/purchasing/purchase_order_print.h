// The printed purchase order: the program's HTML template filled with a
// stored order, handed to the document printing; with printing on the
// server chosen, only a check that the order is there.
#pragma once

#include "mfc/ctime.h"
#include "store/layouts_documents.h"

// Prints the stored order of that local id (nothing when there is none).
void PrintPurchaseOrder(short sOrderId);

// The document of an order printed at that time.
CString BuildPurchaseOrderHtml(const CPurchaseOrderRecord& order, const CTime& now);

