/*
 * Reads and writes DWORD values under one HKEY_CURRENT_USER key and starts the program behind a
 * Start-menu shortcut. Each registry call opens and closes the key itself, so no handle outlives a
 * call.
 */
#include "program_settings.h"

#include "wince/errors.h"
#include "wince/handle.h"
#include "wince/process.h"
#include "wince/registry.h"

namespace {

constexpr const TCHAR* kConfigKey = u"SOFTWARE\\Brookmere\\BQPPC\\config";
constexpr const TCHAR* kProgramShortcut = u"\\Windows\\Start Menu\\Programs\\Brookmere.lnk";

bool IsQuote(TCHAR c) { return c == u'"' || c == u'\''; }

}  // namespace

DWORD ReadConfigDword(LPCTSTR pszName) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, kConfigKey, 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS) return DWORD(-1);
  DWORD value = 0;
  DWORD type = 0;
  DWORD size = sizeof value;
  const LONG rc = RegQueryValueExW(key, pszName, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
  RegCloseKey(key);
  // A value of another type or length counts as unreadable. A stored 0xFFFFFFFF looks the same to
  // the caller as a failure.
  if (rc != ERROR_SUCCESS || type != REG_DWORD || size != sizeof value) return DWORD(-1);
  return value;
}

void WriteConfigDword(LPCTSTR pszName, DWORD dwValue) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, kConfigKey, 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS) return;
  RegSetValueExW(key, pszName, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dwValue), sizeof dwValue);
  RegCloseKey(key);
}

void LaunchApplication() {
  TCHAR target[260] = {0};
  if (!SHGetShortcutTarget(kProgramShortcut, target, 260)) return;
  TCHAR* path = target;
  // The target may come wrapped in quotes, which would not work as an application name: "\a.exe"
  // becomes \a.exe. Each end is tested on its own, and an empty target skips the second test.
  if (IsQuote(*path)) ++path;
  size_t length = 0;
  while (path[length]) ++length;
  if (length > 0 && IsQuote(path[length - 1])) path[length - 1] = 0;

  PROCESS_INFORMATION info = {};
  if (CreateProcessW(path, nullptr, nullptr, nullptr, FALSE, 0, nullptr, nullptr, nullptr, &info)) {
    // Nothing waits for the program.
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
  }
}
