#include "store/layouts_documents.h"

namespace {
constexpr DWORD S = FIELD_STRING;
constexpr DWORD I2 = FIELD_SHORT;
constexpr DWORD B = FIELD_BOOL;
constexpr DWORD R8 = FIELD_DOUBLE;

// Card charges and checks differ only in the account field 0x65.
void BuildBankingLayout(CRecord& r, LPCTSTR accountCaption, LPCTSTR accountServerName) {
  r.SetKeyField(0x67, I2, _T("PDAID"), _T(""), TRUE);
  r.AddField(0x6a, I2, _T("status"), _T(""), FALSE);
  r.AddField(0x64, S, _T("Purchase From"), _T("FromName"), TRUE);
  r.AddExtraField(0x65, S, accountCaption, accountServerName, TRUE);
  r.AddExtraField(0x66, R8, _T("Total"), _T("Totaltopay"), TRUE);
  r.AddExtraField(0x68, S, _T("error"), _T(""), TRUE);
  r.AddExtraField(0x69, B, _T("hasError"), _T(""), FALSE);
  r.AddExtraField(0x6b, S, _T("Date"), _T("Date"), TRUE);
  r.AddExtraField(0x6d, S, _T("Notes"), _T("Notes"), TRUE);
  r.AddExtraField(0x6c, S, _T("Ref No."), _T("RefNO"), TRUE);
  r.AddExtraField(0x6e, S, _T("TxnID"), _T("TxnID"), TRUE);
  r.ClearValues();
}
}  // namespace

void BuildCardChargeLayout(CRecord& r) { BuildBankingLayout(r, _T("Credit Card No."), _T("CreditCard")); }

void BuildCheckLayout(CRecord& r) { BuildBankingLayout(r, _T("Bank Account"), _T("BankAccount")); }

void BuildStockTransferLayout(CRecord& r) {
  r.SetKeyField(0x66, I2, _T("PDAID"), _T(""), TRUE);
  r.AddField(0x69, I2, _T("status"), _T(""), FALSE);
  r.AddField(0x64, S, _T("From"), _T("From"), TRUE);
  r.AddExtraField(0x65, S, _T("To"), _T("To"), TRUE);
  r.AddExtraField(0x6a, S, _T("Class"), _T("Account"), TRUE);
  r.AddExtraField(0x67, S, _T("error"), _T(""), TRUE);
  r.AddExtraField(0x68, B, _T("hasError"), _T(""), FALSE);
  r.AddExtraField(0x6d, S, _T("RefNO"), _T("RefNO"), TRUE);
  r.AddExtraField(0x6c, S, _T("Date"), _T("Date"), TRUE);
  r.AddExtraField(0x6e, S, _T("Notes"), _T("Notes"), TRUE);
  r.AddExtraField(0x6f, S, _T("TxnID"), _T("TxnID"), TRUE);
  r.AddExtraField(0x6b, I2, _T("Type"), _T("Type"), FALSE);
  r.ClearValues();
}

