// The documents that name a customer or a vendor, found and renamed.
#include "app/naming_documents.h"

#include "app/appdata.h"
#include "app/table_walk.h"
#include "store/answer_wait.h"
#include "store/document_status.h"

namespace {

// A row of the table's list (of the type, when given) is named so.
bool ListHolds(CTable& table, const CString& name, WORD wTypeProp = 0, LPCTSTR pszType = nullptr) {
  // The row is built on the table's own layout. With wTypeProp at 0 the name alone decides;
  // otherwise the row's type text must equal pszType too.
  CRecord row(*table.GetLayout());
  return ListHoldsName(table, row, name,
                       [&](CEOID, const CRecord& found) { return wTypeProp == 0 || found.GetStringValue(wTypeProp) == pszType; });
}

// The payee lists other than the customers, and other than the vendors.
BOOL NotOnlyACustomer(CAppData& app, const CString& name) {
  // A name that vendors or staff also carry does not prove that a payee is the customer, so such
  // documents are not renamed with the customer.
  return ListHolds(app.m_vendorTable, name) || ListHolds(app.m_staffTable, name);
}
BOOL NotOnlyAVendor(CAppData& app, const CString& name) {
  // The vendor table is searched as well, but only for rows of type "Other Name": such a payee
  // shares the table without being a vendor.
  return ListHolds(app.m_customerTable, name) || ListHolds(app.m_staffTable, name) ||
         ListHolds(app.m_vendorTable, name, VENDOR_DATA_TYPE, u"Other Name");
}

CTable& Checks(CAppData& app) { return app.m_checkTable; }
CTable& CardCharges(CAppData& app) { return app.m_cardChargeTable; }
CTable& RegisterEntries(CAppData& app) { return app.m_checkRegisterTable; }

// Each row gives the table, the name property, the status property, the sent flag and the test for
// names held in other lists. Time entries have no status property here, so their uploaded flag
// tells whether they are sent. RenameInDocuments uses a row's position as part of its key for
// moved documents.
const NamingDocuments kCustomerDocuments[] = {
    {[](CAppData& app) -> CTable& { return app.m_salesTable; }, SALES_CUSTOMER, SALES_STATUS},
    {[](CAppData& app) -> CTable& { return app.m_estimateTable; }, ESTIMATE_CUSTOMER, ESTIMATE_STATUS},
    {[](CAppData& app) -> CTable& { return app.m_receivePaymentTable; }, PAYMENT_CUSTOMER, PAYMENT_STATUS},
    {[](CAppData& app) -> CTable& { return app.m_paymentDepositTable; }, DEPOSIT_CUSTOMER, DEPOSIT_STATUS},
    {[](CAppData& app) -> CTable& { return app.m_timeTrackingTable; }, TIME_CUSTOMER, 0, TIME_UPLOADED},
    {&Checks, BANKING_FROM, BANKING_STATUS, 0, &NotOnlyACustomer},
    {&CardCharges, BANKING_FROM, BANKING_STATUS, 0, &NotOnlyACustomer},
    {&RegisterEntries, REGISTER_FROM, REGISTER_STATUS, 0, &NotOnlyACustomer},
};

const NamingDocuments kVendorDocuments[] = {
    {[](CAppData& app) -> CTable& { return app.m_purchaseOrderTable; }, PO_VENDOR, PO_STATUS},
    {[](CAppData& app) -> CTable& { return app.m_billTable; }, BILL_VENDOR, BILL_STATUS},
    {[](CAppData& app) -> CTable& { return app.m_billPaymentTable; }, BILLPAY_VENDOR, BILLPAY_STATUS},
    {&Checks, BANKING_FROM, BANKING_STATUS, 0, &NotOnlyAVendor},
    {&CardCharges, BANKING_FROM, BANKING_STATUS, 0, &NotOnlyAVendor},
    {&RegisterEntries, REGISTER_FROM, REGISTER_STATUS, 0, &NotOnlyAVendor},
};

// The register stands here twice because its rows name accounts in two properties, and each is
// searched and renamed on its own.
const NamingDocuments kAccountDocuments[] = {
    {&Checks, BANKING_ACCOUNT, BANKING_STATUS},
    {&CardCharges, BANKING_ACCOUNT, BANKING_STATUS},
    {&RegisterEntries, REGISTER_ACCOUNT, REGISTER_STATUS},
    {&RegisterEntries, REGISTER_CHECK_ACCOUNT, REGISTER_STATUS},
    {[](CAppData& app) -> CTable& { return app.m_billPaymentTable; }, BILLPAY_PAY_ACCOUNT, BILLPAY_STATUS},
    {[](CAppData& app) -> CTable& { return app.m_receivePaymentTable; }, PAYMENT_DEPOSIT_ACCOUNT, PAYMENT_STATUS},
    {[](CAppData& app) -> CTable& { return app.m_paymentDepositTable; }, DEPOSIT_ACCOUNT, DEPOSIT_STATUS},
};

// The table keeps an order on the property: its rows of a value are
// sought; otherwise every row is read.
bool SortedOn(const CTable& table, WORD wPropId) {
  // The layout's m_fields are taken as the properties the table can be opened in order of.
  const CFieldArray& sorted = table.GetLayout()->m_fields;
  for (INT_PTR i = 0; i < sorted.GetSize(); ++i)
    if (sorted[i].m_wPropId == wPropId) return true;
  return false;
}

// No name a list gives begins so.
const TCHAR kDisplacedPrefix[] = u"(renamed on the server) ";

}  // namespace

