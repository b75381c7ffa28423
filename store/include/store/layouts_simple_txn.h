// Record layouts of the transactions without lines: time tracking, bill
// payments, received payments, payments to deposit, check register entries.
#pragma once

#include "store/record.h"

class CTimeTrackingRecord : public CRecord {
 public:
  CTimeTrackingRecord();
  BQ_RECORD_COPY(CTimeTrackingRecord, CRecord)
};

class CBillPaymentRecord : public CRecord {
 public:
  CBillPaymentRecord();
  BQ_RECORD_COPY(CBillPaymentRecord, CRecord)
};

class CReceivePaymentRecord : public CRecord {
 public:
  CReceivePaymentRecord();
  BQ_RECORD_COPY(CReceivePaymentRecord, CRecord)
};

class CPaymentDepositRecord : public CRecord {
 public:
  CPaymentDepositRecord();
  BQ_RECORD_COPY(CPaymentDepositRecord, CRecord)
};

class CCheckRegisterRecord : public CRecord {
 public:
  CCheckRegisterRecord();
  BQ_RECORD_COPY(CCheckRegisterRecord, CRecord)
};

typedef CArray<CTimeTrackingRecord, const CTimeTrackingRecord&> CTimeTrackingArray;
typedef CArray<CBillPaymentRecord, const CBillPaymentRecord&> CBillPaymentArray;
typedef CArray<CReceivePaymentRecord, const CReceivePaymentRecord&> CReceivePaymentArray;
typedef CArray<CPaymentDepositRecord, const CPaymentDepositRecord&> CPaymentDepositArray;
typedef CArray<CCheckRegisterRecord, const CCheckRegisterRecord&> CCheckRegisterArray;
