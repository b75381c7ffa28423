/*
 * Defines the field layouts of the document records: sales, estimates, purchase orders, bills,
 * card charges, checks and stock transfers. Each field gets a property id, a value type, a caption
 * and the name used for it with the server, and a final ClearValues gives the new record its
 * starting state. Card charges and checks share one builder, and incoming and outgoing transfers
 * share another, so an edit there reaches both kinds. A document's lines are not fields here; they
 * are rows of their own, tied to the document by its local id.
 */
#include "store/layouts_documents.h"

namespace {
// Windows CE identifies a stored property by its id and its kind together. Changing a field from S
// to R8, for one, therefore leaves rows already stored with a property that the layout no longer
// names.
constexpr DWORD S = FIELD_STRING;
constexpr DWORD I2 = FIELD_SHORT;
constexpr DWORD B = FIELD_BOOL;
constexpr DWORD R8 = FIELD_DOUBLE;

// Card charges and checks differ only in the account field.
void BuildBankingLayout(CRecord& r, LPCTSTR accountCaption, LPCTSTR accountServerName) {
  // The key is a 16-bit local id, as in the other layouts here. Code elsewhere relies on that
  // width: line rows hold the id as a short, and the key of an answer-wait note leaves it just 16
  // bits.
  r.SetKeyField(BANKING_PDAID, I2, _T("PDAID"), _T(""), TRUE);
  r.AddField(BANKING_STATUS, I2, _T("status"), _T(""), FALSE);
  r.AddField(BANKING_FROM, S, _T("Purchase From"), _T("FromName"), TRUE);
  // Both kinds use the same property id for the account, so code can read BANKING_ACCOUNT without
  // knowing which kind it has; only the caption and the server name come from the caller.
  r.AddExtraField(BANKING_ACCOUNT, S, accountCaption, accountServerName, TRUE);
  r.AddExtraField(BANKING_TOTAL, R8, _T("Total"), _T("Totaltopay"), TRUE);
  r.AddExtraField(BANKING_ERROR, S, _T("error"), _T(""), TRUE);
  r.AddExtraField(BANKING_HAS_ERROR, B, _T("hasError"), _T(""), FALSE);
  r.AddExtraField(BANKING_DATE, S, _T("Date"), _T("Date"), TRUE);
  r.AddExtraField(BANKING_NOTES, S, _T("Notes"), _T("Notes"), TRUE);
  r.AddExtraField(BANKING_REF_NO, S, _T("Ref No."), _T("RefNO"), TRUE);
  r.AddExtraField(BANKING_TXN_ID, S, _T("TxnID"), _T("TxnID"), TRUE);
  // Comes last so that the clear covers all the fields added above it.
  r.ClearValues();
}
}  // namespace

// The account is captioned "Credit Card No." and exchanged as "CreditCard"; for checks the pair is
// "Bank Account" and "BankAccount".
void BuildCardChargeLayout(CRecord& r) { BuildBankingLayout(r, _T("Credit Card No."), _T("CreditCard")); }

void BuildCheckLayout(CRecord& r) { BuildBankingLayout(r, _T("Bank Account"), _T("BankAccount")); }

void BuildStockTransferLayout(CRecord& r) {
  r.SetKeyField(TRANSFER_PDAID, I2, _T("PDAID"), _T(""), TRUE);
  r.AddField(TRANSFER_STATUS, I2, _T("status"), _T(""), FALSE);
  r.AddField(TRANSFER_FROM, S, _T("From"), _T("From"), TRUE);
  r.AddExtraField(TRANSFER_TO, S, _T("To"), _T("To"), TRUE);
  // Captioned "Class" but named "Account" for the server, so the caption is no guide to the server
  // name.
  r.AddExtraField(TRANSFER_CLASS, S, _T("Class"), _T("Account"), TRUE);
  r.AddExtraField(TRANSFER_ERROR, S, _T("error"), _T(""), TRUE);
  r.AddExtraField(TRANSFER_HAS_ERROR, B, _T("hasError"), _T(""), FALSE);
  r.AddExtraField(TRANSFER_REF_NO, S, _T("RefNO"), _T("RefNO"), TRUE);
  r.AddExtraField(TRANSFER_DATE, S, _T("Date"), _T("Date"), TRUE);
  r.AddExtraField(TRANSFER_NOTES, S, _T("Notes"), _T("Notes"), TRUE);
  r.AddExtraField(TRANSFER_TXN_ID, S, _T("TxnID"), _T("TxnID"), TRUE);
  // Nothing here gives the type a value for either direction: incoming and outgoing records both
  // start with it as ClearValues leaves it, and code that needs a type has to set it.
  r.AddExtraField(TRANSFER_TYPE, I2, _T("Type"), _T("Type"), FALSE);
  r.ClearValues();
}

