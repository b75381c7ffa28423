// A worker and the user-interface thread when one of them goes: sends to a
// window being destroyed, a wait for a worker that keeps taking its sends,
// and window calls from a worker once the user-interface thread has gone.
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "window_fixture.h"
#include "wince/handle.h"
#include "wince/threads.h"

using namespace gwes_test;

namespace {

constexpr int kChildId = 7;

// A window whose WM_DESTROY waits for the worker, as a dialog that joins
// its worker does; the wait here takes no messages.
HANDLE g_workerDone = nullptr;
DWORD g_waitInDestroy = 0;

LRESULT CALLBACK JoiningProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_DESTROY) g_waitInDestroy = WaitForSingleObject(g_workerDone, 5000);
  if (m == WM_APP) return 42;
  return DefWindowProcW(h, m, w, l);
}

class ThreadEndTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    static bool registered = false;
    if (!registered) {
      registered = true;
      WNDCLASSW wc{};
      wc.lpfnWndProc = JoiningProc;
      wc.lpszClassName = u"Joining";
      RegisterClassW(&wc);
    }
  }
};

// Until a send from another thread waits in this thread's queue.
bool SendArrives() {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!(HIWORD(GetQueueStatus(QS_SENDMESSAGE)) & QS_SENDMESSAGE)) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::yield();
  }
  return true;
}

TEST_F(ThreadEndTest, SendsToAWindowBeingDestroyedComeBackAtOnce) {
  HWND dlg = Make(WS_POPUP, 0, 0, 100, 100, nullptr, 0, u"Joining");
  HWND bar = Make(WS_CHILD, 0, 0, 50, 10, dlg, kChildId);
  g_workerDone = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  g_waitInDestroy = WAIT_FAILED;
  LRESULT beforeDestroy = -1, toTheChild = -1;
  std::atomic<bool> done{false};
  std::thread worker([&] {
    beforeDestroy = SendMessageW(dlg, WM_APP, 0, 0);  // waiting when the destruction begins
    toTheChild = SendMessageW(bar, WM_APP, 0, 0);     // sent while WM_DESTROY runs
    SetEvent(g_workerDone);
    done = true;
  });
  ASSERT_TRUE(SendArrives());
  DestroyWindow(dlg);
  // Should the sends still wait, this thread takes them, so the test ends.
  EXPECT_TRUE(gwes::test::RunUntil([&] { return done.load(); }, 5000));
  worker.join();
  CloseHandle(g_workerDone);
  EXPECT_EQ(g_waitInDestroy, WAIT_OBJECT_0);
  EXPECT_EQ(beforeDestroy, 0);
  EXPECT_EQ(toTheChild, 0);
  EXPECT_EQ(Count(bar, WM_APP), 0);
}

TEST_F(ThreadEndTest, WaitForAWorkerDeliversWhatItSends) {
  HWND w = Make(WS_POPUP, 0, 0, 50, 50);
  HANDLE worker = CreateThread(
      nullptr, 0,
      [](LPVOID p) -> DWORD {
        for (int i = 0; i < 3; ++i) SendMessageW(static_cast<HWND>(p), WM_APP, WPARAM(i), 0);
        return 0;
      },
      w, 0, nullptr);
  ASSERT_NE(worker, nullptr);
  DWORD r = WAIT_FAILED;
  for (int turns = 0; turns < 100; ++turns) {
    r = MsgWaitForMultipleObjects(1, &worker, FALSE, 5000, QS_SENDMESSAGE);
    if (r != WAIT_OBJECT_0 + 1) break;
    MSG msg;
    PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);
  }
  EXPECT_EQ(r, WAIT_OBJECT_0);
  EXPECT_EQ(Count(w, WM_APP), 3);
  // Nothing to wait for and nothing sent: the time-out.
  EXPECT_EQ(MsgWaitForMultipleObjects(1, &worker, FALSE, 0, QS_SENDMESSAGE), WAIT_OBJECT_0);
  HANDLE never = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  EXPECT_EQ(MsgWaitForMultipleObjects(1, &never, FALSE, 30, QS_SENDMESSAGE), DWORD(WAIT_TIMEOUT));
  CloseHandle(never);
  CloseHandle(worker);
}

// The process ends while a worker reaches for the windows: the worker's
// calls must fail, not run on the worker. Its answer is waited for at the
// very end of the process, by an object made before main (so destroyed
// after the window system has marked its end), with plain atomics.
struct WorkerOutcome {
  std::atomic<bool> armed{false};
  std::atomic<bool> answered{false};
  std::atomic<int> outcome{5};
  ~WorkerOutcome() {
    if (!armed) return;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!answered && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    _exit(answered ? outcome.load() : 4);
  }
} g_workerOutcome;

void ExitWhileAWorkerCallsTheWindows() {
  g_workerOutcome.armed = true;
  gwes::EnsureApplication();
  HWND dlg = CreateWindowExW(0, u"STATIC", u"", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
  HWND bar = CreateWindowExW(0, u"STATIC", u"", WS_CHILD, 0, 0, 50, 10, dlg,
                             reinterpret_cast<HMENU>(UINT_PTR(kChildId)), nullptr, nullptr);
  std::thread([dlg, bar] {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (gwes::ApplicationRunning() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    HWND found = GetDlgItem(dlg, kChildId);
    LRESULT sent = SendMessageW(bar, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(u"late"));
    g_workerOutcome.outcome = found == nullptr && sent == 0 ? 0 : 3;
    g_workerOutcome.answered = true;
  }).detach();
  std::exit(0);
}

TEST(ThreadEndDeathTest, WindowCallsFromAWorkerFailOnceTheUserInterfaceThreadHasGone) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(ExitWhileAWorkerCallsTheWindows(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
