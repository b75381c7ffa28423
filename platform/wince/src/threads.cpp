// Threads, events and waits. All signal states share one lock and one
// condition variable, which keeps waiting on several objects simple.
#include "wince/threads.h"

#include <pthread.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "waitable.h"
#include "wince/errors.h"

namespace wince {
namespace {

// Builds Win32 threads, events, waits, critical sections and thread-local slots on the C++ and
// pthread primitives. Threads and events each own a SignalState, changed under one wait lock and
// announced through one condition variable; Wait rechecks its states at each wakeup. Handles,
// running threads and waits share these states by shared_ptr, so closing a handle does not pull a
// state from under a wait. Critical sections and slots do not use the wait lock. The lock and the
// condition variable are not destroyed, as detached threads may still use them at exit.
std::mutex& WaitLock() {
  static auto* m = new std::mutex;
  return *m;
}

std::condition_variable& WaitChanged() {
  static auto* cv = new std::condition_variable;
  return *cv;
}

// Threads in WaitUntilWaiting (guarded by the wait lock): only then does the
// start of a wait wake the others.
int waiter_watchers = 0;

// Ids start at 0x100, which leaves 0 free to mean "no id yet" here and "no owner" in critical
// sections.
std::atomic<DWORD> next_thread_id{0x100};
thread_local DWORD current_thread_id = 0;

// Shared by the running thread and its handles, so the exit code can still be read after the
// thread has ended, and the thread can run on after its handle is closed.
struct ThreadState {
  std::shared_ptr<SignalState> signal = std::make_shared<SignalState>();
  DWORD exit_code = STILL_ACTIVE;  // guarded by the wait lock
  DWORD id = 0;
  bool suspended = false;  // guarded by the wait lock
  int priority = THREAD_PRIORITY_NORMAL;
};

// Empty in threads that CreateThread did not start, such as the main thread.
thread_local std::shared_ptr<ThreadState> current_thread;

class ThreadObject : public WaitableObject {
 public:
  explicit ThreadObject(std::shared_ptr<ThreadState> thread) : WaitableObject(thread->signal), thread(thread) {}
  std::shared_ptr<ThreadState> thread;
};

// A type of its own, so that EventOf turns away thread handles although both can be waited on.
class EventObject : public WaitableObject {
 public:
  using WaitableObject::WaitableObject;
};

// The exit code is set together with the signal, so whoever wakes from a wait on the thread finds
// the final code.
void FinishThread(ThreadState& thread, DWORD code) {
  {
    std::lock_guard<std::mutex> guard(WaitLock());
    thread.exit_code = code;
    thread.signal->signalled = true;
  }
  WaitChanged().notify_all();
}

// Named events, shared by name while any handle to them is open.
std::map<std::u16string, std::weak_ptr<SignalState>>& NamedEvents() {
  // Used under the wait lock. An entry whose event is gone stays in the map, and CreateEventW
  // fills it again when the name returns.
  static auto* names = new std::map<std::u16string, std::weak_ptr<SignalState>>;
  return *names;
}

// Gives null for a handle that cannot be waited on and sets no error itself; the callers do.
std::shared_ptr<SignalState> StateOf(HANDLE h) {
  auto* object = LookupHandleAs<WaitableObject>(h);
  return object ? object->state : nullptr;
}

EventObject* EventOf(HANDLE h) {
  auto* event = LookupHandleAs<EventObject>(h);
  if (!event) SetLastError(ERROR_INVALID_HANDLE);
  return event;
}

// True when the state satisfies a wait that began at `pulses`.
bool Ready(const SignalState& state, unsigned pulses) { return state.signalled || state.pulses != pulses; }

// An automatic event lets one wait through and resets; a manual one stays set until it is reset.
void Consume(SignalState& state) {
  if (!state.manual_reset) state.signalled = false;
}

DWORD Wait(const std::vector<std::shared_ptr<SignalState>>& states, bool all, DWORD ms) {
  std::unique_lock<std::mutex> lock(WaitLock());
  std::vector<unsigned> pulses;
  for (const auto& state : states) {
    // Remembering the pulse count lets this wait notice a pulse that has already passed by the
    // time the thread runs.
    pulses.push_back(state->pulses);
    // PulseEvent and WaitUntilWaiting read this count; it is taken back before return, under the
    // same lock.
    ++state->waiters;
  }
  if (waiter_watchers > 0) WaitChanged().notify_all();
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  DWORD result = WAIT_TIMEOUT;
  for (;;) {
    if (all) {
      bool every = true;
      // A state that was pulsed during this wait keeps counting as ready.
      for (size_t i = 0; i < states.size(); ++i) every = every && Ready(*states[i], pulses[i]);
      if (every) {
        // Nothing is consumed until all states are ready at once, so a wait that times out takes
        // no event from others.
        for (const auto& state : states) Consume(*state);
        result = WAIT_OBJECT_0;
        break;
      }
    } else {
      bool found = false;
      // The lowest ready index wins: if 1 and 2 are both set, 1 is returned and event 2 stays set.
      for (size_t i = 0; i < states.size() && !found; ++i) {
        if (Ready(*states[i], pulses[i])) {
          Consume(*states[i]);
          result = WAIT_OBJECT_0 + static_cast<DWORD>(i);
          found = true;
        }
      }
      if (found) break;
    }
    // A timeout of 0 looks at the states once and returns.
    if (ms == 0) break;
    if (ms == INFINITE) {
      WaitChanged().wait(lock);
    } else if (WaitChanged().wait_until(lock, deadline) == std::cv_status::timeout &&
               std::chrono::steady_clock::now() >= deadline) {
      // The states may have changed just as the time ran out, so the loop makes one more pass;
      // only then does the test above end it with WAIT_TIMEOUT.
      ms = 0;  // one last look, then time out
    }
  }
  for (const auto& state : states) --state->waiters;
  return result;
}

}  // namespace

void Signal(const std::shared_ptr<SignalState>& state, bool signalled) {
  {
    std::lock_guard<std::mutex> guard(WaitLock());
    state->signalled = signalled;
  }
  // Wakes all, since every wait shares the condition variable; waking one could pick a thread that
  // waits for something else.
  WaitChanged().notify_all();
}

}  // namespace wince

