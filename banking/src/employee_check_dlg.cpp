// The Employee Check screen over the local employee table.
#include "banking/employee_check_dlg.h"

#include "app/appdata.h"
#include "app/dialogs/detail_info_dlg.h"
#include "app/settings_store.h"
#include "app/typed_name.h"
#include "banking/masked_number.h"
#include "mfc/ddx.h"
#include "mfc/waitcursor.h"
#include "server/sync_jobs.h"

BEGIN_MESSAGE_MAP(CEmployeeCheckDlg, CCheckScreenDlg)
  ON_BN_CLICKED(CEmployeeCheckDlg::kDetailButton, OnDetail)
  ON_COMMAND(CEmployeeCheckDlg::kCmdDownload, OnDownload)
  ON_COMMAND(CEmployeeCheckDlg::kCmdClear, OnRecreateTable)
  ON_COMMAND(CEmployeeCheckDlg::kCmdExit, OnCmdExit)
END_MESSAGE_MAP()

CEmployeeCheckDlg::CEmployeeCheckDlg(CWnd* pParent)
    : CCheckScreenDlg({.nPortrait = kPortraitTemplate, .nLandscape = kLandscapeTemplate, .nToolbar = IDT_EMPLOYEE_CHECK,
                       .nToolbarBitmap = IDB_CHECK_CUSTOMER_TOOLBAR, .nExitCommand = kCmdExit, .nNameBox = kNameBox,
                       .nTitle = kTitle, .nDetailButton = kDetailButton,
                       .labels = {IDC_EMPCHK_NAME_LABEL, IDC_EMPCHK_SSN_LABEL, IDC_EMPCHK_GROUP,
                                  IDC_EMPCHK_NOTES_LABEL},
                       .nPicture = IDC_EMPCHK_PICTURE, .nPictureBitmap = IDB_DETAIL_PICTURE,
                       .pszHeading = u"Employee Info", .pszFoundHeading = u"Employee Info", .bExactName = TRUE,
                       .wNameProp = LIST_FULLNAME, .download = &SyncDownloadStaff},
                      pParent) {}

void CEmployeeCheckDlg::DoDataExchange(CDataExchange* pDX) {
  CCheckScreenDlg::DoDataExchange(pDX);
  DDX_Text(pDX, kNotes, m_strNotes);
  DDX_Text(pDX, kSsn, m_strSsn);
}

CTable& CEmployeeCheckDlg::NameTable() { return GetAppData()->m_staffTable; }

// Leaves the result in m_employee, whose m_bValid tells OnDetail whether there is a record to
// mask. Clearing the values first keeps an earlier find from showing through.
void CEmployeeCheckDlg::FindTyped() {
  // An empty name is no one's, whatever the table's first row is.
  m_employee.ClearValues();
  FindTypedName(GetAppData()->m_staffTable, m_strName, m_employee);
  // The lookup has already run by now, so this takes back whatever it may have found for an empty
  // name.
  if (m_strName.IsEmpty()) m_employee.m_bValid = FALSE;
}

// Fills the members that DoDataExchange ties to the controls. The typed name gives way to the
// stored one, and the SSN is masked before it reaches its member: 123-45-6789 becomes ***-**-6789.
void CEmployeeCheckDlg::ShowFound() {
  m_strNotes = NotesText(m_employee.GetStringValue(STAFF_NOTES));
  m_strName = m_employee.GetStringValue(LIST_FULLNAME);
  m_strSsn = MaskAllButLastFourDigits(m_employee.GetStringValue(STAFF_SSN));
}

// The name is left alone, so what the user typed is not lost along with the other fields.
void CEmployeeCheckDlg::ClearFields() {
  m_strNotes.Empty();
  m_strSsn.Empty();
}

void CEmployeeCheckDlg::FillNames() { m_nameBox.SetItems(GetAppData()->GetEmployeeNameList()); }

void CEmployeeCheckDlg::ForgetNames() { GetAppData()->m_employeeNames.RemoveAll(); }

void CEmployeeCheckDlg::OnDetail() {
  // Masking works on a copy, so m_employee keeps the full number. The detail dialog holds a
  // pointer to this local, which outlives the DoModal call.
  CStaffRecord shown = m_employee;
  if (shown.m_bValid) shown.SetStringById(STAFF_SSN, MaskAllButLastFourDigits(shown.GetStringValue(STAFF_SSN)));
  CDetailInfoDlg detail(nullptr);
  detail.m_pRecord = &shown;
  detail.m_nReadOnly = 1;
  detail.DoModal();
  m_nameBox.SetFocus();
}

void CEmployeeCheckDlg::OnRecreateTable() {
  CWaitCursor wait;
  EmptyTable();
  // The saved setting goes back to 0 along with the emptied table. The names are refilled last, so
  // they are not read from the old rows.
  CSettingsStore::WriteInt(u"download", u"lastIDItem146", 0);
  RefillNames();
}