CSalesRecord::CSalesRecord() {
  SetKeyField(SALES_PDAID, I2, _T("PDAID"), _T(""), TRUE);
  // Id and status have their own property ids in each layout, which is why helpers such as
  // RefuseStoringAgain take both ids as arguments. The status is a short, like the value that
  // ShownDocumentStatus takes and returns.
  AddField(SALES_STATUS, I2, _T("status"), _T(""), FALSE);
  AddField(SALES_CUSTOMER, S, _T("customer"), _T("CustomerID"), TRUE);
  // Caption and server name differ for several fields: "RefID" is "OrderID" for the server, and
  // "customer" is "CustomerID". Server names are part of the exchange, so they cannot be changed
  // on this side alone.
  AddField(SALES_REF_ID, S, _T("RefID"), _T("OrderID"), TRUE);
  // Dates are kept as text in all these layouts, so sorting or comparing them as stored follows
  // the characters and not the calendar.
  AddExtraField(SALES_DATE, S, _T("Date"), _T("Date"), TRUE);
  AddExtraField(SALES_CUSTOMER_IC, S, _T("customerIC"), _T(""), FALSE);
  AddExtraField(SALES_TXN_ID, S, _T("TxnID"), _T("TxnID"), TRUE);
  AddExtraField(SALES_CUSTOMER_POINT, S, _T("customerPoint"), _T(""), FALSE);
  AddExtraField(SALES_STAFF_ID, S, _T("staffID"), _T("StaffID"), FALSE);
  AddExtraField(SALES_STAFF_NAME, S, _T("staffName"), _T(""), FALSE);
  AddExtraField(SALES_STAFF_PASSWORD, S, _T("staffPassword"), _T(""), FALSE);
  AddExtraField(SALES_OUTLET_NAME, S, _T("outletName"), _T(""), FALSE);
  AddExtraField(SALES_SESSION, S, _T("session"), _T(""), FALSE);
  AddExtraField(SALES_TOTAL_TO_PAY, R8, _T("totaltopay"), _T("Totaltopay"), TRUE);
  AddExtraField(SALES_CASH, R8, _T("cash"), _T("Cash"), FALSE);
  AddExtraField(SALES_CASH_BOX, R8, _T("cashbox"), _T("Cashbox"), FALSE);
  AddExtraField(SALES_NET_BOX, R8, _T("netbox"), _T("Netbox"), FALSE);
  // Captioned "visabox" but exchanged as "Creditbox", while the cash and net boxes keep the same
  // word in both names.
  AddExtraField(SALES_VISA_BOX, R8, _T("visabox"), _T("Creditbox"), FALSE);
  AddExtraField(SALES_ERROR, S, _T("error"), _T(""), TRUE);
  AddExtraField(SALES_HAS_ERROR, B, _T("hasError"), _T(""), FALSE);
  AddExtraField(SALES_OUTGOING_SOURCE, I2, _T("outgoingSource"), _T("outgoingSource"), FALSE);
  AddExtraField(SALES_OUTGOING_REASON, I2, _T("outgoingReason"), _T("outgoingReason"), FALSE);
  AddExtraField(SALES_OUTGOING_DEST, S, _T("outgoingDest"), _T("outgoingDest"), FALSE);
  AddExtraField(SALES_OUTGOING_NAME, S, _T("outgoingName"), _T("outgoingName"), FALSE);
  AddExtraField(SALES_OUTGOING_PHONE, S, _T("outgoingPhone"), _T("outgoingPhone"), FALSE);
  AddExtraField(SALES_OUTGOING_COMMENTS, S, _T("outgoingComments"), _T("outgoingComments"), FALSE);
  AddExtraField(SALES_PO_SUPPLIER_ID, I2, _T("purchaseOrderSupplierID"), _T("purchaseOrderSupplierID"), FALSE);
  AddExtraField(SALES_PO_DELIVERY_ADDRESS, S, _T("purchaseOrderDeliveryAddress"), _T("purchaseOrderDeliveryAddress"), FALSE);
  AddExtraField(SALES_PO_DELIVERY_DATE, S, _T("purchaseOrderDeliveryDate"), _T("purchaseOrderDeliveryDate"), FALSE);
  AddExtraField(SALES_PO_DELIVERY_TIME, S, _T("purchaseOrderDeliveryTime"), _T("purchaseOrderDeliveryTime"), FALSE);
  AddExtraField(SALES_BILLING_ADD, S, _T("BillingAdd"), _T("BillingAddress"), TRUE);
  AddExtraField(SALES_DUE_DATE, S, _T("DueDate"), _T("DueDate"), TRUE);
  // The percentage is text while the tax amount below it is a double, so the rate has to be
  // converted before it is used in a calculation.
  AddExtraField(SALES_TAX_PER, S, _T("Tax Percentage"), _T("TaxPer"), TRUE);
  AddExtraField(SALES_TAX_TOTAL, R8, _T("Tax Amount"), _T("TaxTotal"), TRUE);
  AddExtraField(SALES_TAX, S, _T("Tax"), _T("TaxCode"), TRUE);
  AddExtraField(SALES_SUBTOTAL, R8, _T("SubTotal"), _T("SubTotal"), TRUE);
  // Applied amount and balance are separate stored values; nothing in the layout derives one from
  // the other or from the total, so code that changes one must keep the others in step.
  AddExtraField(SALES_APPLIED_AMOUNT, R8, _T("AppliedAmount"), _T("AppliedAmount"), TRUE);
  AddExtraField(SALES_BALANCE, R8, _T("Balance"), _T("Balance"), TRUE);
  AddExtraField(SALES_PO_NO, S, _T("PO No"), _T("PONo"), TRUE);
  AddExtraField(SALES_NOTES, S, _T("Notes"), _T("Notes"), TRUE);
  AddExtraField(SALES_CLASS, S, _T("Class"), _T("ClassName"), TRUE);
  AddExtraField(SALES_TERM, S, _T("Term"), _T("Term"), TRUE);
  AddExtraField(SALES_SHIP_DATE, S, _T("ShipDate"), _T("ShipDate"), TRUE);
  ClearValues();
}

