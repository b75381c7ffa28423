/*
 * Keeps integer and string settings as registry values under a section key. A caller opens or
 * creates the key first, then passes it to the read and write functions. A failed open yields
 * null, which those functions accept: reads fall back to the caller's default and writes return
 * FALSE.
 */
#include "mfc/profile_values.h"

#include "wince/errors.h"

HKEY AfxOpenProfileKey(HKEY hParent, LPCTSTR lpszPath) {
  if (hParent == nullptr) return nullptr;
  HKEY hKey = nullptr;
  DWORD disposition = 0;
  if (::RegCreateKeyExW(hParent, lpszPath, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &hKey,
                        &disposition) != ERROR_SUCCESS)
    return nullptr;
  return hKey;
}

CProfileKey::~CProfileKey() {
  if (m_hKey != nullptr) ::RegCloseKey(m_hKey);
}

UINT AfxReadProfileInt(HKEY hSection, LPCTSTR lpszEntry, int nDefault) {
  if (hSection == nullptr) return static_cast<UINT>(nDefault);
  DWORD value = 0;
  DWORD type = 0;
  DWORD size = sizeof value;
  const LONG rc = ::RegQueryValueExW(hSection, lpszEntry, nullptr, &type, reinterpret_cast<LPBYTE>(&value), &size);
  // A value stored under this name with another type or size counts as absent.
  if (rc != ERROR_SUCCESS || type != REG_DWORD || size != sizeof value) return static_cast<UINT>(nDefault);
  return value;
}

CString AfxReadProfileString(HKEY hSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault) {
  CString fallback(lpszDefault);
  if (hSection == nullptr) return fallback;
  DWORD type = 0;
  DWORD size = 0;
  // The first query fetches only type and byte size; the second fills a buffer of that size. "AB"
  // stored with its terminator takes 6 bytes, so chars is 3.
  LONG rc = ::RegQueryValueExW(hSection, lpszEntry, nullptr, &type, nullptr, &size);
  if (rc != ERROR_SUCCESS || type != REG_SZ) return fallback;
  CString value;
  const int chars = static_cast<int>(size / sizeof(TCHAR));
  LPTSTR buffer = value.GetBuffer(chars);
  rc = ::RegQueryValueExW(hSection, lpszEntry, nullptr, &type, reinterpret_cast<LPBYTE>(buffer), &size);
  // Registry strings may lack a terminator, so one is added before ReleaseBuffer measures the
  // text.
  buffer[chars] = 0;
  value.ReleaseBuffer();
  return rc == ERROR_SUCCESS ? value : fallback;
}

BOOL AfxWriteProfileInt(HKEY hSection, LPCTSTR lpszEntry, int nValue) {
  if (hSection == nullptr) return FALSE;
  const DWORD value = static_cast<DWORD>(nValue);
  return ::RegSetValueExW(hSection, lpszEntry, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value) ==
         ERROR_SUCCESS;
}

BOOL AfxWriteProfileString(HKEY hSection, LPCTSTR lpszEntry, LPCTSTR lpszValue) {
  if (hSection == nullptr) return FALSE;
  // A null string removes the entry instead of storing an empty one.
  if (lpszValue == nullptr) return ::RegDeleteValueW(hSection, lpszEntry) == ERROR_SUCCESS;
  DWORD chars = 0;
  while (lpszValue[chars] != 0) ++chars;
  return ::RegSetValueExW(hSection, lpszEntry, 0, REG_SZ, reinterpret_cast<const BYTE*>(lpszValue),
                          (chars + 1) * sizeof(TCHAR)) == ERROR_SUCCESS;
}
