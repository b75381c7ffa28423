// Threads, events, waits, critical sections and interlocked counters.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "wince/errors.h"
#include "wince/handle.h"
#include "wince/systime.h"
#include "wince/threads.h"

namespace {

// Runs real threads against events, waits, critical sections and interlocked counters, and checks
// both return values and the state left behind. The two thread functions give exit codes the tests
// can recognise: one returns its parameter, the other blocks on an event and then exits with 99.
// Where a test depends on another thread already being blocked, it calls WaitUntilWaiting first
// instead of sleeping, so the order of events does not hang on timing.
DWORD WINAPI ReturnParameter(LPVOID p) { return static_cast<DWORD>(reinterpret_cast<UINT_PTR>(p)); }

DWORD WINAPI WaitThenExit(LPVOID p) {
  WaitForSingleObject(static_cast<HANDLE>(p), INFINITE);
  // Ends the thread here with code 99, so no return statement follows.
  ExitThread(99);
}

TEST(Threads, HandleIsSignalledWhenTheThreadEnds) {
  DWORD id = 0;
  // The number 42 travels inside the pointer itself; nothing is allocated or dereferenced.
  HANDLE t = CreateThread(nullptr, 0, ReturnParameter, reinterpret_cast<LPVOID>(42), 0, &id);
  ASSERT_NE(t, nullptr);
  EXPECT_NE(id, 0u);
  EXPECT_NE(id, GetCurrentThreadId());
  EXPECT_EQ(WaitForSingleObject(t, 5000), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(t, 0), WAIT_OBJECT_0);  // stays signalled
  DWORD code = 0;
  EXPECT_TRUE(GetExitCodeThread(t, &code));
  EXPECT_EQ(code, 42u);
  EXPECT_TRUE(CloseHandle(t));
}

TEST(Threads, SuspendedStartAndExitThread) {
  HANDLE go = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  HANDLE t = CreateThread(nullptr, 0, WaitThenExit, go, CREATE_SUSPENDED, nullptr);
  DWORD code = 0;
  EXPECT_TRUE(GetExitCodeThread(t, &code));
  EXPECT_EQ(code, STILL_ACTIVE);
  EXPECT_EQ(WaitForSingleObject(t, 50), WAIT_TIMEOUT);
  // The return value is the suspend count before the call, so 1 means the thread now runs.
  EXPECT_EQ(ResumeThread(t), 1u);
  SetEvent(go);
  EXPECT_EQ(WaitForSingleObject(t, 5000), WAIT_OBJECT_0);
  GetExitCodeThread(t, &code);
  EXPECT_EQ(code, 99u);
  CloseHandle(t);
  CloseHandle(go);
}

TEST(Events, ManualAndAutoReset) {
  // Manual reset and initially set: a successful wait does not consume the signal, so both waits
  // pass until ResetEvent.
  HANDLE manual = CreateEventW(nullptr, TRUE, TRUE, nullptr);
  EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_OBJECT_0);
  ResetEvent(manual);
  EXPECT_EQ(WaitForSingleObject(manual, 10), WAIT_TIMEOUT);

  HANDLE automatic = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  SetEvent(automatic);
  EXPECT_EQ(WaitForSingleObject(automatic, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(automatic, 0), WAIT_TIMEOUT);  // one waiter took it
  // Pulsing with nobody waiting leaves it non-signalled.
  PulseEvent(automatic);
  EXPECT_EQ(WaitForSingleObject(automatic, 0), WAIT_TIMEOUT);
  CloseHandle(manual);
  CloseHandle(automatic);

  HANDLE named = CreateEventW(nullptr, TRUE, FALSE, u"bq.test.event");
  EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
  // The same name yields a second handle to the existing event, which is why setting one releases
  // a wait on the other.
  HANDLE same = CreateEventW(nullptr, TRUE, FALSE, u"bq.test.event");
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  SetEvent(same);
  EXPECT_EQ(WaitForSingleObject(named, 0), WAIT_OBJECT_0);
  CloseHandle(named);
  CloseHandle(same);
}

TEST(Events, PulseReleasesTheWaitersOfThatMoment) {
  HANDLE manual = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  std::atomic<int> released{0};
  std::vector<std::thread> waiters;
  for (int i = 0; i < 3; ++i)
    waiters.emplace_back([&] {
      // A wait that times out is not counted, so the total proves the pulse woke each thread.
      if (WaitForSingleObject(manual, 5000) == WAIT_OBJECT_0) ++released;
    });
  // A pulse reaches just the threads already blocked; one that arrived later would sit out its
  // full five seconds.
  EXPECT_TRUE(wince::WaitUntilWaiting(manual, 3, 5000));
  PulseEvent(manual);
  for (auto& w : waiters) w.join();
  EXPECT_EQ(released, 3);
  EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_TIMEOUT);
  CloseHandle(manual);
}

