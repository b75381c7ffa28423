// The program's profile in the registry: one key per section under
// HKEY_CURRENT_USER\Software\Brookmere\BQPPC, integers as DWORD values and
// texts as string values, the way the application object's profile
// functions keep them. Every write is durable when it returns.
#pragma once

#include "mfc/cstring.h"
#include "wince/registry.h"

class CSettingsStore {
 public:
  // The profile's key below HKEY_CURRENT_USER.
  static constexpr const TCHAR* kProfilePath = u"Software\\Brookmere\\BQPPC";

  static int GetInt(LPCTSTR pszSection, LPCTSTR pszEntry, int nDefault);
  static CString GetString(LPCTSTR pszSection, LPCTSTR pszEntry, LPCTSTR pszDefault = u"");
  static BOOL WriteInt(LPCTSTR pszSection, LPCTSTR pszEntry, int nValue);
  static BOOL WriteString(LPCTSTR pszSection, LPCTSTR pszEntry, LPCTSTR pszValue);
  static BOOL DeleteEntry(LPCTSTR pszSection, LPCTSTR pszEntry);
  // A flag: written as 1 or 0, read as true only when exactly 1.
  static BOOL GetFlag(LPCTSTR pszSection, LPCTSTR pszEntry, BOOL bDefault);
  static BOOL WriteFlag(LPCTSTR pszSection, LPCTSTR pszEntry, BOOL bValue);
};
