#include "app/frame/client_app.h"

#include "app/dialogs/system_config_dlg.h"
#include "app/frame/about_dlg.h"
#include "app/frame/default_backgrounds.h"
#include "app/frame/main_dlg.h"
#include "app/services.h"
#include "app/settings_store.h"
#include "gwes/screen.h"
#include "mfc/socket.h"
#include "mfc/waitcursor.h"
#include "resources/resource.h"
#include "gwes/screen.h"
#include "wince/files.h"
#include "wince/msgbox.h"
#include "wince/process.h"

namespace {

constexpr const TCHAR* kConfig = u"config";
// The platform's run-at-event numbers: none, and the end of a desktop
// synchronisation.
constexpr LONG kEventNone = 0;
constexpr LONG kEventSyncEnd = 2;
constexpr const TCHAR* kShortcut = u"\\Windows\\Start Menu\\Programs\\Brookmere.lnk";

}  // namespace

BEGIN_MESSAGE_MAP(CClientApp, CWinApp)
  ON_COMMAND(ID_ABOUT, OnAbout)
  ON_COMMAND(ID_TEST_PRODUCTS, OnGenerateTestProducts)
  ON_COMMAND(ID_TEST_CUSTOMERS, OnGenerateTestCustomers)
  ON_COMMAND(ID_CONNECT_SERVER, OnConnectServer)
  ON_COMMAND(ID_CONFIG, OnConfig)
  ON_COMMAND(ID_CONFIG_CONNECTION, OnConfigConnection)
  ON_COMMAND(ID_SYNCHRONIZE, OnSynchronize)
  ON_COMMAND(ID_CHANGE_LOCATION, OnChangeLocation)
  ON_COMMAND(ID_TIME_TRACKING, OnTimeTracking)
END_MESSAGE_MAP()

CClientApp::CClientApp() : CWinApp(nullptr) {}

CClientApp::~CClientApp() = default;

BOOL CClientApp::IsIdleMessage(MSG* pMsg) {
  if (pMsg != nullptr && pMsg->message == 0x03FC) return FALSE;
  return CWinApp::IsIdleMessage(pMsg);
}

BOOL CClientApp::InitInstance() {
  if (!AfxSocketInit(nullptr)) {
    AfxMessageBox(103);
    return FALSE;
  }
  SetRegistryKey(u"Brookmere");
  m_appData.SaveLoadSettings(FALSE);
  EnsureDefaultBackgrounds(&m_appData);
  const int firstTimeConfig = static_cast<int>(GetProfileInt(kConfig, u"firsttimeconfig", 0));
  const int newInstall = static_cast<int>(GetProfileInt(kConfig, u"newinstall", 0));

  EnsureProgramShortcut();
  RenewSyncRegistration();
  ReadCommandLine();
  HandleNewInstall(newInstall);
  HandleFirstRun(firstTimeConfig);

  // A start by the desktop server with items already present ends at once.
  if (m_appData.m_bLaunchedByServer && m_appData.HasProducts() && m_appData.m_nLaunchMode == LAUNCH_FROM_SERVER)
    return FALSE;

  CMainDlg dialog(nullptr);
  m_pMainWnd = &dialog;
  dialog.DoModal();
  m_pMainWnd = nullptr;
  // An open server session is closed; a failure is not reported.
  if (!dialog.m_bEndedByExit && !m_appData.m_strSession.IsEmpty()) {
    CWaitCursor wait;
    Services().logOff(m_appData, u"", u"", u"");
  }
  return FALSE;
}

int CClientApp::ExitInstance() {
  m_appData.ShutDown();
  return CWinApp::ExitInstance();
}

