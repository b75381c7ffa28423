// The handle table: every kernel object handed out as a HANDLE is kept here
// until it is closed, so a stale or foreign handle is refused, not followed.
#include "wince/handle.h"

#include <atomic>
#include <cstdint>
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

// Counts closes. A thread that looks up the handle it looked up last, with
// no close since, is answered without the table: a walk of a database
// looks its handle up twice a row.
std::atomic<uint64_t> g_closes{0};

struct LastLookup {
  HANDLE handle = nullptr;
  uint64_t closes = 0;
};
thread_local LastLookup t_last;

}  // namespace

HANDLE RegisterHandle(KernelObject* object) {
  if (!object) return nullptr;
  std::lock_guard<std::mutex> lock(TableLock());
  Table().insert(object);
  return static_cast<HANDLE>(object);
}

KernelObject* LookupHandle(HANDLE h) {
  auto* object = static_cast<KernelObject*>(h);
  if (h && h == t_last.handle && t_last.closes == g_closes.load(std::memory_order_acquire)) return object;
  std::lock_guard<std::mutex> lock(TableLock());
  if (!Table().count(object)) return nullptr;
  t_last = {h, g_closes.load(std::memory_order_relaxed)};
  return object;
}

}  // namespace wince

BOOL CloseHandle(HANDLE hObject) {
  wince::KernelObject* object = nullptr;
  {
    std::lock_guard<std::mutex> lock(wince::TableLock());
    auto* candidate = static_cast<wince::KernelObject*>(hObject);
    if (wince::Table().erase(candidate)) {
      object = candidate;
      wince::g_closes.fetch_add(1, std::memory_order_release);
    }
  }
  if (!object) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  delete object;
  return TRUE;
}
