// CWinApp: the application object, its names, its message loop and the
// program's entry.
#include "mfc/winapp.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "gwes/program_arguments.h"
#include "gwes/screen.h"
#include "mfc/module.h"
#include "wince/device.h"
#include "wince/process.h"
#include "wince/rsrc.h"

namespace {

// Constant-initialised, so it is valid before any constructor runs.
CWinApp* g_app = nullptr;

// Null stays null, so a name that was never set remains recognisable. The copy is released with
// delete[].
LPTSTR Duplicate(LPCTSTR text) {
  if (text == nullptr) return nullptr;
  size_t n = 0;
  while (text[n] != 0) ++n;
  auto* copy = new TCHAR[n + 1];
  for (size_t i = 0; i <= n; ++i) copy[i] = text[i];
  return copy;
}

void Replace(LPCTSTR& field, LPCTSTR value) {
  // The old text is freed before the new one is copied, so value must not point into field.
  delete[] field;
  field = Duplicate(value);
}

// The program file's name without folder and extension.
CString ProgramFileName() {
  char path[4096];
  const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
  // readlink writes no ending zero, so the length comes from n; on failure a fixed name is used.
  std::string name = n > 0 ? std::string(path, static_cast<size_t>(n)) : std::string("program");
  const size_t slash = name.find_last_of('/');
  if (slash != std::string::npos) name = name.substr(slash + 1);
  const size_t dot = name.find_last_of('.');
  // A leading dot does not start an extension: ".tool" stays whole, while "notes.bin" becomes
  // "notes".
  if (dot != std::string::npos && dot > 0) name = name.substr(0, dot);
  return CString(name.c_str());
}

}  // namespace

// With no create function and schema 0xFFFF, the class can be identified at run time but not
// created from this record.
const CRuntimeClass CWinApp::classCWinApp = {"CWinApp", static_cast<int>(sizeof(CWinApp)), 0xFFFF, nullptr,
                                              RUNTIME_CLASS(CWinThread)};
const CRuntimeClass* CWinApp::GetRuntimeClass() const { return &classCWinApp; }

const AFX_MSGMAP* CWinApp::GetThisMessageMap() {
  // Holds only the end marker, so a handler search goes straight on to the CCmdTarget map.
  static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr, nullptr}};
  static const AFX_MSGMAP map = {&CCmdTarget::GetThisMessageMap, &entries[0]};
  return &map;
}
const AFX_MSGMAP* CWinApp::GetMessageMap() const { return GetThisMessageMap(); }

CWinApp::CWinApp(LPCTSTR lpszAppName)
    : m_pszAppName(Duplicate(lpszAppName)),
      m_pszRegistryKey(nullptr),
      m_pszProfileName(nullptr),
      m_pszExeName(nullptr),
      m_lpCmdLine(nullptr),
      m_nCmdShow(SW_SHOWNORMAL),
      m_hInstance(nullptr) {
  // Constructing the object registers it, so a global application object is in place before
  // AfxWinMain looks for it.
  g_app = this;
  // Points into m_strCmdLine's own buffer and must be set again whenever that string changes, as
  // SetCommandLine does.
  m_lpCmdLine = const_cast<LPTSTR>(static_cast<LPCTSTR>(m_strCmdLine));
  AfxSetThread(this);
}

CWinApp::~CWinApp() {
  // Cleared only if this object is still the registered one, so a newer one keeps its place.
  if (g_app == this) g_app = nullptr;
  if (AfxGetThread() == this) AfxSetThread(nullptr);
  delete[] m_pszAppName;
  delete[] m_pszRegistryKey;
  delete[] m_pszProfileName;
  delete[] m_pszExeName;
}

CWinApp* AfxGetApp() { return g_app; }

CWnd* AfxGetMainWnd() { return g_app != nullptr ? g_app->m_pMainWnd : nullptr; }

HINSTANCE AfxGetInstanceHandle() {
  if (g_app != nullptr && g_app->m_hInstance != nullptr) return g_app->m_hInstance;
  return wince::ProgramModule();
}

LPCTSTR AfxGetAppName() {
  if (g_app == nullptr) return u"";
  // The name is settled on first use and then kept: the title resource if it loads and is not
  // empty, otherwise the program file's name.
  if (g_app->m_pszAppName == nullptr) {
    CString title;
    if (!title.LoadString(AFX_IDS_APP_TITLE) || title.IsEmpty()) title = ProgramFileName();
    Replace(g_app->m_pszAppName, title);
  }
  return g_app->m_pszAppName;
}

void CWinApp::SetCommandLine(const CString& commandLine) {
  m_strCmdLine = commandLine;
  m_lpCmdLine = const_cast<LPTSTR>(static_cast<LPCTSTR>(m_strCmdLine));
}

BOOL CWinApp::InitInstance() { return TRUE; }

int CWinApp::ExitInstance() { return 0; }

BOOL CWinApp::OnIdle(LONG lCount) {
  // Temporary wrappers are dropped in the first idle round only. FALSE then says there is no more
  // idle work, which ends the idle loop in Run.
  if (lCount <= 0) AfxDeleteTempMaps();
  return FALSE;
}

BOOL CWinApp::IsIdleMessage(MSG* pMsg) { return AfxIsIdleMessage(pMsg); }

