// Record layouts of the downloaded lists and of the handheld's own small
// lists (stock counts, locations, the name index, brands and suppliers).
#pragma once

#include "store/record.h"

// Every downloaded list layout begins with these two fields.
enum ListProp : WORD {
  LIST_FULLNAME = 0x51,
  LIST_LISTID = 0x52,
};

class CProductRecord : public CRecord {
 public:
  CProductRecord();
  BQ_RECORD_COPY(CProductRecord, CRecord)
};

class CCustomerRecord : public CRecord {
 public:
  CCustomerRecord();
  // Used for the elements of the customer search's result list; same layout.
  explicit CCustomerRecord(BOOL bSearchResult);
  BQ_RECORD_COPY(CCustomerRecord, CRecord)

 private:
  void BuildLayout();
};

class CVendorRecord : public CRecord {
 public:
  CVendorRecord();
  BQ_RECORD_COPY(CVendorRecord, CRecord)
};

class CStaffRecord : public CRecord {
 public:
  CStaffRecord();
  BQ_RECORD_COPY(CStaffRecord, CRecord)
};

class CClassRecord : public CRecord {
 public:
  CClassRecord();
  BQ_RECORD_COPY(CClassRecord, CRecord)
};

class CAccountRecord : public CRecord {
 public:
  CAccountRecord();
  BQ_RECORD_COPY(CAccountRecord, CRecord)
};

class CTermRecord : public CRecord {
 public:
  CTermRecord();
  BQ_RECORD_COPY(CTermRecord, CRecord)
};

class CPayrollItemRecord : public CRecord {
 public:
  CPayrollItemRecord();
  BQ_RECORD_COPY(CPayrollItemRecord, CRecord)
};

class CTaxCodeRecord : public CRecord {
 public:
  CTaxCodeRecord();
  BQ_RECORD_COPY(CTaxCodeRecord, CRecord)
};

class CPaymentMethodRecord : public CRecord {
 public:
  CPaymentMethodRecord();
  BQ_RECORD_COPY(CPaymentMethodRecord, CRecord)
};

class CStockCheckRecord : public CRecord {
 public:
  CStockCheckRecord();
  BQ_RECORD_COPY(CStockCheckRecord, CRecord)
};

class CLocationRecord : public CRecord {
 public:
  CLocationRecord();
  BQ_RECORD_COPY(CLocationRecord, CRecord)
};

class CNameIndexRecord : public CRecord {
 public:
  CNameIndexRecord();
  BQ_RECORD_COPY(CNameIndexRecord, CRecord)
};

// Brand and supplier records of the search dialog; no table holds them.
class CBrandRecord : public CRecord {
 public:
  CBrandRecord();
  BQ_RECORD_COPY(CBrandRecord, CRecord)
};

class CSupplierRecord : public CRecord {
 public:
  CSupplierRecord();
  BQ_RECORD_COPY(CSupplierRecord, CRecord)
};

typedef CArray<CNameIndexRecord, const CNameIndexRecord&> CNameIndexArray;
typedef CArray<CStockCheckRecord, const CStockCheckRecord&> CStockCheckArray;
typedef CArray<CProductRecord, const CProductRecord&> CProductArray;
typedef CArray<CCustomerRecord, const CCustomerRecord&> CCustomerArray;
