// Shell execution (to the device's viewer, never the host's) and shortcuts.
#include <mutex>

#include "wince/codepage.h"
#include "wince/errors.h"
#include "wince/files.h"
#include "wince/handle.h"
#include "wince/process.h"

namespace wince {
namespace {

// Hands requests to open a file to a replaceable handler, keeps a record of them, and reads and
// writes shortcut files. The handler and the record share one lock in a state object that is not
// destroyed, so it can still be used during static destruction. ShellExecuteExW records a request
// before it calls the handler, and the record remains when the handler refuses. Shortcuts hold a
// character count, a '#' and the target; SHCreateShortcut writes that form and SHGetShortcutTarget
// takes it apart.
struct ShellState {
  std::mutex lock;
  ShellOpenHandler handler;
  std::vector<ShellOpenRequest> requests;
};

ShellState& Shell() {
  static auto* state = new ShellState;
  return *state;
}

// Whole small files through the device file functions, so that device paths,
// case and sharing rules apply.
bool ReadDeviceFile(LPCWSTR path, std::string& contents) {
  HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  // The error code set by CreateFileW is left for the caller.
  if (file == INVALID_HANDLE_VALUE) return false;
  char buffer[4096];
  DWORD got = 0;
  contents.clear();
  while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0) contents.append(buffer, got);
  CloseHandle(file);
  return true;
}

}  // namespace

void SetShellOpenHandler(ShellOpenHandler handler) {
  std::lock_guard<std::mutex> guard(Shell().lock);
  // An empty handler brings back the mode in which requests are only recorded.
  Shell().handler = std::move(handler);
}

std::vector<ShellOpenRequest> ShellOpenRequests() {
  std::lock_guard<std::mutex> guard(Shell().lock);
  return Shell().requests;
}

void ClearShellOpenRequests() {
  std::lock_guard<std::mutex> guard(Shell().lock);
  Shell().requests.clear();
}

}  // namespace wince

BOOL ShellExecuteExW(LPSHELLEXECUTEINFOW info) {
  if (!info || !info->lpFile || info->cbSize < sizeof(SHELLEXECUTEINFOW)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  wince::ShellOpenRequest request;
  request.file = info->lpFile;
  // A null or empty verb becomes "open", so the handler and the record get a definite verb.
  request.verb = info->lpVerb && *info->lpVerb ? info->lpVerb : u"open";
  request.parameters = info->lpParameters ? info->lpParameters : u"";
  wince::ShellOpenHandler handler;
  {
    std::lock_guard<std::mutex> guard(wince::Shell().lock);
    wince::Shell().requests.push_back(request);
    // Copied so that the call below runs without the lock; a handler that asks for the recorded
    // requests would otherwise deadlock.
    handler = wince::Shell().handler;
  }
  // No process handle is handed out, so the caller has nothing to wait on or close.
  info->hProcess = nullptr;
  // Without a viewer (in tests) the request is only recorded, and counts as opened.
  bool opened = handler ? handler(request.file, request.verb) : true;
  // By Windows convention a value above 32 means success, which 42 meets.
  info->hInstApp = reinterpret_cast<HINSTANCE>(static_cast<intptr_t>(opened ? 42 : SE_ERR_NOASSOC));
  if (!opened) {
    SetLastError(ERROR_NO_ASSOCIATION);
    return FALSE;
  }
  return TRUE;
}

BOOL SHCreateShortcut(LPTSTR szShortcut, LPTSTR szTarget) {
  if (!szShortcut || !szTarget) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::u16string target(szTarget);
  // The count is taken in UTF-16 units before the conversion: the target "\a.exe" gives
  // "6#\a.exe".
  std::string text = std::to_string(target.size()) + "#" + wince::ToAnsi(target);
  HANDLE file = CreateFileW(szShortcut, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return FALSE;
  DWORD written = 0;
  BOOL ok = WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  // Saved here because closing and deleting the file may change the last error.
  DWORD error = GetLastError();
  CloseHandle(file);
  if (!ok) {
    DeleteFileW(szShortcut);  // no half-written shortcut
    SetLastError(error);
  }
  return ok;
}

BOOL SHGetShortcutTarget(LPCTSTR szShortcut, LPTSTR szTarget, int cbMax) {
  if (!szShortcut || !szTarget || cbMax <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::string text;
  if (!wince::ReadDeviceFile(szShortcut, text)) return FALSE;
  size_t hash = text.find('#');
  // The first character that is not a digit must be the '#', with at least one digit before it:
  // "6#\a.exe" passes, "#\a.exe" and "x6#\a.exe" do not.
  if (hash == 0 || hash == std::string::npos || text.find_first_not_of("0123456789") != hash) {
    SetLastError(ERROR_INVALID_DATA);
    return FALSE;
  }
  // The target is the rest of the first line; the count is not relied on.
  std::string target = text.substr(hash + 1);
  size_t end = target.find_first_of("\r\n");
  if (end != std::string::npos) target.resize(end);
  std::u16string wide = wince::FromAnsi(target);
  // cbMax is compared as a number of characters, with the ending zero included: a target of 6
  // characters needs 7. On failure the buffer is left untouched.
  if (wide.size() + 1 > static_cast<size_t>(cbMax)) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  std::copy(wide.begin(), wide.end(), szTarget);
  szTarget[wide.size()] = 0;
  return TRUE;
}
