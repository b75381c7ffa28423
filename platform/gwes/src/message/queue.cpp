// Per-thread message queues: posted and sent messages, cross-thread
// SendMessage, timers, paint and quit messages, and the loop primitives.
// On the user-interface thread the wait for messages runs Qt's event loop,
// so Qt input and painting go on while a message loop waits.
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_set>

#include "controls/control_trace.h"
#include "gwes/screen.h"
#include "window/window.h"
#include "wince/threads.h"
#include "wince/trace.h"

namespace gwes {
namespace {

using Clock = std::chrono::steady_clock;

// Moves messages within and between threads through one ThreadQueue per thread, found in a shared
// registry. A send to another thread travels as a shared item: the target runs it in
// ProcessSentMessages, and FinishItem wakes the sender, which meanwhile serves sends made to
// itself. PeekInternal runs waiting sends and then looks for a posted message, a quit, a paint and
// a due timer, in that order. Once SetUiThread has run, the user-interface thread sleeps in Qt's
// event loop and is woken by a posted Qt event; other threads sleep on their queue's condition
// variable.
struct SentItem {
  HWND hwnd = nullptr;
  UINT msg = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  std::function<void()> fn;
  LRESULT result = 0;
  bool done = false;
  bool refused = false;  // its window went before it ran
  DWORD sender = 0;
};

// A message with the character that came with a key press; ch is 0 when there is none, and
// TranslateMessage then works one out.
struct Posted {
  MSG msg;
  char16_t ch;
};

// `due` is a TickCount value and may wrap, so it is compared through Due. The pair of window and
// id identifies a timer.
struct Timer {
  HWND hwnd;
  UINT_PTR id;
  UINT elapse;
  TIMERPROC proc;
  DWORD due;
};

// The mutex guards the posted and sent queues, the quit state and the closing set. It also guards
// the done flag of the items this thread has sent. The timers are used without it, so they belong
// to the owning thread.
struct ThreadQueue {
  DWORD id = 0;
  std::mutex m;
  std::condition_variable cv;
  std::deque<Posted> posted;
  std::deque<std::shared_ptr<SentItem>> sent;
  bool quit = false;
  int quitCode = 0;
  std::vector<Timer> timers;
  // Windows of this thread whose destruction has begun: sends to them from
  // other threads come back at once.
  std::unordered_set<HWND> closing;
};

// Allocated and left alive, so threads still running at process exit can go on using it.
std::mutex& RegistryLock() {
  static auto* m = new std::mutex;
  return *m;
}
std::map<DWORD, ThreadQueue*>& Registry() {
  static auto* r = new std::map<DWORD, ThreadQueue*>;
  return *r;
}

// Creates the queue on first use, so a message posted to a thread that has not yet looked for any
// is kept. Queues are not freed, which is why the pointer may be used after the registry lock is
// released.
ThreadQueue* QueueOf(DWORD thread) {
  std::lock_guard<std::mutex> lock(RegistryLock());
  auto& r = Registry();
  auto it = r.find(thread);
  if (it != r.end()) return it->second;
  auto* q = new ThreadQueue;
  q->id = thread;
  r[thread] = q;
  return q;
}

// Remembers the pointer per thread, which spares the registry lock on later calls.
ThreadQueue* MyQueue() {
  thread_local ThreadQueue* mine = QueueOf(CurrentThreadId());
  return mine;
}

// 0 until SetUiThread has run.
std::atomic<DWORD> g_uiThread{0};
std::atomic<UINT_PTR> g_nextTimerId{0x7F00};
// Set while this thread runs something another thread sent; InSendMessage reports it.
thread_local bool t_inCrossSend = false;
thread_local MSG t_lastMsg{};
// The last key press taken from the queue and its character, kept because MSG itself has no field
// for the character.
thread_local MSG t_lastKey{};
thread_local char16_t t_lastKeyChar = 0;

// BQ_TRACE=queue: what one thread posts or sends to another's windows.
constexpr wince::TraceChannel kTrace("queue");

void TraceAcross(const char* what, HWND hwnd, UINT msg, DWORD target) {
  if (!kTrace.On()) return;
  char number[16];
  const char* name = gwes::WindowMessageName(msg);
  if (name == nullptr) {
    // Messages without a known name show as hexadecimal, such as 0x0401.
    std::snprintf(number, sizeof number, "0x%04X", msg);
    name = number;
  }
  kTrace.Print("%s %s to %p of thread %lu from thread %lu", what, name, static_cast<void*>(hwnd),
               static_cast<unsigned long>(target), static_cast<unsigned long>(CurrentThreadId()));
}

// Wakes the user-interface thread's Qt event loop.
class Waker : public QObject {
 public:
  bool event(QEvent* e) override {
    if (e->type() == QEvent::User) {
      // Cleared before the sends are run: one that arrives meanwhile then posts a fresh event.
      // Cleared afterwards, that wake-up could be lost.
      pending = false;
      ProcessSentMessages();
      return true;
    }
    return QObject::event(e);
  }
  std::atomic<bool> pending{false};
};
Waker* g_waker = nullptr;
QTimer* g_wakeTimer = nullptr;

// A filter of -1 takes messages without a window, null takes everything, and a window takes its
// own and its descendants' messages. The range 0 to 0 means every message. Liveness is tested
// before the descent, since a queued message may outlive its window.
bool Matches(const MSG& m, HWND filter, UINT lo, UINT hi) {
  if (filter == reinterpret_cast<HWND>(-1)) {
    if (m.hwnd) return false;
  } else if (filter && m.hwnd != filter && !(IsLive(m.hwnd) && IsDescendant(filter, m.hwnd))) {
    return false;
  }
  if (lo == 0 && hi == 0) return true;
  return m.message >= lo && m.message <= hi;
}

// The signed difference survives the counter's wrap: with now 0xFFFFFFFB and due 5 it is -10, so
// not yet due. This holds while the two are less than 2^31 ms apart.
bool Due(DWORD now, DWORD due) { return int32_t(now - due) >= 0; }

// The flag is set under the sender's lock, because the sender tests it under that lock before
// sleeping; otherwise the notification could fall between its test and its wait.
void FinishItem(const std::shared_ptr<SentItem>& item) {
  ThreadQueue* sender = QueueOf(item->sender);
  {
    std::lock_guard<std::mutex> lock(sender->m);
    item->done = true;
  }
  sender->cv.notify_all();
}

// Takes the next message without waiting.
bool PeekInternal(ThreadQueue* q, MSG* out, HWND filter, UINT lo, UINT hi, bool remove) {
  // Lets Qt deliver what it has pending first, so that messages this produces are seen in the same
  // call.
  if (q->id == g_uiThread && ApplicationRunning()) QCoreApplication::processEvents(QEventLoop::AllEvents);
  // Called without the queue lock held, as the procedures it runs may post or send themselves.
  ProcessSentMessages();
  {
    std::lock_guard<std::mutex> lock(q->m);
    for (auto it = q->posted.begin(); it != q->posted.end(); ++it) {
      if (!Matches(it->msg, filter, lo, hi)) continue;
      *out = it->msg;
      if (remove) {
        // Saved at removal so that a TranslateMessage call on this message can find its character.
        if (it->msg.message == WM_KEYDOWN || it->msg.message == WM_SYSKEYDOWN) {
          t_lastKey = it->msg;
          t_lastKeyChar = it->ch;
        }
        q->posted.erase(it);
      }
      return true;
    }
    // A quit waits until no posted message matches, and a caller that gives a message range does
    // not get it.
    if (q->quit && (lo == 0 && hi == 0)) {
      *out = MSG{nullptr, WM_QUIT, WPARAM(q->quitCode), 0, TickCount(), {}};
      if (remove) q->quit = false;
      return true;
    }
  }
  // Paint messages are made up on the spot and are not stored in the queue, so `remove` makes no
  // difference to them.
  if (HWND w = NextWindowToPaint(q->id)) {
    MSG m{w, WM_PAINT, 0, 0, TickCount(), {}};
    if (Matches(m, filter, lo, hi)) {
      *out = m;
      return true;
    }
  }
  DWORD now = TickCount();
  for (Timer& t : q->timers) {
    if (!Due(now, t.due)) continue;
    MSG m{t.hwnd, WM_TIMER, t.id, reinterpret_cast<LPARAM>(t.proc), now, {}};
    if (!Matches(m, filter, lo, hi)) continue;
    // Counts from now and not from the old due time, so missed ticks merge. A 50 ms timer due at
    // 100 but taken at 130 is next due at 180.
    if (remove) t.due = now + t.elapse;
    *out = m;
    return true;
  }
  return false;
}

// Milliseconds to the next timer (-1: none).
int NextTimerWait(ThreadQueue* q) {
  if (q->timers.empty()) return -1;
  DWORD now = TickCount();
  int best = -1;
  for (const Timer& t : q->timers) {
    int wait = Due(now, t.due) ? 0 : int(t.due - now);
    if (best < 0 || wait < best) best = wait;
  }
  return best;
}

// Waits until something may have arrived (or `maxMs` passes; -1 = no limit).
void WaitForInput(ThreadQueue* q, int maxMs) {
  int wait = NextTimerWait(q);
  // Takes the shorter limit: a timer in 80 ms and maxMs 50 wait 50; no timer and -1 wait without
  // limit.
  if (maxMs >= 0 && (wait < 0 || maxMs < wait)) wait = maxMs;
  if (wait == 0) {
    // A timer is due but the caller's filter passes it by: do not spin.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return;
  }
  if (q->id == g_uiThread && ApplicationRunning()) {
    // The Qt timer's expiry is an event, which makes the call below return in time for the next
    // timer.
    if (wait > 0) g_wakeTimer->start(wait);
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    g_wakeTimer->stop();
    return;
  }
  std::unique_lock<std::mutex> lock(q->m);
  // Tested under the lock that posters take, so a message queued just before the wait is not slept
  // through.
  auto ready = [&] { return !q->posted.empty() || !q->sent.empty() || q->quit; };
  if (wait < 0) q->cv.wait(lock, ready);
  else q->cv.wait_for(lock, std::chrono::milliseconds(wait), ready);
}

LRESULT CallProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (!IsLive(hwnd) || !hwnd->proc) return 0;
  return hwnd->proc(hwnd, msg, wp, lp);
}

// True once the user-interface thread has gone (the process is ending):
// nothing it would run for another thread will run any more.
bool UiThreadGone(DWORD target) { return target == g_uiThread && g_uiThread != 0 && !ApplicationRunning(); }

// Takes a call back that its thread has not started yet. False when the
// thread has taken it already.
bool Withdraw(ThreadQueue* tq, const std::shared_ptr<SentItem>& item) {
  // The lock settles who has the item: if it is still queued, the target can no longer start it;
  // if not, the sender has to wait for it to finish.
  std::lock_guard<std::mutex> lock(tq->m);
  auto it = std::find(tq->sent.begin(), tq->sent.end(), item);
  if (it == tq->sent.end()) return false;
  tq->sent.erase(it);
  return true;
}

// Queues a call for another thread and waits for it, running what is sent
// to this thread meanwhile. False when it did not run: the window is being
// destroyed, the user-interface thread has gone, or the time-out passed.
bool SendAcross(DWORD target, const std::shared_ptr<SentItem>& item, int timeoutMs) {
  if (UiThreadGone(target)) return false;
  ThreadQueue* tq = QueueOf(target);
  ThreadQueue* me = MyQueue();
  item->sender = me->id;
  {
    // The closing test and the push share one lock with BeginClosing. An item is therefore either
    // refused here or found and released there, and no sender is left waiting on a dying window.
    std::lock_guard<std::mutex> lock(tq->m);
    if (item->hwnd && tq->closing.count(item->hwnd)) return false;
    tq->sent.push_back(item);
  }
  WakeThread(target);
  auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs < 0 ? 0 : timeoutMs);
  for (;;) {
    {
      std::unique_lock<std::mutex> lock(me->m);
      if (item->done) return !item->refused;
      // Sleeps in short slices because neither the deadline nor the end of the user-interface
      // thread gives a notification.
      me->cv.wait_for(lock, std::chrono::milliseconds(20), [&] { return item->done || !me->sent.empty(); });
      if (item->done) return !item->refused;
    }
    // Without this, two threads sending to each other would both wait for good.
    ProcessSentMessages();
    bool givenUp = UiThreadGone(target) || (timeoutMs >= 0 && Clock::now() >= deadline);
    // Giving up works while the call has not started. With a time-out of 100 ms and a procedure
    // that starts at 90 and takes 500, the sender returns at about 590, because the call may still
    // use data on the sender's stack.
    if (givenUp && Withdraw(tq, item)) return false;
  }
}

}  // namespace

