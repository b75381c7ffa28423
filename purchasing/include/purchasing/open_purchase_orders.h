// The purchase orders of a vendor that its local bills do not bill in full:
// what a new bill of that vendor may be received against.
#pragma once

#include "store/document_tables.h"

class CAppData;

// Fills `orders` with the vendor's orders still open, in the order they are
// loaded; the count. An order some bills were received against carries
// only its open part: its Total less the bills' Amounts (less their
// expense lines, which take nothing of an order; at least what their item
// lines come to), and its lines less the quantities those bills took of
// each product. Credit lines (quantity
// 0 or below) stay until a bill takes them, so the open lines add up to the
// open Total. An order whose bills received all of its lines is not open,
// even where they billed less than its Total.
WORD FindOpenPurchaseOrders(CAppData& app, LPCTSTR pszVendor, CPurchaseOrderArray& orders);

// Whether an order is still open: no local bill was received against it, or
// its bills leave some of its Total (to within half a cent) unbilled and
// some of its lines unreceived.
BOOL IsOpenPurchaseOrder(CAppData& app, const CRecord& order);
