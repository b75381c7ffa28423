#include "app/settings_store.h"

#include "wince/errors.h"
#include "wince/wcrt.h"

namespace {

// The section's key, created when missing; null when the registry refuses.
HKEY OpenSection(LPCTSTR pszSection) {
  CString path(CSettingsStore::kProfilePath);
  path += u"\\";
  path += pszSection;
  HKEY hKey = nullptr;
  DWORD disposition = 0;
  if (::RegCreateKeyExW(HKEY_CURRENT_USER, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &hKey,
                        &disposition) != ERROR_SUCCESS)
    return nullptr;
  return hKey;
}

}  // namespace

int CSettingsStore::GetInt(LPCTSTR pszSection, LPCTSTR pszEntry, int nDefault) {
  HKEY hKey = OpenSection(pszSection);
  if (hKey == nullptr) return nDefault;
  DWORD value = 0;
  DWORD type = 0;
  DWORD size = sizeof value;
  const LONG rc = ::RegQueryValueExW(hKey, pszEntry, nullptr, &type, reinterpret_cast<LPBYTE>(&value), &size);
  ::RegCloseKey(hKey);
  if (rc != ERROR_SUCCESS || type != REG_DWORD || size != sizeof value) return nDefault;
  return static_cast<int>(value);
}

CString CSettingsStore::GetString(LPCTSTR pszSection, LPCTSTR pszEntry, LPCTSTR pszDefault) {
  CString fallback(pszDefault);
  HKEY hKey = OpenSection(pszSection);
  if (hKey == nullptr) return fallback;
  DWORD type = 0;
  DWORD size = 0;
  LONG rc = ::RegQueryValueExW(hKey, pszEntry, nullptr, &type, nullptr, &size);
  if (rc != ERROR_SUCCESS || type != REG_SZ) {
    ::RegCloseKey(hKey);
    return fallback;
  }
  CString value;
  const int chars = static_cast<int>(size / sizeof(TCHAR));
  LPTSTR buffer = value.GetBuffer(chars);
  rc = ::RegQueryValueExW(hKey, pszEntry, nullptr, &type, reinterpret_cast<LPBYTE>(buffer), &size);
  buffer[chars] = 0;
  value.ReleaseBuffer();
  ::RegCloseKey(hKey);
  return rc == ERROR_SUCCESS ? value : fallback;
}

BOOL CSettingsStore::WriteInt(LPCTSTR pszSection, LPCTSTR pszEntry, int nValue) {
  HKEY hKey = OpenSection(pszSection);
  if (hKey == nullptr) return FALSE;
  const DWORD value = static_cast<DWORD>(nValue);
  const LONG rc =
      ::RegSetValueExW(hKey, pszEntry, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
  ::RegCloseKey(hKey);
  return rc == ERROR_SUCCESS;
}

BOOL CSettingsStore::WriteString(LPCTSTR pszSection, LPCTSTR pszEntry, LPCTSTR pszValue) {
  if (pszValue == nullptr) return DeleteEntry(pszSection, pszEntry);
  HKEY hKey = OpenSection(pszSection);
  if (hKey == nullptr) return FALSE;
  const DWORD bytes = static_cast<DWORD>((wcslen(pszValue) + 1) * sizeof(TCHAR));
  const LONG rc = ::RegSetValueExW(hKey, pszEntry, 0, REG_SZ, reinterpret_cast<const BYTE*>(pszValue), bytes);
  ::RegCloseKey(hKey);
  return rc == ERROR_SUCCESS;
}

BOOL CSettingsStore::DeleteEntry(LPCTSTR pszSection, LPCTSTR pszEntry) {
  HKEY hKey = OpenSection(pszSection);
  if (hKey == nullptr) return FALSE;
  const LONG rc = ::RegDeleteValueW(hKey, pszEntry);
  ::RegCloseKey(hKey);
  return rc == ERROR_SUCCESS;
}

BOOL CSettingsStore::GetFlag(LPCTSTR pszSection, LPCTSTR pszEntry, BOOL bDefault) {
  return GetInt(pszSection, pszEntry, bDefault ? 1 : 0) == 1;
}

BOOL CSettingsStore::WriteFlag(LPCTSTR pszSection, LPCTSTR pszEntry, BOOL bValue) {
  return WriteInt(pszSection, pszEntry, bValue ? 1 : 0);
}
