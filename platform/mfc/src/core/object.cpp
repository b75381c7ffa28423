// CObject, run-time class information, diagnostics and the resource module.
#include "mfc/object.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "mfc/module.h"
#include "wince/wcrt.h"

// Root of the class chain: the null base pointer ends the walk in IsDerivedFrom, and the null
// factory makes CreateObject return null.
const CRuntimeClass CObject::classCObject = {"CObject", static_cast<int>(sizeof(CObject)), 0xFFFF, nullptr,
                                             nullptr};

const CRuntimeClass* CObject::GetRuntimeClass() const { return &CObject::classCObject; }

BOOL CObject::IsKindOf(const CRuntimeClass* pClass) const { return GetRuntimeClass()->IsDerivedFrom(pClass); }

void CObject::AssertValid() const {}

CObject* CRuntimeClass::CreateObject() const { return m_pfnCreateObject ? m_pfnCreateObject() : nullptr; }

// Compares descriptor addresses, not names, so a class must have a single descriptor. A class
// counts as derived from itself; a null argument gives FALSE.
BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const {
  for (const CRuntimeClass* c = this; c; c = c->m_pBaseClass) {
    if (c == pBaseClass) return TRUE;
  }
  return FALSE;
}

void AfxAssertFailedLine(const char* file, int line, const char* expression) {
  std::fprintf(stderr, "Assertion failed: %s (%s:%d)\n", expression, file, line);
  std::fflush(stderr);
  std::abort();
}

namespace {

class Utf8Sink : public wince::U16Sink {
 public:
  void Put(const char16_t* text, size_t length) override {
    for (size_t i = 0; i < length; ++i) {
      char32_t c = text[i];
      if (c < 0x80) {
        out += static_cast<char>(c);
      } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
      } else {
        // Three-byte form: U+20AC gives 0xE2, 0x82, 0xAC, taking 4, 6 and 6 bits from the top
        // down.
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
      }
    }
  }
  std::string out;
};

// Stays null until AfxSetResourceHandle is called, so users of the handle need a fallback.
HINSTANCE g_resourceModule = nullptr;

}  // namespace

void AfxTraceArgs(LPCTSTR format, ...) {
  // Read once, at the first call, so setting BQ_TRACE later has no effect; its presence counts,
  // not its value.
  static const bool enabled = std::getenv("BQ_TRACE") != nullptr;
  if (!enabled || !format) return;
  Utf8Sink sink;
  va_list args;
  va_start(args, format);
  wince::FormatTo(sink, format, args);
  va_end(args);
  std::fputs(sink.out.c_str(), stderr);
}

HINSTANCE AfxGetResourceHandle() { return g_resourceModule; }
void AfxSetResourceHandle(HINSTANCE hInstResource) { g_resourceModule = hInstResource; }