CSalesRecord::CSalesRecord() {
  SetKeyField(0x72, I2, _T("PDAID"), _T(""), TRUE);
  AddField(0x7f, I2, _T("status"), _T(""), FALSE);
  AddField(0x65, S, _T("customer"), _T("CustomerID"), TRUE);
  AddField(0x71, S, _T("RefID"), _T("OrderID"), TRUE);
  AddExtraField(0x8e, S, _T("Date"), _T("Date"), TRUE);
  AddExtraField(0x64, S, _T("customerIC"), _T(""), FALSE);
  AddExtraField(0x8d, S, _T("TxnID"), _T("TxnID"), TRUE);
  AddExtraField(0x66, S, _T("customerPoint"), _T(""), FALSE);
  AddExtraField(0x67, S, _T("staffID"), _T("StaffID"), FALSE);
  AddExtraField(0x68, S, _T("staffName"), _T(""), FALSE);
  AddExtraField(0x69, S, _T("staffPassword"), _T(""), FALSE);
  AddExtraField(0x6a, S, _T("outletName"), _T(""), FALSE);
  AddExtraField(0x6b, S, _T("session"), _T(""), FALSE);
  AddExtraField(0x6c, R8, _T("totaltopay"), _T("Totaltopay"), TRUE);
  AddExtraField(0x6d, R8, _T("cash"), _T("Cash"), FALSE);
  AddExtraField(0x6e, R8, _T("cashbox"), _T("Cashbox"), FALSE);
  AddExtraField(0x6f, R8, _T("netbox"), _T("Netbox"), FALSE);
  AddExtraField(0x70, R8, _T("visabox"), _T("Creditbox"), FALSE);
  AddExtraField(0x73, S, _T("error"), _T(""), TRUE);
  AddExtraField(0x74, B, _T("hasError"), _T(""), FALSE);
  AddExtraField(0x75, I2, _T("outgoingSource"), _T("outgoingSource"), FALSE);
  AddExtraField(0x76, I2, _T("outgoingReason"), _T("outgoingReason"), FALSE);
  AddExtraField(0x77, S, _T("outgoingDest"), _T("outgoingDest"), FALSE);
  AddExtraField(0x78, S, _T("outgoingName"), _T("outgoingName"), FALSE);
  AddExtraField(0x79, S, _T("outgoingPhone"), _T("outgoingPhone"), FALSE);
  AddExtraField(0x7a, S, _T("outgoingComments"), _T("outgoingComments"), FALSE);
  AddExtraField(0x7b, I2, _T("purchaseOrderSupplierID"), _T("purchaseOrderSupplierID"), FALSE);
  AddExtraField(0x7c, S, _T("purchaseOrderDeliveryAddress"), _T("purchaseOrderDeliveryAddress"), FALSE);
  AddExtraField(0x7d, S, _T("purchaseOrderDeliveryDate"), _T("purchaseOrderDeliveryDate"), FALSE);
  AddExtraField(0x7e, S, _T("purchaseOrderDeliveryTime"), _T("purchaseOrderDeliveryTime"), FALSE);
  AddExtraField(0x80, S, _T("BillingAdd"), _T("BillingAddress"), TRUE);
  AddExtraField(0x81, S, _T("DueDate"), _T("DueDate"), TRUE);
  AddExtraField(0x82, S, _T("Tax Percentage"), _T("TaxPer"), TRUE);
  AddExtraField(0x83, R8, _T("Tax Amount"), _T("TaxTotal"), TRUE);
  AddExtraField(0x87, S, _T("Tax"), _T("TaxCode"), TRUE);
  AddExtraField(0x84, R8, _T("SubTotal"), _T("SubTotal"), TRUE);
  AddExtraField(0x85, R8, _T("AppliedAmount"), _T("AppliedAmount"), TRUE);
  AddExtraField(0x86, R8, _T("Balance"), _T("Balance"), TRUE);
  AddExtraField(0x88, S, _T("PO No"), _T("PONo"), TRUE);
  AddExtraField(0x89, S, _T("Notes"), _T("Notes"), TRUE);
  AddExtraField(0x8a, S, _T("Class"), _T("ClassName"), TRUE);
  AddExtraField(0x8b, S, _T("Term"), _T("Term"), TRUE);
  AddExtraField(0x8c, S, _T("ShipDate"), _T("ShipDate"), TRUE);
  ClearValues();
}

CEstimateRecord::CEstimateRecord() {
  SetKeyField(0x67, I2, _T("PDAID"), _T(""), TRUE);
  AddField(0x6a, I2, _T("status"), _T(""), FALSE);
  AddField(0x64, S, _T("customer"), _T("CustomerID"), TRUE);
  AddField(0x66, S, _T("RefID"), _T("OrderID"), TRUE);
  AddExtraField(0x76, S, _T("Date"), _T("Date"), TRUE);
  AddExtraField(0x75, S, _T("TxnID"), _T("TxnID"), TRUE);
  AddExtraField(0x65, R8, _T("totaltopay"), _T("Totaltopay"), TRUE);
  AddExtraField(0x68, S, _T("error"), _T(""), TRUE);
  AddExtraField(0x69, B, _T("hasError"), _T(""), FALSE);
  AddExtraField(0x6c, S, _T("BillingAdd"), _T("BillingAddress"), TRUE);
  AddExtraField(0x6b, S, _T("DueDate"), _T("DueDate"), TRUE);
  AddExtraField(0x6d, S, _T("Tax Percentage"), _T("TaxPer"), TRUE);
  AddExtraField(0x6e, R8, _T("Tax Amount"), _T("TaxTotal"), TRUE);
  AddExtraField(0x70, S, _T("Tax"), _T("TaxCode"), TRUE);
  AddExtraField(0x6f, R8, _T("SubTotal"), _T("SubTotal"), TRUE);
  AddExtraField(0x74, S, _T("PO No"), _T("PONo"), TRUE);
  AddExtraField(0x71, S, _T("Notes"), _T("Notes"), TRUE);
  AddExtraField(0x72, S, _T("Class"), _T("ClassName"), TRUE);
  AddExtraField(0x73, S, _T("Term"), _T("Term"), TRUE);
  ClearValues();
}

