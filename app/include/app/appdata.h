// The application state object: the one place through which every screen
// reaches the settings, the session, the tables, the current company, the
// cached pick lists, the discount cache and the print bridge. It lives with
// the application object for the whole run; GetAppData returns it.
//
// Construction touches no device and no window: tables open on first use,
// and the default backgrounds are made on first request.
#pragma once

#include "app/print_bridge.h"
#include "app/string_pair.h"
#include "mfc/cfile.h"
#include "mfc/collections.h"
#include "mfc/ctime.h"
#include "resources/resource.h"
#include "store/layouts_discount.h"
#include "store/store.h"

#include <vector>

class CTimeTrackingDlg;

class CAppData {
 public:
  CAppData();
  virtual ~CAppData();
  CAppData(const CAppData&) = delete;
  CAppData& operator=(const CAppData&) = delete;

  // ---- The end of the program ------------------------------------------
  // Ends the time tracking window (its task may be saved), saves the
  // settings and closes every table, so that the store can close with all
  // of it in its file. The state object's own end then writes nothing more,
  // unless the settings were loaded again.
  void ShutDown();
  // The first step of it alone: the window ends, asking to save its task.
  void EndTimeTracking();

  // ---- Settings --------------------------------------------------------
  // FALSE loads every setting of section "config"; TRUE writes them back.
  void SaveLoadSettings(BOOL bSave);
  // Writes the default company and the company list alone, at once.
  void SaveCompanySettings();
  BOOL SettingsLoaded() const { return m_bSettingsLoaded; }
  // The next local id ("PDAID"). The counter is stored at once, so an id is
  // never handed out twice, even after a crash or a soft reset.
  int NextTransactionId();

  CString GetLastInput(LPCTSTR pszKey);
  int GetLastInputInt(LPCTSTR pszKey, int nDefault);
  void SetLastInput(LPCTSTR pszKey, LPCTSTR pszValue);
  void SetLastInputInt(LPCTSTR pszKey, int nValue);
  CString NextAutoNumber(LPCTSTR pszKey);
  CString LastInputOrDefault(LPCTSTR pszKey, LPCTSTR pszText);
  CString NextPONumber() { return NextAutoNumber(u"poid"); }
  CString NextInvoiceNumber() { return NextAutoNumber(u"invoiceid"); }
  CString GetLastPONumber(LPCTSTR pszNumber) { return LastInputOrDefault(u"poid", pszNumber); }
  CString GetLastInvoiceNumber(LPCTSTR pszNumber) { return LastInputOrDefault(u"invoiceid", pszNumber); }

  // Hooks for the discount screen; they do nothing.
  int AfterSettingsUpdate() { return 0; }
  int AfterSettingUpdate(LPCTSTR) { return 0; }

  // ---- The time-tracking window -------------------------------------------
  // Creates the modeless window once and shows it; defined beside the
  // window itself. While the window exists, the end of the program runs
  // the "EndTimeTracking" service before the settings are saved.
  void ShowTimeTracking();

  // ---- List presence and freshness ---------------------------------------
  BOOL HasEmployees();
  BOOL HasPayrollItems();
  BOOL HasProducts();
  BOOL HasCustomers();
  BOOL HasAccounts();
  BOOL HasPaymentMethods();
  BOOL HasTaxCodes();
  BOOL IsTimeTrackingFresh();

  // ---- Text, date and shell helpers ---------------------------------------
  CTime CurrentTime();
  CString TodayDateText(CTime time);
  CString DateTimeIsoText(CTime time);
  CTime ParseDateText(LPCTSTR pszText);
  CTime ParseDateTimeText(LPCTSTR pszText);
  int ParseTimeToMinutes(LPCTSTR pszText);
  int ParseTimeText(LPCTSTR pszText) { return ParseTimeToMinutes(pszText); }
  BOOL IsQuickBookBackEnd();
  void GetVersionNumbers(LPCTSTR pszText, int& nMajor, int& nMinor, int& nBuild);
  void GetClientVersionText(int& nMajor, int& nMinor, int& nBuild);
  CString GetProgramShortcutTarget();
  // Returns whether the shell opened it.
  BOOL ShellOpenDocument(LPCTSTR pszFile, BOOL bClose, LPCTSTR pszVerb);
  // Appends the field's caption and value text (doubles with two decimals)
  // as a line of a detail view; nothing when the record has no such field.
  static void AddFieldDetail(CStringPairArray& pairs, const CRecord& record, WORD wPropId);
  // The same day of the month after the date's, as "%02d/%02d/%4d" (month,
  // day, year); a day the next month lacks becomes its last.
  static CString NextMonthDateText(const CTime& date);
  // The text with &, <, >, " and ' written as HTML entities, and characters
  // the device's code page lacks as character references.
  static CString HtmlEscape(LPCTSTR pszText);
  // A text's line breaks (CR LF, or the escape backslash-r-backslash-n), runs
  // of them folded, as "<br/>".
  static CString HtmlLineBreaks(const CString& text);
  // Replaces every occurrence of a template placeholder by the escaped value.
  static void FillHtmlPlaceholder(CString& document, LPCTSTR pszPlaceholder, LPCTSTR pszValue);
  // A print template of the program ("IMAGE", 8-bit text in the system's
  // code page) as wide text; empty when the module has none.
  static CString LoadHtmlTemplate(UINT nResourceId);

