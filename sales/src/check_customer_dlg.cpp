// The Check Customer screen over the local customer table and the name
// index of customers created on the handheld.
#include "sales/check_customer_dlg.h"

#include "app/appdata.h"
#include "app/dialogs/detail_info_dlg.h"
#include "app/settings_store.h"
#include "mfc/ddx.h"
#include "mfc/waitcursor.h"
#include "app/controls/list_grid.h"
#include "server/sync_jobs.h"

BEGIN_MESSAGE_MAP(CCheckCustomerDlg, CBaseDlg)
  ON_BN_CLICKED(CCheckCustomerDlg::kDetailButton, OnDetail)
  ON_COMMAND(CCheckCustomerDlg::kCmdDownload, OnDownload)
  ON_COMMAND(CCheckCustomerDlg::kCmdClear, OnClearCustomers)
  ON_COMMAND(CCheckCustomerDlg::kCmdExit, OnCmdExit)
END_MESSAGE_MAP()

CCheckCustomerDlg::CCheckCustomerDlg(CWnd* pParent) : CBaseDlg(kPortraitTemplate, pParent) {}

void CCheckCustomerDlg::DoDataExchange(CDataExchange* pDX) {
  CBaseDlg::DoDataExchange(pDX);
  DDX_Control(pDX, kNameBox, m_nameBox);
  DDX_Control(pDX, kDetailButton, m_detailButton);
  DDX_Control(pDX, IDOK, m_queryButton);
  DDX_CBString(pDX, kNameBox, m_strName);
  DDX_Text(pDX, kTitle, m_strTitle);
  DDX_Text(pDX, kNotes, m_strNotes);
  DDX_Text(pDX, kBalance, m_strBalance);
}

BOOL CCheckCustomerDlg::OnInitDialog() {
  InitScreen(kToolbar, kToolbarBitmap, kCmdExit, kPortraitTemplate, kLandscapeTemplate);
  for (UINT id : {1013u, 1117u, 1118u, 1121u, 1120u}) m_skin.RegisterControl(this, id);
  m_skin.SetControlImage(this, IDC_CHECK_PICTURE, IDB_DETAIL_PICTURE);
  SetUpDetailButton(m_detailButton, *this);
  m_nameBox.SetItems(GetAppData()->GetCustomerNameList());
  m_nameBox.SetFocus();
  return FALSE;
}

void CCheckCustomerDlg::Reload() {
  m_nameBox.SetFocus();
  UpdateData(FALSE);
  // An empty text would otherwise select the first name.
  m_nameBox.SetWindowText(m_strName);
}

void CCheckCustomerDlg::RefillNames() {
  CAppData* app = GetAppData();
  app->m_customerNames.RemoveAll();
  m_nameBox.SetItems(app->GetCustomerNameList());
}

void CCheckCustomerDlg::DeleteCustomer(const CString& name) {
  CAppData* app = GetAppData();
  app->m_customerTable.DeleteWhereString(CUSTOMER_NAME, name);
  CNameIndexRecord entry;
  if (app->m_nameIndexTable.FindNameIndexEntry(&entry, static_cast<LONG>(app->m_customerTable.GetDbType()), name))
    app->m_nameIndexTable.DeleteWhereLong(0, entry.GetLongValue(0));
  RefillNames();
}

void CCheckCustomerDlg::OnOK() {
  CAppData* app = GetAppData();
  UpdateData(TRUE);
  {
    CWaitCursor wait;
    m_customer = app->FindCustomer(m_strName, TRUE);
  }
  if (m_customer.m_bValid) {
    m_strTitle = u"Customer Info";
    m_strNotes = m_customer.GetStringValue(CUSTOMER_NOTES);
    m_strNotes.Replace(u"\r\r", u"\r\n");
    m_strNotes.Replace(u"\n\n", u"\r\n");
    m_strBalance.Format(u"%.2f", m_customer.GetDoubleValue(CUSTOMER_BALANCE));
    m_strName = m_customer.GetStringValue(LIST_FULLNAME);
    Reload();
    return;
  }
  m_strTitle = m_strName + u" does not exist!";
  UpdateData(FALSE);
  if (::MessageBoxW(GetSafeHwnd(), m_strTitle + u"\r\nDo you want to create a new customer?", u"Check Customer",
                    MB_YESNO) != IDYES) {
    m_strName.Empty();
    Reload();
    return;
  }

  // The short entry form of a new customer.
  m_customer.SetStringById(CUSTOMER_NAME, m_strName);
  CDetailInfoDlg form(nullptr);
  form.m_pRecord = &m_customer;
  form.m_nReadOnly = 0;
  for (WORD id : {CUSTOMER_ADDRESS, CUSTOMER_PHONE, CUSTOMER_EMAIL, CUSTOMER_BALANCE, CUSTOMER_NOTES, CUSTOMER_OCCUPATION})
    CAppData::AddFieldDetail(form.m_pairs, m_customer, id);
  if (form.DoModal() != IDOK) {
    m_strName.Empty();
    Reload();
    return;
  }
  if (form.m_nDeleteRequested) {
    DeleteCustomer(m_strName);
    m_strName.Empty();
    Reload();
    return;
  }
  m_customer.m_bValid = TRUE;
  m_customer.SetStringById(CUSTOMER_NAME, m_strName);
  m_customer.SetStringById(LIST_FULLNAME, m_strName);
  app->m_customerTable.AddRecord(&m_customer);
  app->IndexNewNameOfTable(&app->m_customerTable, m_strName, 0);
  RefillNames();
  Reload();
  OnOK();
}

void CCheckCustomerDlg::OnDetail() {
  if (!m_customer.m_bValid) return;
  CAppData* app = GetAppData();
  const CString name = m_customer.GetStringValue(CUSTOMER_NAME);
  CNameIndexRecord entry;
  const BOOL local =
      app->m_nameIndexTable.FindNameIndexEntry(&entry, static_cast<LONG>(app->m_customerTable.GetDbType()), name) !=
      nullptr;
  CDetailInfoDlg detail(nullptr);
  detail.m_pRecord = &m_customer;
  detail.m_nReadOnly = local ? 0 : 1;
  if (detail.DoModal() == IDOK && local) {
    if (detail.m_nDeleteRequested) DeleteCustomer(name);
    else app->m_customerTable.SaveRecord(&m_customer);
  }
  m_nameBox.SetFocus();
}

void CCheckCustomerDlg::OnDownload() {
  if (SyncDownloadCustomers(*GetAppData(), nullptr)) RefillNames();
}

void CCheckCustomerDlg::OnClearCustomers() {
  CWaitCursor wait;
  CCustomerTable& table = GetAppData()->m_customerTable;
  table.Delete();
  table.Create();
  table.Open(0);
  CSettingsStore::DeleteEntry(u"download", u"lastIDItem37");
  RefillNames();
}
