#include "store/layouts_simple_txn.h"

namespace {
constexpr DWORD S = FIELD_STRING;
constexpr DWORD I2 = FIELD_SHORT;
constexpr DWORD B = FIELD_BOOL;
constexpr DWORD R8 = FIELD_DOUBLE;
}  // namespace

CTimeTrackingRecord::CTimeTrackingRecord() {
  SetKeyField(0x70, I2, _T("ID"), _T(""), TRUE);
  AddField(0x64, S, _T("Entity"), _T("Entity"), TRUE);
  AddField(0x71, B, _T("Running"), _T(""), TRUE);
  AddField(0x73, S, _T("TxnID"), _T("TxnID"), TRUE);
  AddExtraField(0x6e, S, _T("Date"), _T("Date"), TRUE);
  AddExtraField(0x65, S, _T("Customer"), _T("Customer"), TRUE);
  AddExtraField(0x66, S, _T("Service"), _T("ItemService"), TRUE);
  AddExtraField(0x67, S, _T("Rate"), _T("Rate"), TRUE);
  AddExtraField(0x68, S, _T("Duration"), _T("Duration"), TRUE);
  AddExtraField(0x69, S, _T("Class"), _T("ClassRef"), TRUE);
  AddExtraField(0x6a, S, _T("PayRoll"), _T("PayRollItemWage"), TRUE);
  AddExtraField(0x6b, S, _T("Notes"), _T("Notes"), TRUE);
  AddExtraField(0x6c, B, _T("Billable"), _T("IsBillable"), TRUE);
  AddExtraField(0x6d, B, _T("Billed"), _T("IsBilled"), TRUE);
  AddExtraField(0x6f, B, _T("Uploaded"), _T(""), TRUE);
  AddExtraField(0x72, S, _T("LastTime"), _T(""), TRUE);
  ClearValues();
}

CBillPaymentRecord::CBillPaymentRecord() {
  SetKeyField(0x6b, I2, _T("PDAID"), _T(""), TRUE);
  AddField(0x64, S, _T("Vendor"), _T("VenderName"), TRUE);
  AddField(0x6e, I2, _T("status"), _T(""), FALSE);
  AddField(0x6f, I2, _T("BillLOCALID"), _T(""), TRUE);
  AddExtraField(0x65, I2, _T("PayType"), _T("payType"), TRUE);
  AddExtraField(0x66, S, _T("TxnID"), _T("TxnID"), TRUE);
  AddExtraField(0x67, R8, _T("Amount"), _T("Amount"), TRUE);
  AddExtraField(0x68, S, _T("Date"), _T("Date"), TRUE);
  AddExtraField(0x69, S, _T("PayAccount"), _T("BankAccount"), TRUE);
  AddExtraField(0x6a, S, _T("Ref No"), _T("RefNO"), TRUE);
  AddExtraField(0x6c, S, _T("error"), _T(""), TRUE);
  AddExtraField(0x6d, B, _T("hasError"), _T(""), FALSE);
  AddExtraField(0x70, S, _T("BillTxnID"), _T("BillTxnID"), TRUE);
  AddExtraField(0x71, S, _T("Notes"), _T("Notes"), TRUE);
  ClearValues();
}

CReceivePaymentRecord::CReceivePaymentRecord() {
  SetKeyField(0x68, I2, _T("PDAID"), _T(""), TRUE);
  AddField(0x6b, I2, _T("status"), _T(""), FALSE);
  AddField(0x64, S, _T("Customer"), _T("CustomerID"), TRUE);
  AddField(0x6f, I2, _T("InvoiceLOCALID"), _T(""), FALSE);
  AddExtraField(0x67, S, _T("Ref No"), _T("RefNO"), TRUE);
  AddExtraField(0x65, R8, _T("Amount"), _T("Amount"), TRUE);
  AddExtraField(0x69, S, _T("error"), _T(""), TRUE);
  AddExtraField(0x6a, B, _T("hasError"), _T(""), FALSE);
  AddExtraField(0x66, S, _T("Date"), _T("Date"), TRUE);
  AddExtraField(0x6c, S, _T("Notes"), _T("Notes"), TRUE);
  AddExtraField(0x71, S, _T("InvoiceTxnID"), _T("InvoiceTxnID"), FALSE);
  AddExtraField(0x6d, S, _T("TxnID"), _T("TxnID"), TRUE);
  AddExtraField(0x6e, S, _T("Payment"), _T("PaymentMethod"), TRUE);
  AddExtraField(0x70, S, _T("Deposit Account"), _T("DepositToAccount"), TRUE);
  AddExtraField(0x72, S, _T("Exp Date"), _T("ExpDate"), TRUE);
  AddExtraField(0x73, S, _T("CardNO"), _T("CardNO"), TRUE);
  ClearValues();
}

CPaymentDepositRecord::CPaymentDepositRecord() {
  SetKeyField(0x0, I2, _T("PDAID"), _T(""), TRUE);
  AddField(0x6, I2, _T("PaymentLocalID"), _T(""), FALSE);
  AddField(0x4, I2, _T("status"), _T(""), FALSE);
  AddExtraField(0x1, S, _T("Date"), _T("Date"), TRUE);
  AddExtraField(0x2, S, _T("error"), _T(""), TRUE);
  AddExtraField(0x3, B, _T("hasError"), _T(""), FALSE);
  AddExtraField(0x5, S, _T("Notes"), _T("Notes"), TRUE);
  AddExtraField(0xa, S, _T("PaymentTxnID"), _T("PaymentTxnID"), FALSE);
  AddExtraField(0x9, S, _T("Deposit Account"), _T("DepositToAccount"), TRUE);
  AddExtraField(0x7, S, _T("Customer"), _T("Customer"), TRUE);
  AddExtraField(0x8, S, _T("Amount"), _T("Amount"), TRUE);
  ClearValues();
}

CCheckRegisterRecord::CCheckRegisterRecord() {
  SetKeyField(0x68, I2, _T("PDAID"), _T(""), TRUE);
  AddField(0x6b, I2, _T("status"), _T(""), FALSE);
  AddField(0x64, S, _T("Purchase From"), _T("FromName"), TRUE);
  AddExtraField(0x65, S, _T("Account"), _T("BankAccount"), TRUE);
  AddExtraField(0x66, R8, _T("Payment"), _T("Payment"), TRUE);
  AddExtraField(0x67, R8, _T("Deposit"), _T("Deposit"), TRUE);
  AddExtraField(0x69, S, _T("error"), _T(""), TRUE);
  AddExtraField(0x6a, B, _T("hasError"), _T(""), FALSE);
  AddExtraField(0x6c, S, _T("Date"), _T("Date"), TRUE);
  AddExtraField(0x6e, S, _T("Notes"), _T("Notes"), TRUE);
  AddExtraField(0x6d, S, _T("Ref No."), _T("RefNO"), TRUE);
  AddExtraField(0x6f, S, _T("TxnID"), _T("TxnID"), TRUE);
  AddExtraField(0x70, S, _T("Check Account"), _T("CheckAccount"), TRUE);
  ClearValues();
}
