/*
 * Relinks a bill whose local id no longer finds its purchase order: the transaction id supplies a
 * new one, or the four order fields are cleared.
 */
#include "app/bill_order.h"

#include "app/appdata.h"
#include "app/table_walk.h"

void LetOrderGo(CBillRecord& bill) {
  bill.SetShortById(BILL_PO_LOCAL_ID, 0);
  bill.SetStringById(BILL_PO_TXN_ID, u"");
  bill.SetStringById(BILL_PO_SEQUENCE, u"");
  bill.SetDoubleById(BILL_PO_AMOUNT, 0.0);
}

BOOL FollowOrderOfBill(CAppData& app, CBillRecord& bill) {
  const short orderId = bill.GetShortValue(BILL_PO_LOCAL_ID);
  CPurchaseOrderRecord order;
  if (orderId <= 0 || app.m_purchaseOrderTable.FindByShort(&order, PO_PDAID, orderId, TRUE)) return FALSE;
  const short again = HeldIdOf(app.m_purchaseOrderTable, PO_PDAID, PO_TXN_ID, bill.GetStringValue(BILL_PO_TXN_ID));
  if (again != 0)
    bill.SetShortById(BILL_PO_LOCAL_ID, again);
  else
    LetOrderGo(bill);
  // TRUE means that only the record in memory was changed, so the caller must save it.
  return TRUE;
}
