// The synchronisation kinds as queued tasks, and the job entry points.
#include "server/sync_jobs.h"

#include "app/appdata.h"
#include "server/list_download_marks.h"
#include "server/logon.h"
#include "wince/msgbox.h"

namespace {

const WORD kVendorDataType = 0xdf;
const WORD kPayrollItemType = 0xcd;
const WORD kProductType = 0x6b;

struct TaskKind {
  int kind;
  const TCHAR* name;
  int displayFlag;
};

// Kinds 7 to 27: one task each, routine kind equal to the kind.
const TaskKind kTaskKinds[] = {
    {7, u"open PO", 0},
    {8, u"unpaid bill", 1},
    {9, u"open Invoice", 0},
    {10, u"Undeposit Payment", 1},
    {11, u"Estimate", 1},
    {12, u"time sheet", 1},
    {13, u"Upload Invoice", 0},
    {14, u"Upload Invoice", 0},
    {15, u"Print Invoice", 0},
    {16, u"Upload Components", 0},
    {17, u"Upload Bill", 0},
    {18, u"Upload Estimate", 0},
    {19, u"Upload PO", 0},
    {20, u"Upload CreditCardCharges", 0},
    {21, u"Upload Check", 0},
    {22, u"Upload Incoming", 0},
    {23, u"Upload Ooutgoing", 0},
    {24, u"Upload PayBill", 0},
    {25, u"Upload CheckRegister", 0},
    {26, u"Upload Receive Payment", 0},
    {27, u"Upload PaymentToDeposit", 0},
};

struct ProductList {
  const TCHAR* name;
  int command;
};

const ProductList kProductLists[] = {
    {u"Inventory Part", 96}, {u"Service", 133},           {u"Subtotal", 137},
    {u"Discount", 138},      {u"Non-inventory Part", 135}, {u"Inventory Assembly", 134},
    {u"Other Charge", 136},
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

  if (kind >= 7 && kind <= 27) {
    for (const TaskKind& task : kTaskKinds) {
      if (task.kind != kind) continue;
      item.nRoutineKind = kind;
      item.bOwnsLayout = 0;
      item.nDisplayFlag = task.displayFlag;
      item.strDisplayName = task.name;
      if (kind == 12) item.nCommand = 151;
      m_strSummary += task.name;
      AddDownloadItem(item);
    }
    return;
  }

  // A list: routine kind 0, display flag 1, a layout of its own.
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
    case 1:
      app.m_vendorNames.RemoveAll();
      app.m_termNames.RemoveAll();
      app.m_otherNames.RemoveAll();
      queueList(&app.m_vendorTable, new CVendorRecord, kVendorDataType, 145, u"Vendor");
      m_strSummary += u"Vendor";
      queueList(&app.m_vendorTable, new CVendorRecord, kVendorDataType, 149, u"Other Name");
      m_strSummary += u" ,Other Name";
      queueList(&app.m_termTable, new CTermRecord, 0, 157, u"terms");
      m_strSummary += u" ,Terms";
      queueList(&app.m_classTable, new CClassRecord, 0, 150, u"Class");
      m_strSummary += u" ,Class";
      break;
    case 2: {
      app.m_itemNames.RemoveAll();
      app.m_inventoryItemNames.RemoveAll();
      app.m_serviceItemNames.RemoveAll();
      app.m_taxCodeNames.RemoveAll();
      m_strSummary += u"Item";
      CProductTable* products = app.GetCompanyProductTable(item.strLocation);
      for (const ProductList& list : kProductLists)
        queueList(products, new CProductRecord, kProductType, list.command, list.name);
      if (!app.IsQuickBookBackEnd()) {
        queueList(products, new CProductRecord, kProductType, 142, u"Sales Tax Item");
        queueList(products, new CProductRecord, kProductType, 143, u"Sales Tax Group");
      }
      if (app.IsDefaultCompany(item.strLocation))
        queueList(&app.m_taxCodeTable, new CTaxCodeRecord, 0, 159, u"taxcode");
      break;
    }
    case 3:
      app.m_customerNames.RemoveAll();
      queueList(&app.m_customerTable, new CCustomerRecord, 0, 37, u"customer");
      m_strSummary += u"customer";
      queueList(&app.m_paymentMethodTable, new CPaymentMethodRecord, 0, 167, u"PaymentMethod");
      m_strSummary += u" ,PaymentMethod";
      break;
    case 4:
      app.m_employeeNames.RemoveAll();
      queueList(&app.m_staffTable, new CStaffRecord, 0, 146, u"staff");
      m_strSummary += u"staff";
      break;
    case 5:
      app.m_bankAccountNames.RemoveAll();
      app.m_creditCardAccountNames.RemoveAll();
      app.m_depositAccountNames.RemoveAll();
      queueList(&app.m_accountTable, new CAccountRecord, 0, 156, u"account");
      m_strSummary += u"account";
      break;
    case 6:
      queueList(&app.m_payrollItemTable, new CPayrollItemRecord, kPayrollItemType, 147, u"pay roll item wage");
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

// A list whose download stopped part-way (its mark remains while the table
// holds rows of it), or one that never began.
bool IsUnfinishedList(CAppData& app, const DownloadItem& item) {
  if (item.pTable == nullptr || item.pLayout == nullptr) return false;
  if (!ListHasRows(*item.pTable, *item.pLayout, item.wTypeProp, item.strDisplayName)) return true;
  const CString location = app.IsDefaultCompany(item.strLocation) ? CString() : item.strLocation;
  return !ReadListDownloadMark(location, item.nCommand).IsEmpty();
}

bool HasMark(CAppData& app, const DownloadItem& item) {
  if (item.pTable == nullptr || item.pLayout == nullptr) return false;
  const CString location = app.IsDefaultCompany(item.strLocation) ? CString() : item.strLocation;
  return !ReadListDownloadMark(location, item.nCommand).IsEmpty() &&
         ListHasRows(*item.pTable, *item.pLayout, item.wTypeProp, item.strDisplayName);
}

}  // namespace

void QueueUnfinishedLists(CAppData& app, CDownloadProgressDlg& dlg, int kind, LPCTSTR pszLocation) {
  const INT_PTR first = dlg.m_queue.GetSize();
  const CString summary = dlg.m_strSummary;
  dlg.QueueSync(kind, 0, 0, pszLocation);
  bool resumes = false;
  for (INT_PTR i = first; i < dlg.m_queue.GetSize() && !resumes; ++i) resumes = HasMark(app, dlg.m_queue[i]);
  // Lists that finished stay as they are; without a stopped list nothing of
  // the kind is queued.
  for (INT_PTR i = dlg.m_queue.GetSize() - 1; i >= first; --i) {
    DownloadItem& item = dlg.m_queue[i];
    if (resumes && IsUnfinishedList(app, item)) continue;
    if (item.bOwnsLayout) delete item.pLayout;
    dlg.m_queue.RemoveAt(i);
  }
  if (!resumes) dlg.m_strSummary = summary;
}

int OfferDownload(CAppData&, CDownloadProgressDlg* pDlg, BOOL bRequired) {
  if (pDlg == nullptr || !pDlg->HasItems()) return 1;
  CString prompt = CString(bRequired ? u"BQ needs to download [" : u"BQ can download [") + pDlg->m_strSummary +
                   u"] information\r\n Do you want to download now?";
  if (::MessageBox(nullptr, prompt, u"", MB_YESNO | MB_ICONQUESTION) == IDYES) return pDlg->Run();
  return bRequired ? 0 : 1;
}

int SyncDownloadVendorLists(CAppData& app, CDownloadProgressDlg* pDlg) { return RunSyncJob(app, 1, pDlg, 0, 0, nullptr); }
int SyncDownloadCustomers(CAppData& app, CDownloadProgressDlg* pDlg) { return RunSyncJob(app, 3, pDlg, 0, 0, nullptr); }
int SyncDownloadStaff(CAppData& app, CDownloadProgressDlg* pDlg) { return RunSyncJob(app, 4, pDlg, 0, 0, nullptr); }
int SyncDownloadAccounts(CAppData& app, CDownloadProgressDlg* pDlg) { return RunSyncJob(app, 5, pDlg, 0, 0, nullptr); }
int SyncDownloadPayrollItems(CAppData& app, CDownloadProgressDlg* pDlg) {
  return RunSyncJob(app, 6, pDlg, 0, 0, nullptr);
}
int SyncDownloadOpenPurchaseOrders(CAppData& app, CDownloadProgressDlg* pDlg) {
  return RunSyncJob(app, 7, pDlg, 0, 0, nullptr);
}
int SyncDownloadUnpaidBills(CAppData& app, CDownloadProgressDlg* pDlg) {
  return RunSyncJob(app, 8, pDlg, 0, 0, nullptr);
}
int SyncDownloadOpenInvoices(CAppData& app, CDownloadProgressDlg* pDlg) {
  return RunSyncJob(app, 9, pDlg, 0, 0, nullptr);
}
int SyncDownloadUndepositedPayments(CAppData& app, CDownloadProgressDlg* pDlg) {
  return RunSyncJob(app, 10, pDlg, 0, 0, nullptr);
}
int SyncDownloadEstimates(CAppData& app, CDownloadProgressDlg* pDlg) { return RunSyncJob(app, 11, pDlg, 0, 0, nullptr); }
int SyncDownloadTimeSheets(CAppData& app, CDownloadProgressDlg* pDlg) {
  return RunSyncJob(app, 12, pDlg, 0, 0, nullptr);
}

int DownloadProductsAllCompanies(CAppData& app, CDownloadProgressDlg* pDlg) {
  if (app.m_companyList.GetSize() <= 1) return RunSyncJob(app, 2, pDlg, 0, 0, nullptr);
  // Copied: a run without a dialog logs on and may replace the list.
  CStringArray companies;
  companies.Copy(app.m_companyList);
  for (INT_PTR i = 0; i < companies.GetSize(); ++i) RunSyncJob(app, 2, pDlg, 0, 0, companies[i]);
  return 1;
}

int SyncUploadInvoice(CAppData& app, short sInvoiceId, CDownloadProgressDlg* pDlg) {
  return RunSyncJob(app, 14, pDlg, static_cast<int>(sInvoiceId), 0, nullptr);
}

int UploadPendingNewComponents(CAppData& app, CDownloadProgressDlg* pDlg) {
  if (!app.m_nameIndexTable.IsOpen() && !app.m_nameIndexTable.Open(0)) return 1;
  if (app.m_nameIndexTable.GetDatabase().GetRecordCount() == 0) return 1;
  return RunSyncJob(app, 16, pDlg, 0, 0, nullptr);
}
