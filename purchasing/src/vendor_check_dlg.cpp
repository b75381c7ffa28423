// The vendor check over the local vendor table and the name index of the
// vendors created on the handheld.
#include "purchasing/vendor_check_dlg.h"

#include "app/appdata.h"
#include "app/controls/list_grid.h"
#include "app/dialogs/detail_info_dlg.h"
#include "app/settings_store.h"
#include "mfc/ddx.h"
#include "mfc/waitcursor.h"
#include "server/sync_jobs.h"

BEGIN_MESSAGE_MAP(CVendorCheckDlg, CBaseDlg)
  ON_BN_CLICKED(CVendorCheckDlg::kDetailButton, OnVendorDetail)
  ON_COMMAND(CVendorCheckDlg::kCmdDownload, OnDownloadVendors)
  ON_COMMAND(CVendorCheckDlg::kCmdClear, OnRecreateTable)
  ON_COMMAND(CVendorCheckDlg::kCmdExit, OnCmdExit)
END_MESSAGE_MAP()

CVendorCheckDlg::CVendorCheckDlg(CWnd* pParent) : CBaseDlg(kPortraitTemplate, pParent) { m_vendor.ClearValues(); }

void CVendorCheckDlg::DoDataExchange(CDataExchange* pDX) {
  CBaseDlg::DoDataExchange(pDX);
  DDX_Control(pDX, kNameBox, m_nameBox);
  DDX_Control(pDX, kDetailButton, m_detailButton);
  DDX_Control(pDX, IDOK, m_queryButton);
  DDX_CBString(pDX, kNameBox, m_strName);
  DDX_Text(pDX, kTitle, m_strTitle);
  DDX_Text(pDX, kNotes, m_strNotes);
  DDX_Text(pDX, kBalance, m_strBalance);
}

BOOL CVendorCheckDlg::OnInitDialog() {
  InitScreen(IDT_VENDOR_CHECK, IDB_VENDOR_CHECK_TOOLBAR, kCmdExit, kPortraitTemplate, kLandscapeTemplate);
  for (UINT id : {1013u, 1117u, 1118u, 1120u, 1121u}) m_skin.RegisterControl(this, id);
  m_skin.SetControlImage(this, IDC_VENDCHK_PICTURE, IDB_DOCUMENT_PICTURE);
  m_nameBox.SetFocus();
  SetUpDetailButton(m_detailButton, *this);
  m_nameBox.SetItems(GetAppData()->GetVendorNameList());
  return FALSE;
}

void CVendorCheckDlg::RefillNames() {
  CAppData* app = GetAppData();
  app->m_vendorNames.RemoveAll();
  m_nameBox.SetItems(app->GetVendorNameList());
}

void CVendorCheckDlg::ShowEmptyName() {
  m_strName.Empty();
  m_nameBox.SetFocus();
  UpdateData(FALSE);
  // An empty text would otherwise select the first name.
  m_nameBox.SetWindowText(m_strName);
}

BOOL CVendorCheckDlg::IsHandheldVendor(const CString& name) {
  CAppData* app = GetAppData();
  CNameIndexRecord entry;
  return app->m_nameIndexTable.FindNameIndexEntry(&entry, static_cast<LONG>(app->m_vendorTable.GetDbType()), name) !=
         nullptr;
}

void CVendorCheckDlg::DeleteHandheldVendor(const CString& name) {
  CAppData* app = GetAppData();
  CNameIndexRecord entry;
  if (app->m_nameIndexTable.FindNameIndexEntry(&entry, static_cast<LONG>(app->m_vendorTable.GetDbType()), name) ==
      nullptr)
    return;
  app->m_vendorTable.DeleteWhereString(VENDOR_NAME, name);
  app->m_nameIndexTable.DeleteWhereLong(0, entry.GetLongValue(0));
  RefillNames();
}