CPurchaseOrderRecord::CPurchaseOrderRecord() {
  SetKeyField(0x68, I2, _T("PDAID"), _T(""), TRUE);
  AddField(0x6b, I2, _T("status"), _T(""), FALSE);
  AddField(0x64, S, _T("Vendor"), _T("VenderName"), TRUE);
  AddField(0x6f, S, _T("PO No"), _T("PONo"), TRUE);
  AddExtraField(0x65, S, _T("Class"), _T("ClassName"), TRUE);
  AddExtraField(0x66, S, _T("ShipTo"), _T("ShipToName"), TRUE);
  AddExtraField(0x67, R8, _T("Total"), _T("Totaltopay"), TRUE);
  AddExtraField(0x69, S, _T("error"), _T(""), TRUE);
  AddExtraField(0x6a, B, _T("hasError"), _T(""), FALSE);
  AddExtraField(0x6c, S, _T("ShipToAdd"), _T("ShipToAddress"), TRUE);
  AddExtraField(0x6d, S, _T("VenderAdd"), _T("VenderAddress"), TRUE);
  AddExtraField(0x6e, S, _T("Date"), _T("DueDate"), TRUE);
  AddExtraField(0x72, S, _T("Expected"), _T("ExpectDate"), TRUE);
  AddExtraField(0x70, S, _T("Notes"), _T("Notes"), TRUE);
  AddExtraField(0x71, S, _T("FOB"), _T("FOB"), TRUE);
  AddExtraField(0x73, S, _T("TxnID"), _T("TxnID"), TRUE);
  AddExtraField(0x74, S, _T("Sequence"), _T("Sequence"), TRUE);
  ClearValues();
}

CBillRecord::CBillRecord() {
  SetKeyField(0x6a, I2, _T("PDAID"), _T(""), TRUE);
  AddField(0x6d, I2, _T("status"), _T(""), FALSE);
  AddField(0x64, S, _T("Vendor"), _T("VenderName"), TRUE);
  AddField(0x71, I2, _T("POLOCALID"), _T(""), TRUE);
  AddExtraField(0x69, S, _T("Ref No"), _T("RefNO"), TRUE);
  AddExtraField(0x66, R8, _T("Amount"), _T("Amount"), TRUE);
  AddExtraField(0x6b, S, _T("error"), _T(""), TRUE);
  AddExtraField(0x6c, B, _T("hasError"), _T(""), FALSE);
  AddExtraField(0x67, S, _T("Date"), _T("Date"), TRUE);
  AddExtraField(0x68, S, _T("DueDate"), _T("DueDate"), TRUE);
  AddExtraField(0x6f, S, _T("Notes"), _T("Notes"), TRUE);
  AddExtraField(0x65, S, _T("Terms"), _T("Terms"), TRUE);
  AddExtraField(0x70, S, _T("TxnID"), _T("TxnID"), TRUE);
  AddExtraField(0x6e, S, _T("POTxnID"), _T("POTxnID"), TRUE);
  AddExtraField(0x72, S, _T("POSuquence"), _T("POSequence"), TRUE);
  AddExtraField(0x73, R8, _T("POAmount"), _T("POAmount"), TRUE);
  ClearValues();
}

CCardChargeRecord::CCardChargeRecord() { BuildCardChargeLayout(*this); }

CCheckRecord::CCheckRecord() { BuildCheckLayout(*this); }

CIncomingRecord::CIncomingRecord() { BuildStockTransferLayout(*this); }

COutgoingRecord::COutgoingRecord() { BuildStockTransferLayout(*this); }
