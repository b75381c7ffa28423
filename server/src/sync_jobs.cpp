// The synchronisation kinds as queued tasks, and the job entry points.
#include "server/sync_jobs.h"

#include "app/appdata.h"
#include "server/list_download_marks.h"
#include "server/logon.h"
#include "server/para_list.h"
#include "wince/msgbox.h"

namespace {

struct ProductList {
  const TCHAR* name;
  int command;
};

const ProductList kProductLists[] = {
    {u"Inventory Part", CMD_LIST_INVENTORY_PARTS},
    {u"Service", CMD_LIST_SERVICES},
    {u"Subtotal", CMD_LIST_SUBTOTALS},
    {u"Discount", CMD_LIST_DISCOUNTS},
    {u"Non-inventory Part", CMD_LIST_NON_INVENTORY_PARTS},
    {u"Inventory Assembly", CMD_LIST_INVENTORY_ASSEMBLIES},
    {u"Other Charge", CMD_LIST_OTHER_CHARGES},
};

}  // namespace

void CDownloadProgressDlg::QueueSync(int kind, int firstArg, int secondArg, LPCTSTR pszLocation) {
  CAppData& app = *GetAppData();
  DownloadItem item;
  item.nRequestedKind = kind;
  item.nFirstArg = firstArg;
  item.nSecondArg = secondArg;
  item.strLocation = pszLocation != nullptr ? pszLocation : u"";
  if (!m_strSummary.IsEmpty()) m_strSummary += u" ,";

  const SyncKindRow* row = FindSyncKind(kind);
  if (row == nullptr) return;
  item.pfnRoutine = row->routine;
  item.nDisplayFlag = row->displayFlag;
  if (row->name != nullptr) {
    item.strDisplayName = row->name;
    if (kind == SYNC_TIME_SHEETS) item.nCommand = CMD_LIST_TIME_SHEETS;
    m_strSummary += row->name;
    AddDownloadItem(item);
    return;
  }

  // A list: a layout of its own.
  item.bOwnsLayout = 1;
  auto queueList = [&](CTable* table, CRecord* layout, WORD typeProp, int command, LPCTSTR name) {
    DownloadItem list = item;
    list.pTable = table;
    list.pLayout = layout;
    list.wTypeProp = typeProp;
    list.nCommand = command;
    list.strDisplayName = name;
    AddDownloadItem(list);
  };

  switch (kind) {
    case SYNC_VENDOR_LISTS:
      app.m_vendorNames.RemoveAll();
      app.m_termNames.RemoveAll();
      app.m_otherNames.RemoveAll();
      queueList(&app.m_vendorTable, new CVendorRecord, VENDOR_DATA_TYPE, CMD_LIST_VENDORS, u"Vendor");
      m_strSummary += u"Vendor";
      queueList(&app.m_vendorTable, new CVendorRecord, VENDOR_DATA_TYPE, CMD_LIST_OTHER_NAMES, u"Other Name");
      m_strSummary += u" ,Other Name";
      queueList(&app.m_termTable, new CTermRecord, 0, CMD_LIST_TERMS, u"terms");
      m_strSummary += u" ,Terms";
      queueList(&app.m_classTable, new CClassRecord, 0, CMD_LIST_CLASSES, u"Class");
      m_strSummary += u" ,Class";
      break;
    case SYNC_ITEMS: {
      // The cached products are the old list's: a price the server changed
      // is read again from the new one.
      app.ForgetProductNames();
      app.m_taxCodeNames.RemoveAll();
      m_strSummary += u"Item";
      CProductTable* products = app.GetCompanyProductTable(item.strLocation);
      for (const ProductList& list : kProductLists)
        queueList(products, new CProductRecord, PRODUCT_TYPE, list.command, list.name);
      if (!app.IsQuickBookBackEnd()) {
        queueList(products, new CProductRecord, PRODUCT_TYPE, CMD_LIST_SALES_TAX_ITEMS, u"Sales Tax Item");
        queueList(products, new CProductRecord, PRODUCT_TYPE, CMD_LIST_SALES_TAX_GROUPS, u"Sales Tax Group");
      }
      if (app.IsDefaultCompany(item.strLocation))
        queueList(&app.m_taxCodeTable, new CTaxCodeRecord, 0, CMD_LIST_TAX_CODES, u"taxcode");
      break;
    }
    case SYNC_CUSTOMERS:
      app.m_customerNames.RemoveAll();
      queueList(&app.m_customerTable, new CCustomerRecord, 0, CMD_LIST_CUSTOMERS, u"customer");
      m_strSummary += u"customer";
      queueList(&app.m_paymentMethodTable, new CPaymentMethodRecord, 0, CMD_LIST_PAYMENT_METHODS, u"PaymentMethod");
      m_strSummary += u" ,PaymentMethod";
      break;
    case SYNC_STAFF:
      app.m_employeeNames.RemoveAll();
      queueList(&app.m_staffTable, new CStaffRecord, 0, CMD_LIST_STAFF, u"staff");
      m_strSummary += u"staff";
      break;
    case SYNC_ACCOUNTS:
      app.m_bankAccountNames.RemoveAll();
      app.m_creditCardAccountNames.RemoveAll();
      app.m_depositAccountNames.RemoveAll();
      queueList(&app.m_accountTable, new CAccountRecord, 0, CMD_LIST_ACCOUNTS, u"account");
      m_strSummary += u"account";
      break;
    case SYNC_PAYROLL_ITEMS:
      queueList(&app.m_payrollItemTable, new CPayrollItemRecord, PAYROLL_ITEM_TYPE, CMD_LIST_PAYROLL_ITEMS,
                u"pay roll item wage");
      m_strSummary += u"pay roll item wage";
      break;
    default:
      break;
  }
}