using namespace wince;

HANDLE CreateThread(LPSECURITY_ATTRIBUTES, DWORD, LPTHREAD_START_ROUTINE lpStartAddress, LPVOID lpParameter,
                    DWORD dwCreationFlags, LPDWORD lpThreadId) {
  if (!lpStartAddress) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto thread = std::make_shared<ThreadState>();
  thread->id = next_thread_id++;
  // Set before the thread exists, so no lock is needed yet.
  thread->suspended = dwCreationFlags & CREATE_SUSPENDED;
  try {
    // The lambda holds its own reference to the state, so the thread does not depend on the
    // handle.
    std::thread([thread, lpStartAddress, lpParameter] {
      current_thread_id = thread->id;
      current_thread = thread;
      {
        std::unique_lock<std::mutex> lock(WaitLock());
        // A thread created suspended parks here, before any of the caller's code runs, until
        // ResumeThread clears the flag.
        WaitChanged().wait(lock, [&] { return !thread->suspended; });
      }
      DWORD code = lpStartAddress(lpParameter);
      FinishThread(*thread, code);
      current_thread.reset();
    }).detach();
  } catch (const std::system_error&) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  if (lpThreadId) *lpThreadId = thread->id;
  // The thread may already have ended by now; its signal stays in the shared state, so a wait on
  // the new handle still sees it.
  return RegisterHandle(new ThreadObject(thread));
}

void ExitThread(DWORD dwExitCode) {
  if (current_thread) {
    // Moved into a local, which empties current_thread and keeps the state alive through
    // FinishThread. pthread_exit does not return, so the end of the CreateThread lambda is not
    // reached.
    std::shared_ptr<ThreadState> thread = std::move(current_thread);
    FinishThread(*thread, dwExitCode);
  }
  pthread_exit(nullptr);
}

DWORD GetCurrentThreadId() {
  // Threads not started by CreateThread get an id at their first call and keep it.
  if (current_thread_id == 0) current_thread_id = next_thread_id++;
  return current_thread_id;
}

// A fixed value that means whichever thread uses it; the priority calls compare against it before
// they look up a handle.
HANDLE GetCurrentThread() { return reinterpret_cast<HANDLE>(static_cast<intptr_t>(-2)); }

BOOL GetExitCodeThread(HANDLE hThread, LPDWORD lpExitCode) {
  auto* object = LookupHandleAs<ThreadObject>(hThread);
  if (!object || !lpExitCode) {
    // A bad handle is reported ahead of a null pointer.
    SetLastError(object ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
    return FALSE;
  }
  std::lock_guard<std::mutex> guard(WaitLock());
  *lpExitCode = object->thread->exit_code;
  return TRUE;
}

DWORD ResumeThread(HANDLE hThread) {
  auto* object = LookupHandleAs<ThreadObject>(hThread);
  if (!object) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0xFFFFFFFFu;
  }
  DWORD previous;
  {
    std::lock_guard<std::mutex> guard(WaitLock());
    // Suspension is a flag, not a count: the result is 1 if this call released the thread,
    // otherwise 0.
    previous = object->thread->suspended ? 1 : 0;
    object->thread->suspended = false;
  }
  WaitChanged().notify_all();
  return previous;
}

