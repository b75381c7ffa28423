// The application's profile: integer, text and binary values under the
// program's registry key, one sub-key per section.
#include "mfc/winapp.h"
#include "wince/errors.h"
#include "wince/registry.h"

void CWinApp::SetRegistryKey(LPCTSTR lpszRegistryKey) {
  delete[] m_pszRegistryKey;
  m_pszRegistryKey = nullptr;
  if (lpszRegistryKey != nullptr) {
    CString key(lpszRegistryKey);
    auto* copy = new TCHAR[key.GetLength() + 1];
    for (int i = 0; i <= key.GetLength(); ++i) copy[i] = i < key.GetLength() ? key[i] : 0;
    m_pszRegistryKey = copy;
  }
  // The profile is named after the application.
  delete[] m_pszProfileName;
  CString name(AfxGetAppName());
  auto* profile = new TCHAR[name.GetLength() + 1];
  for (int i = 0; i <= name.GetLength(); ++i) profile[i] = i < name.GetLength() ? name[i] : 0;
  m_pszProfileName = profile;
}

void CWinApp::SetRegistryKey(UINT nIDRegistryKey) {
  CString key;
  key.LoadString(nIDRegistryKey);
  SetRegistryKey(key);
}

HKEY CWinApp::GetAppRegistryKey() {
  CString path(u"Software\\");
  if (m_pszRegistryKey != nullptr) {
    path += m_pszRegistryKey;
    path += u"\\";
  }
  path += m_pszProfileName != nullptr ? m_pszProfileName : AfxGetAppName();
  HKEY hKey = nullptr;
  DWORD disposition = 0;
  if (::RegCreateKeyExW(HKEY_CURRENT_USER, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &hKey,
                        &disposition) != ERROR_SUCCESS)
    return nullptr;
  return hKey;
}

HKEY CWinApp::GetSectionKey(LPCTSTR lpszSection) {
  HKEY hAppKey = GetAppRegistryKey();
  if (hAppKey == nullptr) return nullptr;
  HKEY hSection = nullptr;
  DWORD disposition = 0;
  const LONG rc = ::RegCreateKeyExW(hAppKey, lpszSection, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                                    nullptr, &hSection, &disposition);
  ::RegCloseKey(hAppKey);
  return rc == ERROR_SUCCESS ? hSection : nullptr;
}

UINT CWinApp::GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault) {
  HKEY hKey = GetSectionKey(lpszSection);
  if (hKey == nullptr) return static_cast<UINT>(nDefault);
  DWORD value = 0;
  DWORD type = 0;
  DWORD size = sizeof value;
  const LONG rc = ::RegQueryValueExW(hKey, lpszEntry, nullptr, &type, reinterpret_cast<LPBYTE>(&value), &size);
  ::RegCloseKey(hKey);
  if (rc != ERROR_SUCCESS || type != REG_DWORD || size != sizeof value) return static_cast<UINT>(nDefault);
  return value;
}

CString CWinApp::GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault) {
  CString fallback(lpszDefault);
  HKEY hKey = GetSectionKey(lpszSection);
  if (hKey == nullptr) return fallback;
  DWORD type = 0;
  DWORD size = 0;
  LONG rc = ::RegQueryValueExW(hKey, lpszEntry, nullptr, &type, nullptr, &size);
  if (rc != ERROR_SUCCESS || type != REG_SZ) {
    ::RegCloseKey(hKey);
    return fallback;
  }
  CString value;
  const int chars = static_cast<int>(size / sizeof(TCHAR));
  LPTSTR buffer = value.GetBuffer(chars);
  rc = ::RegQueryValueExW(hKey, lpszEntry, nullptr, &type, reinterpret_cast<LPBYTE>(buffer), &size);
  buffer[chars] = 0;
  value.ReleaseBuffer();
  ::RegCloseKey(hKey);
  return rc == ERROR_SUCCESS ? value : fallback;
}

BOOL CWinApp::WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue) {
  HKEY hKey = GetSectionKey(lpszSection);
  if (hKey == nullptr) return FALSE;
  const DWORD value = static_cast<DWORD>(nValue);
  const LONG rc =
      ::RegSetValueExW(hKey, lpszEntry, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
  ::RegCloseKey(hKey);
  return rc == ERROR_SUCCESS;
}

BOOL CWinApp::WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue) {
  if (lpszEntry == nullptr) {
    // No entry: the whole section goes.
    HKEY hAppKey = GetAppRegistryKey();
    if (hAppKey == nullptr) return FALSE;
    const LONG rc = ::RegDeleteKeyW(hAppKey, lpszSection);
    ::RegCloseKey(hAppKey);
    return rc == ERROR_SUCCESS;
  }
  HKEY hKey = GetSectionKey(lpszSection);
  if (hKey == nullptr) return FALSE;
  LONG rc;
  if (lpszValue == nullptr) {
    rc = ::RegDeleteValueW(hKey, lpszEntry);
  } else {
    DWORD chars = 0;
    while (lpszValue[chars] != 0) ++chars;
    rc = ::RegSetValueExW(hKey, lpszEntry, 0, REG_SZ, reinterpret_cast<const BYTE*>(lpszValue),
                          (chars + 1) * sizeof(TCHAR));
  }
  ::RegCloseKey(hKey);
  return rc == ERROR_SUCCESS;
}

BOOL CWinApp::GetProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE* ppData, UINT* pBytes) {
  *ppData = nullptr;
  *pBytes = 0;
  HKEY hKey = GetSectionKey(lpszSection);
  if (hKey == nullptr) return FALSE;
  DWORD type = 0;
  DWORD size = 0;
  LONG rc = ::RegQueryValueExW(hKey, lpszEntry, nullptr, &type, nullptr, &size);
  if (rc == ERROR_SUCCESS && type == REG_BINARY) {
    *ppData = new BYTE[size > 0 ? size : 1];
    rc = ::RegQueryValueExW(hKey, lpszEntry, nullptr, &type, *ppData, &size);
    if (rc == ERROR_SUCCESS) {
      *pBytes = size;
    } else {
      delete[] * ppData;
      *ppData = nullptr;
    }
  }
  ::RegCloseKey(hKey);
  return *ppData != nullptr;
}

BOOL CWinApp::WriteProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE pData, UINT nBytes) {
  HKEY hKey = GetSectionKey(lpszSection);
  if (hKey == nullptr) return FALSE;
  const LONG rc = ::RegSetValueExW(hKey, lpszEntry, 0, REG_BINARY, pData, nBytes);
  ::RegCloseKey(hKey);
  return rc == ERROR_SUCCESS;
}
