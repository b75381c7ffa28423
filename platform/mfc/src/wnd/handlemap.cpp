/*
 * Finds the framework object for a window handle, using one mutex-guarded map of permanent
 * bindings for the process and an owning map of temporary wrappers for the thread. LookupPermanent
 * only reports a binding, while LookupOrMakeTemporary builds a wrapper on a miss and keeps it for
 * later calls. Two per-thread slots sit beside the maps: the message being handled, which nests
 * through CurrentMessageScope, and the object waiting for the next dialog.
 */
#include "handlemap.h"

#include <memory>
#include <mutex>
#include <unordered_map>

#include "mfc/wnd.h"

namespace mfcwnd {
namespace {

// Leaked on purpose: windows may still be unbound during static destruction.
struct PermanentMap {
  std::mutex mutex;
  std::unordered_map<HWND, CWnd*> map;
};
PermanentMap& Permanent() {
  static PermanentMap* map = new PermanentMap;
  return *map;
}

struct TemporaryMap {
  std::unordered_map<HWND, std::unique_ptr<CWnd>> map;
  ~TemporaryMap();
};
// The thread's map goes when the thread ends; code that still runs after
// that (static destructors on the main thread) gets a map of its own that is
// never freed.
thread_local bool t_temporaryGone = false;
TemporaryMap::~TemporaryMap() {
  for (auto& entry : map) entry.second->m_hWnd = nullptr;  // never destroy windows from here
  // A plain bool has no destructor, so Temporaries() can still read it after the map is gone.
  t_temporaryGone = true;
}
thread_local TemporaryMap t_temporaryMap;
TemporaryMap& Temporaries() {
  if (t_temporaryGone) {
    static TemporaryMap* late = new TemporaryMap;
    return *late;
  }
  return t_temporaryMap;
}
thread_local const MSG* t_currentMessage = nullptr;
thread_local CWnd* t_pendingDialog = nullptr;

}  // namespace

void MapPermanent(HWND hWnd, CWnd* pWnd) {
  auto& p = Permanent();
  std::lock_guard<std::mutex> lock(p.mutex);
  p.map[hWnd] = pWnd;
}

void UnmapPermanent(HWND hWnd) {
  auto& p = Permanent();
  std::lock_guard<std::mutex> lock(p.mutex);
  p.map.erase(hWnd);
}

CWnd* LookupPermanent(HWND hWnd) {
  if (hWnd == nullptr) return nullptr;
  auto& p = Permanent();
  std::lock_guard<std::mutex> lock(p.mutex);
  auto it = p.map.find(hWnd);
  return it == p.map.end() ? nullptr : it->second;
}

CWnd* LookupOrMakeTemporary(HWND hWnd) {
  TemporaryMap& temporaries = Temporaries();
  // The sweep comes before the search because it erases entries. At 64 wrappers nothing happens;
  // at 65 each call sweeps until dead windows bring the count down.
  if (temporaries.map.size() > 64) DeleteDeadTemporaries();
  auto it = temporaries.map.find(hWnd);
  if (it != temporaries.map.end()) return it->second.get();
  auto wrapper = std::unique_ptr<CWnd>(MakeTemporaryWrapper(hWnd));
  CWnd* result = wrapper.get();
  temporaries.map.emplace(hWnd, std::move(wrapper));
  return result;
}

void DeleteDeadTemporaries() {
  auto& map = Temporaries().map;
  for (auto it = map.begin(); it != map.end();) {
    if (!::IsWindow(it->first)) {
      // Cleared first, so the wrapper's destructor, run by the erase, finds no window to act on.
      it->second->m_hWnd = nullptr;
      it = map.erase(it);
    } else {
      ++it;
    }
  }
}

const MSG* CurrentMessage() { return t_currentMessage; }

CurrentMessageScope::CurrentMessageScope(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
    : msg_{hWnd, message, wParam, lParam, 0, {0, 0}}, previous_(t_currentMessage) {
  // Points into this object, so scopes must end in reverse order of their start.
  t_currentMessage = &msg_;
}

CurrentMessageScope::~CurrentMessageScope() { t_currentMessage = previous_; }

void SetPendingDialog(CWnd* pWnd) { t_pendingDialog = pWnd; }

// Taking empties the slot, so a second call returns null.
CWnd* TakePendingDialog() {
  CWnd* p = t_pendingDialog;
  t_pendingDialog = nullptr;
  return p;
}

}  // namespace mfcwnd
