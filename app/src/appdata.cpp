// Construction and end of the state object and the list-presence and
// freshness tests the centre pages run.
#include "app/appdata.h"

#include "app/services.h"
#include "app/settings_store.h"
#include "gwes/gdi.h"

namespace {

CAppData* g_pAppData = nullptr;

}  // namespace

CAppData* GetAppData() { return g_pAppData; }

CAppData::CAppData() {
  // Members, tables, caches and lists take their first values from their
  // declarations; the print bridge is bound by its member. Nothing here
  // opens a window or a database, so the object can be built with the
  // application object.
  m_pPrevious = g_pAppData;
  g_pAppData = this;
}

CAppData::~CAppData() {
  ShutDown();
  for (CProductTable* table : m_companyProductTables) delete table;
  m_companyProductTables.clear();
  if (m_hPortraitBackground != nullptr) DeleteObject(m_hPortraitBackground);
  if (m_hLandscapeBackground != nullptr) DeleteObject(m_hLandscapeBackground);
  m_hPortraitBackground = nullptr;
  m_hLandscapeBackground = nullptr;
  if (g_pAppData == this) g_pAppData = m_pPrevious;
}

void CAppData::EndTimeTracking() {
  if (m_pTimeTrackingDlg != nullptr) Services().endTimeTracking(this);
  m_pTimeTrackingDlg = nullptr;
}

void CAppData::ShutDown() {
  // The time task may take a local id, so this comes before the save.
  EndTimeTracking();
  // A run that never loaded the settings leaves the stored ones alone; once
  // saved they are not written again unless loaded again.
  if (m_bSettingsLoaded) SaveLoadSettings(TRUE);
  m_bSettingsLoaded = FALSE;
  for (CTable* table : std::initializer_list<CTable*>{
           &m_timeTrackingTable, &m_billPaymentTable, &m_billTable, &m_purchaseOrderTable, &m_salesTable,
           &m_estimateTable, &m_receivePaymentTable, &m_paymentMethodTable, &m_productTable, &m_customerTable,
           &m_vendorTable, &m_staffTable, &m_payrollItemTable, &m_classTable, &m_accountTable, &m_termTable,
           &m_taxCodeTable, &m_paymentDepositTable, &m_cardChargeTable, &m_checkTable, &m_checkRegisterTable,
           &m_nameIndexTable, &m_incomingTable, &m_outgoingTable, &m_locationTable, &m_stockCheckTable})
    table->Close();
  for (CProductTable* table : m_companyProductTables) table->Close();
}

BOOL CAppData::TableHasRecords(CTable& table) { return table.HasRows() > 0; }

BOOL CAppData::HasEmployees() { return TableHasRecords(m_staffTable); }
BOOL CAppData::HasPayrollItems() { return TableHasRecords(m_payrollItemTable); }
BOOL CAppData::HasProducts() { return TableHasRecords(m_productTable); }
BOOL CAppData::HasCustomers() { return TableHasRecords(m_customerTable); }
BOOL CAppData::HasAccounts() { return TableHasRecords(m_accountTable); }
BOOL CAppData::HasPaymentMethods() { return TableHasRecords(m_paymentMethodTable); }
BOOL CAppData::HasTaxCodes() { return TableHasRecords(m_taxCodeTable); }

void CAppData::ShowTimeTracking() { Services().showTimeTracking(*this); }

BOOL CAppData::IsTimeTrackingFresh() {
  CString name;
  name.Format(u"TimeTrackingTo%s", u"");
  const CString stamp = CSettingsStore::GetString(u"download", name, u"");
  const CTime now = CurrentTime();
  if (stamp.IsEmpty()) return TableHasRecords(m_timeTrackingTable);
  const CTime stored = ParseDateTimeText(stamp);
  if (m_timeTrackingTable.Open(0) && m_timeTrackingTable.GetDatabase().GetRecordCount() > 0) return TRUE;
  // A stamp later than now counts as very old.
  const DWORD seconds = static_cast<DWORD>(now.GetTime() - stored.GetTime());
  const DWORD hours = seconds / 3600;
  return hours <= 24;
}