  // Window-side helpers.
  BOOL IsLandscapeScreen();
  void SetMainTitle(LPCTSTR pszTitle);
  void ApplyDialogTemplateLayout(HMODULE hModule, HWND hDlg, UINT nTemplateId);
  HBITMAP GetDefaultBackground();
  // Switches the input panel between its floating and docked style and, when
  // the style changed, offers the soft reset that makes it take effect.
  void SetInputPanelDragStyle(BOOL bFloating);
  // Restarts the device; answers 1 when it goes on running.
  int SoftReset();

  // ---- Look-ups and document adds ----------------------------------------
  CStaffRecord FindStaff(LPCTSTR pszName, BOOL bExact);
  CPayrollItemRecord FindPayrollItem(LPCTSTR pszName, BOOL bExact);
  CAccountRecord FindAccount(LPCTSTR pszName, BOOL bExact);
  // The account's balance with two decimals and its sign; empty when no
  // account has that full name.
  CString AccountBalanceText(LPCTSTR pszFullName);
  CVendorRecord FindVendor(LPCTSTR pszName, BOOL bExact);
  CCustomerRecord FindCustomer(LPCTSTR pszName, BOOL bExact);
  CProductRecord FindProduct(LPCTSTR pszName, BOOL bExact);
  CProductRecord FindCompanyProduct(LPCTSTR pszName, BOOL bExact);
  CWarehouseProductRecord FindWarehouseProduct(LPCTSTR pszCode);
  int FindInTable(CTable* pTable, WORD wSeekProp, LPCTSTR pszText, WORD wFilterProp, const CStringArray& words,
                  CString& strOut, BOOL bExact);
  WORD SearchProducts(LPCTSTR pszText, CProductArray& results, int nMax);
  WORD SearchCustomers(LPCTSTR pszText, CCustomerArray& results, int nMax);
  WORD SearchBrands(LPCTSTR pszText, CArray<CBrandRecord, const CBrandRecord&>& results, int nMax);
  WORD SearchSuppliers(LPCTSTR pszText, CArray<CSupplierRecord, const CSupplierRecord&>& results, int nMax);

  BOOL AddSale(CSalesRecord* pRecord) { return AddDocument(m_salesTable, pRecord); }
  BOOL AddPurchaseOrder(CPurchaseOrderRecord* pRecord) { return AddDocument(m_purchaseOrderTable, pRecord); }
  BOOL AddEstimate(CEstimateRecord* pRecord) { return AddDocument(m_estimateTable, pRecord); }
  BOOL AddBill(CBillRecord* pRecord) { return AddDocument(m_billTable, pRecord); }
  BOOL AddIncoming(CIncomingRecord* pRecord) { return AddDocument(m_incomingTable, pRecord); }
  BOOL AddOutgoing(COutgoingRecord* pRecord) { return AddDocument(m_outgoingTable, pRecord); }
  BOOL AddCardCharge(CCardChargeRecord* pRecord) { return AddDocument(m_cardChargeTable, pRecord); }
  BOOL AddCheck(CCheckRecord* pRecord) { return AddDocument(m_checkTable, pRecord); }
  BOOL AddCheckRegisterEntry(CCheckRegisterRecord* pRecord) { return AddDocument(m_checkRegisterTable, pRecord); }