DWORD CurrentThreadId() { return ::GetCurrentThreadId(); }

DWORD UiThreadId() { return g_uiThread; }
// True on every thread as long as no user-interface thread has been set.
bool IsUiThread() { return g_uiThread == 0 || g_uiThread == CurrentThreadId(); }

// Milliseconds since the first call, cut to 32 bits, so it wraps after about 49 days.
DWORD TickCount() {
  static const auto start = Clock::now();
  return DWORD(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

// Called by EnsureApplication on the thread that becomes the user-interface
// thread, once the Qt application exists.
void SetUiThread() {
  g_uiThread = CurrentThreadId();
  if (!g_waker) {
    // Qt objects belong to the thread that creates them, so this must run on the user-interface
    // thread for their events to arrive there.
    g_waker = new Waker;
    g_wakeTimer = new QTimer;
    g_wakeTimer->setSingleShot(true);
    QObject::connect(g_wakeTimer, &QTimer::timeout, [] {});
  }
}

void WakeThread(DWORD thread) {
  if (thread == g_uiThread && g_waker && ApplicationRunning()) {
    // The exchange merges wake-ups: while one event is pending, further calls post nothing.
    if (!g_waker->pending.exchange(true)) QCoreApplication::postEvent(g_waker, new QEvent(QEvent::User));
    return;
  }
  QueueOf(thread)->cv.notify_all();
}

void ProcessSentMessages() {
  ThreadQueue* q = MyQueue();
  for (;;) {
    std::shared_ptr<SentItem> item;
    {
      std::lock_guard<std::mutex> lock(q->m);
      if (q->sent.empty()) return;
      item = q->sent.front();
      // Taken off before it runs, so a nested call from inside the procedure goes on with the next
      // item and does not repeat this one.
      q->sent.pop_front();
    }
    // Saved and put back because these calls nest.
    bool was = t_inCrossSend;
    t_inCrossSend = true;
    if (item->fn) item->fn();
    else item->result = CallProc(item->hwnd, item->msg, item->wParam, item->lParam);
    t_inCrossSend = was;
    FinishItem(item);
  }
}

// Runs the function directly on the user-interface thread, or on the caller when none is set yet.
// Otherwise it blocks without a time limit until the function has run. False means it did not run.
bool RunOnUiThread(const std::function<void()>& fn) {
  DWORD ui = g_uiThread;
  if (ui == 0 || ui == CurrentThreadId()) {
    fn();
    return true;
  }
  auto item = std::make_shared<SentItem>();
  item->fn = fn;
  if (SendAcross(ui, item, -1)) return true;
  SetLastError(ERROR_INVALID_WINDOW_HANDLE);
  return false;
}

void PostInput(const MSG& msg, char16_t ch) {
  // Before a user-interface thread exists, input goes to the calling thread's own queue.
  ThreadQueue* q = QueueOf(g_uiThread ? DWORD(g_uiThread) : CurrentThreadId());
  {
    std::lock_guard<std::mutex> lock(q->m);
    q->posted.push_back(Posted{msg, ch});
  }
  WakeThread(q->id);
}

// Compares five fields to make sure the message is the key press last taken, and not an older or
// made-up one; for those the answer is 0.
char16_t TakeKeyCharacter(const MSG& msg) {
  if (msg.hwnd == t_lastKey.hwnd && msg.message == t_lastKey.message && msg.wParam == t_lastKey.wParam &&
      msg.lParam == t_lastKey.lParam && msg.time == t_lastKey.time)
    return t_lastKeyChar;
  return 0;
}

// Drops posted messages alone; BeginClosing deals with waiting sends.
void PurgeWindowMessages(HWND hwnd) {
  ThreadQueue* q = QueueOf(hwnd->thread);
  std::lock_guard<std::mutex> lock(q->m);
  auto& p = q->posted;
  p.erase(std::remove_if(p.begin(), p.end(), [&](const Posted& x) { return x.msg.hwnd == hwnd; }), p.end());
}

void BeginClosing(HWND hwnd, const std::vector<HWND>& tree) {
  ThreadQueue* q = QueueOf(hwnd->thread);
  std::vector<std::shared_ptr<SentItem>> released;
  {
    std::lock_guard<std::mutex> lock(q->m);
    q->closing.insert(tree.begin(), tree.end());
    for (auto it = q->sent.begin(); it != q->sent.end();) {
      if ((*it)->hwnd && q->closing.count((*it)->hwnd)) {
        released.push_back(*it);
        it = q->sent.erase(it);
      } else {
        ++it;
      }
    }
  }
  // Finished after the lock is released, since FinishItem takes the sender's queue lock and
  // holding two at once could deadlock.
  for (const auto& item : released) {
    // Has to be set before FinishItem, as the sender reads it once it sees done.
    item->refused = true;
    FinishItem(item);
  }
}

// Takes out a single window, though BeginClosing enters a whole tree, so each window needs its own
// call.
void EndClosing(HWND hwnd) {
  ThreadQueue* q = QueueOf(hwnd->thread);
  std::lock_guard<std::mutex> lock(q->m);
  q->closing.erase(hwnd);
}

void KillWindowTimers(HWND hwnd) {
  ThreadQueue* q = QueueOf(hwnd->thread);
  auto& t = q->timers;
  t.erase(std::remove_if(t.begin(), t.end(), [&](const Timer& x) { return x.hwnd == hwnd; }), t.end());
}

}  // namespace gwes

using namespace gwes;

// ---------------------------------------------------------------------------
// Sending and posting

LRESULT SendMessageW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
  if (hWnd == HWND_BROADCAST) {
    std::vector<HWND> tops = OnUi<std::vector<HWND>>([] { return TopLevelWindows(); });
    // The list is a snapshot, and an earlier window's procedure may destroy a later window, hence
    // the test for each.
    for (HWND w : tops)
      if (IsLive(w)) SendMessageW(w, Msg, wParam, lParam);
    return 0;
  }
  if (!IsLive(hWnd)) return 0;
  DWORD target = hWnd->thread;
  // Within one thread the procedure is called directly, ahead of anything posted.
  if (target == CurrentThreadId()) return CallProc(hWnd, Msg, wParam, lParam);
  auto item = std::make_shared<SentItem>();
  item->hwnd = hWnd;
  item->msg = Msg;
  item->wParam = wParam;
  item->lParam = lParam;
  TraceAcross("send", hWnd, Msg, target);
  const bool ran = SendAcross(target, item, -1);
  TraceAcross(ran ? "answered" : "not run", hWnd, Msg, target);
  return ran ? item->result : 0;
}