BOOL SetThreadPriority(HANDLE hThread, int nPriority) {
  // A smaller number is a higher priority, so TIME_CRITICAL is the lower bound.
  if (nPriority < THREAD_PRIORITY_TIME_CRITICAL || nPriority > THREAD_PRIORITY_IDLE) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (hThread == GetCurrentThread()) {
    if (current_thread) current_thread->priority = nPriority;
    return TRUE;
  }
  auto* object = LookupHandleAs<ThreadObject>(hThread);
  if (!object) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  object->thread->priority = nPriority;  // kept for GetThreadPriority; the host schedules alike
  return TRUE;
}

int GetThreadPriority(HANDLE hThread) {
  if (hThread == GetCurrentThread()) return current_thread ? current_thread->priority : THREAD_PRIORITY_NORMAL;
  auto* object = LookupHandleAs<ThreadObject>(hThread);
  if (!object) {
    SetLastError(ERROR_INVALID_HANDLE);
    return THREAD_PRIORITY_ERROR_RETURN;
  }
  return object->thread->priority;
}

HANDLE CreateEventW(LPSECURITY_ATTRIBUTES, BOOL bManualReset, BOOL bInitialState, LPCWSTR lpName) {
  std::shared_ptr<SignalState> state;
  bool existed = false;
  {
    // Held across lookup and creation, so two threads that create the same name at once share one
    // event.
    std::lock_guard<std::mutex> guard(WaitLock());
    if (lpName && *lpName) {
      auto& slot = NamedEvents()[lpName];
      state = slot.lock();
      existed = state != nullptr;
      if (!state) slot = state = std::make_shared<SignalState>();
    } else {
      state = std::make_shared<SignalState>();
    }
    if (!existed) {
      // For a name already in use, the caller's reset mode and initial state are ignored.
      state->manual_reset = bManualReset;
      state->signalled = bInitialState;
    }
  }
  HANDLE h = RegisterHandle(new EventObject(state));
  // Set last, so the caller can tell a new event from an existing one even though both calls
  // return a handle.
  SetLastError(existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
  return h;
}

BOOL SetEvent(HANDLE hEvent) {
  EventObject* event = EventOf(hEvent);
  if (!event) return FALSE;
  Signal(event->state, true);
  return TRUE;
}

BOOL ResetEvent(HANDLE hEvent) {
  EventObject* event = EventOf(hEvent);
  if (!event) return FALSE;
  Signal(event->state, false);
  return TRUE;
}

BOOL PulseEvent(HANDLE hEvent) {
  EventObject* event = EventOf(hEvent);
  if (!event) return FALSE;
  {
    std::lock_guard<std::mutex> guard(WaitLock());
    SignalState& state = *event->state;
    // For a manual event, Ready compares pulse counts, so the waits under way are released while
    // later ones find the event unset.
    if (state.manual_reset) {
      ++state.pulses;  // every current waiter sees the change
      state.signalled = false;
    } else {
      // With no waiter the pulse is lost, and an event that was already set is reset.
      state.signalled = state.waiters > 0;  // one waiter takes it
    }
  }
  WaitChanged().notify_all();
  return TRUE;
}

BOOL wince::WaitUntilWaiting(HANDLE hHandle, int nCount, DWORD dwMilliseconds) {
  std::shared_ptr<SignalState> state = StateOf(hHandle);
  if (!state) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  std::unique_lock<std::mutex> lock(WaitLock());
  // Raised under the lock before waiting, so a wait that begins afterwards sees it and sends the
  // notification that rechecks the count.
  ++waiter_watchers;
  const bool reached = WaitChanged().wait_for(lock, std::chrono::milliseconds(dwMilliseconds),
                                              [&] { return state->waiters >= nCount; });
  --waiter_watchers;
  return reached ? TRUE : FALSE;
}

DWORD WaitForSingleObject(HANDLE hHandle, DWORD dwMilliseconds) {
  // With a single handle the "all" mode gives WAIT_OBJECT_0 on success.
  return WaitForMultipleObjects(1, &hHandle, TRUE, dwMilliseconds);
}

DWORD WaitForMultipleObjects(DWORD nCount, const HANDLE* lpHandles, BOOL bWaitAll, DWORD dwMilliseconds) {
  if (nCount == 0 || nCount > MAXIMUM_WAIT_OBJECTS || !lpHandles) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return WAIT_FAILED;
  }
  std::vector<std::shared_ptr<SignalState>> states;
  for (DWORD i = 0; i < nCount; ++i) {
    auto state = StateOf(lpHandles[i]);
    // All handles are resolved before the wait begins, so one bad handle fails the call without
    // consuming any event.
    if (!state) {
      SetLastError(ERROR_INVALID_HANDLE);
      return WAIT_FAILED;
    }
    states.push_back(state);
  }
  return Wait(states, bWaitAll, dwMilliseconds);
}

