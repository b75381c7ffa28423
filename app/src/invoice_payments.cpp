/*
 * Passes a received payment's amount to the shared TakePaidIntoDocument, with the sales table and
 * the invoice's local id taken from the payment.
 */
#include "app/invoice_payments.h"

#include "app/appdata.h"
#include "paid_into_document.h"

BOOL KeepPaidOnInvoice(CAppData& app, const CReceivePaymentRecord& payment) {
  return TakePaidIntoDocument<CSalesRecord>(app.m_salesTable, SALES_PDAID,
                                            payment.GetShortValue(PAYMENT_INVOICE_LOCAL_ID), SALES_BALANCE,
                                            payment.GetDoubleValue(PAYMENT_AMOUNT));
}
