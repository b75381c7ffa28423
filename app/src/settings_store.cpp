/*
 * Keeps settings under the current user's profile path, one registry key per section and one value
 * per entry. Each access opens the section's key anew for a single operation, and flags travel as
 * the integers 0 and 1.
 */
#include "app/settings_store.h"

#include "mfc/profile_values.h"

#include "wince/errors.h"

namespace {

// The section's key, created when missing; null when the registry refuses.
HKEY OpenSection(LPCTSTR pszSection) {
  CString path(CSettingsStore::kProfilePath);
  path += u"\\";
  path += pszSection;
  return AfxOpenProfileKey(HKEY_CURRENT_USER, path);
}

}  // namespace

int CSettingsStore::GetInt(LPCTSTR pszSection, LPCTSTR pszEntry, int nDefault) {
  // The temporary CProfileKey lasts until the whole expression ends, so its key outlives the read.
  return static_cast<int>(AfxReadProfileInt(CProfileKey(OpenSection(pszSection)).Key(), pszEntry, nDefault));
}

CString CSettingsStore::GetString(LPCTSTR pszSection, LPCTSTR pszEntry, LPCTSTR pszDefault) {
  return AfxReadProfileString(CProfileKey(OpenSection(pszSection)).Key(), pszEntry, pszDefault);
}

BOOL CSettingsStore::WriteInt(LPCTSTR pszSection, LPCTSTR pszEntry, int nValue) {
  return AfxWriteProfileInt(CProfileKey(OpenSection(pszSection)).Key(), pszEntry, nValue);
}

BOOL CSettingsStore::WriteString(LPCTSTR pszSection, LPCTSTR pszEntry, LPCTSTR pszValue) {
  // Null text removes the entry, so the result is then FALSE if there was none to delete.
  if (pszValue == nullptr) return DeleteEntry(pszSection, pszEntry);
  return AfxWriteProfileString(CProfileKey(OpenSection(pszSection)).Key(), pszEntry, pszValue);
}

BOOL CSettingsStore::DeleteEntry(LPCTSTR pszSection, LPCTSTR pszEntry) {
  CProfileKey section(OpenSection(pszSection));
  return section.Key() != nullptr && ::RegDeleteValueW(section.Key(), pszEntry) == ERROR_SUCCESS;
}

BOOL CSettingsStore::GetFlag(LPCTSTR pszSection, LPCTSTR pszEntry, BOOL bDefault) {
  // Only a stored 1 reads as TRUE; a stored 2 gives FALSE even when the default is TRUE.
  return GetInt(pszSection, pszEntry, bDefault ? 1 : 0) == 1;
}

BOOL CSettingsStore::WriteFlag(LPCTSTR pszSection, LPCTSTR pszEntry, BOOL bValue) {
  return WriteInt(pszSection, pszEntry, bValue ? 1 : 0);
}
