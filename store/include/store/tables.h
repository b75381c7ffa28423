// The tables of the lists and of the transactions without lines.
#pragma once

#include "store/layouts_lists.h"
#include "store/layouts_simple_txn.h"
#include "store/table.h"

class CProductTable : public CRecordTable<CProductRecord> {
 public:
  CProductTable() : CRecordTable(_T("BrookmereProduct"), 1688) {}
};

class CCustomerTable : public CRecordTable<CCustomerRecord> {
 public:
  // Also the name index's mark of a customer added on the handheld.
  static constexpr DWORD kDbType = 169;
  CCustomerTable() : CRecordTable(_T("BrookmereCustomer"), kDbType) {}
};

class CVendorTable : public CRecordTable<CVendorRecord> {
 public:
  // Also the name index's mark of a vendor added on the handheld.
  static constexpr DWORD kDbType = 192;
  CVendorTable() : CRecordTable(_T("BrookmereVender"), kDbType) {}
};

// The staff table never keeps passwords: every row it writes has an empty one.
class CStaffTable : public CRecordTable<CStaffRecord> {
 public:
  CStaffTable() : CRecordTable(_T("BrookmereStaff"), 171) {}
  BOOL OnConvertRecord(CRecord* pRecord, CCeDBRecord* pRow) override;
};

class CClassTable : public CRecordTable<CClassRecord> {
 public:
  CClassTable() : CRecordTable(_T("BrookmereClass"), 1659) {}
};

class CAccountTable : public CRecordTable<CAccountRecord> {
 public:
  CAccountTable() : CRecordTable(_T("BrookmereAccount"), 199) {}
};

class CTermTable : public CRecordTable<CTermRecord> {
 public:
  CTermTable() : CRecordTable(_T("BrookmereTerm"), 200) {}
};

class CPayrollItemTable : public CRecordTable<CPayrollItemRecord> {
 public:
  CPayrollItemTable() : CRecordTable(_T("BrookmerePayRollItemWage"), 269) {}
};

class CTaxCodeTable : public CRecordTable<CTaxCodeRecord> {
 public:
  CTaxCodeTable() : CRecordTable(_T("BrookmereTaxCode"), 201) {}
};

class CPaymentMethodTable : public CRecordTable<CPaymentMethodRecord> {
 public:
  CPaymentMethodTable() : CRecordTable(_T("BrookmerePaymentMethod"), 1606) {}
};

class CStockCheckTable : public CRecordTable<CStockCheckRecord> {
 public:
  CStockCheckTable() : CRecordTable(_T("BrookmereStockCheck"), 1880) {}
};

class CLocationTable : public CRecordTable<CLocationRecord> {
 public:
  CLocationTable() : CRecordTable(_T("BQLL"), 1615) {}
};

class CTimeTrackingTable : public CRecordTable<CTimeTrackingRecord> {
 public:
  CTimeTrackingTable() : CRecordTable(_T("BrookmereTimeTracking"), 273) {}
};

typedef CArray<CBillPaymentRecord, const CBillPaymentRecord&> CBillPaymentArray;

class CBillPaymentTable : public CRecordTable<CBillPaymentRecord> {
 public:
  CBillPaymentTable() : CRecordTable(_T("BrookmereBillPayTransaction"), 1604) {}

  // Every payment whose 16-bit property (a sorted one) equals the value; the count.
  WORD LoadByField(CBillPaymentArray& payments, WORD wPropId, short sValue);
};

class CReceivePaymentTable : public CRecordTable<CReceivePaymentRecord> {
 public:
  CReceivePaymentTable() : CRecordTable(_T("BQRPT"), 1607) {}
};

class CPaymentDepositTable : public CRecordTable<CPaymentDepositRecord> {
 public:
  CPaymentDepositTable() : CRecordTable(_T("BQRPTDT"), 1608) {}
};

class CCheckRegisterTable : public CRecordTable<CCheckRegisterRecord> {
 public:
  CCheckRegisterTable() : CRecordTable(_T("BQCRT"), 1612) {}
};

// The names recorded on the handheld ("BQMR").
class CNameIndexTable : public CRecordTable<CNameIndexRecord> {
 public:
  CNameIndexTable() : CRecordTable(_T("BQMR"), 1613) {}

  // Every row whose property equals the value, in that property's order.
  WORD ReadNameIndexEntries(CNameIndexArray& entries, WORD wPropId, LONG lValue);
  // The row of a database type whose full name equals the text exactly, or null.
  CNameIndexRecord* FindNameIndexEntry(CNameIndexRecord* pRecord, LONG lDbType, LPCTSTR pszFullName);
};
