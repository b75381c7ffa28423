// One open registry key, for the places that work outside the profile: the
// input panel's settings and the Today item's key. Used as a local object.
#pragma once

#include "wince/registry.h"

class CRegistryKey {
 public:
  // A default that GetDword never writes back.
  static constexpr DWORD kNoWriteBack = 0xDEF0;

  // With bCreate, creates the key when missing; otherwise only opens it.
  // On failure the handle is null.
  CRegistryKey(HKEY hRoot, LPCTSTR pszPath, BOOL bCreate);
  virtual ~CRegistryKey();
  CRegistryKey(const CRegistryKey&) = delete;
  CRegistryKey& operator=(const CRegistryKey&) = delete;

  HKEY GetHandle() const { return m_hKey; }
  DWORD GetDisposition() const { return m_dwDisposition; }

  // The 4-byte value; a missing one gets the default written (unless it is
  // kNoWriteBack) and returned.
  DWORD GetDword(LPCTSTR pszName, DWORD dwDefault);
  BOOL SetDword(LPCTSTR pszName, DWORD dwValue);
  BOOL SetString(LPCTSTR pszName, LPCTSTR pszValue);
  BOOL DeleteSubKeyTree(LPCTSTR pszSubKey);
  // Deletes a key with everything below it, depth first.
  static BOOL DeleteKeyTree(HKEY hParent, LPCTSTR pszName);

 private:
  HKEY m_hKey = nullptr;
  DWORD m_dwDisposition = 0;
};
