// Processes, shell execution, shortcuts and run-at-event registrations.
//
// CreateProcessW starts programs of the program folder only (files.h: the
// device path "\Program Files\Brookmere\X.exe", or just "X.exe", is the host
// program X beside this one); the command line holds only the arguments, as
// on the device, and is split into the program's arguments by the device's
// quoting rules. The new process works on the same device folder
// (environment BQ_DEVICE) and inherits test mode.
//
// ShellExecuteEx never starts a host program or browser: "open" and the
// other verbs go to the handler that the window layer installs (the device's
// own viewer); every request is also recorded for tests.
#pragma once

#include "wince/types.h"

#include <functional>
#include <string>
#include <vector>

// Accepted for its layout; nothing of it applies to a device program.
struct STARTUPINFOW {
  DWORD cb;
  LPWSTR lpReserved;
  LPWSTR lpDesktop;
  LPWSTR lpTitle;
  DWORD dwX;
  DWORD dwY;
  DWORD dwXSize;
  DWORD dwYSize;
  DWORD dwXCountChars;
  DWORD dwYCountChars;
  DWORD dwFillAttribute;
  DWORD dwFlags;
  WORD wShowWindow;
  WORD cbReserved2;
  LPBYTE lpReserved2;
  HANDLE hStdInput;
  HANDLE hStdOutput;
  HANDLE hStdError;
};
typedef STARTUPINFOW* LPSTARTUPINFOW;
typedef STARTUPINFOW STARTUPINFO;
typedef STARTUPINFOW* LPSTARTUPINFO;

struct PROCESS_INFORMATION {
  HANDLE hProcess;  // signalled when the process ends
  HANDLE hThread;   // its main thread; signalled with it
  DWORD dwProcessId;
  DWORD dwThreadId;
};
typedef PROCESS_INFORMATION* LPPROCESS_INFORMATION;

BOOL CreateProcessW(LPCWSTR lpApplicationName, LPWSTR lpCommandLine, LPSECURITY_ATTRIBUTES lpProcessAttributes,
                    LPSECURITY_ATTRIBUTES lpThreadAttributes, BOOL bInheritHandles, DWORD dwCreationFlags,
                    LPVOID lpEnvironment, LPCWSTR lpCurrentDirectory, LPSTARTUPINFOW lpStartupInfo,
                    LPPROCESS_INFORMATION lpProcessInformation);
#define CreateProcess CreateProcessW
// STILL_ACTIVE (threads.h) while the process runs.
BOOL GetExitCodeProcess(HANDLE hProcess, LPDWORD lpExitCode);

// The command line of this process as the device gives it: the arguments
// only (not the program), an argument with blanks in double quotes. The
// framework may set it instead, once it has taken its own host options
// (such as "--device DIR") out.
LPWSTR GetCommandLineW();
#define GetCommandLine GetCommandLineW

// ---- Shell execution ------------------------------------------------------

#define SEE_MASK_NOCLOSEPROCESS 0x00000040
#define SEE_MASK_FLAG_NO_UI 0x00000400
#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_SHOW 5
#define SW_SHOWDEFAULT 10
#define SW_SHOWMAXIMIZED 11
#define SE_ERR_NOASSOC 31
#define ERROR_NO_ASSOCIATION 1155L

struct SHELLEXECUTEINFOW {
  DWORD cbSize;
  ULONG fMask;
  HWND hwnd;
  LPCWSTR lpVerb;
  LPCWSTR lpFile;
  LPCWSTR lpParameters;
  LPCWSTR lpDirectory;
  int nShow;
  HINSTANCE hInstApp;  // above 32 on success, SE_ERR_NOASSOC when nothing opened it
  LPVOID lpIDList;
  LPCWSTR lpClass;
  HKEY hkeyClass;
  DWORD dwHotKey;
  HANDLE hIcon;
  HANDLE hProcess;
};
typedef SHELLEXECUTEINFOW* LPSHELLEXECUTEINFOW;
typedef SHELLEXECUTEINFOW SHELLEXECUTEINFO;
typedef SHELLEXECUTEINFOW* LPSHELLEXECUTEINFO;

BOOL ShellExecuteExW(LPSHELLEXECUTEINFOW lpExecInfo);
#define ShellExecuteEx ShellExecuteExW

// ---- Shortcuts --------------------------------------------------------------

// A shortcut file holds its target in the device's "NN#target" form (NN the
// target's length), in the ANSI code page. The target is kept as given,
// quotes included.
BOOL SHCreateShortcut(LPTSTR szShortcut, LPTSTR szTarget);
// cbMax is the size of szTarget in characters; FALSE when the shortcut is
// missing, not in that form, or its target does not fit.
BOOL SHGetShortcutTarget(LPCTSTR szShortcut, LPTSTR szTarget, int cbMax);

// ---- Run at event -----------------------------------------------------------

#define NOTIFICATION_EVENT_NONE 0
#define NOTIFICATION_EVENT_TIME_CHANGE 1
#define NOTIFICATION_EVENT_SYNC_END 2
#define NOTIFICATION_EVENT_ON_AC_POWER 3
#define NOTIFICATION_EVENT_OFF_AC_POWER 4
#define NOTIFICATION_EVENT_NET_CONNECT 5
#define NOTIFICATION_EVENT_NET_DISCONNECT 6
#define NOTIFICATION_EVENT_DEVICE_CHANGE 7
#define NOTIFICATION_EVENT_IR_DISCOVERED 8
#define NOTIFICATION_EVENT_RS232_DETECTED 9
#define NOTIFICATION_EVENT_RESTORE_END 10
#define NOTIFICATION_EVENT_WAKEUP 11
#define NOTIFICATION_EVENT_TZ_CHANGE 12

#define APP_RUN_AFTER_SYNC u"AppRunAfterSync"

// Registers the program to be started when the event happens, or with
// NOTIFICATION_EVENT_NONE removes all its registrations. Kept per device.
BOOL CeRunAppAtEvent(LPCWSTR pwszAppName, LONG lWhichEvent);

namespace wince {

// The viewer for ShellExecuteEx; returns whether it opened the file.
using ShellOpenHandler = std::function<bool(const std::u16string& path, const std::u16string& verb)>;
void SetShellOpenHandler(ShellOpenHandler handler);

struct ShellOpenRequest {
  std::u16string file;
  std::u16string verb;
  std::u16string parameters;
};
std::vector<ShellOpenRequest> ShellOpenRequests();
void ClearShellOpenRequests();

struct RunAtEventRegistration {
  std::u16string program;
  LONG event;
};
std::vector<RunAtEventRegistration> RunAtEventRegistrations();

// The event happened: starts every program registered for it with the
// event's command line ("AppRunAfterSync" for the end of a synchronisation).
// Returns how many were started.
int FireEvent(LONG event);

void SetCommandLine(const std::u16string& commandLine);

// The arguments of a device command line, split by the device's rules:
// blanks separate, double quotes group, backslashes before a quote escape.
std::vector<std::u16string> SplitCommandLine(const std::u16string& commandLine);

}  // namespace wince
