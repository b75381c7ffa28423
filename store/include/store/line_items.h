// Line records and the documents that hold them: a document with item lines
// (CTxnRecord) and one with item and expense lines (CExpenseTxnRecord).
#pragma once

#include "store/record.h"

// Property ids of the line layout.
enum LineItemProp : WORD {
  LINE_DOC_ID = 0x50,  // PDAID of the owning document (the line tables' key)
  LINE_CUSTOMER = 0x51,
  LINE_RECEIVE = 0x52,
  LINE_DES = 0x65,
  LINE_CODE = 0x66,
  LINE_PRICE = 0x67,
  LINE_QUANTITY = 0x69,
  LINE_TAX = 0x6c,
  LINE_TAX2 = 0x6e,
  LINE_INCLUDE_VAT = 0x6f,
};

// One item line or expense line.
class CLineItemRecord : public CRecord {
 public:
  CLineItemRecord();
  BQ_RECORD_COPY(CLineItemRecord, CRecord)
};

typedef CArray<CLineItemRecord, const CLineItemRecord&> CLineItemArray;

// A document with item lines, held by value.
class CTxnRecord : public CRecord {
 public:
  CTxnRecord();
  BQ_RECORD_COPY(CTxnRecord, CRecord)
  ~CTxnRecord() override;

  // Appends copies of the source document's item lines.
  CRecord& CopyExtra(const CRecord& src) override;
  // Destroys every item line and frees the storage.
  void ClearExtra() override;

  CLineItemArray m_items;
};

// A document with item lines and, behind them, expense lines.
class CExpenseTxnRecord : public CRecord {
 public:
  CExpenseTxnRecord();
  BQ_RECORD_COPY(CExpenseTxnRecord, CRecord)
  ~CExpenseTxnRecord() override;

  CRecord& CopyExtra(const CRecord& src) override;
  void ClearExtra() override;

  CLineItemArray m_items;
  CLineItemArray m_expenses;
};