CString DisplacedName(const CString& listId) { return CString(kDisplacedPrefix) + listId; }

// The prefix must stand at the very start; a name that holds it further on is not a displaced one.
BOOL IsDisplacedName(const CString& name) { return name.Find(kDisplacedPrefix) == 0; }

// Gives the first displaced name found, looking through the record's string fields, then its item
// lines, then its expense lines, or an empty string when there is none.
CString DisplacedNameIn(const CRecord& record) {
  for (const CFieldArray* fields : {&record.m_fields, &record.m_extraFields})
    for (INT_PTR i = 0; i < fields->GetSize(); ++i)
      if ((*fields)[i].m_dwType == FIELD_STRING && IsDisplacedName((*fields)[i].m_strValue))
        return (*fields)[i].m_strValue;
  // The casts give null for a record of another kind, and the loop below passes over a null list.
  const auto* txn = dynamic_cast<const CTxnRecord*>(&record);
  const auto* expense = dynamic_cast<const CExpenseTxnRecord*>(&record);
  for (const CLineItemArray* lines : {txn != nullptr ? &txn->m_items : nullptr,
                                      expense != nullptr ? &expense->m_expenses : nullptr})
    for (INT_PTR i = 0; lines != nullptr && i < lines->GetSize(); ++i)
      if (IsDisplacedName((*lines)[i].GetStringValue(LINE_CODE))) return (*lines)[i].GetStringValue(LINE_CODE);
  return CString();
}

std::span<const NamingDocuments> CustomerNamingDocuments() { return kCustomerDocuments; }
std::span<const NamingDocuments> VendorNamingDocuments() { return kVendorDocuments; }
std::span<const NamingDocuments> AccountNamingDocuments() { return kAccountDocuments; }

