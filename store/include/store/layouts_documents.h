// Header layouts of the documents with lines: sales transactions (invoices),
// estimates, purchase orders, bills, card charges, checks and stock transfers.
#pragma once

#include "store/line_items.h"

// Property ids of the sales transaction (invoice) layout.
enum SalesProp : WORD {
  // Ids are unique only within one layout, and as plain WORD arguments they mix without a compiler
  // error. ESTIMATE_STATUS (0x6a) passed to a sales record reaches SALES_OUTLET_NAME, and a setter
  // that meets a field of another type changes nothing and reports nothing.
  SALES_CUSTOMER_IC = 0x64,
  SALES_CUSTOMER = 0x65,
  SALES_CUSTOMER_POINT = 0x66,
  SALES_STAFF_ID = 0x67,
  SALES_STAFF_NAME = 0x68,
  SALES_STAFF_PASSWORD = 0x69,
  SALES_OUTLET_NAME = 0x6a,
  SALES_SESSION = 0x6b,
  SALES_TOTAL_TO_PAY = 0x6c,
  SALES_CASH = 0x6d,
  SALES_CASH_BOX = 0x6e,
  SALES_NET_BOX = 0x6f,
  SALES_VISA_BOX = 0x70,
  SALES_REF_ID = 0x71,
  // Item lines carry this value in LINE_DOC_ID, which is what ties stored lines to their header.
  SALES_PDAID = 0x72,  // key
  SALES_ERROR = 0x73,
  SALES_HAS_ERROR = 0x74,
  SALES_OUTGOING_SOURCE = 0x75,
  SALES_OUTGOING_REASON = 0x76,
  SALES_OUTGOING_DEST = 0x77,
  SALES_OUTGOING_NAME = 0x78,
  SALES_OUTGOING_PHONE = 0x79,
  SALES_OUTGOING_COMMENTS = 0x7a,
  SALES_PO_SUPPLIER_ID = 0x7b,
  SALES_PO_DELIVERY_ADDRESS = 0x7c,
  SALES_PO_DELIVERY_DATE = 0x7d,
  SALES_PO_DELIVERY_TIME = 0x7e,
  SALES_STATUS = 0x7f,
  SALES_BILLING_ADD = 0x80,
  SALES_DUE_DATE = 0x81,
  SALES_TAX_PER = 0x82,
  SALES_TAX_TOTAL = 0x83,
  SALES_SUBTOTAL = 0x84,
  SALES_APPLIED_AMOUNT = 0x85,
  SALES_BALANCE = 0x86,
  SALES_TAX = 0x87,
  SALES_PO_NO = 0x88,
  SALES_NOTES = 0x89,
  SALES_CLASS = 0x8a,
  SALES_TERM = 0x8b,
  SALES_SHIP_DATE = 0x8c,
  SALES_TXN_ID = 0x8d,
  SALES_DATE = 0x8e,
};

// What a sale holds beyond its fields is the inherited m_items. A data member added here would
// need CopyExtra and ClearExtra overrides that also call CTxnRecord's, or copies would miss it.
class CSalesRecord : public CTxnRecord {
 public:
  CSalesRecord();
  // The copy constructor runs the base constructor and then Copy, so a copy takes its layout from
  // the source and not from CSalesRecord's own constructor.
  BQ_RECORD_COPY(CSalesRecord, CTxnRecord)
};

// Property ids of the estimate layout.
enum EstimateProp : WORD {
  ESTIMATE_CUSTOMER = 0x64,
  ESTIMATE_TOTAL_TO_PAY = 0x65,
  ESTIMATE_REF_ID = 0x66,
  // The key's id differs between layouts: 0x67 here, 0x72 for sales, 0x68 for purchase orders.
  // Code shared by several document types can read m_keyField instead of naming an id.
  ESTIMATE_PDAID = 0x67,  // key
  ESTIMATE_ERROR = 0x68,
  ESTIMATE_HAS_ERROR = 0x69,
  ESTIMATE_STATUS = 0x6a,
  ESTIMATE_DUE_DATE = 0x6b,
  ESTIMATE_BILLING_ADD = 0x6c,
  ESTIMATE_TAX_PER = 0x6d,
  ESTIMATE_TAX_TOTAL = 0x6e,
  ESTIMATE_SUBTOTAL = 0x6f,
  ESTIMATE_TAX = 0x70,
  ESTIMATE_NOTES = 0x71,
  ESTIMATE_CLASS = 0x72,
  ESTIMATE_TERM = 0x73,
  ESTIMATE_PO_NO = 0x74,
  ESTIMATE_TXN_ID = 0x75,
  ESTIMATE_DATE = 0x76,
};

