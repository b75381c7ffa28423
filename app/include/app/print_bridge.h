// The binding to the print bridge library, loaded by name once per run. A
// missing library, or one without its buffer entry, sends every document to
// the device's viewer instead.
#pragma once

#include "mfc/cstring.h"
#include "wince/library.h"

#include <string>

typedef int (*PFN_PRINTBUFFER)(const char* pszText, LPCTSTR pszType);
typedef int (*PFN_PRINTFILE)(LPCTSTR pszPath);

class CPrintBridge {
 public:
  // The library's name as the program asks the system for it.
  static constexpr const TCHAR* kLibraryName = u"Pressgate.dll";

  CPrintBridge();
  virtual ~CPrintBridge();
  CPrintBridge(const CPrintBridge&) = delete;
  CPrintBridge& operator=(const CPrintBridge&) = delete;

  // Prints through the bridge; without its entry, shows the document instead.
  // Nonzero when the document was printed or shown.
  int PrintBuffer(LPCTSTR pszText, LPCTSTR pszDocName, LPCTSTR pszType);
  // Writes the document to the temporary folder under its name and opens it
  // in the viewer; 0, after a message, when either step failed.
  int PrintViaTempFile(LPCTSTR pszText, LPCTSTR pszDocName);

  BOOL IsBound() const { return m_pfnPrintBuffer != nullptr; }

  HMODULE m_hModule = nullptr;
  PFN_PRINTBUFFER m_pfnPrintBuffer = nullptr;
  PFN_PRINTFILE m_pfnPrintFile = nullptr;
};

// The text in the device's 8-bit code page, with its terminating zero.
std::string ToDeviceCodePage(LPCTSTR pszText);
