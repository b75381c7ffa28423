// The print bridge binding and the two ways a document leaves the program:
// through the bridge's buffer entry, or as a file shown in the viewer.
#include "app/print_bridge.h"

#include "app/appdata.h"
#include "mfc/cfile.h"
#include "mfc/exception.h"
#include "wince/codepage.h"
#include "wince/files.h"
#include "wince/msgbox.h"
#include "wince/wcrt.h"

namespace {

// A file failure as the user reads it: what went wrong, and where.
void ReportFileFailure(LPCTSTR pszAction, const CString& path, CException* e) {
  TCHAR reason[256] = {0};
  if (e != nullptr) e->GetErrorMessage(reason, 256);
  CString text;
  text.Format(u"%s %s\r\n%s", pszAction, static_cast<LPCTSTR>(path), reason);
  MessageBoxW(NULL, text, NULL, MB_OK | MB_ICONERROR);
}

}  // namespace

std::string ToDeviceCodePage(LPCTSTR pszText) {
  if (pszText == nullptr) return std::string();
  const int chars = static_cast<int>(wcslen(pszText));
  // Two bytes per character and two more, as the device sizes it.
  std::string buffer(static_cast<size_t>(chars) * 2 + 2, '\0');
  const int written = WideCharToMultiByte(CP_ACP, 0, pszText, -1, buffer.data(), static_cast<int>(buffer.size()),
                                          nullptr, nullptr);
  buffer.resize(written > 0 ? static_cast<size_t>(written - 1) : 0);
  return buffer;
}

CPrintBridge::CPrintBridge() {
  m_hModule = LoadLibraryW(kLibraryName);
  if (m_hModule == nullptr) return;
  m_pfnPrintBuffer = reinterpret_cast<PFN_PRINTBUFFER>(GetProcAddressW(m_hModule, u"PrintBuffer"));
  m_pfnPrintFile = reinterpret_cast<PFN_PRINTFILE>(GetProcAddressW(m_hModule, u"PrintFile"));
}

CPrintBridge::~CPrintBridge() {
  if (m_hModule != nullptr) FreeLibrary(m_hModule);
  m_hModule = nullptr;
}

int CPrintBridge::PrintBuffer(LPCTSTR pszText, LPCTSTR pszDocName, LPCTSTR pszType) {
  if (m_pfnPrintBuffer == nullptr) return PrintViaTempFile(pszText, pszDocName);
  const std::string text = ToDeviceCodePage(pszText);
  // The bridge tells the user the outcome itself.
  return m_pfnPrintBuffer(pszText != nullptr ? text.c_str() : nullptr, pszType);
}

int CPrintBridge::PrintViaTempFile(LPCTSTR pszText, LPCTSTR pszDocName) {
  const std::string text = ToDeviceCodePage(pszText);
  TCHAR folder[260] = {0};
  GetTempPathW(260, folder);
  CString path(folder);
  path += pszDocName;

  CString fullPath;
  CFile file;
  CFileException error;
  if (!file.Open(path, CFile::modeCreate | CFile::modeReadWrite, &error)) {
    ReportFileFailure(u"Cannot create the print file", path, &error);
    return 0;
  }
  try {
    file.Write(text.data(), static_cast<UINT>(text.size()));
    fullPath = file.GetFilePath();
    file.Close();
  } catch (CException* e) {
    ReportFileFailure(u"Cannot write the print file", path, e);
    e->Delete();
    file.Abort();
    return 0;
  }
  CAppData* app = GetAppData();
  if (app == nullptr || !app->ShellOpenDocument(fullPath, FALSE, u"open")) {
    CString message;
    message.Format(u"Cannot show the document %s.", static_cast<LPCTSTR>(fullPath));
    MessageBoxW(NULL, message, NULL, MB_OK | MB_ICONERROR);
    return 0;
  }
  return 1;
}
