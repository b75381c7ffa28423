// The application's profile: integer, text and binary values under the
// program's registry key, one sub-key per section.
#include "mfc/winapp.h"
#include "mfc/profile_values.h"
#include "wince/errors.h"
#include "wince/registry.h"

// Keeps private copies of both names, which the destructor frees. A null key is allowed and drops
// that level from the registry path.
void CWinApp::SetRegistryKey(LPCTSTR lpszRegistryKey) {
  delete[] m_pszRegistryKey;
  m_pszRegistryKey = nullptr;
  if (lpszRegistryKey != nullptr) {
    CString key(lpszRegistryKey);
    auto* copy = new TCHAR[key.GetLength() + 1];
    // Runs one step past the last character to write the ending zero: a key of 2 characters fills
    // 3 places.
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

// Builds Software\key\profile, so key "Tools" and profile "Notes" give Software\Tools\Notes. The
// caller must close the returned key.
HKEY CWinApp::GetAppRegistryKey() {
  CString path(u"Software\\");
  if (m_pszRegistryKey != nullptr) {
    path += m_pszRegistryKey;
    path += u"\\";
  }
  // Until a profile name is set, the application's name stands in for it.
  path += m_pszProfileName != nullptr ? m_pszProfileName : AfxGetAppName();
  return AfxOpenProfileKey(HKEY_CURRENT_USER, path);
}

HKEY CWinApp::GetSectionKey(LPCTSTR lpszSection) {
  // The parent key is needed only while the section is opened and closes on return; the section's
  // key passes to the caller.
  CProfileKey app(GetAppRegistryKey());
  return AfxOpenProfileKey(app.Key(), lpszSection);
}

// Each read or write opens the section's key (creating it when missing) and
// closes it again.

UINT CWinApp::GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault) {
  CProfileKey section(GetSectionKey(lpszSection));
  return AfxReadProfileInt(section.Key(), lpszEntry, nDefault);
}

CString CWinApp::GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault) {
  CProfileKey section(GetSectionKey(lpszSection));
  return AfxReadProfileString(section.Key(), lpszEntry, lpszDefault);
}

BOOL CWinApp::WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue) {
  CProfileKey section(GetSectionKey(lpszSection));
  return AfxWriteProfileInt(section.Key(), lpszEntry, nValue);
}

BOOL CWinApp::WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue) {
  // Tested before GetSectionKey, which would create the very section that is to be deleted.
  if (lpszEntry == nullptr) {
    // No entry: the whole section goes.
    CProfileKey app(GetAppRegistryKey());
    return app.Key() != nullptr && ::RegDeleteKeyW(app.Key(), lpszSection) == ERROR_SUCCESS;
  }
  CProfileKey section(GetSectionKey(lpszSection));
  return AfxWriteProfileString(section.Key(), lpszEntry, lpszValue);
}

// On TRUE the caller owns *ppData and must release it with delete[]; on FALSE it is null and
// *pBytes is 0.
BOOL CWinApp::GetProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE* ppData, UINT* pBytes) {
  *ppData = nullptr;
  *pBytes = 0;
  CProfileKey section(GetSectionKey(lpszSection));
  HKEY hKey = section.Key();
  if (hKey == nullptr) return FALSE;
  DWORD type = 0;
  DWORD size = 0;
  // The first query passes no buffer and only learns the type and size; the second one fetches the
  // bytes.
  LONG rc = ::RegQueryValueExW(hKey, lpszEntry, nullptr, &type, nullptr, &size);
  // A value of another type is not converted and counts as not found.
  if (rc == ERROR_SUCCESS && type == REG_BINARY) {
    *ppData = new BYTE[size > 0 ? size : 1];
    // At least one byte was allocated, so an empty value still returns TRUE, with *pBytes 0.
    rc = ::RegQueryValueExW(hKey, lpszEntry, nullptr, &type, *ppData, &size);
    if (rc == ERROR_SUCCESS) {
      *pBytes = size;
    } else {
      delete[] * ppData;
      *ppData = nullptr;
    }
  }
  return *ppData != nullptr;
}

BOOL CWinApp::WriteProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE pData, UINT nBytes) {
  CProfileKey section(GetSectionKey(lpszSection));
  // If the section could not be opened, the result is FALSE and nothing is written.
  return section.Key() != nullptr &&
         ::RegSetValueExW(section.Key(), lpszEntry, 0, REG_BINARY, pData, nBytes) == ERROR_SUCCESS;
}
