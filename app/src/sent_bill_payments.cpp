/*
 * Lowers the stored amount of the bill a payment names by what it paid; bill id 0 changes nothing.
 */
#include "app/sent_bill_payments.h"

#include "app/appdata.h"
#include "paid_into_document.h"

BOOL KeepPaidOnBill(CAppData& app, const CRecord& payment) {
  return TakePaidIntoDocument<CBillRecord>(app.m_billTable, BILL_PDAID, payment.GetShortValue(BILLPAY_BILL_LOCAL_ID),
                                           BILL_AMOUNT, payment.GetDoubleValue(BILLPAY_AMOUNT));
}