// A smaller set of the sales fields under ESTIMATE_ ids of its own. The captions and server names
// match those of the sales fields they correspond to, so a change to a shared server name concerns
// both layouts. Payment boxes, applied amount, balance and ship date have no counterpart here.
CEstimateRecord::CEstimateRecord() {
  SetKeyField(ESTIMATE_PDAID, I2, _T("PDAID"), _T(""), TRUE);
  AddField(ESTIMATE_STATUS, I2, _T("status"), _T(""), FALSE);
  AddField(ESTIMATE_CUSTOMER, S, _T("customer"), _T("CustomerID"), TRUE);
  AddField(ESTIMATE_REF_ID, S, _T("RefID"), _T("OrderID"), TRUE);
  AddExtraField(ESTIMATE_DATE, S, _T("Date"), _T("Date"), TRUE);
  AddExtraField(ESTIMATE_TXN_ID, S, _T("TxnID"), _T("TxnID"), TRUE);
  AddExtraField(ESTIMATE_TOTAL_TO_PAY, R8, _T("totaltopay"), _T("Totaltopay"), TRUE);
  AddExtraField(ESTIMATE_ERROR, S, _T("error"), _T(""), TRUE);
  AddExtraField(ESTIMATE_HAS_ERROR, B, _T("hasError"), _T(""), FALSE);
  AddExtraField(ESTIMATE_BILLING_ADD, S, _T("BillingAdd"), _T("BillingAddress"), TRUE);
  AddExtraField(ESTIMATE_DUE_DATE, S, _T("DueDate"), _T("DueDate"), TRUE);
  AddExtraField(ESTIMATE_TAX_PER, S, _T("Tax Percentage"), _T("TaxPer"), TRUE);
  AddExtraField(ESTIMATE_TAX_TOTAL, R8, _T("Tax Amount"), _T("TaxTotal"), TRUE);
  AddExtraField(ESTIMATE_TAX, S, _T("Tax"), _T("TaxCode"), TRUE);
  AddExtraField(ESTIMATE_SUBTOTAL, R8, _T("SubTotal"), _T("SubTotal"), TRUE);
  AddExtraField(ESTIMATE_PO_NO, S, _T("PO No"), _T("PONo"), TRUE);
  AddExtraField(ESTIMATE_NOTES, S, _T("Notes"), _T("Notes"), TRUE);
  AddExtraField(ESTIMATE_CLASS, S, _T("Class"), _T("ClassName"), TRUE);
  AddExtraField(ESTIMATE_TERM, S, _T("Term"), _T("Term"), TRUE);
  ClearValues();
}

