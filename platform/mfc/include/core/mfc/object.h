// The root of the framework's classes, run-time class information and the
// diagnostic macros.
#pragma once

#include "mfc/vararg.h"
#include "wince/types.h"

class CObject;

// Describes a class for IsKindOf and dynamic creation.
struct CRuntimeClass {
  LPCSTR m_lpszClassName;
  int m_nObjectSize;
  UINT m_wSchema;
  CObject* (*m_pfnCreateObject)();  // null unless the class is DYNCREATE
  const CRuntimeClass* m_pBaseClass;

  CObject* CreateObject() const;
  BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;
};

class CObject {
 public:
  virtual ~CObject() = default;
  virtual const CRuntimeClass* GetRuntimeClass() const;
  BOOL IsKindOf(const CRuntimeClass* pClass) const;
  // Checks the object's own invariants; overrides call the base first.
  virtual void AssertValid() const;

  static const CRuntimeClass classCObject;

 protected:
  CObject() = default;
  CObject(const CObject&) = default;
  CObject& operator=(const CObject&) = default;
};

#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

#define DECLARE_DYNAMIC(class_name)                        \
 public:                                                   \
  static const CRuntimeClass class##class_name;            \
  const CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name) \
  DECLARE_DYNAMIC(class_name)         \
  static CObject* CreateObject();

#define BQ_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, pfnNew)            \
  const CRuntimeClass class_name::class##class_name = {                           \
      #class_name, static_cast<int>(sizeof(class class_name)), 0xFFFF, pfnNew,    \
      RUNTIME_CLASS(base_class_name)};                                            \
  const CRuntimeClass* class_name::GetRuntimeClass() const { return RUNTIME_CLASS(class_name); }

#define IMPLEMENT_DYNAMIC(class_name, base_class_name) \
  BQ_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name)              \
  CObject* class_name::CreateObject() { return new class_name; }      \
  BQ_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, class_name::CreateObject)

// A failed check reports the file, line and expression on standard error and
// stops the program, so that a fault is seen where it happens.
void AfxAssertFailedLine(const char* file, int line, const char* expression);
// Writes a trace line to standard error when BQ_TRACE is set in the environment.
void AfxTraceArgs(LPCTSTR format, ...);
template <class... Args>
void AfxTrace(LPCTSTR format, const Args&... args) {
  AfxTraceArgs(format, mfc_detail::VarArg(args)...);
}

#define ASSERT(f) ((f) ? (void)0 : AfxAssertFailedLine(__FILE__, __LINE__, #f))
#define VERIFY(f) ASSERT(f)
#define ASSERT_VALID(p) (ASSERT((p) != nullptr), (p)->AssertValid())
#define ASSERT_KINDOF(class_name, p) ASSERT((p)->IsKindOf(RUNTIME_CLASS(class_name)))
#define TRACE AfxTrace
#define TRACE0(s) AfxTrace(_T("%s"), _T(s))
#define TRACE1(s, a) AfxTrace(_T(s), a)
#define TRACE2(s, a, b) AfxTrace(_T(s), a, b)
#define TRACE3(s, a, b, c) AfxTrace(_T(s), a, b, c)
#define UNUSED_ALWAYS(x) (void)(x)
#define AFXAPI
#define PASCAL

// An opaque place in a list or map.
struct __POSITION {};
typedef __POSITION* POSITION;
#define BEFORE_START_POSITION (reinterpret_cast<POSITION>(-1))
