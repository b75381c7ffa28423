// The "Config Server" dialog: server address (or "Cable") and port.
#include "server/netconfig.h"

#include "app/appdata.h"
#include "mfc/ddx.h"
#include "mfc/waitcursor.h"
#include "mfc/winapp.h"
#include "resources/resource.h"
#include "server/discovery.h"

namespace {

enum : int {
  kAddressCombo = IDC_NET_ADDRESS,
  kPortEdit = IDC_NET_PORT,
  kAutoConfigButton = IDC_NET_AUTO_CONFIG,
  kHeading = IDC_NET_HEADING,
  kAddressLabel = IDC_NET_ADDRESS_LABEL,
  kPortLabel = IDC_NET_PORT_LABEL,
  kGroupBox = IDC_NET_GROUP,
  kPicture = IDC_NET_PICTURE,
  kTitleBitmap = IDB_CONFIG_TITLE,
  kAutoConfigIcon = IDI_FIND,
};

CString ShownAddress(const CString& stored) {
  return stored.CompareNoCase(kCableAddress) == 0 ? CString(kCableWord) : stored;
}

}  // namespace

BEGIN_MESSAGE_MAP(CConfigServerDlg, CBaseDlg)
  ON_BN_CLICKED(kAutoConfigButton, OnAutoConfig)
END_MESSAGE_MAP()

CConfigServerDlg::CConfigServerDlg(CWnd* pParent) : CBaseDlg(kConfigServerTemplate, pParent) {}

void CConfigServerDlg::DoDataExchange(CDataExchange* pDX) {
  CBaseDlg::DoDataExchange(pDX);
  DDX_Control(pDX, kAddressCombo, m_addressCombo);
  DDX_Control(pDX, kAutoConfigButton, m_autoConfigButton);
  DDX_Control(pDX, kPortEdit, m_portEdit);
  DDX_Control(pDX, IDCANCEL, m_cancelButton);
  DDX_Control(pDX, IDOK, m_okButton);
  DDX_Text(pDX, kPortEdit, m_strPort);
  DDX_CBString(pDX, kAddressCombo, m_strAddress);
}

BOOL CConfigServerDlg::OnInitDialog() {
  m_nToolbarId = 0;
  m_nMenuBarId = 0;
  m_skin.m_nPortraitId = kConfigServerTemplate;
  m_skin.m_nLandscapeId = kConfigServerLandscapeTemplate;
  CBaseDlg::OnInitDialog();
  m_skin.RegisterControl(this, kHeading);
  m_skin.RegisterControl(this, kAddressLabel);
  m_skin.RegisterControl(this, kPortLabel);
  m_skin.RegisterControl(this, kGroupBox);
  m_skin.RegisterControl(this, kAddressCombo);
  m_skin.SetControlImage(this, kPicture, kTitleBitmap);

  CAppData* app = GetAppData();
  m_strAddress = ShownAddress(app->m_strServerAddress);
  m_strPort = app->m_strServerPort;

  m_autoConfigButton.SetFont(GetFont());
  m_autoConfigButton.SetIcon(kAutoConfigIcon, 16, 16);
  m_autoConfigButton.SetFlatStyle(FALSE);

  UpdateData(FALSE);
  m_addressCombo.SetFocus();
  return FALSE;
}

void CConfigServerDlg::OnOK() {
  CWaitCursor wait;
  UpdateData(TRUE);
  // A wrong entry is said now, and the stored one kept, rather than met as
  // a connection failure at the next server call.
  CString address = m_strAddress;
  address.Trim();
  if (address.IsEmpty()) {
    AfxMessageBox(u"Please enter the server's address.", MB_OK | MB_ICONEXCLAMATION);
    m_addressCombo.SetFocus();
    return;
  }
  // A dotted address with a part missing or too large, or a name with a
  // blank in it, names no server.
  if (address.CompareNoCase(kCableWord) != 0 && !IsServerAddressText(address)) {
    AfxMessageBox(u"\"" + address + u"\" is not a server address.", MB_OK | MB_ICONEXCLAMATION);
    m_addressCombo.SetFocus();
    return;
  }
  m_strPort.Trim();  // blanks around it would go into the server's address
  // The address always carries the port: a blank one would send every call
  // to no port at all.
  if (!IsServerPortText(m_strPort)) {
    AfxMessageBox(u"The port must be a number from 1 to 65535.", MB_OK | MB_ICONEXCLAMATION);
    m_portEdit.SetFocus();
    return;
  }
  CAppData* app = GetAppData();
  if (address.CompareNoCase(kCableWord) == 0) address = kCableAddress;
  SetServerConnection(*app, ChooseServerAddress(*app, address), m_strPort);
  EndDialog(IDOK);
}

void CConfigServerDlg::OnAutoConfig() {
  UpdateData(TRUE);
  CAppData* app = GetAppData();
  if (AutoConfigNetwork(*app) == 0) return;
  m_strAddress = ShownAddress(app->m_strServerAddress);
  m_strPort = app->m_strServerPort;
  UpdateData(FALSE);
  AfxMessageBox(u"Auto Config connection succeed!", MB_ICONINFORMATION);
}