LRESULT SendMessageTimeoutW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam, UINT, UINT uTimeout,
                            DWORD_PTR* result) {
  // These cases go through SendMessageW, so the time-out does not apply to them.
  if (hWnd == HWND_BROADCAST || !IsLive(hWnd) || hWnd->thread == CurrentThreadId()) {
    LRESULT r = SendMessageW(hWnd, Msg, wParam, lParam);
    if (result) *result = DWORD_PTR(r);
    return hWnd == HWND_BROADCAST || IsLive(hWnd) ? 1 : 0;
  }
  auto item = std::make_shared<SentItem>();
  item->hwnd = hWnd;
  item->msg = Msg;
  item->wParam = wParam;
  item->lParam = lParam;
  TraceAcross("send", hWnd, Msg, hWnd->thread);
  const bool ran = SendAcross(hWnd->thread, item, int(uTimeout));
  TraceAcross(ran ? "answered" : "not run", hWnd, Msg, hWnd->thread);
  // A call that did not run leaves the caller's result untouched.
  if (!ran) return 0;
  if (result) *result = DWORD_PTR(item->result);
  return 1;
}

// For another thread's window this becomes a post, so it returns at once and the message takes its
// turn among the posted ones.
BOOL SendNotifyMessageW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
  if (hWnd != HWND_BROADCAST && IsLive(hWnd) && hWnd->thread == CurrentThreadId()) {
    SendMessageW(hWnd, Msg, wParam, lParam);
    return TRUE;
  }
  return PostMessageW(hWnd, Msg, wParam, lParam);
}

