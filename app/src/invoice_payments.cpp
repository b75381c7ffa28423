#include "app/invoice_payments.h"

#include "app/appdata.h"
#include "app/open_amount.h"

BOOL KeepPaidOnInvoice(CAppData& app, const CReceivePaymentRecord& payment) {
  const short invoiceId = payment.GetShortValue(PAYMENT_INVOICE_LOCAL_ID);
  if (invoiceId == 0) return TRUE;
  CSalesRecord invoice;
  invoice.m_bValid = FALSE;
  app.m_salesTable.FindByShort(&invoice, SALES_PDAID, invoiceId, TRUE);
  if (!invoice.m_bValid) return TRUE;
  const double balance = invoice.GetDoubleValue(SALES_BALANCE);
  invoice.SetDoubleById(SALES_BALANCE, OpenAmount(balance, payment.GetDoubleValue(PAYMENT_AMOUNT)));
  return app.m_salesTable.SaveRecord(&invoice);
}
