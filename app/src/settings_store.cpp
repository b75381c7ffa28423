#include "app/settings_store.h"

#include "mfc/profile_values.h"

#include "wince/errors.h"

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

// The section's key for one call, closed when the call is done.
struct SectionKey {
  explicit SectionKey(LPCTSTR pszSection) : hKey(OpenSection(pszSection)) {}
  ~SectionKey() {
    if (hKey != nullptr) ::RegCloseKey(hKey);
  }
  HKEY hKey;
};

}  // namespace

int CSettingsStore::GetInt(LPCTSTR pszSection, LPCTSTR pszEntry, int nDefault) {
  return static_cast<int>(AfxReadProfileInt(SectionKey(pszSection).hKey, pszEntry, nDefault));
}

CString CSettingsStore::GetString(LPCTSTR pszSection, LPCTSTR pszEntry, LPCTSTR pszDefault) {
  return AfxReadProfileString(SectionKey(pszSection).hKey, pszEntry, pszDefault);
}

BOOL CSettingsStore::WriteInt(LPCTSTR pszSection, LPCTSTR pszEntry, int nValue) {
  return AfxWriteProfileInt(SectionKey(pszSection).hKey, pszEntry, nValue);
}

BOOL CSettingsStore::WriteString(LPCTSTR pszSection, LPCTSTR pszEntry, LPCTSTR pszValue) {
  if (pszValue == nullptr) return DeleteEntry(pszSection, pszEntry);
  return AfxWriteProfileString(SectionKey(pszSection).hKey, pszEntry, pszValue);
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