BOOL PostMessageW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
  if (hWnd == HWND_BROADCAST) {
    std::vector<HWND> tops = OnUi<std::vector<HWND>>([] { return TopLevelWindows(); });
    for (HWND w : tops) PostMessageW(w, Msg, wParam, lParam);
    return TRUE;
  }
  // Without a window the message goes to the calling thread itself, and DispatchMessageW has no
  // procedure to give it to.
  if (!hWnd) return PostThreadMessageW(CurrentThreadId(), Msg, wParam, lParam);
  if (!IsLive(hWnd)) return FALSE;
  if (hWnd->thread != CurrentThreadId()) TraceAcross("post", hWnd, Msg, hWnd->thread);
  ThreadQueue* q = QueueOf(hWnd->thread);
  // The cursor position at posting time travels with the message, and GetMessagePos reports it
  // later.
  POINT pt;
  GetCursorPos(&pt);
  {
    std::lock_guard<std::mutex> lock(q->m);
    q->posted.push_back(Posted{MSG{hWnd, Msg, wParam, lParam, TickCount(), pt}, 0});
  }
  WakeThread(q->id);
  return TRUE;
}

BOOL PostThreadMessageW(DWORD idThread, UINT Msg, WPARAM wParam, LPARAM lParam) {
  if (idThread != CurrentThreadId()) TraceAcross("post", nullptr, Msg, idThread);
  ThreadQueue* q = QueueOf(idThread);
  {
    std::lock_guard<std::mutex> lock(q->m);
    q->posted.push_back(Posted{MSG{nullptr, Msg, wParam, lParam, TickCount(), {}}, 0});
  }
  WakeThread(idThread);
  return TRUE;
}

