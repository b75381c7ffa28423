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

}  // namespace

DWORD CAppData::RegisterTodayItem(BOOL bInstall) {
  {
    CRegistryKey items(HKEY_LOCAL_MACHINE, kItemsKey, TRUE);
    CRegistryKey::DeleteKeyTree(items.GetHandle(), kItemName);
    NotifyTodayScreen();
    CFileStatus status;
    if (CFile::GetStatus(kInstalledLibrary, status)) {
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

  CString source = GetProgramShortcutTarget();
  if (source.IsEmpty()) {
    ReportFailure(u"the program's shortcut cannot be read.", nullptr);
    return FALSE;
  }
  source.Replace(u'/', u'\\');
  const int slash = source.ReverseFind(u'\\');
  if (slash >= 0) source = source.Left(slash);
  source += u"\\BQToday.dll";

  try {
    CFile from(source, CFile::modeRead | CFile::shareDenyNone);
    CFile to(kInstalledLibrary, CFile::modeCreate | CFile::modeWrite);
    CopyFileData(to, from, 0);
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
