// The application's profile: integer, text and binary values under the
// program's registry key, one sub-key per section.
#include "mfc/winapp.h"
#include "mfc/profile_values.h"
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

// The section's key for one call: opened (created when missing) and closed
// around each read or write, so every write is durable when it returns.
namespace {
struct SectionKey {
  explicit SectionKey(HKEY h) : hKey(h) {}
  ~SectionKey() {
    if (hKey != nullptr) ::RegCloseKey(hKey);
  }
  HKEY hKey;
};
}  // namespace

UINT CWinApp::GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault) {
  SectionKey section(GetSectionKey(lpszSection));
  return AfxReadProfileInt(section.hKey, lpszEntry, nDefault);
}

CString CWinApp::GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault) {
  SectionKey section(GetSectionKey(lpszSection));
  return AfxReadProfileString(section.hKey, lpszEntry, lpszDefault);
}

BOOL CWinApp::WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue) {
  SectionKey section(GetSectionKey(lpszSection));
  return AfxWriteProfileInt(section.hKey, lpszEntry, nValue);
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
  SectionKey section(GetSectionKey(lpszSection));
  return AfxWriteProfileString(section.hKey, lpszEntry, lpszValue);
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
