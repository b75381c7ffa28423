// Installs and removes the Today item: the plug-in library copied into the
// device's \Windows folder and its key under the shell's Today items.
#include "app/appdata.h"

#include "app/registry_key.h"
#include "mfc/exception.h"
#include "wince/msgbox.h"
#include "window_side.h"

namespace {

constexpr const TCHAR* kItemsKey = u"SOFTWARE\\Microsoft\\Today\\Items";
constexpr const TCHAR* kItemName = u"\"Corvane BQ\"";
constexpr const TCHAR* kInstalledLibrary = u"\\Windows\\BQToday.dll";

void ReportFailure(LPCTSTR pszWhat, CException* e) {
  TCHAR reason[256] = {0};
  if (e != nullptr) e->GetErrorMessage(reason, 256);
  CString text;
  text.Format(u"Today item not installed: %s\r\n%s", pszWhat, reason);
  MessageBoxW(NULL, text, NULL, MB_OK | MB_ICONERROR);
}

// The plug-in library in the folder of the shortcut's target.
CString LibraryBeside(CString target) {
  target.Replace(u'/', u'\\');
  const int slash = target.ReverseFind(u'\\');
  if (slash >= 0) target = target.Left(slash);
  return target + u"\\BQToday.dll";
}

// Copies the library into \Windows; FALSE, said to the user, when it cannot.
BOOL CopyLibrary(const CString& source) {
  try {
    CFile from(source, CFile::modeRead | CFile::shareDenyNone);
    CFile to(kInstalledLibrary, CFile::modeCreate | CFile::modeWrite);
    CAppData::CopyFileData(to, from, 0);
    from.Close();
    to.Close();
  } catch (CException* e) {
    ReportFailure(source, e);
    e->Delete();
    // A partial copy must not look like an installed library.
    try {
      CFileStatus status;
      if (CFile::GetStatus(kInstalledLibrary, status)) CFile::Remove(kInstalledLibrary);
    } catch (CException* removeError) {
      removeError->Delete();
    }
    return FALSE;
  }
  return TRUE;
}

}  // namespace

DWORD CAppData::RegisterTodayItem(BOOL bInstall) {
  const CString target = GetProgramShortcutTarget();
  const CString source = target.IsEmpty() ? CString() : LibraryBeside(target);
  // A program kept in \Windows has its own library where the Today screen
  // loads it: that file is neither removed nor copied onto itself.
  const BOOL ownLibrary = !source.IsEmpty() && source.CompareNoCase(kInstalledLibrary) == 0;
  {
    CRegistryKey items(HKEY_LOCAL_MACHINE, kItemsKey, TRUE);
    CRegistryKey::DeleteKeyTree(items.GetHandle(), kItemName);
    NotifyTodayScreen();
    CFileStatus status;
    if (!ownLibrary && CFile::GetStatus(kInstalledLibrary, status)) {
      try {
        CFile::Remove(kInstalledLibrary);
      } catch (CException* e) {
        // The Today screen may still hold the old copy.
        ReportFailure(u"the old library cannot be removed.", e);
        e->Delete();
        return FALSE;
      }
    }
  }
  if (!bInstall) return TRUE;

  if (source.IsEmpty()) {
    ReportFailure(u"the program's shortcut cannot be read.", nullptr);
    return FALSE;
  }

  if (ownLibrary) {
    CFileStatus own;
    if (!CFile::GetStatus(source, own)) {
      ReportFailure(source, nullptr);
      return FALSE;
    }
  } else if (!CopyLibrary(source)) {
    return FALSE;
  }

  CString itemPath(kItemsKey);
  itemPath += u"\\";
  itemPath += kItemName;
  CRegistryKey item(HKEY_LOCAL_MACHINE, itemPath, TRUE);
  const BOOL written = item.SetString(u"DLL", u"BQToday.dll") && item.SetDword(u"Type", 4) &&
                       item.SetDword(u"Enabled", 1) && item.SetDword(u"Order", 1) &&
                       item.SetDword(u"Options", 0) && item.SetDword(u"Flags", 0);
  NotifyTodayScreen();
  if (!written) {
    ReportFailure(u"its registry key cannot be written.", nullptr);
    return FALSE;
  }
  return TRUE;
}

void CAppData::SetTodayScreen(BOOL bOn) { m_bTodayScreen = RegisterTodayItem(bOn) ? bOn : FALSE; }

DWORD CAppData::CopyFileData(CFile& destination, CFile& source, DWORD dwMax) {
  DWORD chunk = 1024000;
  if (dwMax != 0 && dwMax < chunk) chunk = dwMax;
  CByteArray buffer;
  buffer.SetSize(chunk);
  DWORD total = 0;
  for (;;) {
    const UINT read = source.Read(buffer.GetData(), chunk);
    if (read == 0) break;
    destination.Write(buffer.GetData(), read);
    total += read;
    if (dwMax != 0 && total >= dwMax) break;
  }
  return total;
}
