// The purchase order screens as the centre pages' zones and the line-item
// screen open them: the required lists first, then the header and the
// line-item screen with the header's values, the list, or the vendor check.
#pragma once

#include "store/layouts_documents.h"

class CAppData;
class CPurchaseOrderDlg;
class CTransactionItemsDlg;

// Vendor page zone 3: header, then the line-item screen.
void RunPurchaseOrder(CAppData& app);
// Vendor page zone 4 (the open orders offered) and Inventory page zone 6
// (the open orders required).
void RunPurchaseOrderListFromVendors(CAppData& app);
void RunPurchaseOrderListFromInventory(CAppData& app);
// Vendor page zone 10 and Inventory page zone 7.
void RunVendorCheck(CAppData& app);

// The header's values into an order, and an order's into the header.
void TakePurchaseOrderHeader(const CPurchaseOrderDlg& header, CPurchaseOrderRecord& order);
void HandPurchaseOrderHeader(const CPurchaseOrderRecord& order, CPurchaseOrderDlg& header);

// The line-item screen's header button and List command for orders.
BOOL EditPurchaseOrderHeader(CTransactionItemsDlg& screen);
void RunPurchaseOrderList(CAppData& app, int nKind);
