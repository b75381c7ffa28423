// The server list and the address list of the server discovery.
#include "server/discovery_dialogs.h"

#include "mfc/ddx.h"
#include "resources/resource.h"

namespace {

// Lets the user pick from what the discovery found, in two dialogs. The server list borrows four
// parallel lists from its caller, shows the details of the selected row and hands back that row's
// index. The address list holds its own copy of the entries and hands back the chosen text;
// ChooseFromList wraps it for callers with a title and a list of their own. In both, the entries
// must be set before DoModal, because OnInitDialog fills the list box from them.
enum : int {
  kListBox = IDC_NET_LIST,
  kNameEdit = IDC_NET_NAME,
  kAddressEdit = IDC_NET_ADDRESS,
  kPortEdit = IDC_NET_PORT,
  kWarehouseCheck = IDC_NET_WAREHOUSE,
  kPromptLabel = IDC_NET_HEADING,
  kPicture = IDC_NET_PICTURE,
  kTitleBitmap = IDB_CONFIG_TITLE,
};

}  // namespace

// ---- Server list ------------------------------------------------------------

BEGIN_MESSAGE_MAP(CServerListDlg, CDialog)
  ON_LBN_SELCHANGE(kListBox, OnSelChangeServers)
END_MESSAGE_MAP()

CServerListDlg::CServerListDlg(CWnd* pParent) : CDialog(kServerListTemplate, pParent) {}

void CServerListDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, kListBox, m_list);
  DDX_Control(pDX, IDCANCEL, m_cancelButton);
  DDX_Control(pDX, IDOK, m_okButton);
  DDX_Text(pDX, kNameEdit, m_strName);
  DDX_Text(pDX, kAddressEdit, m_strAddress);
  DDX_Text(pDX, kPortEdit, m_strPort);
  DDX_Check(pDX, kWarehouseCheck, m_bWarehouse);
  DDX_LBIndex(pDX, kListBox, m_nListIndex);
}

BOOL CServerListDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // The base class has bound the controls by now, so m_list can be filled.
  if (m_pNames == nullptr) return TRUE;
  for (int i = 0; i < m_pNames->GetSize(); ++i) m_list.AddString((*m_pNames)[i]);
  if (m_pNames->GetSize() > 0) {
    m_list.SetCurSel(0);
    // SetCurSel sends no selection message, so the details of the first row are filled in by hand.
    OnSelChangeServers();
  }
  return TRUE;
}

// The row number serves as index into the four lists, so row i must stand for server i. A shorter
// or missing list gives an empty field, not an error.
void CServerListDlg::OnSelChangeServers() {
  UpdateData(TRUE);
  int index = m_list.GetCurSel();
  if (index < 0 || m_pNames == nullptr || index >= m_pNames->GetSize()) return;
  m_strName = (*m_pNames)[index];
  m_strAddress = m_pAddresses != nullptr && index < m_pAddresses->GetSize() ? (*m_pAddresses)[index] : CString();
  m_strPort = m_pPorts != nullptr && index < m_pPorts->GetSize() ? (*m_pPorts)[index] : CString();
  m_bWarehouse = m_pWarehouses != nullptr && index < m_pWarehouses->GetSize() &&
                 (*m_pWarehouses)[index].CompareNoCase(u"true") == 0;
  // DDX_LBIndex writes this value back to the list box in the next step, so it has to match the
  // current row.
  m_nListIndex = index;
  UpdateData(FALSE);
}

void CServerListDlg::OnOK() {
  UpdateData(TRUE);
  // Read while the list box still exists. With no row selected it is negative, which
  // DiscoverServers treats like a cancel.
  m_nSelected = m_list.GetCurSel();
  EndDialog(IDOK);
}

// ---- Address list -----------------------------------------------------------

BEGIN_MESSAGE_MAP(CAddressListDlg, CBaseDlg)
  ON_COMMAND(IDOK, OnCmdOK)
END_MESSAGE_MAP()

CAddressListDlg::CAddressListDlg(CWnd* pParent) : CBaseDlg(kAddressListTemplate, pParent) {}

void CAddressListDlg::DoDataExchange(CDataExchange* pDX) {
  CBaseDlg::DoDataExchange(pDX);
  DDX_Control(pDX, IDCANCEL, m_cancelButton);
  DDX_Control(pDX, IDOK, m_okButton);
  DDX_Control(pDX, kListBox, m_list);
  // The whole name: a location or address that begins another's must not
  // be offered in its place.
  DDX_LBStringExact(pDX, kListBox, m_strChosen);
  DDX_Text(pDX, kPromptLabel, m_strPrompt);
}

BOOL CAddressListDlg::OnInitDialog() {
  // Toolbar, menu and skin templates are set before the base class initialises, so that they are
  // in place when it runs.
  m_nToolbarId = 0;
  m_nMenuBarId = 0;
  m_skin.m_nPortraitId = kAddressListTemplate;
  m_skin.m_nLandscapeId = kAddressListLandscapeTemplate;
  CBaseDlg::OnInitDialog();
  // Without a prompt of its own the template's text stays.
  if (m_strPrompt.IsEmpty()) GetDlgItemText(kPromptLabel, m_strPrompt);
  m_skin.RegisterControl(this, kPromptLabel);
  m_skin.SetControlImage(this, kPicture, kTitleBitmap);
  for (int i = 0; i < m_items.GetSize(); ++i) {
    // AddString tells where the entry landed, and that position is the one to select, whatever
    // order the box keeps.
    int at = m_list.AddString(m_items[i]);
    if (m_items[i] == m_strChosen) m_list.SetCurSel(at);
  }
  UpdateData(FALSE);
  return TRUE;
}

// strChosen is written only on OK, so after a cancel the caller still has its old value.
// pszCurrent is preselected if it equals an entry exactly.
BOOL ChooseFromList(LPCTSTR pszTitle, const CStringArray& entries, LPCTSTR pszCurrent, CString& strChosen) {
  CAddressListDlg dlg(nullptr);
  dlg.m_strPrompt = pszTitle;
  dlg.m_items.Copy(entries);
  dlg.m_strChosen = pszCurrent;
  if (dlg.DoModal() != IDOK) return FALSE;
  strChosen = dlg.m_strChosen;
  return TRUE;
}