BOOL CWinApp::PreTranslateMessage(MSG* pMsg) {
  CWnd* pMainWnd = m_pMainWnd;
  return CWnd::WalkPreTranslateTree(pMainWnd != nullptr ? pMainWnd->m_hWnd : nullptr, pMsg);
}

BOOL CWinApp::PumpMessage() { return AfxPumpMessage(); }

// Alternates between idle work while the queue is empty and pumping until it is empty again.
int CWinApp::Run() {
  LONG idleCount = 0;
  bool idle = true;
  MSG msg;
  for (;;) {
    // PM_NOREMOVE only looks, so the message is still there for PumpMessage to take.
    while (idle && !::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
      // OnIdle sees 0, 1, 2 and so on until it returns FALSE; after that the loop waits inside
      // PumpMessage.
      if (!OnIdle(idleCount++)) idle = false;
    }
    do {
      // A false result means the program is quitting, and ExitInstance supplies its exit status.
      if (!PumpMessage()) return ExitInstance();
      MSG current = *AfxCurrentPumpedMessage();
      // Only messages that count for idling start the idle rounds again, from zero.
      if (IsIdleMessage(&current)) {
        idle = true;
        idleCount = 0;
      }
    } while (::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE));
  }
}

HICON CWinApp::LoadIcon(UINT nIDResource) const {
  return ::LoadIconW(AfxGetResourceHandle(), MAKEINTRESOURCE(nIDResource));
}

// Code 1 raises the count, -1 lowers it but never below zero, and 0, which CWaitCursor::Restore
// sends, leaves it as it is.
void CWinApp::DoWaitCursor(int nCode) {
  // The device shows its wait indicator while the count is above zero.
  if (nCode > 0) {
    ++m_nWaitCursorCount;
  } else if (nCode < 0 && m_nWaitCursorCount > 0) {
    --m_nWaitCursorCount;
  }
}

int AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT nIDHelp) {
  (void)nIDHelp;
  // The box goes over the window the user sees (a centre page, a screen),
  // not the main window under it, so that window has the keys back after.
  HWND owner = AfxGetSafeOwner(nullptr, nullptr);
  // An owner that no longer exists is dropped, and the box opens without one.
  if (owner != nullptr && !::IsWindow(owner)) owner = nullptr;
  return ::MessageBoxW(owner, lpszText != nullptr ? lpszText : u"", AfxGetAppName(), nType);
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp) {
  CString text;
  text.LoadString(nIDPrompt);
  // A help number of -1 means none was given, so the prompt's own number is used: prompt 100 with
  // help -1 passes 100.
  return AfxMessageBox(text, nType, nIDHelp == static_cast<UINT>(-1) ? nIDPrompt : nIDHelp);
}

int AfxWinMain(int argc, char** argv, const char* commandLineUsage) {
  gwes::ProgramArguments args;
  // A negative status means carry on; zero or more ends the program with that status.
  if (int status = gwes::ParseProgramArguments(argc, argv, commandLineUsage, args); status >= 0) return status;
  CString commandLine;
  for (const std::string& word : args.words) {
    // The device's form: blanks separate, an argument with blanks is quoted.
    if (!commandLine.IsEmpty()) commandLine += u' ';
    // The words open and my file become open "my file".
    const bool quote = word.find(' ') != std::string::npos;
    if (quote) commandLine += u'"';
    commandLine += CString(word.c_str());
    if (quote) commandLine += u'"';
  }
  CWinApp* app = AfxGetApp();
  if (app == nullptr) {
    std::fprintf(stderr, "no application object\n");
    return 1;
  }
  if (!args.device.empty() && !wince::OpenDevice(args.device)) {
    std::fprintf(stderr, "cannot open the device folder %s\n", args.device.c_str());
    return 1;
  }
  if (args.scale > 0) gwes::SetScreenScale(args.scale);
  // A store the program cannot use is said once, naming the device, and the
  // program ends; nothing is made over it.
  std::string why;
  if (!wince::CheckObjectStore(why)) {
    gwes::EnsureApplication();
    ::MessageBoxW(nullptr, CString(wince::UnusableStoreText(why).c_str()), u"Device", MB_OK | MB_ICONERROR);
    return 1;
  }
  gwes::EnsureApplication();
  gwes::ShowDeviceScreen();

  app->m_hInstance = wince::ProgramModule();
  app->SetCommandLine(commandLine);
  wince::SetCommandLine(std::u16string(static_cast<LPCTSTR>(commandLine)));
  const CString exeName = ProgramFileName();
  Replace(app->m_pszExeName, exeName);
  // Called for its side effect: it fills m_pszAppName, which the next line reads directly.
  AfxGetAppName();
  // A profile name already set through SetRegistryKey is kept.
  if (app->m_pszProfileName == nullptr) Replace(app->m_pszProfileName, app->m_pszAppName);

  int status = 0;
  if (!app->InitInstance()) {
    // The message loop never starts on this path, so a window made before the failure is destroyed
    // here.
    if (app->m_pMainWnd != nullptr && app->m_pMainWnd->m_hWnd != nullptr) app->m_pMainWnd->DestroyWindow();
    // Run calls ExitInstance itself, so only the failed start needs the call here.
    status = app->ExitInstance();
  } else {
    status = app->Run();
  }
  // A clean end leaves the device whole in its store file, nothing of it
  // only in the journal beside it.
  wince::CloseObjectStore();
  return status;
}
