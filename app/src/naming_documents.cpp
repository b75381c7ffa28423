// The documents that name a customer or a vendor, found and renamed.
#include "app/naming_documents.h"

#include "app/appdata.h"
#include "store/answer_wait.h"
#include "store/document_status.h"

namespace {

const NamingDocuments kCustomerDocuments[] = {
    {[](CAppData& app) -> CTable& { return app.m_salesTable; }, SALES_CUSTOMER, SALES_STATUS},
    {[](CAppData& app) -> CTable& { return app.m_estimateTable; }, ESTIMATE_CUSTOMER, ESTIMATE_STATUS},
    {[](CAppData& app) -> CTable& { return app.m_receivePaymentTable; }, PAYMENT_CUSTOMER, PAYMENT_STATUS},
};

const NamingDocuments kVendorDocuments[] = {
    {[](CAppData& app) -> CTable& { return app.m_purchaseOrderTable; }, PO_VENDOR, PO_STATUS},
    {[](CAppData& app) -> CTable& { return app.m_billTable; }, BILL_VENDOR, BILL_STATUS},
    {[](CAppData& app) -> CTable& { return app.m_billPaymentTable; }, BILLPAY_VENDOR, BILLPAY_STATUS},
};

// No name a list gives begins so.
const TCHAR kDisplacedPrefix[] = u"(renamed on the server) ";

}  // namespace

CString DisplacedName(const CString& listId) { return CString(kDisplacedPrefix) + listId; }

BOOL IsDisplacedName(const CString& name) { return name.Find(kDisplacedPrefix) == 0; }

std::span<const NamingDocuments> CustomerNamingDocuments() { return kCustomerDocuments; }
std::span<const NamingDocuments> VendorNamingDocuments() { return kVendorDocuments; }

BOOL FindDocumentsNaming(CAppData& app, const NamingDocuments& documents, const CString& name, std::vector<CEOID>& rows,
                         BOOL bKeepAwaited) {
  rows.clear();
  CTable& table = documents.table(app);
  if (!table.OpenFirst(documents.wNameProp)) return FALSE;
  CCeDBDatabase& db = table.GetDatabase();
  CCeDBProp value(documents.wNameProp, CEVT_LPWSTR);
  value.SetString(name);
  if (!db.SeekFirstEqual(value)) return TRUE;
  const WORD idProp = table.GetLayout()->m_keyField.m_wPropId;
  std::vector<std::pair<CEOID, short>> found;
  do {
    CCeDBRecord row;
    if (!db.ReadCurrRecord(&row)) return FALSE;
    const CCeDBProp* named = row.GetPropFromIdent(documents.wNameProp);
    const CCeDBProp* status = row.GetPropFromIdent(documents.wStatusProp);
    const CCeDBProp* id = row.GetPropFromIdent(idProp);
    const short state = status != nullptr && status->GetType() == CEVT_I2 ? status->GetShort() : short{DOC_HELD};
    if (named == nullptr || named->GetType() != CEVT_LPWSTR || name != named->GetString()) continue;
    if (state != DOC_SENT && state != DOC_PARTIAL_SENT)
      found.emplace_back(db.GetCurrOid(), id != nullptr && id->GetType() == CEVT_I2 ? id->GetShort() : short{0});
  } while (db.SeekNextEqual(value));
  // Asked after the walk: the wait table's look-up moves no seek of this one.
  CAnswerWaitTable waits;
  for (const auto& [oid, localId] : found)
    if (!bKeepAwaited || !waits.Holds(table, localId)) rows.push_back(oid);
  return TRUE;
}

BOOL RenameInDocuments(CAppData& app, std::span<const NamingDocuments> naming, const CString& was, const CString& name,
                       BOOL bKeepAwaited, MovedDocuments* pMoved) {
  for (size_t i = 0; i < naming.size(); ++i) {
    const NamingDocuments& documents = naming[i];
    // Found first, written after: a written row moves in the name's order.
    std::vector<CEOID> waiting;
    if (!FindDocumentsNaming(app, documents, was, waiting, bKeepAwaited)) return FALSE;
    CCeDBDatabase& db = documents.table(app).GetDatabase();
    for (CEOID oid : waiting) {
      if (pMoved != nullptr && !pMoved->insert({i, oid}).second) continue;
      CCeDBProp renamed(documents.wNameProp, CEVT_LPWSTR);
      renamed.SetString(name);
      CCeDBRecord change;
      change.AddProp(&renamed);
      if (!db.SeekToRecord(oid) || !db.WriteCurrRecord(&change)) return FALSE;
    }
  }
  return TRUE;
}
