// The application object of the handheld program: start-up (sockets, the
// registry root, settings, the run-after-sync registration, the command
// line, a new installation and the first run), the modal run of the main
// dialog, and the commands of the "&Tool" menu that no dialog handles.
#pragma once

#include "app/appdata.h"
#include "mfc/winapp.h"

// Launch modes kept in the state object.
#define LAUNCH_INTERACTIVE 0
#define LAUNCH_FROM_SERVER 1
#define LAUNCH_AFTER_SYNC 2

class CClientApp : public CWinApp {
 public:
  CClientApp();
  ~CClientApp() override;

  BOOL InitInstance() override;
  // The program's shut-down, before the framework closes the store.
  int ExitInstance() override;
  BOOL IsIdleMessage(MSG* pMsg) override;

  CAppData m_appData;

 protected:
  // Step by step parts of InitInstance.
  void EnsureProgramShortcut();
  void RenewSyncRegistration();
  void ReadCommandLine();
  void HandleNewInstall(int nNewInstall);
  void HandleFirstRun(int nFirstTimeConfig);

  afx_msg void OnAbout();
  afx_msg void OnGenerateTestProducts();
  afx_msg void OnGenerateTestCustomers();
  afx_msg void OnConnectServer();
  afx_msg void OnConfig();
  afx_msg void OnConfigConnection();
  afx_msg void OnSynchronize();
  afx_msg void OnChangeLocation();
  afx_msg void OnTimeTracking();

  DECLARE_MESSAGE_MAP()
};