// Sets a flag instead of queuing a message, so messages already posted are still handed out first.
// A second call before the quit is taken replaces the code.
void PostQuitMessage(int code) {
  ThreadQueue* q = MyQueue();
  {
    std::lock_guard<std::mutex> lock(q->m);
    q->quit = true;
    q->quitCode = code;
  }
  WakeThread(q->id);
}

// ---------------------------------------------------------------------------
// Taking messages

BOOL GetMessageW(LPMSG msg, HWND hWnd, UINT lo, UINT hi) {
  if (!msg) return -1;
  ThreadQueue* q = MyQueue();
  for (;;) {
    if (PeekInternal(q, msg, hWnd, lo, hi, true)) {
      t_lastMsg = *msg;
      return msg->message == WM_QUIT ? FALSE : TRUE;
    }
    // Loops because a wake-up proves little: what arrived may have been a send or a message the
    // filter rejects.
    WaitForInput(q, -1);
  }
}

BOOL PeekMessageW(LPMSG msg, HWND hWnd, UINT lo, UINT hi, UINT remove) {
  if (!msg) return FALSE;
  if (remove & PM_QS_SENDMESSAGE) {
    // Only the sends: no input, no posted message and no Qt event runs here.
    ProcessSentMessages();
    return FALSE;
  }
  if (!PeekInternal(MyQueue(), msg, hWnd, lo, hi, (remove & PM_REMOVE) != 0)) return FALSE;
  // GetMessagePos and GetMessageTime describe the last message removed, so a mere look does not
  // change them.
  if (remove & PM_REMOVE) t_lastMsg = *msg;
  return TRUE;
}