int RunSyncJob(CAppData&, int kind, CDownloadProgressDlg* pDlg, int firstArg, int secondArg, LPCTSTR pszLocation) {
  if (pDlg != nullptr) {
    pDlg->QueueSync(kind, firstArg, secondArg, pszLocation);
    return 1;
  }
  CDownloadProgressDlg dlg;
  dlg.QueueSync(kind, firstArg, secondArg, pszLocation);
  dlg.DoModal();
  return dlg.m_nLastResult;
}

namespace {

// A list whose download began and did not finish: its mark remains.
bool HasMark(CAppData& app, const DownloadItem& item) {
  if (item.pTable == nullptr || item.pLayout == nullptr) return false;
  const CString location = app.IsDefaultCompany(item.strLocation) ? CString() : item.strLocation;
  return HasListDownloadMark(location, item.nCommand);
}

// A list that stopped part-way, or one that never began.
bool IsUnfinishedList(CAppData& app, const DownloadItem& item) {
  if (item.pTable == nullptr || item.pLayout == nullptr) return false;
  return HasMark(app, item) || !ListHasRows(*item.pTable, *item.pLayout, item.wTypeProp, item.strDisplayName);
}

// A list whose own table holds nothing at all.
bool HasEmptyTable(const DownloadItem& item) {
  return item.pTable != nullptr && (!item.pTable->Open(0) || item.pTable->HasRows() == 0);
}

}  // namespace

void QueueNeededLists(CAppData& app, CDownloadProgressDlg& dlg, int kind, LPCTSTR pszLocation) {
  const INT_PTR first = dlg.Queue().GetSize();
  const CString summary = dlg.m_strSummary;
  dlg.QueueSync(kind, 0, 0, pszLocation);
  bool resumes = false;
  for (INT_PTR i = first; i < dlg.Queue().GetSize() && !resumes; ++i) resumes = HasMark(app, dlg.Queue()[i]);
  // Lists that finished stay as they are, each judged by its own table and
  // mark; beside a list that stopped part-way, the kind's lists that never
  // began come too.
  bool any = false;
  for (INT_PTR i = dlg.Queue().GetSize() - 1; i >= first; --i) {
    DownloadItem& item = dlg.Queue()[i];
    if (HasMark(app, item) || HasEmptyTable(item) || (resumes && IsUnfinishedList(app, item))) {
      any = true;
      continue;
    }
    if (item.bOwnsLayout) delete item.pLayout;
    dlg.Queue().RemoveAt(i);
  }
  if (!any) dlg.m_strSummary = summary;
}

namespace {

// Items queued before the log-on are those of the companies known from the
// last one, none on a new handheld: the log-on the user agreed to brings the
// company list, and the items of the companies not queued yet go beside
// them. FALSE when that log-on failed (it said so).
BOOL QueueEveryCompanysItems(CAppData& app, CDownloadProgressDlg& dlg) {
  if (app.m_bLoggedOn) return TRUE;
  bool items = false;
  for (INT_PTR i = 0; i < dlg.Queue().GetSize(); ++i) items = items || dlg.Queue()[i].nRequestedKind == SYNC_ITEMS;
  if (!items) return TRUE;
  if (!EnsureLoggedOn(app, FALSE)) return FALSE;
  for (INT_PTR i = 0; i < app.m_companyList.GetSize(); ++i)
    if (!app.IsDefaultCompany(app.m_companyList[i])) dlg.QueueSync(SYNC_ITEMS, 0, 0, app.m_companyList[i]);
  return TRUE;
}

}  // namespace

