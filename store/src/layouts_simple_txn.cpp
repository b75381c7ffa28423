/*
 * Builds the layouts of time entries, bill payments, received payments, deposits and check
 * register entries. As with the list records, each constructor sets a key, appends main and extra
 * rows in report order and then resets the values. Four of the five also carry a status, an error
 * text and an error flag; the time entry has none of these.
 */
#include "store/layouts_simple_txn.h"

namespace {
constexpr DWORD S = FIELD_STRING;
// Whole numbers in these layouts are all shorts, so local ids and the references to them must stay
// at or below 32767.
constexpr DWORD I2 = FIELD_SHORT;
constexpr DWORD B = FIELD_BOOL;
constexpr DWORD R8 = FIELD_DOUBLE;
}  // namespace

// All 16 rows are visible, so GetStoredPropIds gives the same list with or without bVisibleOnly.
CTimeTrackingRecord::CTimeTrackingRecord() {
  SetKeyField(TIME_ID, I2, _T("ID"), _T(""), TRUE);
  AddField(TIME_ENTITY, S, _T("Entity"), _T("Entity"), TRUE);
  AddField(TIME_RUNNING, B, _T("Running"), _T(""), TRUE);
  AddField(TIME_TXN_ID, S, _T("TxnID"), _T("TxnID"), TRUE);
  AddExtraField(TIME_DATE, S, _T("Date"), _T("Date"), TRUE);
  AddExtraField(TIME_CUSTOMER, S, _T("Customer"), _T("Customer"), TRUE);
  AddExtraField(TIME_SERVICE, S, _T("Service"), _T("ItemService"), TRUE);
  // Rate and Duration are text, so GetDoubleValue does not give their number; read them with
  // GetStringValue and convert.
  AddExtraField(TIME_RATE, S, _T("Rate"), _T("Rate"), TRUE);
  AddExtraField(TIME_DURATION, S, _T("Duration"), _T("Duration"), TRUE);
  AddExtraField(TIME_CLASS, S, _T("Class"), _T("ClassRef"), TRUE);
  AddExtraField(TIME_PAYROLL, S, _T("PayRoll"), _T("PayRollItemWage"), TRUE);
  AddExtraField(TIME_NOTES, S, _T("Notes"), _T("Notes"), TRUE);
  AddExtraField(TIME_BILLABLE, B, _T("Billable"), _T("IsBillable"), TRUE);
  AddExtraField(TIME_BILLED, B, _T("Billed"), _T("IsBilled"), TRUE);
  AddExtraField(TIME_UPLOADED, B, _T("Uploaded"), _T(""), TRUE);
  AddExtraField(TIME_LAST_TIME, S, _T("LastTime"), _T(""), TRUE);
  ClearValues();
}

// Refers to its bill twice, by a short local id in the main list and by a text TxnID among the
// extras. Setting one does not fill the other.
CBillPaymentRecord::CBillPaymentRecord() {
  SetKeyField(BILLPAY_PDAID, I2, _T("PDAID"), _T(""), TRUE);
  AddField(BILLPAY_VENDOR, S, _T("Vendor"), _T("VenderName"), TRUE);
  // A status row has to remain a short if it is to be passed to IsOnServerAlready, which reads it
  // with GetShortValue.
  AddField(BILLPAY_STATUS, I2, _T("status"), _T(""), FALSE);
  AddField(BILLPAY_BILL_LOCAL_ID, I2, _T("BillLOCALID"), _T(""), TRUE);
  AddExtraField(BILLPAY_PAY_TYPE, I2, _T("PayType"), _T("payType"), TRUE);
  AddExtraField(BILLPAY_TXN_ID, S, _T("TxnID"), _T("TxnID"), TRUE);
  AddExtraField(BILLPAY_AMOUNT, R8, _T("Amount"), _T("Amount"), TRUE);
  AddExtraField(BILLPAY_DATE, S, _T("Date"), _T("Date"), TRUE);
  AddExtraField(BILLPAY_PAY_ACCOUNT, S, _T("PayAccount"), _T("BankAccount"), TRUE);
  AddExtraField(BILLPAY_REF_NO, S, _T("Ref No"), _T("RefNO"), TRUE);
  AddExtraField(BILLPAY_ERROR, S, _T("error"), _T(""), TRUE);
  AddExtraField(BILLPAY_HAS_ERROR, B, _T("hasError"), _T(""), FALSE);
  AddExtraField(BILLPAY_BILL_TXN_ID, S, _T("BillTxnID"), _T("BillTxnID"), TRUE);
  AddExtraField(BILLPAY_NOTES, S, _T("Notes"), _T("Notes"), TRUE);
  ClearValues();
}

