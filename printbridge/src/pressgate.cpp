// The print bridge: hands one document or file to the printing library and
// tells the user the outcome in a box before returning it. It keeps no
// state between calls.
#include <cstring>

#include "mprint/mprint.h"
#include "wince/library.h"
#include "wince/msgbox.h"

namespace {

LPCWSTR ResultText(int code) {
  switch (code) {
    case 1:
      return u"The print job was not submitted due to a memory error.";
    case 2:
      return u"Cancelled";
    case 3:
      return u"There is no content transformation available to print this type of file.";
    case 5:
    case 9:
      return u"There is a problem with the document such that it cannot be printed.";
    case 6:
    case 8:
      return u"The system is busy.";
    default:
      return u"The print job was not submitted due to an unknown error.";
  }
}

// One box per call; the reason is read right after the refused job, before
// anything else can change it.
void ReportPrintResult(bool ok) {
  LPCWSTR text = ok ? u"Printing succeed" : ResultText(static_cast<int>(mPrint::GetLastError()));
  MessageBoxW(nullptr, text, u"HP Print", MB_OK | MB_ICONINFORMATION);
}

}  // namespace

BQ_DLLEXPORT BOOL DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }

BQ_DLLEXPORT int PrintBuffer(const char* data, LPCWSTR kind) {
  const DWORD length = data ? static_cast<DWORD>(std::strlen(data)) : 0;
  const bool ok = mPrint::PrintJob(data, length, kind);
  ReportPrintResult(ok);
  return ok ? 1 : 0;
}

BQ_DLLEXPORT int PrintFile(LPCWSTR path) {
  const bool ok = mPrint::PrintJob(path);
  ReportPrintResult(ok);
  return ok ? 1 : 0;
}

BQ_EXPORT_ORDINALS({1, "PrintBuffer"}, {2, "PrintFile"});
