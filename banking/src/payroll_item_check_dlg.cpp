// The payroll item check over the local payroll item table.
#include "banking/payroll_item_check_dlg.h"

#include "app/appdata.h"
#include "app/settings_store.h"
#include "banking/check_screens.h"
#include "mfc/ddx.h"
#include "mfc/waitcursor.h"
#include "server/sync_jobs.h"

BEGIN_MESSAGE_MAP(CPayRollItemCheckDlg, CBaseDlg)
  ON_COMMAND(CPayRollItemCheckDlg::kCmdDownload, OnDownload)
  ON_COMMAND(CPayRollItemCheckDlg::kCmdClear, OnRecreateTable)
  ON_COMMAND(CPayRollItemCheckDlg::kCmdExit, OnCmdExit)
END_MESSAGE_MAP()

CPayRollItemCheckDlg::CPayRollItemCheckDlg(CWnd* pParent) : CBaseDlg(kPortraitTemplate, pParent) {}

void CPayRollItemCheckDlg::DoDataExchange(CDataExchange* pDX) {
  CBaseDlg::DoDataExchange(pDX);
  DDX_Control(pDX, kNameBox, m_nameBox);
  DDX_Control(pDX, IDOK, m_queryButton);
  DDX_CBStringExact(pDX, kNameBox, m_strName);
  DDX_Text(pDX, kType, m_strType);
  DDX_Text(pDX, kAccount, m_strAccount);
  DDX_Text(pDX, kTitle, m_strTitle);
}

BOOL CPayRollItemCheckDlg::OnInitDialog() {
  SetUpCheckScreen(*this, IDT_PAYROLL_CHECK, kCmdExit, kPortraitTemplate, kLandscapeTemplate);
  RefillNames();
  m_nameBox.SetFocus();
  return FALSE;
}

void CPayRollItemCheckDlg::RefillNames() {
  m_nameBox.ResetContent();
  m_nameBox.FillFromTableAll(&GetAppData()->m_payrollItemTable, LIST_FULLNAME);
}

void CPayRollItemCheckDlg::OnOK() {
  UpdateData(TRUE);
  {
    CWaitCursor wait;
    // An empty name is no one's, whatever the table's first row is.
    m_payrollItem = GetAppData()->FindPayrollItem(m_strName, TRUE);
    if (m_strName.IsEmpty()) m_payrollItem.m_bValid = FALSE;
  }
  if (m_payrollItem.m_bValid) {
    m_strTitle = u"Pay Roll Item  Info";
    m_strName = m_payrollItem.GetStringValue(LIST_FULLNAME);
    m_strType = m_payrollItem.GetStringValue(PAYROLL_TYPE);
    m_strAccount = m_payrollItem.GetStringValue(PAYROLL_ACCOUNT);
  } else {
    // The previous item's values must not pass for the missing one's.
    m_strTitle = m_strName + u" does not exist!";
    m_strName.Empty();
    m_nameBox.SetCurSel(-1);
    m_strType.Empty();
    m_strAccount.Empty();
  }
  m_nameBox.SetFocus();
  UpdateData(FALSE);
}

void CPayRollItemCheckDlg::OnDownload() {
  if (SyncDownloadPayrollItems(*GetAppData(), nullptr)) RefillNames();
}

void CPayRollItemCheckDlg::OnRecreateTable() {
  CWaitCursor wait;
  RecreateTable(GetAppData()->m_payrollItemTable);
  CSettingsStore::WriteInt(u"download", u"lastIDItem147", 0);
  CSettingsStore::WriteInt(u"download", u"lastIDItem148", 0);
  RefillNames();
}
