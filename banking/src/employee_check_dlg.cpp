// The Employee Check screen over the local employee table.
#include "banking/employee_check_dlg.h"

#include "app/appdata.h"
#include "app/dialogs/detail_info_dlg.h"
#include "app/settings_store.h"
#include "banking/check_screens.h"
#include "banking/masked_number.h"
#include "mfc/ddx.h"
#include "mfc/waitcursor.h"
#include "server/sync_jobs.h"

BEGIN_MESSAGE_MAP(CEmployeeCheckDlg, CBaseDlg)
  ON_BN_CLICKED(CEmployeeCheckDlg::kDetailButton, OnDetail)
  ON_COMMAND(CEmployeeCheckDlg::kCmdDownload, OnDownload)
  ON_COMMAND(CEmployeeCheckDlg::kCmdClear, OnRecreateTable)
  ON_COMMAND(CEmployeeCheckDlg::kCmdExit, OnCmdExit)
END_MESSAGE_MAP()

CEmployeeCheckDlg::CEmployeeCheckDlg(CWnd* pParent) : CBaseDlg(kPortraitTemplate, pParent) {}

void CEmployeeCheckDlg::DoDataExchange(CDataExchange* pDX) {
  CBaseDlg::DoDataExchange(pDX);
  DDX_Control(pDX, kNameBox, m_nameBox);
  DDX_Control(pDX, kDetailButton, m_detailButton);
  DDX_Control(pDX, IDOK, m_queryButton);
  DDX_CBStringExact(pDX, kNameBox, m_strName);
  DDX_Text(pDX, kTitle, m_strTitle);
  DDX_Text(pDX, kNotes, m_strNotes);
  DDX_Text(pDX, kSsn, m_strSsn);
}

BOOL CEmployeeCheckDlg::OnInitDialog() {
  SetUpCheckScreen(*this, IDT_EMPLOYEE_CHECK, kCmdExit, kPortraitTemplate, kLandscapeTemplate);
  m_detailButton.SetFlatStyle(FALSE, FALSE);
  m_detailButton.SetFont(GetFont());
  m_detailButton.SetIcon(IDI_FIND, 16, 16);
  m_nameBox.SetItems(GetAppData()->GetEmployeeNameList());
  m_nameBox.SetFocus();
  return FALSE;
}

void CEmployeeCheckDlg::Reload() {
  m_nameBox.SetFocus();
  UpdateData(FALSE);
}

void CEmployeeCheckDlg::RefillNames() {
  CAppData* app = GetAppData();
  app->m_employeeNames.RemoveAll();
  m_nameBox.SetItems(app->GetEmployeeNameList());
}

void CEmployeeCheckDlg::OnOK() {
  UpdateData(TRUE);
  {
    CWaitCursor wait;
    // An empty name is no one's, whatever the table's first row is.
    m_employee = GetAppData()->FindStaff(m_strName, TRUE);
    if (m_strName.IsEmpty()) m_employee.m_bValid = FALSE;
  }
  if (m_employee.m_bValid) {
    m_strTitle = u"Employee Info";
    m_strNotes = m_employee.GetStringValue(STAFF_NOTES);
    m_strNotes.Replace(u"\r\r", u"\r\n");
    m_strNotes.Replace(u"\n\n", u"\r\n");
    m_strName = m_employee.GetStringValue(LIST_FULLNAME);
    m_strSsn = MaskAllButLastFourDigits(m_employee.GetStringValue(STAFF_SSN));
  } else {
    // The previous employee's values must not pass for the missing one's.
    m_strTitle = m_strName + u" does not exist!";
    m_strName.Empty();
    m_nameBox.SetCurSel(-1);
    m_strNotes.Empty();
    m_strSsn.Empty();
  }
  Reload();
}

void CEmployeeCheckDlg::OnDetail() {
  CStaffRecord shown = m_employee;
  if (shown.m_bValid) shown.SetStringById(STAFF_SSN, MaskAllButLastFourDigits(shown.GetStringValue(STAFF_SSN)));
  CDetailInfoDlg detail(nullptr);
  detail.m_pRecord = &shown;
  detail.m_nReadOnly = 1;
  detail.DoModal();
  m_nameBox.SetFocus();
}

void CEmployeeCheckDlg::OnDownload() {
  if (SyncDownloadStaff(*GetAppData(), nullptr)) RefillNames();
}

void CEmployeeCheckDlg::OnRecreateTable() {
  CWaitCursor wait;
  RecreateTable(GetAppData()->m_staffTable);
  CSettingsStore::WriteInt(u"download", u"lastIDItem146", 0);
  RefillNames();
}