CPurchaseOrderRecord::CPurchaseOrderRecord() {
  SetKeyField(PO_PDAID, I2, _T("PDAID"), _T(""), TRUE);
  AddField(PO_STATUS, I2, _T("status"), _T(""), FALSE);
  // LoadVendorPurchaseOrders opens the table sorted on this property and walks its equal values,
  // so it must stay a property the table can be sorted on, and of string kind. The spelling
  // "VenderName" is the server name and has to stay as it is.
  AddField(PO_VENDOR, S, _T("Vendor"), _T("VenderName"), TRUE);
  AddField(PO_NUMBER, S, _T("PO No"), _T("PONo"), TRUE);
  AddExtraField(PO_CLASS, S, _T("Class"), _T("ClassName"), TRUE);
  AddExtraField(PO_SHIP_TO, S, _T("ShipTo"), _T("ShipToName"), TRUE);
  AddExtraField(PO_TOTAL, R8, _T("Total"), _T("Totaltopay"), TRUE);
  AddExtraField(PO_ERROR, S, _T("error"), _T(""), TRUE);
  AddExtraField(PO_HAS_ERROR, B, _T("hasError"), _T(""), FALSE);
  AddExtraField(PO_SHIP_TO_ADD, S, _T("ShipToAdd"), _T("ShipToAddress"), TRUE);
  AddExtraField(PO_VENDOR_ADD, S, _T("VenderAdd"), _T("VenderAddress"), TRUE);
  // Captioned "Date" but exchanged as "DueDate", the name that sales, estimates and bills use for
  // their due date. The expected date has a field of its own below.
  AddExtraField(PO_DATE, S, _T("Date"), _T("DueDate"), TRUE);
  AddExtraField(PO_EXPECTED, S, _T("Expected"), _T("ExpectDate"), TRUE);
  AddExtraField(PO_NOTES, S, _T("Notes"), _T("Notes"), TRUE);
  AddExtraField(PO_FOB, S, _T("FOB"), _T("FOB"), TRUE);
  AddExtraField(PO_TXN_ID, S, _T("TxnID"), _T("TxnID"), TRUE);
  AddExtraField(PO_SEQUENCE, S, _T("Sequence"), _T("Sequence"), TRUE);
  ClearValues();
}

CBillRecord::CBillRecord() {
  SetKeyField(BILL_PDAID, I2, _T("PDAID"), _T(""), TRUE);
  AddField(BILL_STATUS, I2, _T("status"), _T(""), FALSE);
  AddField(BILL_VENDOR, S, _T("Vendor"), _T("VenderName"), TRUE);
  // Has the same 16-bit type as the key of a purchase order. CBillTable::LoadByField searches with
  // a 16-bit value, so a bill can be found by this field only while it stays I2.
  AddField(BILL_PO_LOCAL_ID, I2, _T("POLOCALID"), _T(""), TRUE);
  AddExtraField(BILL_REF_NO, S, _T("Ref No"), _T("RefNO"), TRUE);
  AddExtraField(BILL_AMOUNT, R8, _T("Amount"), _T("Amount"), TRUE);
  AddExtraField(BILL_ERROR, S, _T("error"), _T(""), TRUE);
  AddExtraField(BILL_HAS_ERROR, B, _T("hasError"), _T(""), FALSE);
  AddExtraField(BILL_DATE, S, _T("Date"), _T("Date"), TRUE);
  AddExtraField(BILL_DUE_DATE, S, _T("DueDate"), _T("DueDate"), TRUE);
  AddExtraField(BILL_NOTES, S, _T("Notes"), _T("Notes"), TRUE);
  AddExtraField(BILL_TERMS, S, _T("Terms"), _T("Terms"), TRUE);
  AddExtraField(BILL_TXN_ID, S, _T("TxnID"), _T("TxnID"), TRUE);
  // The purchase order's transaction id, sequence and amount are kept in the bill itself, beside
  // the local id above and apart from the bill's own BILL_TXN_ID and BILL_AMOUNT.
  AddExtraField(BILL_PO_TXN_ID, S, _T("POTxnID"), _T("POTxnID"), TRUE);
  AddExtraField(BILL_PO_SEQUENCE, S, _T("POSuquence"), _T("POSequence"), TRUE);
  AddExtraField(BILL_PO_AMOUNT, R8, _T("POAmount"), _T("POAmount"), TRUE);
  ClearValues();
}

// The builder works on the CRecord base, which is complete by the time this body runs, so the
// constructor can hand over *this.
CCardChargeRecord::CCardChargeRecord() { BuildCardChargeLayout(*this); }

CCheckRecord::CCheckRecord() { BuildCheckLayout(*this); }

// Incoming and outgoing records have identical fields; what tells them apart is their C++ type,
// not anything this layout sets.
CIncomingRecord::CIncomingRecord() { BuildStockTransferLayout(*this); }

COutgoingRecord::COutgoingRecord() { BuildStockTransferLayout(*this); }