class CEstimateRecord : public CTxnRecord {
 public:
  CEstimateRecord();
  // Assigning an estimate to a CSalesRecord compiles, through the operator= brought in from the
  // base, and gives the target the estimate's layout. The SALES_ ids then no longer match its
  // fields.
  BQ_RECORD_COPY(CEstimateRecord, CTxnRecord)
};

// Property ids of the purchase order layout.
enum PurchaseOrderProp : WORD {
  PO_VENDOR = 0x64,
  PO_CLASS = 0x65,
  PO_SHIP_TO = 0x66,
  PO_TOTAL = 0x67,
  PO_PDAID = 0x68,  // key
  PO_ERROR = 0x69,
  PO_HAS_ERROR = 0x6a,
  PO_STATUS = 0x6b,
  PO_SHIP_TO_ADD = 0x6c,
  PO_VENDOR_ADD = 0x6d,
  PO_DATE = 0x6e,
  PO_NUMBER = 0x6f,
  PO_NOTES = 0x70,
  PO_FOB = 0x71,
  PO_EXPECTED = 0x72,
  PO_TXN_ID = 0x73,
  PO_SEQUENCE = 0x74,
};

class CPurchaseOrderRecord : public CTxnRecord {
 public:
  CPurchaseOrderRecord();
  BQ_RECORD_COPY(CPurchaseOrderRecord, CTxnRecord)
};

// Property ids of the bill layout.
enum BillProp : WORD {
  BILL_VENDOR = 0x64,
  BILL_TERMS = 0x65,
  BILL_AMOUNT = 0x66,
  BILL_DATE = 0x67,
  BILL_DUE_DATE = 0x68,
  BILL_REF_NO = 0x69,
  BILL_PDAID = 0x6a,  // key
  BILL_ERROR = 0x6b,
  BILL_HAS_ERROR = 0x6c,
  BILL_STATUS = 0x6d,
  BILL_PO_TXN_ID = 0x6e,
  BILL_NOTES = 0x6f,
  BILL_TXN_ID = 0x70,
  BILL_PO_LOCAL_ID = 0x71,
  BILL_PO_SEQUENCE = 0x72,
  BILL_PO_AMOUNT = 0x73,
};

// CExpenseTxnRecord is a sibling of CTxnRecord, not a subclass, so a function taking a CTxnRecord
// does not accept a bill even though both have m_items.
class CBillRecord : public CExpenseTxnRecord {
 public:
  CBillRecord();
  BQ_RECORD_COPY(CBillRecord, CExpenseTxnRecord)
};

// Property ids of the card charge layout, which checks share.
enum BankingProp : WORD {
  BANKING_FROM = 0x64,
  BANKING_ACCOUNT = 0x65,  // the card number, or a check's bank account
  BANKING_TOTAL = 0x66,
  BANKING_PDAID = 0x67,  // key
  BANKING_ERROR = 0x68,
  BANKING_HAS_ERROR = 0x69,
  BANKING_STATUS = 0x6a,
  BANKING_DATE = 0x6b,
  BANKING_REF_NO = 0x6c,
  BANKING_NOTES = 0x6d,
  BANKING_TXN_ID = 0x6e,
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

// Property ids of the stock transfer layout (incoming and outgoing).
enum TransferProp : WORD {
  TRANSFER_FROM = 0x64,
  TRANSFER_TO = 0x65,
  TRANSFER_PDAID = 0x66,  // key
  TRANSFER_ERROR = 0x67,
  TRANSFER_HAS_ERROR = 0x68,
  TRANSFER_STATUS = 0x69,
  TRANSFER_CLASS = 0x6a,
  TRANSFER_TYPE = 0x6b,
  TRANSFER_DATE = 0x6c,
  TRANSFER_REF_NO = 0x6d,
  TRANSFER_NOTES = 0x6e,
  TRANSFER_TXN_ID = 0x6f,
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
// Accepts any CRecord, so the caller's class decides whether lines can be held: a plain CRecord
// can take the header fields but has no m_items.
void BuildCheckLayout(CRecord& r);
void BuildStockTransferLayout(CRecord& r);

// Growing an array can move its records, so a pointer from FindField into an element must not be
// kept across an Add. The const reference argument spares a copy of the whole document, lines
// included, at the call.
typedef CArray<CSalesRecord, const CSalesRecord&> CSalesArray;
typedef CArray<CEstimateRecord, const CEstimateRecord&> CEstimateArray;
typedef CArray<CPurchaseOrderRecord, const CPurchaseOrderRecord&> CPurchaseOrderArray;
typedef CArray<CBillRecord, const CBillRecord&> CBillArray;
typedef CArray<CCardChargeRecord, const CCardChargeRecord&> CCardChargeArray;
typedef CArray<CCheckRecord, const CCheckRecord&> CCheckArray;
typedef CArray<CIncomingRecord, const CIncomingRecord&> CIncomingArray;
typedef CArray<COutgoingRecord, const COutgoingRecord&> COutgoingArray;
