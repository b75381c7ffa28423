// The bill screens as the Vendor page opens them (Enter Bills, Receive
// Items with Bills, Pay Bills) and as the line-item screen reaches them
// (the bill header re-edit and the bill list).
#pragma once

#include "app/services.h"

// The required lists, the optional open orders, then the bill header and
// the line-item screen with the header's bill.
void RunEnterBill(CAppData& app);
// The required lists, the optional unpaid bills, then Pay Bill.
void RunPayBill(CAppData& app);

// Re-opens the header of the bill on the line-item screen; TRUE when the
// header was taken back.
BOOL EditBillHeader(CTransactionItemsDlg& screen);
void RunBillList(CAppData& app, int nKind);
