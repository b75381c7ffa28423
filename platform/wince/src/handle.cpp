// The handle table: every kernel object handed out as a HANDLE is kept here
// until it is closed, so a stale or foreign handle is refused, not followed.
#include "wince/handle.h"

#include <mutex>
#include <unordered_set>

#include "wince/errors.h"

namespace wince {
namespace {

std::mutex& TableLock() {
  static std::mutex m;
  return m;
}

std::unordered_set<KernelObject*>& Table() {
  static auto* table = new std::unordered_set<KernelObject*>;  // outlives static destruction
  return *table;
}

}  // namespace

HANDLE RegisterHandle(KernelObject* object) {
  if (!object) return nullptr;
  std::lock_guard<std::mutex> lock(TableLock());
  Table().insert(object);
  return static_cast<HANDLE>(object);
}

KernelObject* LookupHandle(HANDLE h) {
  std::lock_guard<std::mutex> lock(TableLock());
  auto* object = static_cast<KernelObject*>(h);
  return Table().count(object) ? object : nullptr;
}

}  // namespace wince

BOOL CloseHandle(HANDLE hObject) {
  wince::KernelObject* object = nullptr;
  {
    std::lock_guard<std::mutex> lock(wince::TableLock());
    auto* candidate = static_cast<wince::KernelObject*>(hObject);
    if (wince::Table().erase(candidate)) object = candidate;
  }
  if (!object) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  delete object;
  return TRUE;
}