  // ---- Companies and their product tables --------------------------------
  BOOL IsDefaultCompany(LPCTSTR pszCompany);
  BOOL IsCurrentCompanyDefault() { return IsDefaultCompany(m_strCurrentCompany); }
  BOOL IsCurrentCompany(LPCTSTR pszCompany);
  int GetToolMenuId() const { return m_companyList.GetSize() > 1 ? IDM_TOOL_COMPANIES : IDM_TOOL_SINGLE; }
  CProductTable* GetCompanyProductTable(LPCTSTR pszCompany);
  CProductTable* GetCurrentProductTable() { return GetCompanyProductTable(m_strCurrentCompany); }
  CProductTable* OpenCompanyProductTable(LONG nDbNumber);
  static LONG CompanyDatabaseNumber(LONG nBase, LONG nDbNumber) { return nBase + nDbNumber; }
  static CString GetCompanyDatabaseName(LONG nBase, LONG nDbNumber);
  void CloseCompanyTables();
  // Offers the company list through the "ChooseFromList" service; TRUE
  // when another company became the current one.
  BOOL ChooseLocation();
  void ResetProductData();
  // One company's product table emptied, with its list download marks and
  // the cached item names.
  void ResetCompanyProducts(LPCTSTR pszCompany);
  // The item pick lists and cached prices dropped: they are read again
  // from the product rows.
  void ForgetProductNames();
  // After the back end named another default company than strOldDefault:
  // the main product table is emptied for the new default's items, and the
  // new default is saved with the tables.
  void TakeNewDefaultCompany(const CString& strOldDefault);
  // The table deleted and made anew, empty and open.
  void RecreateTable(CTable& table);

  // ---- Test data ----------------------------------------------------------
  void GenerateTestProducts();
  void GenerateTestCustomers();

  // ---- Pick lists -----------------------------------------------------------
  CStringArray* GetCustomerNameList();
  CStringArray* GetInventoryItemList();
  CStringArray* GetServiceItemList();
  CStringArray* GetItemNameList();
  CStringArray* GetVendorNameList();
  CStringArray* GetEmployeeNameList();
  CStringArray* GetOtherNameList();
  CStringArray* GetTermList();
  CStringArray* GetTaxCodeList();
  CStringArray* GetDepositAccountList();
  CStringArray* GetBankAccountList();
  CStringArray* GetCreditCardAccountList();
  BOOL HasVendorList();
  BOOL HasTerms();

  // ---- Name index -----------------------------------------------------------
  LONG NextNameIndex();
  void IndexNewName(LONG lDbType, LPCTSTR pszFullName, short sType);
  void IndexNewNameOfTable(CTable* pTable, LPCTSTR pszFullName, short sType) {
    IndexNewName(static_cast<LONG>(pTable->GetDbType()), pszFullName, sType);
  }

  // ---- Discounts --------------------------------------------------------------
  CDiscountSettingsRecord* GetDiscountSettings() { return &m_discountSettings; }
  CDiscountInfoRecord GetDiscount(LPCTSTR pszProduct);
  void CacheDiscount(const CRecord& record);
  CDiscountInfoRecord FindDiscountOnServer(LPCTSTR pszProduct);
  CProductSizeRecord GetProductSizes(LPCTSTR = nullptr, LPCTSTR = nullptr, LPCTSTR = nullptr);
  static constexpr INT_PTR kDiscountCacheLimit = 1000;

  // ---- Printing and the Today item --------------------------------------------
  int PrintHtml(LPCTSTR pszHtml, LPCTSTR pszDocName);
  // Installs (or with FALSE removes) the Today item; TRUE when that was done.
  DWORD RegisterTodayItem(BOOL bInstall);
  // RegisterTodayItem that leaves m_bTodayScreen on only when the item was
  // installed: a failed install has said so and left no item.
  void SetTodayScreen(BOOL bOn);
  static DWORD CopyFileData(CFile& destination, CFile& source, DWORD dwMax);