int OfferDownload(CAppData& app, CDownloadProgressDlg* pDlg, BOOL bRequired) {
  if (pDlg == nullptr || !pDlg->HasItems()) return 1;
  CString prompt = CString(bRequired ? u"BQ needs to download [" : u"BQ can download [") + pDlg->m_strSummary +
                   u"] information\r\n Do you want to download now?";
  if (::MessageBox(nullptr, prompt, u"", MB_YESNO | MB_ICONQUESTION) != IDYES) return bRequired ? 0 : 1;
  if (!QueueEveryCompanysItems(app, *pDlg)) return 0;
  return pDlg->Run();
}

int SyncDownloadVendorLists(CAppData& app, CDownloadProgressDlg* pDlg) {
  return RunSyncJob(app, SYNC_VENDOR_LISTS, pDlg, 0, 0, nullptr);
}
int SyncDownloadCustomers(CAppData& app, CDownloadProgressDlg* pDlg) {
  return RunSyncJob(app, SYNC_CUSTOMERS, pDlg, 0, 0, nullptr);
}
int SyncDownloadStaff(CAppData& app, CDownloadProgressDlg* pDlg) {
  return RunSyncJob(app, SYNC_STAFF, pDlg, 0, 0, nullptr);
}
int SyncDownloadAccounts(CAppData& app, CDownloadProgressDlg* pDlg) {
  return RunSyncJob(app, SYNC_ACCOUNTS, pDlg, 0, 0, nullptr);
}
int SyncDownloadPayrollItems(CAppData& app, CDownloadProgressDlg* pDlg) {
  return RunSyncJob(app, SYNC_PAYROLL_ITEMS, pDlg, 0, 0, nullptr);
}
int SyncDownloadOpenPurchaseOrders(CAppData& app, CDownloadProgressDlg* pDlg) {
  return RunSyncJob(app, SYNC_OPEN_PO, pDlg, 0, 0, nullptr);
}
int SyncDownloadUnpaidBills(CAppData& app, CDownloadProgressDlg* pDlg) {
  return RunSyncJob(app, SYNC_UNPAID_BILLS, pDlg, 0, 0, nullptr);
}
int SyncDownloadOpenInvoices(CAppData& app, CDownloadProgressDlg* pDlg) {
  return RunSyncJob(app, SYNC_OPEN_INVOICES, pDlg, 0, 0, nullptr);
}
int SyncDownloadUndepositedPayments(CAppData& app, CDownloadProgressDlg* pDlg) {
  return RunSyncJob(app, SYNC_UNDEPOSITED_PAYMENTS, pDlg, 0, 0, nullptr);
}
int SyncDownloadEstimates(CAppData& app, CDownloadProgressDlg* pDlg) {
  return RunSyncJob(app, SYNC_ESTIMATES, pDlg, 0, 0, nullptr);
}
int SyncDownloadTimeSheets(CAppData& app, CDownloadProgressDlg* pDlg) {
  return RunSyncJob(app, SYNC_TIME_SHEETS, pDlg, 0, 0, nullptr);
}

int DownloadProductsAllCompanies(CAppData& app, CDownloadProgressDlg* pDlg) {
  // Run at once, the download takes the companies of the last log-on, none
  // on a new handheld: the log-on brings the company list first.
  if (pDlg == nullptr && !EnsureLoggedOn(app, FALSE)) return 0;
  if (app.m_companyList.GetSize() <= 1) return RunSyncJob(app, SYNC_ITEMS, pDlg, 0, 0, nullptr);
  // Copied: a run without a dialog logs on and may replace the list.
  CStringArray companies;
  companies.Copy(app.m_companyList);
  for (INT_PTR i = 0; i < companies.GetSize(); ++i) RunSyncJob(app, SYNC_ITEMS, pDlg, 0, 0, companies[i]);
  return 1;
}

int SyncUploadInvoice(CAppData& app, short sInvoiceId, CDownloadProgressDlg* pDlg) {
  return RunSyncJob(app, SYNC_UPLOAD_INVOICE, pDlg, static_cast<int>(sInvoiceId), 0, nullptr);
}

int UploadPendingNewComponents(CAppData& app, CDownloadProgressDlg* pDlg) {
  if (!app.m_nameIndexTable.IsOpen() && !app.m_nameIndexTable.Open(0)) return 1;
  if (app.m_nameIndexTable.GetDatabase().GetRecordCount() == 0) return 1;
  return RunSyncJob(app, SYNC_UPLOAD_NEW_COMPONENTS, pDlg, 0, 0, nullptr);
}
