// One value of a profile section, read from or written to an open registry
// key the way the application's profile keeps them: integers as DWORD
// values, texts as string values. A null key reads as the default and
// refuses writes; the caller keeps and closes the key.
#pragma once

#include "mfc/cstring.h"
#include "wince/registry.h"

// The key at `lpszPath` below `hParent`, created when missing; null when the
// registry refuses it.
HKEY AfxOpenProfileKey(HKEY hParent, LPCTSTR lpszPath);

// A profile key held for one call: closed when the call is done, so every
// write is durable when it returns.
class CProfileKey {
 public:
  explicit CProfileKey(HKEY hKey) : m_hKey(hKey) {}
  ~CProfileKey();
  CProfileKey(const CProfileKey&) = delete;
  CProfileKey& operator=(const CProfileKey&) = delete;
  HKEY Key() const { return m_hKey; }

 private:
  HKEY m_hKey;
};

UINT AfxReadProfileInt(HKEY hSection, LPCTSTR lpszEntry, int nDefault);
CString AfxReadProfileString(HKEY hSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault);
BOOL AfxWriteProfileInt(HKEY hSection, LPCTSTR lpszEntry, int nValue);
// A null value deletes the entry.
BOOL AfxWriteProfileString(HKEY hSection, LPCTSTR lpszEntry, LPCTSTR lpszValue);
