// Printing of a finished HTML document: the viewer when preview is on,
// otherwise the print bridge (which falls back to the viewer itself).
#include "app/appdata.h"

int CAppData::PrintHtml(LPCTSTR pszHtml, LPCTSTR pszDocName) {
  if (m_bPrintPreview) return m_printBridge.PrintViaTempFile(pszHtml, pszDocName);
  return m_printBridge.PrintBuffer(pszHtml, pszDocName, u"html");
}
