/*
 * Holds one registry key open for the life of an object and reads and writes values through it. A
 * failed open or create leaves the handle null, and the methods then return FALSE or the caller's
 * default. Reading a number can also store its default, and a subtree is removed from its deepest
 * keys upwards.
 */
#include "app/registry_key.h"

#include "wince/errors.h"
#include "wince/wcrt.h"

CRegistryKey::CRegistryKey(HKEY hRoot, LPCTSTR pszPath, BOOL bCreate) {
  HKEY hKey = nullptr;
  LONG rc;
  if (bCreate) {
    rc = ::RegCreateKeyExW(hRoot, pszPath, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &hKey,
                           &m_dwDisposition);
  } else {
    rc = ::RegOpenKeyExW(hRoot, pszPath, 0, KEY_ALL_ACCESS, &hKey);
  }
  m_hKey = rc == ERROR_SUCCESS ? hKey : nullptr;
}

CRegistryKey::~CRegistryKey() {
  if (m_hKey != nullptr) ::RegCloseKey(m_hKey);
}

DWORD CRegistryKey::GetDword(LPCTSTR pszName, DWORD dwDefault) {
  DWORD value = 0;
  DWORD type = 0;
  DWORD size = sizeof value;
  // A value shorter than a DWORD, say 2 bytes, is read with success but fails the size test, so it
  // counts as missing.
  if (m_hKey != nullptr &&
      ::RegQueryValueExW(m_hKey, pszName, nullptr, &type, reinterpret_cast<LPBYTE>(&value), &size) == ERROR_SUCCESS &&
      size == sizeof value)
    return value;
  if (dwDefault != kNoWriteBack) SetDword(pszName, dwDefault);
  return dwDefault;
}

BOOL CRegistryKey::SetDword(LPCTSTR pszName, DWORD dwValue) {
  if (pszName == nullptr || m_hKey == nullptr) return FALSE;
  return ::RegSetValueExW(m_hKey, pszName, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dwValue), sizeof dwValue) ==
         ERROR_SUCCESS;
}

BOOL CRegistryKey::SetString(LPCTSTR pszName, LPCTSTR pszValue) {
  if (pszName == nullptr || pszValue == nullptr || m_hKey == nullptr) return FALSE;
  // The stored size includes the closing null: "abc" takes (3 + 1) * 2 = 8 bytes.
  const DWORD bytes = static_cast<DWORD>((wcslen(pszValue) + 1) * sizeof(TCHAR));
  return ::RegSetValueExW(m_hKey, pszName, 0, REG_SZ, reinterpret_cast<const BYTE*>(pszValue), bytes) ==
         ERROR_SUCCESS;
}

BOOL CRegistryKey::DeleteSubKeyTree(LPCTSTR pszSubKey) { return DeleteKeyTree(m_hKey, pszSubKey); }

BOOL CRegistryKey::DeleteKeyTree(HKEY hParent, LPCTSTR pszName) {
  if (pszName == nullptr || hParent == nullptr) return FALSE;
  HKEY hKey = nullptr;
  if (::RegOpenKeyExW(hParent, pszName, 0, KEY_ALL_ACCESS, &hKey) != ERROR_SUCCESS) return FALSE;
  for (;;) {
    TCHAR child[260];
    DWORD chars = 260;
    // The index stays 0 because each pass deletes the child it found and the next one moves up. A
    // child that cannot be deleted ends the loop, which would otherwise find it forever.
    if (::RegEnumKeyExW(hKey, 0, child, &chars, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    if (!DeleteKeyTree(hKey, child)) {
      ::RegCloseKey(hKey);
      return FALSE;
    }
  }
  ::RegCloseKey(hKey);
  return ::RegDeleteKeyW(hParent, pszName) == ERROR_SUCCESS;
}