void CClientApp::EnsureProgramShortcut() {
  // A new device gets the program's Start-menu shortcut on its first start;
  // the run-after-sync registration and the Today item start it through it.
  TCHAR target[MAX_PATH] = {0};
  if (::SHGetShortcutTarget(kShortcut, target, MAX_PATH)) return;
  ::CreateDirectoryW(u"\\Windows", nullptr);
  ::CreateDirectoryW(u"\\Windows\\Start Menu", nullptr);
  ::CreateDirectoryW(u"\\Windows\\Start Menu\\Programs", nullptr);
  TCHAR shortcut[] = u"\\Windows\\Start Menu\\Programs\\Brookmere.lnk";
  TCHAR program[] = u"\"\\Program Files\\Brookmere\\BQPPC.exe\"";
  ::SHCreateShortcut(shortcut, program);
}

void CClientApp::RenewSyncRegistration() {
  const CString program = m_appData.GetProgramShortcutTarget();
  if (program.IsEmpty()) return;
  ::CeRunAppAtEvent(program, kEventNone);
  if (m_appData.m_bActiveSync && (m_appData.m_bActiveSyncUpload || m_appData.m_bActiveSyncDownload))
    ::CeRunAppAtEvent(program, kEventSyncEnd);
}

void CClientApp::ReadCommandLine() {
  const CString commandLine = m_lpCmdLine != nullptr ? CString(m_lpCmdLine) : CString();
  if (commandLine.CompareNoCase(u"fromserver") == 0) {
    m_appData.m_bLaunchedByServer = TRUE;
    m_appData.m_nLaunchMode = LAUNCH_FROM_SERVER;
  } else if (commandLine.CompareNoCase(u"AppRunAfterSync") == 0) {
    m_appData.m_bLaunchedByServer = TRUE;
    m_appData.m_nLaunchMode = LAUNCH_AFTER_SYNC;
    // Nobody watches this start from its first box on (a new device's
    // welcome among them), and a close before its run has done its work
    // says so in the exit status.
    wince::SetUnattendedMessageBoxes(true);
    gwes::SetCloseExitStatus(1);
  } else if (!commandLine.IsEmpty()) {
    AfxMessageBox(commandLine);
  }
}

void CClientApp::HandleNewInstall(int nNewInstall) {
  if (nNewInstall != 1) return;
  m_appData.SetTodayScreen(m_appData.m_bTodayScreen);
  WriteProfileInt(kConfig, u"newinstall", 0);
}

void CClientApp::HandleFirstRun(int nFirstTimeConfig) {
  if (nFirstTimeConfig != 0) return;
  if (GetProfileInt(kConfig, u"ppccableconfig", 0) != 0) {
    // The desktop server has set up the cradle link already.
    WriteProfileInt(kConfig, u"firsttimeconfig", 1);
    return;
  }
  // Without the network screens there is nothing to configure yet, and the
  // welcome would promise what cannot happen; "firsttimeconfig" stays 0,
  // so the next start asks again.
  if (!Services().autoConfigNetwork.IsWired()) return;
  AfxMessageBox(u"Thanks for your interest in Corvane Brookmere!\r\nSystem will auto config network now.\r\n");
  if (Services().autoConfigNetwork(m_appData)) AfxMessageBox(u"Auto config connection succeed!", MB_ICONINFORMATION);
}

void CClientApp::OnAbout() {
  CAboutDlg about(nullptr);
  about.DoModal();
}

void CClientApp::OnGenerateTestProducts() { m_appData.GenerateTestProducts(); }

void CClientApp::OnGenerateTestCustomers() { m_appData.GenerateTestCustomers(); }

void CClientApp::OnConnectServer() {
  // A failed log-on shows its own reports.
  if (Services().ensureLoggedOn(m_appData, 1)) AfxMessageBox(u"Connect server succeed!");
}

void CClientApp::OnConfig() {
  CSystemConfigDlg config(nullptr);
  config.DoModal();
}

void CClientApp::OnTimeTracking() { m_appData.ShowTimeTracking(); }

void CClientApp::OnConfigConnection() {
  Services().configConnection(m_appData);
}

void CClientApp::OnSynchronize() {
  Services().activeSyncRun(m_appData);
}

void CClientApp::OnChangeLocation() { m_appData.ChooseLocation(); }
