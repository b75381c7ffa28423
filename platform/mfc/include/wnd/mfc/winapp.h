// CWinApp: the program's one application object. It is a global object,
// constructed before main; the entry (AfxWinMain) opens the device, starts
// the window system and runs InitInstance, Run and ExitInstance. It also
// holds the program's profile (registry settings) and receives the commands
// that no window handled.
#pragma once

#include "mfc/cmdtarget.h"
#include "mfc/cstring.h"
#include "mfc/thread.h"
#include "mfc/wnd.h"
#include "wince/msgbox.h"

#define AFX_IDS_APP_TITLE 0xE000

class CWinApp : public CWinThread, public CCmdTarget {
 public:
  // Without a name the application is named after the program file.
  explicit CWinApp(LPCTSTR lpszAppName = nullptr);
  ~CWinApp() override;

  // One answer for both bases (the application is a thread and a command target).
  const CRuntimeClass* GetRuntimeClass() const override;
  static const CRuntimeClass classCWinApp;
  BOOL IsKindOf(const CRuntimeClass* pClass) const {
    return pClass == RUNTIME_CLASS(CCmdTarget) || CWinThread::IsKindOf(pClass);
  }
  void AssertValid() const override { CWinThread::AssertValid(); }

  BOOL InitInstance() override;
  int Run() override;
  int ExitInstance() override;
  virtual BOOL OnIdle(LONG lCount);
  virtual BOOL IsIdleMessage(MSG* pMsg);
  virtual BOOL PreTranslateMessage(MSG* pMsg);
  virtual BOOL PumpMessage();
  void EnableModeless(BOOL bEnable) { (void)bEnable; }

  // The profile: with a registry key set, values live under
  // HKEY_CURRENT_USER\Software\<key>\<application name>\<section>.
  void SetRegistryKey(LPCTSTR lpszRegistryKey);
  void SetRegistryKey(UINT nIDRegistryKey);
  UINT GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault);
  CString GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault = nullptr);
  BOOL WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue);
  // A null value deletes the entry; a null entry deletes the whole section.
  BOOL WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue);
  BOOL GetProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE* ppData, UINT* pBytes);
  BOOL WriteProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE pData, UINT nBytes);
  // The open key of the application, or of one section (created when
  // missing); the caller closes it.
  HKEY GetAppRegistryKey();
  HKEY GetSectionKey(LPCTSTR lpszSection);

  HICON LoadIcon(UINT nIDResource) const;

  // Shows (nCode 1), ends (-1) or restores (0) the wait cursor.
  virtual void DoWaitCursor(int nCode);
  int WaitCursorCount() const { return m_nWaitCursorCount; }

  // The application's name: the one given, else the string table's title
  // (AFX_IDS_APP_TITLE), else the program file's name. Set by AfxWinMain,
  // or on first use.
  LPCTSTR m_pszAppName;
  LPCTSTR m_pszRegistryKey;    // the registry key, or null (owned)
  LPCTSTR m_pszProfileName;    // the profile name: the application's name (owned)
  LPCTSTR m_pszExeName;        // the program file's name without extension (owned)
  LPTSTR m_lpCmdLine;          // the arguments after the program's name, joined by blanks
  int m_nCmdShow;
  HINSTANCE m_hInstance;

  // Sets the command line (AfxWinMain does; tests may too).
  void SetCommandLine(const CString& commandLine);

 protected:
  static const AFX_MSGMAP* GetThisMessageMap();
  const AFX_MSGMAP* GetMessageMap() const override;

 private:
  CString m_strCmdLine;
  int m_nWaitCursorCount = 0;
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
HINSTANCE AfxGetInstanceHandle();
LPCTSTR AfxGetAppName();

// Message boxes through the system's message box, captioned with the
// application's name.
int AfxMessageBox(LPCTSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
int AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = (UINT)-1);

// The program's entry: parses the host arguments (--device DIR, --scale N;
// the rest is the program's command line, whose words `commandLineUsage`
// names for --help), opens the device, starts the window system and runs
// the application object. Returns the exit code.
int AfxWinMain(int argc, char** argv, const char* commandLineUsage = "[COMMAND LINE]");

// Defines main() for a program whose global application object derives
// from CWinApp.
#define BQ_IMPLEMENT_APP_MAIN() \
  int main(int argc, char** argv) { return AfxWinMain(argc, argv); }
