// Header layouts of the documents with lines: sales transactions (invoices),
// estimates, purchase orders, bills, card charges, checks and stock transfers.
#pragma once

#include "store/line_items.h"

class CSalesRecord : public CTxnRecord {
 public:
  CSalesRecord();
  BQ_RECORD_COPY(CSalesRecord, CTxnRecord)
};

class CEstimateRecord : public CTxnRecord {
 public:
  CEstimateRecord();
  BQ_RECORD_COPY(CEstimateRecord, CTxnRecord)
};

class CPurchaseOrderRecord : public CTxnRecord {
 public:
  CPurchaseOrderRecord();
  BQ_RECORD_COPY(CPurchaseOrderRecord, CTxnRecord)
};

class CBillRecord : public CExpenseTxnRecord {
 public:
  CBillRecord();
  BQ_RECORD_COPY(CBillRecord, CExpenseTxnRecord)
};

class CCardChargeRecord : public CExpenseTxnRecord {
 public:
  CCardChargeRecord();
  BQ_RECORD_COPY(CCardChargeRecord, CExpenseTxnRecord)
};

class CCheckRecord : public CExpenseTxnRecord {
 public:
  CCheckRecord();
  BQ_RECORD_COPY(CCheckRecord, CExpenseTxnRecord)
};

class CIncomingRecord : public CTxnRecord {
 public:
  CIncomingRecord();
  BQ_RECORD_COPY(CIncomingRecord, CTxnRecord)
};

class COutgoingRecord : public CTxnRecord {
 public:
  COutgoingRecord();
  BQ_RECORD_COPY(COutgoingRecord, CTxnRecord)
};

// The header layouts, for the tables that build them into their own record.
void BuildCardChargeLayout(CRecord& r);
void BuildCheckLayout(CRecord& r);
void BuildStockTransferLayout(CRecord& r);

typedef CArray<CSalesRecord, const CSalesRecord&> CSalesArray;
typedef CArray<CEstimateRecord, const CEstimateRecord&> CEstimateArray;
typedef CArray<CPurchaseOrderRecord, const CPurchaseOrderRecord&> CPurchaseOrderArray;
typedef CArray<CBillRecord, const CBillRecord&> CBillArray;
typedef CArray<CCardChargeRecord, const CCardChargeRecord&> CCardChargeArray;
typedef CArray<CCheckRecord, const CCheckRecord&> CCheckArray;
typedef CArray<CIncomingRecord, const CIncomingRecord&> CIncomingArray;
typedef CArray<COutgoingRecord, const COutgoingRecord&> COutgoingArray;