  // ---- Members ------------------------------------------------------------------
  CString m_strServerAddress;
  CString m_strServerPort;
  int m_nServerDetectPort = 0;
  BOOL m_bLoggedOn = FALSE;
  CString m_strSession;
  CString m_strStaffId;
  CString m_strStaffName;
  CString m_strOutletName;
  CString m_strStaffPassword;
  int m_nUserType = 0;
  CDiscountSettingsRecord m_discountSettings;
  int m_nSizeTransaction = 10;
  int m_nSizeLookup = 500;
  BOOL m_bServerAlways = FALSE;
  BOOL m_bServerDiscount = FALSE;
  BOOL m_bServerCheck = FALSE;
  BOOL m_bServerAutoDetect = FALSE;
  int m_nTransactionId = 10;
  BOOL m_bProductAutoUpdate = FALSE;
  BOOL m_bProductAutoUpdateReport = FALSE;
  BOOL m_bDirectSales = FALSE;
  BOOL m_bAutoAdd = FALSE;
  BOOL m_bWarehouse = FALSE;
  BOOL m_bPrintBackground = FALSE;
  BOOL m_bPrintPreview = TRUE;
  BOOL m_bPrintToServer = FALSE;
  BOOL m_bPrintSelectPrint = FALSE;
  BOOL m_bInvoiceAutoPrint = FALSE;
  CTimeTrackingTable m_timeTrackingTable;
  CBillPaymentTable m_billPaymentTable;
  CBillTable m_billTable;
  CPurchaseOrderTable m_purchaseOrderTable;
  CSalesTable m_salesTable;
  CEstimateTable m_estimateTable;
  CDiscountInfoArray m_discountCache;
  CReceivePaymentTable m_receivePaymentTable;
  CPaymentMethodTable m_paymentMethodTable;
  CProductTable m_productTable;
  std::vector<CProductTable*> m_companyProductTables;
  CCustomerTable m_customerTable;
  CVendorTable m_vendorTable;
  CStaffTable m_staffTable;
  CPayrollItemTable m_payrollItemTable;
  CClassTable m_classTable;
  CAccountTable m_accountTable;
  CTermTable m_termTable;
  CTaxCodeTable m_taxCodeTable;
  CPaymentDepositTable m_paymentDepositTable;
  CCardChargeTable m_cardChargeTable;
  CCheckTable m_checkTable;
  CCheckRegisterTable m_checkRegisterTable;
  CNameIndexTable m_nameIndexTable;
  CIncomingTable m_incomingTable;
  COutgoingTable m_outgoingTable;
  CLocationTable m_locationTable;
  CStockCheckTable m_stockCheckTable;
  CTimeTrackingDlg* m_pTimeTrackingDlg = nullptr;
  CStringArray m_customerNames;
  CStringArray m_inventoryItemNames;
  CStringArray m_serviceItemNames;
  CStringArray m_itemNames;
  CStringArray m_vendorNames;
  CStringArray m_employeeNames;
  CStringArray m_otherNames;
  CStringArray m_termNames;
  CStringArray m_taxCodeNames;
  CStringArray m_depositAccountNames;
  CStringArray m_bankAccountNames;
  CStringArray m_creditCardAccountNames;
  CStringArray m_companyList;
  CString m_strCurrentCompany;
  CString m_strDefaultCompany;
  CString m_strBackEndName;
  CString m_strCompanyName;
  CString m_strCompanyAddress;
  CPrintBridge m_printBridge;
  BOOL m_bSipDragStyle = FALSE;
  BOOL m_bTodayScreen = FALSE;
  BOOL m_bLaunchedByServer = FALSE;
  int m_nLaunchMode = 0;
  BOOL m_bActiveSync = FALSE;
  BOOL m_bActiveSyncUpload = FALSE;
  BOOL m_bActiveSyncDownload = FALSE;
  BOOL m_bActiveSyncDownloadEstimate = FALSE;
  BOOL m_bActiveSyncDownloadUnpaidBill = FALSE;
  BOOL m_bActiveSyncDownloadOpenInvoice = FALSE;
  BOOL m_bActiveSyncDownloadOpenPO = FALSE;
  BOOL m_bActiveSyncDownloadTimeSheet = FALSE;
  BOOL m_bActiveSyncDownloadUnDepositPayment = FALSE;
  BOOL m_bAutoInvoiceNo = FALSE;
  BOOL m_bAutoPONo = FALSE;
  HBITMAP m_hPortraitBackground = nullptr;
  HBITMAP m_hLandscapeBackground = nullptr;
  int m_nCurrentPage = 2;
  int m_nCurrentScreen = -1;
  int m_nStartScreen = 0;
  BOOL m_bSilent = FALSE;

 private:
  // Adds the document; "add error!" and FALSE when it could not be stored.
  BOOL AddDocument(CTable& table, CRecord* pRecord);
  BOOL TableHasRecords(CTable& table);
  CStringArray* FillNameList(CStringArray& names, CTable& table, WORD wFilterProp,
                             std::initializer_list<LPCTSTR> words);
  void PutDiscountEntry(const CDiscountInfoRecord& entry);

  BOOL m_bSettingsLoaded = FALSE;
  // The state object built before this one (only tests build a second one).
  CAppData* m_pPrevious = nullptr;
};

// The state object of the running program; never null once it is built.
CAppData* GetAppData();
