// The network configuration: the cradle link (set up by the desktop server)
// or a wireless server found by broadcast, and the "Config Server" dialog
// that shows and edits the server address and port.
#pragma once

#include "app/controls/icon_button.h"
#include "app/frame/base_dlg.h"
#include "mfc/controls.h"
#include "resources/resource.h"

class CAppData;

// The address under which the desktop PC is reached over the cradle link,
// shown as "Cable" in the dialog.
constexpr const TCHAR* kCableAddress = u"192.168.55.100";
constexpr const TCHAR* kCableWord = u"Cable";

// Sets the server address and port; a change of either closes the session
// held, so the next call logs on to the server now set.
void SetServerConnection(CAppData& app, const CString& address, const CString& port);

// Asks for the link in use and configures it; 1 when the server address and
// port were set, 0 otherwise. Tells the user itself.
int AutoConfigNetwork(CAppData& app);

enum : UINT {
  kConfigServerTemplate = IDD_CONFIG_SERVER,
  kConfigServerLandscapeTemplate = IDD_CONFIG_SERVER_LANDSCAPE,
};

class CConfigServerDlg : public CBaseDlg {
 public:
  explicit CConfigServerDlg(CWnd* pParent = nullptr);

  BOOL OnInitDialog() override;

  CComboBox m_addressCombo;
  CIconButton m_autoConfigButton;
  CEdit m_portEdit;
  CIconButtonEx m_cancelButton;
  CPresetIconButton m_okButton;
  CString m_strPort;
  CString m_strAddress;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  afx_msg void OnAutoConfig();

  DECLARE_MESSAGE_MAP()
};

// Runs the "Config Server" dialog modally ("Config connection").
void RunConfigConnection(CAppData& app);