// May return with no message to take, so callers look at the queue again in a loop.
BOOL WaitMessage() {
  WaitForInput(MyQueue(), -1);
  return TRUE;
}

namespace {

// Whether the queue holds something of the kinds in `mask`.
bool HasInput(ThreadQueue* q, DWORD mask) {
  {
    std::lock_guard<std::mutex> lock(q->m);
    if ((mask & QS_SENDMESSAGE) && !q->sent.empty()) return true;
    // Posted and input messages share one queue, so either kind of bit matches whatever is in it;
    // a pending quit counts too.
    if ((mask & (QS_POSTMESSAGE | QS_INPUT)) && (!q->posted.empty() || q->quit)) return true;
  }
  if ((mask & QS_TIMER) && NextTimerWait(q) == 0) return true;
  return (mask & QS_PAINT) && NextWindowToPaint(q->id) != nullptr;
}

}  // namespace

// The handles are looked at in short slices so that a message that arrives
// meanwhile ends the wait soon.
DWORD MsgWaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD ms, DWORD mask) {
  constexpr DWORD kSliceMs = 10;
  ThreadQueue* q = MyQueue();
  const DWORD start = TickCount();
  for (;;) {
    if (HasInput(q, mask)) return WAIT_OBJECT_0 + count;
    const DWORD spent = TickCount() - start;
    // With ms 25 and 20 spent the slice is 5. The comparison keeps the unsigned subtraction from
    // wrapping once the time is up.
    const DWORD left = ms == INFINITE ? kSliceMs : std::min(kSliceMs, ms > spent ? ms - spent : 0);
    // WaitForMultipleObjects does not accept an empty list, so the queue's own condition variable
    // serves as the sleep.
    if (count == 0) {
      std::unique_lock<std::mutex> lock(q->m);
      q->cv.wait_for(lock, std::chrono::milliseconds(left));
    } else {
      DWORD r = WaitForMultipleObjects(count, handles, waitAll, left);
      // Anything but a time-out of the slice goes back as it is, failures included.
      if (r != WAIT_TIMEOUT) return r;
    }
    // One last look, so that a message arriving in the final slice is not reported as a time-out.
    if (ms != INFINITE && TickCount() - start >= ms) return HasInput(q, mask) ? WAIT_OBJECT_0 + count : WAIT_TIMEOUT;
  }
}

