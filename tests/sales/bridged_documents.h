// The documents a test's printing hands to the print bridge, as the
// bridge's 8-bit text, kept in place of printing them.
#pragma once

#include "app/appdata.h"
#include "wince/types.h"

#include <string>
#include <vector>

namespace sales_test {

inline std::vector<std::string>& Bridged() {
  static std::vector<std::string> documents;
  return documents;
}
inline int RecordingPrintBuffer(const char* text, LPCTSTR) {
  Bridged().push_back(text != nullptr ? text : "");
  return 1;
}
// The handheld's printing kept in Bridged() from now on, printed here and
// without its preview.
inline void RecordPrinting(CAppData& app) {
  Bridged().clear();
  app.m_bPrintToServer = FALSE;
  app.m_bPrintPreview = FALSE;
  app.m_printBridge.m_pfnPrintBuffer = &RecordingPrintBuffer;
}

}  // namespace sales_test
