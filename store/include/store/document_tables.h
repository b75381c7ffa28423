// The shared line tables and the tables of the documents with lines, whose
// hooks keep the line rows in step with the header row.
#pragma once

#include "store/layouts_documents.h"
#include "store/table.h"

// A table of line rows, keyed by the owning document's PDAID (not unique).
class CLineTable : public CRecordTable<CLineItemRecord> {
 public:
  CLineTable(LPCTSTR pszDbName, DWORD dwDbType) : CRecordTable(pszDbName, dwDbType) {}

  // Fills the array with the lines whose property equals the value; the count.
  WORD LoadLineItems(CLineItemArray& lines, CCeDBProp& key);
  WORD LoadLineItems(CLineItemArray& lines, WORD wPropId, short sValue);
  // Writes each line as a new row under the document's PDAID; FALSE when a
  // line could not be written (the others are still written).
  BOOL WriteLines(const CLineItemArray& lines, short sDocId);
};

class CLineItemTable : public CLineTable {
 public:
  CLineItemTable() : CLineTable(_T("BrookmereItem"), 1800) {}
};

class CExpenseLineTable : public CLineTable {
 public:
  CExpenseLineTable() : CLineTable(_T("BQEI"), 1801) {}
};

// A document with item lines in "BrookmereItem".
template <class TRecord>
class CItemDocumentTable : public CRecordTable<TRecord> {
 public:
  CItemDocumentTable(LPCTSTR pszDbName, DWORD dwDbType, WORD wDocIdProp)
      : CRecordTable<TRecord>(pszDbName, dwDbType), m_wDocIdProp(wDocIdProp) {}

  BOOL OnReadRecord(CCeDBRecord* pRow, CRecord* pRecord) override;
  BOOL OnAfterAdd(CRecord* pRecord) override;
  BOOL OnBeforeAdd(CRecord* pRecord) override;

 private:
  WORD m_wDocIdProp;
};

// A document with item lines in "BrookmereItem" and expense lines in "BQEI".
template <class TRecord>
class CExpenseDocumentTable : public CRecordTable<TRecord> {
 public:
  CExpenseDocumentTable(LPCTSTR pszDbName, DWORD dwDbType, WORD wDocIdProp)
      : CRecordTable<TRecord>(pszDbName, dwDbType), m_wDocIdProp(wDocIdProp) {}

  BOOL OnReadRecord(CCeDBRecord* pRow, CRecord* pRecord) override;
  BOOL OnAfterAdd(CRecord* pRecord) override;
  BOOL OnBeforeAdd(CRecord* pRecord) override;

 private:
  WORD m_wDocIdProp;
};

// The line hooks shared by every document table.
namespace doclines {
short DocumentId(const CRecord* pRecord, WORD wDocIdProp);
void DeleteLines(CLineTable& table, short sDocId);
BOOL WriteLines(CLineTable& table, const CLineItemArray& lines, short sDocId);
void LoadLines(CLineTable& table, CLineItemArray& target, short sDocId);
}  // namespace doclines

template <class TRecord>
BOOL CItemDocumentTable<TRecord>::OnBeforeAdd(CRecord* pRecord) {
  CLineItemTable items;
  doclines::DeleteLines(items, doclines::DocumentId(pRecord, m_wDocIdProp));
  return TRUE;
}

template <class TRecord>
BOOL CItemDocumentTable<TRecord>::OnAfterAdd(CRecord* pRecord) {
  auto* doc = dynamic_cast<CTxnRecord*>(pRecord);
  if (!doc) return TRUE;
  CLineItemTable items;
  return doclines::WriteLines(items, doc->m_items, doclines::DocumentId(pRecord, m_wDocIdProp));
}

template <class TRecord>
BOOL CItemDocumentTable<TRecord>::OnReadRecord(CCeDBRecord*, CRecord* pRecord) {
  if (auto* doc = dynamic_cast<CTxnRecord*>(pRecord)) {
    CLineItemTable items;
    doclines::LoadLines(items, doc->m_items, doclines::DocumentId(pRecord, m_wDocIdProp));
  }
  return TRUE;
}

template <class TRecord>
BOOL CExpenseDocumentTable<TRecord>::OnBeforeAdd(CRecord* pRecord) {
  const short docId = doclines::DocumentId(pRecord, m_wDocIdProp);
  {
    CLineItemTable items;
    doclines::DeleteLines(items, docId);
  }
  CExpenseLineTable expenses;
  doclines::DeleteLines(expenses, docId);
  return TRUE;
}

template <class TRecord>
BOOL CExpenseDocumentTable<TRecord>::OnAfterAdd(CRecord* pRecord) {
  auto* doc = dynamic_cast<CExpenseTxnRecord*>(pRecord);
  if (!doc) return TRUE;
  const short docId = doclines::DocumentId(pRecord, m_wDocIdProp);
  BOOL allWritten = TRUE;
  {
    CLineItemTable items;
    allWritten = doclines::WriteLines(items, doc->m_items, docId);
  }
  CExpenseLineTable expenses;
  if (!doclines::WriteLines(expenses, doc->m_expenses, docId)) allWritten = FALSE;
  return allWritten;
}

template <class TRecord>
BOOL CExpenseDocumentTable<TRecord>::OnReadRecord(CCeDBRecord*, CRecord* pRecord) {
  if (auto* doc = dynamic_cast<CExpenseTxnRecord*>(pRecord)) {
    const short docId = doclines::DocumentId(pRecord, m_wDocIdProp);
    {
      CLineItemTable items;
      doclines::LoadLines(items, doc->m_items, docId);
    }
    CExpenseLineTable expenses;
    doclines::LoadLines(expenses, doc->m_expenses, docId);
  }
  return TRUE;
}

class CSalesTable : public CItemDocumentTable<CSalesRecord> {
 public:
  CSalesTable() : CItemDocumentTable(_T("BrookmereSalesTransaction"), 1601, 0x72) {}
};

class CPurchaseOrderTable : public CItemDocumentTable<CPurchaseOrderRecord> {
 public:
  CPurchaseOrderTable() : CItemDocumentTable(_T("BrookmerePOTransaction"), 1602, 0x68) {}
};

class CBillTable : public CExpenseDocumentTable<CBillRecord> {
 public:
  CBillTable() : CExpenseDocumentTable(_T("BrookmereBillTransaction"), 1603, 0x6a) {}
};

class CEstimateTable : public CItemDocumentTable<CEstimateRecord> {
 public:
  CEstimateTable() : CItemDocumentTable(_T("BQET"), 1610, 0x67) {}
};

class CCardChargeTable : public CExpenseDocumentTable<CCardChargeRecord> {
 public:
  CCardChargeTable() : CExpenseDocumentTable(_T("BQCCCT"), 1609, 0x67) {}
};

class CCheckTable : public CExpenseDocumentTable<CCheckRecord> {
 public:
  CCheckTable() : CExpenseDocumentTable(_T("BQCT"), 1611, 0x67) {}
};

class CIncomingTable : public CItemDocumentTable<CIncomingRecord> {
 public:
  CIncomingTable() : CItemDocumentTable(_T("BQITT"), 1614, 0x66) {}
};

class COutgoingTable : public CItemDocumentTable<COutgoingRecord> {
 public:
  COutgoingTable() : CItemDocumentTable(_T("BQOGT"), 1616, 0x66) {}
};