TEST(Waits, MultipleObjectsAnyAndAll) {
  HANDLE a = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  HANDLE b = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  HANDLE both[] = {a, b};
  EXPECT_EQ(WaitForMultipleObjects(2, both, FALSE, 10), WAIT_TIMEOUT);
  SetEvent(b);
  // The result carries the index of the signalled handle, 1 for b. The wait also resets b, so it
  // is set again below.
  EXPECT_EQ(WaitForMultipleObjects(2, both, FALSE, 0), WAIT_OBJECT_0 + 1);
  SetEvent(b);
  // A wait for all that times out must not consume b: the later wait succeeds with a alone being
  // set anew.
  EXPECT_EQ(WaitForMultipleObjects(2, both, TRUE, 10), WAIT_TIMEOUT);  // a is not set
  std::thread setter([&] {
    wince::WaitUntilWaiting(a, 1, 5000);
    SetEvent(a);
  });
  EXPECT_EQ(WaitForMultipleObjects(2, both, TRUE, 5000), WAIT_OBJECT_0);
  setter.join();
  EXPECT_EQ(WaitForSingleObject(b, 0), WAIT_TIMEOUT);  // the auto-reset one was taken
  EXPECT_EQ(WaitForSingleObject(a, 0), WAIT_OBJECT_0);

  SetLastError(0);
  // The event a is still set, yet one bad handle makes the whole call fail instead of reporting a.
  HANDLE bogus[] = {a, reinterpret_cast<HANDLE>(0x1234)};
  EXPECT_EQ(WaitForMultipleObjects(2, bogus, FALSE, 0), WAIT_FAILED);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  CloseHandle(a);
  CloseHandle(b);
}

TEST(CriticalSections, ExcludeAndNestAlongsideInterlocked) {
  CRITICAL_SECTION cs;
  InitializeCriticalSection(&cs);
  // Not atomic on purpose: 4 threads times 10000 adds up to 40000 only if the section excludes
  // them from each other.
  long plain = 0;
  LONG counted = 0;
  std::vector<std::thread> workers;
  for (int t = 0; t < 4; ++t)
    workers.emplace_back([&] {
      for (int i = 0; i < 10000; ++i) {
        EnterCriticalSection(&cs);
        EnterCriticalSection(&cs);  // the owner may enter again
        ++plain;
        LeaveCriticalSection(&cs);
        // Each enter needs its own leave; the section stays owned until the second one.
        LeaveCriticalSection(&cs);
        InterlockedIncrement(&counted);
      }
    });
  for (auto& w : workers) w.join();
  EXPECT_EQ(plain, 40000);
  EXPECT_EQ(counted, 40000);
  // Exchange returns the old 40000 and stores 5. Comparing with 4 fails, comparing with 5 stores
  // 9, and the decrement returns the new value, 8.
  EXPECT_EQ(InterlockedExchange(&counted, 5), 40000);
  EXPECT_EQ(InterlockedCompareExchange(&counted, 9, 4), 5);  // no match, unchanged
  EXPECT_EQ(InterlockedCompareExchange(&counted, 9, 5), 5);
  EXPECT_EQ(InterlockedDecrement(&counted), 8);
  DeleteCriticalSection(&cs);
}

}  // namespace
