// The shared line tables and the tables of the documents with lines, whose
// hooks keep the line rows in step with the header row.
#pragma once

#include <typeinfo>

#include "store/layouts_documents.h"
#include "store/table.h"

// A table of line rows, keyed by the owning document's PDAID (not unique).
class CLineTable : public CRecordTable<CLineItemRecord> {
 public:
  CLineTable(LPCTSTR pszDbName, DWORD dwDbType) : CRecordTable(pszDbName, dwDbType) {}

  // Fills the array with the lines whose property equals the value; the count.
  WORD LoadLineItems(CLineItemArray& lines, CCeDBProp& key);
  WORD LoadLineItems(CLineItemArray& lines, WORD wPropId, short sValue);
  // Writes each line as a new row under the document's PDAID and notes the
  // new rows' ids; FALSE when a line could not be written (the others are).
  BOOL WriteLines(const CLineItemArray& lines, short sDocId, CDWordArray& written);
  // Deletes rows by object id; FALSE when one could not be deleted.
  BOOL DeleteRows(const CDWordArray& oids);
};

class CLineItemTable : public CLineTable {
 public:
  CLineItemTable() : CLineTable(_T("BrookmereItem"), 1800) {}
};

class CExpenseLineTable : public CLineTable {
 public:
  CExpenseLineTable() : CLineTable(_T("BQEI"), 1801) {}
};

// The line rows a document had before it is written again. They are deleted
// only once the document's new lines are all written, so that a save that
// fails half way leaves the stored lines as they were.
struct CPendingLines {
  BOOL bSet = FALSE;
  short sDocId = 0;
  CDWordArray items;
  CDWordArray expenses;
};

namespace doclines {
short DocumentId(const CRecord* pRecord, WORD wDocIdProp);
void NoteOldLines(CPendingLines& pending, short sDocId, BOOL bExpenses);
BOOL ReplaceLines(CPendingLines& pending, short sDocId, const CLineItemArray& items,
                  const CLineItemArray* pExpenses);
void LoadLines(CLineTable& table, CLineItemArray& target, short sDocId);
// A plain record of a layout, as a list's walk reads row after row, holds
// no lines; it is known by its exact type, which costs less than a cast.
inline bool HoldsNoLines(const CRecord* pRecord) { return !pRecord || typeid(*pRecord) == typeid(CRecord); }
}  // namespace doclines

// A document with item lines in "BrookmereItem".
template <class TRecord>
class CItemDocumentTable : public CRecordTable<TRecord> {
 public:
  CItemDocumentTable(LPCTSTR pszDbName, DWORD dwDbType, WORD wDocIdProp)
      : CRecordTable<TRecord>(pszDbName, dwDbType), m_wDocIdProp(wDocIdProp) {}

  // Notes the document's stored lines, which the write after it replaces.
  BOOL OnBeforeAdd(CRecord* pRecord) override {
    doclines::NoteOldLines(m_pending, doclines::DocumentId(pRecord, m_wDocIdProp), FALSE);
    return TRUE;
  }
  // Writes the document's lines in place of the noted ones; FALSE when a
  // line could not be written.
  BOOL OnAfterAdd(CRecord* pRecord) override {
    auto* doc = dynamic_cast<CTxnRecord*>(pRecord);
    if (!doc) return TRUE;
    return doclines::ReplaceLines(m_pending, doclines::DocumentId(pRecord, m_wDocIdProp), doc->m_items, nullptr);
  }
  // Reads the document's lines back into it.
  BOOL OnReadRecord(CCeDBRecord*, CRecord* pRecord) override {
    if (doclines::HoldsNoLines(pRecord)) return TRUE;
    if (auto* doc = dynamic_cast<CTxnRecord*>(pRecord)) {
      CLineItemTable items;
      doclines::LoadLines(items, doc->m_items, doclines::DocumentId(pRecord, m_wDocIdProp));
    }
    return TRUE;
  }

 private:
  WORD m_wDocIdProp;
  CPendingLines m_pending;
};

// A document with item lines in "BrookmereItem" and expense lines in "BQEI".
template <class TRecord>
class CExpenseDocumentTable : public CRecordTable<TRecord> {
 public:
  CExpenseDocumentTable(LPCTSTR pszDbName, DWORD dwDbType, WORD wDocIdProp)
      : CRecordTable<TRecord>(pszDbName, dwDbType), m_wDocIdProp(wDocIdProp) {}

  BOOL OnBeforeAdd(CRecord* pRecord) override {
    doclines::NoteOldLines(m_pending, doclines::DocumentId(pRecord, m_wDocIdProp), TRUE);
    return TRUE;
  }
  BOOL OnAfterAdd(CRecord* pRecord) override {
    auto* doc = dynamic_cast<CExpenseTxnRecord*>(pRecord);
    if (!doc) return TRUE;
    return doclines::ReplaceLines(m_pending, doclines::DocumentId(pRecord, m_wDocIdProp), doc->m_items,
                                  &doc->m_expenses);
  }
  BOOL OnReadRecord(CCeDBRecord*, CRecord* pRecord) override {
    if (doclines::HoldsNoLines(pRecord)) return TRUE;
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

 private:
  WORD m_wDocIdProp;
  CPendingLines m_pending;
};

class CSalesTable : public CItemDocumentTable<CSalesRecord> {
 public:
  CSalesTable() : CItemDocumentTable(_T("BrookmereSalesTransaction"), 1601, SALES_PDAID) {}
};

typedef CArray<CPurchaseOrderRecord, const CPurchaseOrderRecord&> CPurchaseOrderArray;
typedef CArray<CBillRecord, const CBillRecord&> CBillArray;

class CPurchaseOrderTable : public CItemDocumentTable<CPurchaseOrderRecord> {
 public:
  CPurchaseOrderTable() : CItemDocumentTable(_T("BrookmerePOTransaction"), 1602, PO_PDAID) {}

  // Every order of the vendor, with its lines; the count.
  WORD LoadVendorPurchaseOrders(CPurchaseOrderArray& orders, LPCTSTR pszVendor);
};

class CBillTable : public CExpenseDocumentTable<CBillRecord> {
 public:
  CBillTable() : CExpenseDocumentTable(_T("BrookmereBillTransaction"), 1603, BILL_PDAID) {}

  // Every bill whose 16-bit property (a sorted one) equals the value, with
  // its lines; the count.
  WORD LoadByField(CBillArray& bills, WORD wPropId, short sValue);
};

class CEstimateTable : public CItemDocumentTable<CEstimateRecord> {
 public:
  CEstimateTable() : CItemDocumentTable(_T("BQET"), 1610, ESTIMATE_PDAID) {}
};

class CCardChargeTable : public CExpenseDocumentTable<CCardChargeRecord> {
 public:
  CCardChargeTable() : CExpenseDocumentTable(_T("BQCCCT"), 1609, BANKING_PDAID) {}
};

class CCheckTable : public CExpenseDocumentTable<CCheckRecord> {
 public:
  CCheckTable() : CExpenseDocumentTable(_T("BQCT"), 1611, BANKING_PDAID) {}
};

class CIncomingTable : public CItemDocumentTable<CIncomingRecord> {
 public:
  CIncomingTable() : CItemDocumentTable(_T("BQITT"), 1614, TRANSFER_PDAID) {}
};

class COutgoingTable : public CItemDocumentTable<COutgoingRecord> {
 public:
  COutgoingTable() : CItemDocumentTable(_T("BQOGT"), 1616, TRANSFER_PDAID) {}
};