void CVendorCheckDlg::OnOK() {
  UpdateData(TRUE);
  {
    CWaitCursor wait;
    m_vendor = GetAppData()->FindVendor(m_strName, TRUE);
  }
  if (m_vendor.m_bValid) {
    m_strTitle = u"Vendor Info";
    m_strNotes = m_vendor.GetStringValue(VENDOR_NOTES);
    m_strNotes.Replace(u"\r\r", u"\r\n");
    m_strNotes.Replace(u"\n\n", u"\r\n");
    m_strBalance.Format(u"%.2f", m_vendor.GetDoubleValue(VENDOR_BALANCE));
    m_strName = m_vendor.GetStringValue(LIST_FULLNAME);
    m_nameBox.SetFocus();
    UpdateData(FALSE);
    return;
  }
  m_strTitle = m_strName + u" does not exist!";
  UpdateData(FALSE);
  if (::MessageBoxW(GetSafeHwnd(), m_strTitle + u"\r\nDo you want to create a new vendor?", u"Vendor Check",
                    MB_YESNO) != IDYES) {
    ShowEmptyName();
    return;
  }
  CreateVendor();
}

void CVendorCheckDlg::CreateVendor() {
  CAppData* app = GetAppData();
  m_vendor.SetStringById(VENDOR_NAME, m_strName);
  CDetailInfoDlg form(nullptr);
  form.m_pRecord = &m_vendor;
  form.m_nReadOnly = 0;
  for (WORD id : {VENDOR_COMPANY_NAME, VENDOR_ADDRESS, VENDOR_PHONE, VENDOR_FAX, VENDOR_EMAIL, VENDOR_CONTACT,
                  VENDOR_NOTES, VENDOR_BALANCE})
    CAppData::AddFieldDetail(form.m_pairs, m_vendor, id);
  if (form.DoModal() != IDOK) {
    ShowEmptyName();
    return;
  }
  m_vendor.m_bValid = TRUE;
  m_vendor.SetStringById(VENDOR_NAME, m_strName);
  m_vendor.SetStringById(LIST_FULLNAME, m_strName);
  if (form.m_nDeleteRequested) {
    DeleteHandheldVendor(m_strName);
    m_vendor.ClearValues();
    ShowEmptyName();
    return;
  }
  m_vendor.SetStringById(VENDOR_DATA_TYPE, u"Vendor");
  // Only a stored vendor is sent to the server later.
  if (app->m_vendorTable.AddRecord(&m_vendor)) app->IndexNewNameOfTable(&app->m_vendorTable, m_strName, 0);
  RefillNames();
  m_nameBox.SetFocus();
  UpdateData(FALSE);
  OnOK();
}

void CVendorCheckDlg::OnVendorDetail() {
  if (!m_vendor.m_bValid) return;
  CAppData* app = GetAppData();
  m_strName = m_vendor.GetStringValue(VENDOR_NAME);
  const BOOL local = IsHandheldVendor(m_strName);
  CDetailInfoDlg detail(nullptr);
  detail.m_pRecord = &m_vendor;
  detail.m_nReadOnly = local ? 0 : 1;
  if (detail.DoModal() == IDOK && local) {
    if (detail.m_nDeleteRequested) {
      DeleteHandheldVendor(m_strName);
    } else {
      m_vendor.SetStringById(VENDOR_DATA_TYPE, u"Vendor");
      app->m_vendorTable.SaveRecord(&m_vendor);
    }
  }
  m_nameBox.SetFocus();
}

void CVendorCheckDlg::OnDownloadVendors() {
  if (SyncDownloadVendorLists(*GetAppData(), nullptr)) RefillNames();
}

void CVendorCheckDlg::OnRecreateTable() {
  CWaitCursor wait;
  CAppData* app = GetAppData();
  CVendorTable& table = app->m_vendorTable;
  table.Delete();
  table.Create();
  table.Open(0);
  CSettingsStore::DeleteEntry(u"download", u"lastIDItem145");
  CSettingsStore::DeleteEntry(u"download", u"lastIDItem149");
  app->m_vendorNames.RemoveAll();
  app->m_otherNames.RemoveAll();
  app->m_termNames.RemoveAll();
  CSettingsStore::DeleteEntry(u"download", u"lastIDItem150");
  CSettingsStore::DeleteEntry(u"download", u"lastIDItem157");
  m_nameBox.SetItems(app->GetVendorNameList());
}
