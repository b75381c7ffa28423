// The payroll item check over the local payroll item table.
#include "banking/payroll_item_check_dlg.h"

#include "app/appdata.h"
#include "app/settings_store.h"
#include "app/typed_name.h"
#include "mfc/ddx.h"
#include "mfc/waitcursor.h"
#include "server/sync_jobs.h"

// There is no detail handler here, in keeping with the nDetailButton of 0 given to the base class
// below.
BEGIN_MESSAGE_MAP(CPayRollItemCheckDlg, CCheckScreenDlg)
  ON_COMMAND(CPayRollItemCheckDlg::kCmdDownload, OnDownload)
  ON_COMMAND(CPayRollItemCheckDlg::kCmdClear, OnRecreateTable)
  ON_COMMAND(CPayRollItemCheckDlg::kCmdExit, OnCmdExit)
END_MESSAGE_MAP()

// The heading has one blank until an item is found and two after, as it
// has always read.
CPayRollItemCheckDlg::CPayRollItemCheckDlg(CWnd* pParent)
    : CCheckScreenDlg({.nPortrait = kPortraitTemplate, .nLandscape = kLandscapeTemplate, .nToolbar = IDT_PAYROLL_CHECK,
                       .nToolbarBitmap = IDB_CHECK_CUSTOMER_TOOLBAR, .nExitCommand = kCmdExit, .nNameBox = kNameBox,
                       .nTitle = kTitle, .nDetailButton = 0,
                       .labels = {IDC_PAYCHK_NAME_LABEL, IDC_PAYCHK_TYPE_LABEL, IDC_PAYCHK_GROUP,
                                  IDC_PAYCHK_ACCOUNT_LABEL},
                       .nPicture = IDC_PAYCHK_PICTURE, .nPictureBitmap = IDB_DETAIL_PICTURE,
                       .pszHeading = u"Pay Roll Item Info", .pszFoundHeading = u"Pay Roll Item  Info",
                       .bExactName = TRUE, .wNameProp = LIST_FULLNAME, .download = &SyncDownloadPayrollItems},
                      pParent) {}

void CPayRollItemCheckDlg::DoDataExchange(CDataExchange* pDX) {
  CCheckScreenDlg::DoDataExchange(pDX);
  DDX_Text(pDX, kType, m_strType);
  DDX_Text(pDX, kAccount, m_strAccount);
}

CTable& CPayRollItemCheckDlg::NameTable() { return GetAppData()->m_payrollItemTable; }

// Leaves the result in m_payrollItem. The values are cleared before the lookup so that nothing of
// an earlier item remains in the record.
void CPayRollItemCheckDlg::FindTyped() {
  // An empty name is no one's, whatever the table's first row is.
  m_payrollItem.ClearValues();
  FindTypedName(GetAppData()->m_payrollItemTable, m_strName, m_payrollItem);
  // This has to follow the lookup, which could otherwise leave a record marked valid for an empty
  // name.
  if (m_strName.IsEmpty()) m_payrollItem.m_bValid = FALSE;
}

// Puts the stored name in place of the typed one and fills the two members that DoDataExchange
// ties to the type and account controls.
void CPayRollItemCheckDlg::ShowFound() {
  m_strName = m_payrollItem.GetStringValue(LIST_FULLNAME);
  m_strType = m_payrollItem.GetStringValue(PAYROLL_TYPE);
  m_strAccount = m_payrollItem.GetStringValue(PAYROLL_ACCOUNT);
}

// Empties only what ShowFound took from the item besides its name; m_strName keeps the typed text.
void CPayRollItemCheckDlg::ClearFields() {
  m_strType.Empty();
  m_strAccount.Empty();
}

void CPayRollItemCheckDlg::FillNames() {
  // Emptying the box first keeps a refill from adding to the names already there.
  m_nameBox.ResetContent();
  // LIST_FULLNAME is also the wNameProp given to the base class and the field ShowFound reads, so
  // the three should stay the same.
  m_nameBox.FillFromTableAll(&GetAppData()->m_payrollItemTable, LIST_FULLNAME);
}

void CPayRollItemCheckDlg::OnRecreateTable() {
  CWaitCursor wait;
  EmptyTable();
  // Two saved settings belong to this reset, where the employee screen has one. Both go back to 0
  // after the table is emptied and before the names are read again.
  CSettingsStore::WriteInt(u"download", u"lastIDItem147", 0);
  CSettingsStore::WriteInt(u"download", u"lastIDItem148", 0);
  RefillNames();
}
