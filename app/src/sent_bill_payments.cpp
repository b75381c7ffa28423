#include "app/sent_bill_payments.h"

#include "app/appdata.h"
#include "app/open_amount.h"

BOOL KeepPaidOnBill(CAppData& app, const CRecord& payment) {
  const short billId = payment.GetShortValue(BILLPAY_BILL_LOCAL_ID);
  if (billId == 0) return TRUE;
  CBillRecord bill;
  bill.m_bValid = FALSE;
  app.m_billTable.FindByShort(&bill, BILL_PDAID, billId, TRUE);
  if (!bill.m_bValid) return TRUE;
  const double amount = bill.GetDoubleValue(BILL_AMOUNT);
  bill.SetDoubleById(BILL_AMOUNT, OpenAmount(amount, payment.GetDoubleValue(BILLPAY_AMOUNT)));
  return app.m_billTable.SaveRecord(&bill);
}