// Critical sections are recursive locks owned by one thread at a time.
void InitializeCriticalSection(LPCRITICAL_SECTION cs) {
  // Must run before the section is entered; DeleteCriticalSection frees this mutex.
  cs->impl = new std::recursive_mutex;
  cs->LockCount = 0;
  cs->OwnerThread = 0;
}

void DeleteCriticalSection(LPCRITICAL_SECTION cs) {
  delete static_cast<std::recursive_mutex*>(cs->impl);
  cs->impl = nullptr;
}

void EnterCriticalSection(LPCRITICAL_SECTION cs) {
  static_cast<std::recursive_mutex*>(cs->impl)->lock();
  // The owner and count are written only while the mutex is held. The count is the nesting depth:
  // two entries need two leaves.
  cs->OwnerThread = GetCurrentThreadId();
  ++cs->LockCount;
}

BOOL TryEnterCriticalSection(LPCRITICAL_SECTION cs) {
  if (!static_cast<std::recursive_mutex*>(cs->impl)->try_lock()) return FALSE;
  cs->OwnerThread = GetCurrentThreadId();
  ++cs->LockCount;
  return TRUE;
}

void LeaveCriticalSection(LPCRITICAL_SECTION cs) {
  // Updated before the unlock; afterwards another thread may own the section and write the same
  // fields.
  if (--cs->LockCount == 0) cs->OwnerThread = 0;
  static_cast<std::recursive_mutex*>(cs->impl)->unlock();
}

// Returns the new value, as the decrement does; the exchange calls below return the old one.
LONG InterlockedIncrement(LONG volatile* lpAddend) { return __atomic_add_fetch(lpAddend, 1, __ATOMIC_SEQ_CST); }
LONG InterlockedDecrement(LONG volatile* lpAddend) { return __atomic_sub_fetch(lpAddend, 1, __ATOMIC_SEQ_CST); }
LONG InterlockedExchange(LONG volatile* Target, LONG Value) {
  return __atomic_exchange_n(Target, Value, __ATOMIC_SEQ_CST);
}
LONG InterlockedExchangeAdd(LONG volatile* Addend, LONG Value) {
  return __atomic_fetch_add(Addend, Value, __ATOMIC_SEQ_CST);
}
LONG InterlockedCompareExchange(LONG volatile* Destination, LONG Exchange, LONG Comperand) {
  // On a mismatch the builtin writes the value it found into Comperand. With 5 stored, comparing
  // with 5 and exchanging for 9 returns 5 and stores 9; comparing with 4 returns 5 and changes
  // nothing.
  __atomic_compare_exchange_n(Destination, &Comperand, Exchange, false, __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST);
  return Comperand;  // the value found, whether or not it was replaced
}

// Thread-local slots: a fixed number per process, each thread its own values.
namespace {
constexpr DWORD kTlsSlots = 64;
std::mutex tls_lock;
// Which slots are taken, for the whole process, guarded by tls_lock. The values below belong to
// each thread and need no lock.
bool tls_used[kTlsSlots];
thread_local LPVOID tls_values[kTlsSlots];
}  // namespace

DWORD TlsAlloc() {
  std::lock_guard<std::mutex> guard(tls_lock);
  for (DWORD i = 0; i < kTlsSlots; ++i) {
    if (!tls_used[i]) {
      tls_used[i] = true;
      return i;
    }
  }
  SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  return TLS_OUT_OF_INDEXES;
}

BOOL TlsFree(DWORD dwTlsIndex) {
  std::lock_guard<std::mutex> guard(tls_lock);
  if (dwTlsIndex >= kTlsSlots || !tls_used[dwTlsIndex]) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  tls_used[dwTlsIndex] = false;
  return TRUE;
}

LPVOID TlsGetValue(DWORD dwTlsIndex) {
  if (dwTlsIndex >= kTlsSlots) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // Clears the error, so a stored null can be told from a failed call.
  SetLastError(ERROR_SUCCESS);
  return tls_values[dwTlsIndex];
}

BOOL TlsSetValue(DWORD dwTlsIndex, LPVOID lpTlsValue) {
  if (dwTlsIndex >= kTlsSlots) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  tls_values[dwTlsIndex] = lpTlsValue;
  return TRUE;
}