namespace gwes {
// Waits at most `ms` for messages (used by loops that must also time out).
void WaitForMessages(int ms) { WaitForInput(MyQueue(), ms); }
}  // namespace gwes

DWORD GetQueueStatus(UINT) {
  ThreadQueue* q = MyQueue();
  std::lock_guard<std::mutex> lock(q->m);
  DWORD s = 0;
  if (!q->posted.empty()) s |= QS_POSTMESSAGE;
  if (!q->sent.empty()) s |= QS_SENDMESSAGE;
  return MAKELONG(s, s);
}

// Fallback for keys that came without a character, following the US layout. Control with a letter
// gives a control code, such as 3 for C; control with any other key gives nothing. Shift with 2
// picks index 2 of the digit string, which is @. 0 means no character.
static char16_t VirtualKeyToChar(UINT vk, bool shift, bool control) {
  if (vk >= 'A' && vk <= 'Z') {
    if (control) return char16_t(vk - 'A' + 1);
    return shift ? char16_t(vk) : char16_t(vk + 32);
  }
  if (control) return 0;
  if (vk >= '0' && vk <= '9') return shift ? u")!@#$%^&*("[vk - '0'] : char16_t(vk);
  if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD0 + 9) return char16_t('0' + vk - VK_NUMPAD0);
  switch (vk) {
    case VK_SPACE: return u' ';
    case VK_RETURN: return u'\r';
    case VK_BACK: return 8;
    case VK_TAB: return 9;
    case VK_ESCAPE: return 27;
    case VK_DECIMAL: return u'.';
    case VK_ADD: return u'+';
    case VK_SUBTRACT: return u'-';
    case VK_MULTIPLY: return u'*';
    case VK_DIVIDE: return u'/';
    case VK_OEM_PERIOD: return shift ? u'>' : u'.';
    case VK_OEM_COMMA: return shift ? u'<' : u',';
    case VK_OEM_MINUS: return shift ? u'_' : u'-';
    case VK_OEM_PLUS: return shift ? u'+' : u'=';
    case VK_OEM_1: return shift ? u':' : u';';
    case VK_OEM_2: return shift ? u'?' : u'/';
    case VK_OEM_3: return shift ? u'~' : u'`';
    case VK_OEM_4: return shift ? u'{' : u'[';
    case VK_OEM_5: return shift ? u'|' : u'\\';
    case VK_OEM_6: return shift ? u'}' : u']';
    case VK_OEM_7: return shift ? u'"' : u'\'';
    default: return 0;
  }
}

BOOL TranslateMessage(const MSG* msg) {
  if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) return FALSE;
  // The character that came with the key has priority, since it reflects the real keyboard layout.
  char16_t ch = TakeKeyCharacter(*msg);
  if (!ch) ch = VirtualKeyToChar(UINT(msg->wParam), GetKeyState(VK_SHIFT) < 0, GetKeyState(VK_CONTROL) < 0);
  if (!ch) return FALSE;
  ThreadQueue* q = MyQueue();
  {
    std::lock_guard<std::mutex> lock(q->m);
    UINT m = msg->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
    // Put at the front so the character comes before keys already waiting; at the back, fast
    // typing would separate it from its key press.
    q->posted.push_front(Posted{MSG{msg->hwnd, m, ch, msg->lParam, msg->time, msg->pt}, 0});
  }
  return TRUE;
}