// FALSE means the table did not open or a row could not be read; finding no document is TRUE with
// empty rows. Documents sent wholly or in part are left out, and with bKeepAwaited also those
// whose answer is still awaited.
BOOL FindDocumentsNaming(CAppData& app, const NamingDocuments& documents, const CString& name, std::vector<CEOID>& rows,
                         BOOL bKeepAwaited) {
  rows.clear();
  CTable& table = documents.table(app);
  const bool sorted = SortedOn(table, documents.wNameProp);
  // The way of opening must match the seeks below: SeekFirstEqual and SeekNextEqual need the order
  // on the name property, while the plain walk runs in key order.
  if (!(sorted ? table.OpenFirst(documents.wNameProp) : table.OpenOnKey())) return FALSE;
  CCeDBDatabase& db = table.GetDatabase();
  CCeDBProp value(documents.wNameProp, CEVT_LPWSTR);
  value.SetString(name);
  if (!(sorted ? db.SeekFirstEqual(value) : db.SeekFirst())) return TRUE;
  const WORD idProp = table.GetLayout()->m_keyField.m_wPropId;
  std::vector<std::pair<CEOID, short>> found;
  do {
    CCeDBRecord row;
    if (!db.ReadCurrRecord(&row)) return FALSE;
    const CCeDBProp* named = row.GetPropFromIdent(documents.wNameProp);
    // In the plain walk this is the only test of the name. The continue goes to the loop's
    // condition, so the next row is still sought.
    if (named == nullptr || named->GetType() != CEVT_LPWSTR || name != named->GetString()) continue;
    const CCeDBProp* status = documents.wStatusProp != 0 ? row.GetPropFromIdent(documents.wStatusProp) : nullptr;
    const CCeDBProp* sent = documents.wSentProp != 0 ? row.GetPropFromIdent(documents.wSentProp) : nullptr;
    // A row without a short status counts as held, so it is still found unless its sent flag is
    // set.
    const short state = status != nullptr && status->GetType() == CEVT_I2 ? status->GetShort() : short{DOC_HELD};
    if (state == DOC_SENT || state == DOC_PARTIAL_SENT ||
        (sent != nullptr && sent->GetType() == CEVT_BOOL && sent->GetBool()))
      continue;
    const CCeDBProp* id = row.GetPropFromIdent(idProp);
    found.emplace_back(db.GetCurrOid(), id != nullptr && id->GetType() == CEVT_I2 ? id->GetShort() : short{0});
  } while (sorted ? db.SeekNextEqual(value) : db.SeekNext());
  // Asked after the walk: the wait table's look-up moves no seek of this one.
  CAnswerWaitTable waits;
  // The local id was gathered only for this question; callers get record ids.
  for (const auto& [oid, localId] : found)
    if (!bKeepAwaited || !waits.Holds(table, localId)) rows.push_back(oid);
  return TRUE;
}

// Stops with FALSE at the first failure, and rows written before it keep the new name. A repeated
// call with another new name than the old one finds only the rows still under the old name.
BOOL RenameInDocuments(CAppData& app, std::span<const NamingDocuments> naming, const CString& was, const CString& name,
                       BOOL bKeepAwaited, MovedDocuments* pMoved) {
  for (size_t i = 0; i < naming.size(); ++i) {
    const NamingDocuments& documents = naming[i];
    // Asked with the old name, and a yes skips this whole table, not single rows.
    if (documents.heldElsewhere != nullptr && documents.heldElsewhere(app, was)) continue;
    // Found first, written after: a written row moves in the name's order.
    std::vector<CEOID> waiting;
    if (!FindDocumentsNaming(app, documents, was, waiting, bKeepAwaited)) return FALSE;
    CCeDBDatabase& db = documents.table(app).GetDatabase();
    for (CEOID oid : waiting) {
      // A caller making several renames passes one set through them all. With A to B and then B to
      // C, a document moved from A now reads B, but its pair is already in the set, so it is not
      // carried on to C. The set must be used with the same naming list, since i is a position in
      // it.
      if (pMoved != nullptr && !pMoved->insert({i, oid}).second) continue;
      CCeDBProp renamed(documents.wNameProp, CEVT_LPWSTR);
      renamed.SetString(name);
      // Only the name property is written; the row's other properties keep their values.
      CCeDBRecord change;
      change.AddProp(&renamed);
      if (!db.SeekToRecord(oid) || !db.WriteCurrRecord(&change)) return FALSE;
    }
  }
  return TRUE;
}
