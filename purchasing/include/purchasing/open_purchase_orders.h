// The purchase orders of a vendor that its local bills do not bill in full:
// what a new bill of that vendor may be received against.
#pragma once

#include "store/document_tables.h"

class CAppData;

// Fills `orders` with the vendor's orders still open, in the order they are
// loaded; the count. An order some bills were received against carries
// only its open part: its Total less the bills' Amounts, and its lines less
// the quantities those bills took of each product.
WORD FindOpenPurchaseOrders(CAppData& app, LPCTSTR pszVendor, CPurchaseOrderArray& orders);