LRESULT DispatchMessageW(const MSG* msg) {
  if (!msg || !msg->hwnd) {
    // A timer without a window can still have a callback, which arrives in lParam.
    if (msg && msg->message == WM_TIMER && msg->lParam)
      reinterpret_cast<TIMERPROC>(msg->lParam)(nullptr, WM_TIMER, msg->wParam, TickCount());
    return 0;
  }
  // The window may have been destroyed between taking the message and dispatching it.
  if (!IsLive(msg->hwnd)) return 0;
  // A timer's callback replaces the window procedure for that tick.
  if (msg->message == WM_TIMER && msg->lParam) {
    reinterpret_cast<TIMERPROC>(msg->lParam)(msg->hwnd, WM_TIMER, msg->wParam, TickCount());
    return 0;
  }
  if (msg->message == WM_PAINT) {
    PaintWindow(msg->hwnd);
    return 0;
  }
  return CallProc(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

BOOL InSendMessage() { return t_inCrossSend; }
BOOL ReplyMessage(LRESULT) { return FALSE; }

DWORD GetMessagePos() { return MAKELONG(t_lastMsg.pt.x, t_lastMsg.pt.y); }
LONG GetMessageTime() { return LONG(t_lastMsg.time); }

UINT RegisterWindowMessageW(LPCWSTR name) {
  static std::mutex m;
  static auto* names = new std::vector<std::u16string>;
  if (!name) return 0;
  std::lock_guard<std::mutex> lock(m);
  std::u16string s(name);
  // The id is 0xC000 plus the name's place in the list: the first name gets 0xC000, the second
  // 0xC001. Case is ignored, and names are not removed, so an id keeps its meaning.
  for (size_t i = 0; i < names->size(); ++i)
    if (EqualsNoCase((*names)[i], s)) return UINT(0xC000 + i);
  names->push_back(s);
  return UINT(0xC000 + names->size() - 1);
}

// ---------------------------------------------------------------------------
// Timers

UINT_PTR SetTimer(HWND hWnd, UINT_PTR id, UINT elapse, TIMERPROC proc) {
  if (hWnd && !IsLive(hWnd)) return 0;
  DWORD thread = hWnd ? hWnd->thread : CurrentThreadId();
  if (thread != CurrentThreadId()) return OnUi<UINT_PTR>([&] { return SetTimer(hWnd, id, elapse, proc); });
  ThreadQueue* q = QueueOf(thread);
  // Without a window the caller's id is kept when it names an existing timer; otherwise a new id
  // is given out, and the caller needs the returned value to kill the timer.
  if (!hWnd) {
    bool known = false;
    for (const Timer& t : q->timers)
      if (!t.hwnd && t.id == id) known = true;
    if (!known) id = g_nextTimerId++;
  }
  // At 0 the timer would be due again the moment it was taken.
  elapse = std::max<UINT>(elapse, 1);
  // Setting an existing timer again restarts it with the new values, so there is one entry per
  // window and id.
  for (Timer& t : q->timers)
    if (t.hwnd == hWnd && t.id == id) {
      t.elapse = elapse;
      t.proc = proc;
      t.due = TickCount() + elapse;
      return hWnd ? (id ? id : 1) : id;
    }
  q->timers.push_back(Timer{hWnd, id, elapse, proc, TickCount() + elapse});
  WakeThread(thread);
  // A window timer with id 0 returns 1, because 0 would read as failure; the entry itself stays
  // under 0.
  return hWnd ? (id ? id : 1) : id;
}

// Ticks are made when the queue is looked at and not stored there, so a killed timer leaves no
// message behind in the queue.
BOOL KillTimer(HWND hWnd, UINT_PTR id) {
  if (hWnd && !IsLive(hWnd)) return FALSE;
  DWORD thread = hWnd ? hWnd->thread : CurrentThreadId();
  if (thread != CurrentThreadId()) return OnUi<BOOL>([&] { return KillTimer(hWnd, id); });
  auto& t = QueueOf(thread)->timers;
  for (auto it = t.begin(); it != t.end(); ++it)
    if (it->hwnd == hWnd && it->id == id) {
      t.erase(it);
      return TRUE;
    }
  return FALSE;
}
