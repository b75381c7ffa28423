// Record layouts of the transactions without lines: time tracking, bill
// payments, received payments, payments to deposit, check register entries.
#pragma once

#include "store/record.h"

// Property ids of the time tracking layout.
enum TimeTrackingProp : WORD {
  TIME_ENTITY = 0x64,
  TIME_CUSTOMER = 0x65,
  TIME_SERVICE = 0x66,
  TIME_RATE = 0x67,
  TIME_DURATION = 0x68,
  TIME_CLASS = 0x69,
  TIME_PAYROLL = 0x6a,
  TIME_NOTES = 0x6b,
  TIME_BILLABLE = 0x6c,
  TIME_BILLED = 0x6d,
  TIME_DATE = 0x6e,
  TIME_UPLOADED = 0x6f,
  // Takes the place of the PDAID keys of the other layouts here. Time entries also have no ERROR,
  // HAS_ERROR or STATUS id, so code handling those needs a separate path.
  TIME_ID = 0x70,  // key
  // ClearValues leaves flags as they were, so where this is a FIELD_BOOL a reused record needs it
  // set again explicitly.
  TIME_RUNNING = 0x71,
  TIME_LAST_TIME = 0x72,
  TIME_TXN_ID = 0x73,
};

// With no CopyExtra or ClearExtra override, the fields are all that Copy and ClearValues handle; a
// data member added to this class would be missed by both.
class CTimeTrackingRecord : public CRecord {
 public:
  CTimeTrackingRecord();
  BQ_RECORD_COPY(CTimeTrackingRecord, CRecord)
};

// Property ids of the bill payment layout.
enum BillPaymentProp : WORD {
  BILLPAY_VENDOR = 0x64,
  BILLPAY_PAY_TYPE = 0x65,
  BILLPAY_TXN_ID = 0x66,
  BILLPAY_AMOUNT = 0x67,
  BILLPAY_DATE = 0x68,
  BILLPAY_PAY_ACCOUNT = 0x69,
  BILLPAY_REF_NO = 0x6a,
  BILLPAY_PDAID = 0x6b,  // key
  BILLPAY_ERROR = 0x6c,
  BILLPAY_HAS_ERROR = 0x6d,
  BILLPAY_STATUS = 0x6e,
  // Kept apart from BILLPAY_BILL_TXN_ID, the other id for the bill, and from BILLPAY_TXN_ID, which
  // names neither.
  BILLPAY_BILL_LOCAL_ID = 0x6f,
  BILLPAY_BILL_TXN_ID = 0x70,
  BILLPAY_NOTES = 0x71,
};

class CBillPaymentRecord : public CRecord {
 public:
  CBillPaymentRecord();
  BQ_RECORD_COPY(CBillPaymentRecord, CRecord)
};

// Property ids of the received payment layout.
enum ReceivePaymentProp : WORD {
  PAYMENT_CUSTOMER = 0x64,
  PAYMENT_AMOUNT = 0x65,
  PAYMENT_DATE = 0x66,
  PAYMENT_REF_NO = 0x67,
  PAYMENT_PDAID = 0x68,  // key
  PAYMENT_ERROR = 0x69,
  PAYMENT_HAS_ERROR = 0x6a,
  PAYMENT_STATUS = 0x6b,
  PAYMENT_NOTES = 0x6c,
  PAYMENT_TXN_ID = 0x6d,
  PAYMENT_METHOD = 0x6e,
  PAYMENT_INVOICE_LOCAL_ID = 0x6f,
  PAYMENT_DEPOSIT_ACCOUNT = 0x70,
  PAYMENT_INVOICE_TXN_ID = 0x71,
  PAYMENT_EXP_DATE = 0x72,
  PAYMENT_CARD_NO = 0x73,
};

class CReceivePaymentRecord : public CRecord {
 public:
  CReceivePaymentRecord();
  BQ_RECORD_COPY(CReceivePaymentRecord, CRecord)
};

// Property ids of the payment to deposit layout.
enum PaymentDepositProp : WORD {
  // Ids start at 0 in this layout, so 0 is a real id and cannot serve as a mark for no field.
  DEPOSIT_PDAID = 0x0,  // key
  DEPOSIT_DATE = 0x1,
  DEPOSIT_ERROR = 0x2,
  DEPOSIT_HAS_ERROR = 0x3,
  DEPOSIT_STATUS = 0x4,
  DEPOSIT_NOTES = 0x5,
  DEPOSIT_PAYMENT_LOCAL_ID = 0x6,
  DEPOSIT_CUSTOMER = 0x7,
  DEPOSIT_AMOUNT = 0x8,
  DEPOSIT_ACCOUNT = 0x9,
  DEPOSIT_PAYMENT_TXN_ID = 0xa,
};

class CPaymentDepositRecord : public CRecord {
 public:
  CPaymentDepositRecord();
  BQ_RECORD_COPY(CPaymentDepositRecord, CRecord)
};

// Property ids of the check register layout.
enum CheckRegisterProp : WORD {
  REGISTER_FROM = 0x64,
  REGISTER_ACCOUNT = 0x65,
  // The ids agree with BankingProp's up to 0x65 and then part: 0x67 is REGISTER_DEPOSIT here but
  // BANKING_PDAID there, so a check's ids must not be used on a register entry.
  REGISTER_PAYMENT = 0x66,
  REGISTER_DEPOSIT = 0x67,
  REGISTER_PDAID = 0x68,  // key
  REGISTER_ERROR = 0x69,
  REGISTER_HAS_ERROR = 0x6a,
  REGISTER_STATUS = 0x6b,
  REGISTER_DATE = 0x6c,
  REGISTER_REF_NO = 0x6d,
  REGISTER_NOTES = 0x6e,
  REGISTER_TXN_ID = 0x6f,
  REGISTER_CHECK_ACCOUNT = 0x70,
};

class CCheckRegisterRecord : public CRecord {
 public:
  CCheckRegisterRecord();
  BQ_RECORD_COPY(CCheckRegisterRecord, CRecord)
};

// An element carries its own layout as well as its values, so adding a record also copies the
// captions and server names of its fields.
typedef CArray<CTimeTrackingRecord, const CTimeTrackingRecord&> CTimeTrackingArray;
typedef CArray<CBillPaymentRecord, const CBillPaymentRecord&> CBillPaymentArray;
typedef CArray<CReceivePaymentRecord, const CReceivePaymentRecord&> CReceivePaymentArray;
typedef CArray<CPaymentDepositRecord, const CPaymentDepositRecord&> CPaymentDepositArray;
typedef CArray<CCheckRegisterRecord, const CCheckRegisterRecord&> CCheckRegisterArray;