// Both references to the invoice are hidden, unlike those to the bill in CBillPaymentRecord. With
// status and hasError hidden too, a visible-only request returns 12 of 16 ids.
CReceivePaymentRecord::CReceivePaymentRecord() {
  SetKeyField(PAYMENT_PDAID, I2, _T("PDAID"), _T(""), TRUE);
  AddField(PAYMENT_STATUS, I2, _T("status"), _T(""), FALSE);
  AddField(PAYMENT_CUSTOMER, S, _T("Customer"), _T("CustomerID"), TRUE);
  AddField(PAYMENT_INVOICE_LOCAL_ID, I2, _T("InvoiceLOCALID"), _T(""), FALSE);
  AddExtraField(PAYMENT_REF_NO, S, _T("Ref No"), _T("RefNO"), TRUE);
  AddExtraField(PAYMENT_AMOUNT, R8, _T("Amount"), _T("Amount"), TRUE);
  AddExtraField(PAYMENT_ERROR, S, _T("error"), _T(""), TRUE);
  AddExtraField(PAYMENT_HAS_ERROR, B, _T("hasError"), _T(""), FALSE);
  AddExtraField(PAYMENT_DATE, S, _T("Date"), _T("Date"), TRUE);
  AddExtraField(PAYMENT_NOTES, S, _T("Notes"), _T("Notes"), TRUE);
  AddExtraField(PAYMENT_INVOICE_TXN_ID, S, _T("InvoiceTxnID"), _T("InvoiceTxnID"), FALSE);
  AddExtraField(PAYMENT_TXN_ID, S, _T("TxnID"), _T("TxnID"), TRUE);
  AddExtraField(PAYMENT_METHOD, S, _T("Payment"), _T("PaymentMethod"), TRUE);
  AddExtraField(PAYMENT_DEPOSIT_ACCOUNT, S, _T("Deposit Account"), _T("DepositToAccount"), TRUE);
  AddExtraField(PAYMENT_EXP_DATE, S, _T("Exp Date"), _T("ExpDate"), TRUE);
  AddExtraField(PAYMENT_CARD_NO, S, _T("CardNO"), _T("CardNO"), TRUE);
  ClearValues();
}

// Points to its payment as a payment points to its invoice: by a hidden short id and a hidden
// TxnID.
CPaymentDepositRecord::CPaymentDepositRecord() {
  SetKeyField(DEPOSIT_PDAID, I2, _T("PDAID"), _T(""), TRUE);
  AddField(DEPOSIT_PAYMENT_LOCAL_ID, I2, _T("PaymentLocalID"), _T(""), FALSE);
  AddField(DEPOSIT_STATUS, I2, _T("status"), _T(""), FALSE);
  AddExtraField(DEPOSIT_DATE, S, _T("Date"), _T("Date"), TRUE);
  AddExtraField(DEPOSIT_ERROR, S, _T("error"), _T(""), TRUE);
  AddExtraField(DEPOSIT_HAS_ERROR, B, _T("hasError"), _T(""), FALSE);
  AddExtraField(DEPOSIT_NOTES, S, _T("Notes"), _T("Notes"), TRUE);
  AddExtraField(DEPOSIT_PAYMENT_TXN_ID, S, _T("PaymentTxnID"), _T("PaymentTxnID"), FALSE);
  AddExtraField(DEPOSIT_ACCOUNT, S, _T("Deposit Account"), _T("DepositToAccount"), TRUE);
  AddExtraField(DEPOSIT_CUSTOMER, S, _T("Customer"), _T("Customer"), TRUE);
  // Text here, though Amount is a double in both payment layouts: SetDoubleById has no effect on
  // this row, and carrying an amount across needs a conversion.
  AddExtraField(DEPOSIT_AMOUNT, S, _T("Amount"), _T("Amount"), TRUE);
  ClearValues();
}

// Holds 13 stored ids, or 11 when only visible ones are wanted, as status and hasError drop out.
CCheckRegisterRecord::CCheckRegisterRecord() {
  SetKeyField(REGISTER_PDAID, I2, _T("PDAID"), _T(""), TRUE);
  AddField(REGISTER_STATUS, I2, _T("status"), _T(""), FALSE);
  AddField(REGISTER_FROM, S, _T("Purchase From"), _T("FromName"), TRUE);
  AddExtraField(REGISTER_ACCOUNT, S, _T("Account"), _T("BankAccount"), TRUE);
  // Payment and Deposit are separate doubles; nothing in the layout makes one exclude the other.
  AddExtraField(REGISTER_PAYMENT, R8, _T("Payment"), _T("Payment"), TRUE);
  AddExtraField(REGISTER_DEPOSIT, R8, _T("Deposit"), _T("Deposit"), TRUE);
  AddExtraField(REGISTER_ERROR, S, _T("error"), _T(""), TRUE);
  AddExtraField(REGISTER_HAS_ERROR, B, _T("hasError"), _T(""), FALSE);
  AddExtraField(REGISTER_DATE, S, _T("Date"), _T("Date"), TRUE);
  AddExtraField(REGISTER_NOTES, S, _T("Notes"), _T("Notes"), TRUE);
  AddExtraField(REGISTER_REF_NO, S, _T("Ref No."), _T("RefNO"), TRUE);
  AddExtraField(REGISTER_TXN_ID, S, _T("TxnID"), _T("TxnID"), TRUE);
  AddExtraField(REGISTER_CHECK_ACCOUNT, S, _T("Check Account"), _T("CheckAccount"), TRUE);
  ClearValues();
}
