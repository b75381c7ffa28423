// Windows and messages: creation and destruction order, window longs and
// subclassing, queues, cross-thread sends, timers, painting and focus.
#include <atomic>
#include <thread>

#include "window_fixture.h"
#include "wince/errors.h"
#include "wince/threads.h"

using namespace gwes_test;

namespace {

// Keeps the order of arrival. Only windows whose messages reach RecorderProc have entries in the
// log.
std::vector<UINT> MessagesOf(HWND h) {
  std::vector<UINT> out;
  for (const Seen& s : Log())
    if (s.hwnd == h) out.push_back(s.msg);
  return out;
}

// Finds the first such message since the log was last cleared. With none it gives the largest
// size_t, so a message that never came fails as the left side of an EXPECT_LT.
size_t IndexOf(HWND h, UINT msg) {
  for (size_t i = 0; i < Log().size(); ++i)
    if (Log()[i].hwnd == h && Log()[i].msg == msg) return i;
  return size_t(-1);
}

WNDPROC g_original = nullptr;
int g_subclassed = 0;
// Counts WM_APP and passes each message on to g_original, which must hold the replaced procedure
// by the time a message arrives.
LRESULT CALLBACK Subclass(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_APP) ++g_subclassed;
  return CallWindowProcW(g_original, h, m, w, l);
}

}  // namespace

TEST_F(WindowTest, CreationSendsCreateAndSizeAndDestructionTearsDownChildren) {
  HWND top = Make(WS_POPUP | WS_VISIBLE, 10, 40, 100, 80);
  ASSERT_NE(top, nullptr);
  std::vector<UINT> start = MessagesOf(top);
  // Guards the indexing below. Four is the least that holds the two creation messages, WM_SIZE and
  // WM_SHOWWINDOW.
  ASSERT_GE(start.size(), 4u);
  // Only the first two places are fixed; the size and show messages may come anywhere after them.
  EXPECT_EQ(start[0], UINT(WM_NCCREATE));
  EXPECT_EQ(start[1], UINT(WM_CREATE));
  EXPECT_NE(IndexOf(top, WM_SIZE), size_t(-1));
  EXPECT_NE(IndexOf(top, WM_SHOWWINDOW), size_t(-1));

  HWND first = Make(WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, top, 7);
  HWND second = Make(WS_CHILD | WS_VISIBLE, 20, 0, 10, 10, top, 8);
  HWND grandchild = Make(WS_CHILD | WS_VISIBLE, 0, 0, 5, 5, second, 9);
  EXPECT_EQ(GetWindow(top, GW_CHILD), first);  // the first created is first in order
  EXPECT_EQ(GetWindow(first, GW_HWNDNEXT), second);
  EXPECT_EQ(GetDlgItem(top, 8), second);
  EXPECT_EQ(GetDlgCtrlID(grandchild), 9);
  EXPECT_EQ(GetParent(grandchild), second);
  EXPECT_TRUE(IsChild(top, grandchild));

  // Leaves only the destruction in the log, so the indexes below compare its messages alone.
  Log().clear();
  ASSERT_TRUE(DestroyWindow(top));
  EXPECT_FALSE(IsWindow(top));
  EXPECT_FALSE(IsWindow(grandchild));
  // WM_DESTROY goes to the parent first; WM_NCDESTROY reaches it last.
  EXPECT_LT(IndexOf(top, WM_DESTROY), IndexOf(second, WM_DESTROY));
  // WM_DESTROY runs down the tree, top, second, grandchild, and WM_NCDESTROY comes back up it in
  // reverse. A parent can therefore still reach its children in WM_DESTROY.
  EXPECT_LT(IndexOf(second, WM_DESTROY), IndexOf(grandchild, WM_DESTROY));
  EXPECT_LT(IndexOf(grandchild, WM_NCDESTROY), IndexOf(second, WM_NCDESTROY));
  EXPECT_LT(IndexOf(second, WM_NCDESTROY), IndexOf(top, WM_NCDESTROY));
  EXPECT_EQ(Log().back().msg, UINT(WM_NCDESTROY));
  EXPECT_EQ(Log().back().hwnd, top);
}

TEST_F(WindowTest, WindowLongsAndSubclassing) {
  HWND w = Make(WS_POPUP, 0, 0, 50, 50);
  // The return value is the one replaced, 0 in a new window.
  EXPECT_EQ(SetWindowLongW(w, GWL_USERDATA, 1234), 0);
  EXPECT_EQ(GetWindowLongW(w, GWL_USERDATA), 1234);
  // The index is an offset in bytes. Recorder asks for 8 extra bytes, so 4 is the last offset at
  // which a whole 32-bit value fits, and 64 lies far outside.
  SetWindowLongW(w, 4, 0x55AA);  // extra bytes of the class
  EXPECT_EQ(GetWindowLongW(w, 4), 0x55AA);
  EXPECT_EQ(GetWindowLongW(w, 64), 0);  // beyond the extra bytes
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));

  // Returns the procedure it replaces, which Subclass needs to pass messages on.
  g_original = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(w, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(Subclass)));
  EXPECT_EQ(g_original, &RecorderProc);
  g_subclassed = 0;
  // RecorderProc answers WM_APP with twice wParam: 21 gives 42, which shows that the original
  // procedure was reached.
  EXPECT_EQ(SendMessageW(w, WM_APP, 21, 0), 42);  // through the subclass to the original
  EXPECT_EQ(g_subclassed, 1);

  DWORD style = DWORD(GetWindowLongW(w, GWL_STYLE));
  // The old bits are kept and one is added; writing WS_BORDER alone would drop WS_POPUP.
  SetWindowLongW(w, GWL_STYLE, LONG(style | WS_BORDER));
  EXPECT_TRUE(GetWindowLongW(w, GWL_STYLE) & WS_BORDER);
  RECT rc;
  GetClientRect(w, &rc);  // a border takes a pixel on each side
  EXPECT_EQ(rc.right, 50 - 2);
}

TEST_F(WindowTest, PostedMessagesQueueInOrderAndSentOnesRunAtOnce) {
  HWND w = Make(WS_POPUP, 0, 0, 50, 50);
  Log().clear();
  PostMessageW(w, WM_APP + 1, 1, 0);
  PostMessageW(w, WM_APP + 1, 2, 0);
  // A send to a window of the same thread calls its procedure directly, ahead of the two messages
  // already posted, and returns 5 * 2 = 10.
  EXPECT_EQ(SendMessageW(w, WM_APP, 5, 0), 10);
  ASSERT_EQ(Log().size(), 1u);  // the posted ones wait for the loop
  MSG msg;
  std::vector<WPARAM> order;
  // The filter takes this window and this one message, so a paint or other message in the queue
  // cannot get into the order.
  while (PeekMessageW(&msg, w, WM_APP + 1, WM_APP + 1, PM_REMOVE)) {
    DispatchMessageW(&msg);
    order.push_back(msg.wParam);
  }
  EXPECT_EQ(order, (std::vector<WPARAM>{1, 2}));
  EXPECT_FALSE(PeekMessageW(&msg, w, WM_APP + 1, WM_APP + 1, PM_REMOVE));

  // Names that differ only in case give the same message number.
  EXPECT_EQ(RegisterWindowMessageW(u"bq-refresh"), RegisterWindowMessageW(u"BQ-Refresh"));
  EXPECT_NE(RegisterWindowMessageW(u"bq-refresh"), RegisterWindowMessageW(u"bq-other"));

  HWND other = Make(WS_POPUP, 0, 0, 10, 10);
  Log().clear();
  // A broadcast goes to top-level windows; both of these were made without a parent.
  SendMessageW(HWND_BROADCAST, WM_APP + 2, 0, 0);
  EXPECT_EQ(Count(w, WM_APP + 2), 1);
  EXPECT_EQ(Count(other, WM_APP + 2), 1);
}

TEST_F(WindowTest, ThreadMessagesAndQuitOnAWorker) {
  std::atomic<DWORD> id{0};
  std::vector<WPARAM> got;
  int exitCode = -1;
  std::thread worker([&] {
    MSG msg;
    PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);  // makes the queue
    // Set only once the queue exists, because a message posted to a thread without a queue is
    // lost. The test spins until it is no longer 0, so the id is also the signal that the worker
    // is ready.
    id = GetCurrentThreadId();
    while (GetMessageW(&msg, nullptr, 0, 0)) got.push_back(msg.wParam);
    // GetMessageW returns 0 for WM_QUIT, so the quit ends the loop without entering got, and its
    // wParam, 7, is the exit code.
    exitCode = int(msg.wParam);
  });
  while (!id) std::this_thread::yield();
  PostThreadMessageW(id, WM_APP, 1, 0);
  PostThreadMessageW(id, WM_APP, 2, 0);
  PostThreadMessageW(id, WM_QUIT, 7, 0);
  // got and exitCode are plain variables, read only after the worker has ended.
  worker.join();
  EXPECT_EQ(got, (std::vector<WPARAM>{1, 2}));
  EXPECT_EQ(exitCode, 7);
}

TEST_F(WindowTest, SendFromAWorkerRunsOnTheOwningThreadAndBlocks) {
  HWND w = Make(WS_POPUP, 0, 0, 50, 50);
  DWORD ui = GetCurrentThreadId();
  std::atomic<bool> done{false};
  LRESULT result = 0;
  std::thread worker([&] {
    result = SendMessageW(w, WM_APP, 50, 0);
    done = true;
  });
  // This thread has to take messages for the send to be answered. Joining the worker first would
  // leave each thread waiting for the other.
  ASSERT_TRUE(gwes::test::RunUntil([&] { return done.load(); }, 5000));
  worker.join();
  // 50 * 2 from RecorderProc, carried back to the worker.
  EXPECT_EQ(result, 100);
  ASSERT_EQ(Count(w, WM_APP), 1);
  // The procedure ran here, on the window's own thread.
  EXPECT_EQ(GetWindowThreadProcessId(w, nullptr), ui);
}

TEST_F(WindowTest, ASendThatTimedOutIsTakenBackAndNeverRuns) {
  HWND w = Make(WS_POPUP, 0, 0, 50, 50);
  Log().clear();
  // Starts as TRUE, so the FALSE expected below can only have come from the call.
  BOOL answered = TRUE;
  std::thread worker([&] {
    DWORD_PTR result = 0;
    answered = BOOL(SendMessageTimeoutW(w, WM_APP, 1, 0, SMTO_NORMAL, 30, &result));
  });
  worker.join();  // this thread took nothing meanwhile
  // Gives a send left in the queue its chance to run; the count of 0 then shows that it was
  // withdrawn.
  gwes::test::Pump();
  EXPECT_FALSE(answered);
  EXPECT_EQ(Count(w, WM_APP), 0);  // its arguments may point into a frame that is gone
}

TEST_F(WindowTest, TimersFireUntilKilled) {
  HWND w = Make(WS_POPUP, 0, 0, 50, 50);
  Log().clear();
  EXPECT_EQ(SetTimer(w, 5, 20, nullptr), UINT_PTR(5));
  // Three ticks of 20 ms take about 60 ms; the 5000 is only a limit for a slow machine.
  ASSERT_TRUE(gwes::test::RunUntil([&] { return Count(w, WM_TIMER) >= 3; }, 5000));
  for (const Seen& s : Log()) {
    if (s.msg == WM_TIMER) {
      EXPECT_EQ(s.wParam, WPARAM(5));
    }
  }
  EXPECT_TRUE(KillTimer(w, 5));
  // The first call removed the timer, so there is none left to kill.
  EXPECT_FALSE(KillTimer(w, 5));
  Log().clear();
  // Three periods of the killed timer, long enough for a tick to show if it still ran.
  gwes::test::RunFor(60);
  EXPECT_EQ(Count(w, WM_TIMER), 0);

  // Static, because a lambda used as a timer procedure cannot capture. It is reset by hand since
  // it keeps its value if the test is repeated in one process.
  static int procCalls = 0;
  procCalls = 0;
  // Without a window the id passed in is ignored and the system picks one, so the returned id is
  // the one to kill.
  UINT_PTR id = SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT_PTR, DWORD) { ++procCalls; });
  EXPECT_TRUE(gwes::test::RunUntil([] { return procCalls >= 2; }, 5000));
  KillTimer(nullptr, id);
}

namespace {
int g_paints = 0;
int g_erases = 0;
RECT g_paintRect;
// BeginPaint sends WM_ERASEBKGND when an erase is due, so g_erases can rise in the middle of a
// paint. It also fills in rcPaint and validates the window; without it WM_PAINT would keep coming.
// The fill covers the whole client area, but the DC lets through only the part being repainted.
LRESULT CALLBACK PainterProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_ERASEBKGND) ++g_erases;
  if (m == WM_PAINT) {
    ++g_paints;
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(h, &ps);
    g_paintRect = ps.rcPaint;
    RECT rc;
    GetClientRect(h, &rc);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(dc, &rc, red);
    DeleteObject(red);
    EndPaint(h, &ps);
    return 0;
  }
  return DefWindowProcW(h, m, w, l);
}
void EnsurePainterClass() {
  WNDCLASSW wc{};
  wc.lpfnWndProc = PainterProc;
  wc.lpszClassName = u"Painter";
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  RegisterClassW(&wc);  // once; later calls are refused
}
}  // namespace

TEST_F(WindowTest, InvalidationPaintsOnceWithTheUnionAndShowsOnTheScreen) {
  EnsurePainterClass();
  HWND w = Make(WS_POPUP | WS_VISIBLE, 20, 60, 40, 30, nullptr, 0, u"Painter");
  // Takes the paint due from showing the window, so that the counts below start from nothing.
  gwes::test::Pump();
  g_paints = g_erases = 0;

  // The smallest rectangle around both is {0, 0, 20, 15}: left and top from a, right and bottom
  // from b. One paint covers the two, and neither asks for an erase.
  RECT a{0, 0, 5, 5}, b{10, 10, 20, 15};
  InvalidateRect(w, &a, FALSE);
  InvalidateRect(w, &b, FALSE);
  gwes::test::Pump();
  EXPECT_EQ(g_paints, 1);
  EXPECT_EQ(g_erases, 0);
  EXPECT_EQ(g_paintRect.left, 0);
  EXPECT_EQ(g_paintRect.bottom, 15);
  EXPECT_EQ(g_paintRect.right, 20);

  InvalidateRect(w, nullptr, TRUE);
  // Withdraws the request before the loop can act on it, its erase included.
  ValidateRect(w, nullptr);
  gwes::test::Pump();
  EXPECT_EQ(g_paints, 1);  // nothing left to paint

  InvalidateRect(w, nullptr, TRUE);
  UpdateWindow(w);  // paints at once, without the loop
  EXPECT_EQ(g_paints, 2);
  EXPECT_EQ(g_erases, 1);

  SendMessageW(w, WM_SETREDRAW, FALSE, 0);  // held back until redrawing is allowed again
  InvalidateRect(w, nullptr, FALSE);
  gwes::test::Pump();
  EXPECT_EQ(g_paints, 2);
  // The area invalidated while redrawing was off is painted by the next pump.
  SendMessageW(w, WM_SETREDRAW, TRUE, 0);
  gwes::test::Pump();
  EXPECT_EQ(g_paints, 3);

  gwes::test::ScreenImage screen = gwes::test::GrabScreen();
  // The window covers x 20 to 59 and y 60 to 89 of the screen, so (25, 65) is inside it and (70,
  // 65) is to its right.
  EXPECT_EQ(screen.At(25, 65), RGB(255, 0, 0));
  EXPECT_NE(screen.At(70, 65), RGB(255, 0, 0));
}

TEST_F(WindowTest, FocusAndActivationMessages) {
  HWND owner = Make(WS_POPUP | WS_VISIBLE, 0, 26, 100, 100);
  HWND a = Make(WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, owner, 1);
  HWND b = Make(WS_CHILD | WS_VISIBLE, 20, 0, 10, 10, owner, 2);
  EXPECT_EQ(GetActiveWindow(), owner);
  SetFocus(a);
  // Drops the messages from activating the owner and focusing a, so just the move from a to b is
  // counted.
  Log().clear();
  EXPECT_EQ(SetFocus(b), a);
  EXPECT_EQ(GetFocus(), b);
  ASSERT_EQ(Count(a, WM_KILLFOCUS), 1);
  ASSERT_EQ(Count(b, WM_SETFOCUS), 1);
  // WM_SETFOCUS carries the window that lost the focus in wParam.
  EXPECT_EQ(Log()[size_t(IndexOf(b, WM_SETFOCUS))].wParam, reinterpret_cast<WPARAM>(a));

  EnableWindow(b, FALSE);  // a disabled window gives up the focus and cannot take it
  EXPECT_EQ(GetFocus(), nullptr);
  EXPECT_EQ(SetFocus(b), nullptr);
  EXPECT_EQ(GetFocus(), nullptr);
  EnableWindow(b, TRUE);

  HWND popup = CreateWindowExW(0, u"Recorder", u"", WS_POPUP | WS_VISIBLE, 10, 40, 50, 50, owner, nullptr, nullptr,
                               nullptr);
  // Make keeps only windows without a parent for TearDown, so this one, made directly with an
  // owner, is added by hand.
  created_.push_back(popup);
  EXPECT_EQ(GetActiveWindow(), popup);
  EXPECT_EQ(GetParent(popup), owner);  // a popup's owner
  Log().clear();
  ShowWindow(popup, SW_HIDE);  // the owner becomes active again
  EXPECT_EQ(GetActiveWindow(), owner);
  // The log was cleared before the hide, so this is the owner's first WM_ACTIVATE caused by it.
  EXPECT_EQ(LOWORD(Log()[IndexOf(owner, WM_ACTIVATE)].wParam), WA_ACTIVE);
}

TEST_F(WindowTest, AnOwnerBroughtToTheTopStaysUnderTheWindowsItOwns) {
  HWND owner = Make(WS_POPUP | WS_VISIBLE, 0, 26, 100, 100);
  HWND owned = Make(WS_POPUP | WS_VISIBLE, 0, 26, 100, 100, owner);
  HWND ownedOfOwned = Make(WS_POPUP | WS_VISIBLE, 10, 36, 20, 20, owned);
  HWND other = Make(WS_POPUP | WS_VISIBLE, 50, 76, 100, 100);
  // The point (60, 86) lies in owner, owned and other alike, so it names whichever is on top. (15,
  // 41) lies in ownedOfOwned but not in other, and (120, 130) in other alone.
  EXPECT_EQ(WindowFromPoint(POINT{60, 86}), other);
  // The plus turns each lambda into a plain function pointer, giving the list a single element
  // type.
  for (auto bringUp : {+[](HWND w) { SetForegroundWindow(w); }, +[](HWND w) { BringWindowToTop(w); },
                       +[](HWND w) { SetWindowPos(w, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }}) {
    // Puts other on top again, so each way of raising the owner has to do the work itself.
    SetForegroundWindow(other);
    bringUp(owner);
    // Had the owner alone been raised, it would be found here, over its own window.
    EXPECT_EQ(WindowFromPoint(POINT{60, 86}), owned);
    EXPECT_EQ(WindowFromPoint(POINT{15, 41}), ownedOfOwned);
    EXPECT_EQ(WindowFromPoint(POINT{120, 130}), other);
  }
}

// The active window destroyed is deactivated and takes the focus from its
// control while the control still lives; then another window is active.
TEST_F(WindowTest, AnActiveWindowDestroyedGivesUpTheFocusWhileItsControlsLive) {
  HWND other = Make(WS_POPUP | WS_VISIBLE, 0, 26, 100, 100);
  HWND dialog = Make(WS_POPUP | WS_VISIBLE, 0, 26, 100, 100);
  HWND control = Make(WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, dialog, 1);
  SetFocus(control);
  ASSERT_EQ(GetActiveWindow(), dialog);
  // Leaves only what the destruction sends, so each count and index below belongs to it.
  Log().clear();
  ASSERT_TRUE(DestroyWindow(dialog));
  // Stops the test here if the message never came, before its place in the log is used.
  ASSERT_EQ(Count(control, WM_KILLFOCUS), 1);
  EXPECT_LT(IndexOf(control, WM_KILLFOCUS), IndexOf(control, WM_DESTROY));
  ASSERT_EQ(Count(dialog, WM_ACTIVATE), 1);
  EXPECT_EQ(LOWORD(Log()[IndexOf(dialog, WM_ACTIVATE)].wParam), WA_INACTIVE);
  EXPECT_LT(IndexOf(dialog, WM_ACTIVATE), IndexOf(dialog, WM_DESTROY));
  EXPECT_EQ(GetActiveWindow(), other);
  // The other window has no controls, so the focus lands on the window itself.
  EXPECT_EQ(GetFocus(), other);
}

// The end of a modal run hides the dialog without activating anything and
// activates the dialog's owner itself: until then the dialog keeps the
// activation and the focus.
TEST_F(WindowTest, AWindowHiddenWithoutActivatingKeepsTheActivationAndTheFocus) {
  HWND other = Make(WS_POPUP | WS_VISIBLE, 0, 26, 100, 100);
  HWND dialog = Make(WS_POPUP | WS_VISIBLE, 0, 26, 100, 100);
  HWND control = Make(WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, dialog, 1);
  SetFocus(control);
  Log().clear();
  // The flags leave place, size and order alone, and SWP_NOACTIVATE is what keeps the activation
  // from moving.
  SetWindowPos(dialog, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
  EXPECT_FALSE(IsWindowVisible(dialog));
  EXPECT_EQ(GetActiveWindow(), dialog);
  EXPECT_EQ(GetFocus(), control);
  EXPECT_EQ(Count(other, WM_ACTIVATE), 0);
  EXPECT_EQ(Count(control, WM_KILLFOCUS), 0);
  // A plain hide hands the activation on.
  ShowWindow(dialog, SW_SHOW);
  // The dialog was shown again first, because hiding a window already hidden would change nothing.
  ShowWindow(dialog, SW_HIDE);
  EXPECT_EQ(GetActiveWindow(), other);
}

// A window opened without a parent goes over the one its owner had active
// last, while that one is still shown.
TEST_F(WindowTest, TheLastActivePopupIsTheOwnedWindowActiveLastWhileItIsShown) {
  HWND owner = Make(WS_POPUP | WS_VISIBLE, 0, 26, 100, 100);
  // With no owned window yet, the owner is its own answer.
  EXPECT_EQ(GetLastActivePopup(owner), owner);
  HWND page = Make(WS_POPUP | WS_VISIBLE, 0, 26, 100, 100, owner);
  // Owned by page and not by owner directly, so the answer has to be found through the chain of
  // owners.
  HWND screen = Make(WS_POPUP | WS_VISIBLE, 0, 26, 100, 100, page);
  EXPECT_EQ(GetLastActivePopup(owner), screen);
  DestroyWindow(screen);
  EXPECT_EQ(GetActiveWindow(), page);
  EXPECT_EQ(GetLastActivePopup(owner), page);
  // A hidden page no longer counts, although it still exists and was active last.
  ShowWindow(page, SW_HIDE);
  EXPECT_EQ(GetLastActivePopup(owner), owner);
}

// A window that goes hands the activation to the one the user sees under
// it: a window its owner owns shown over the owner (a page over the main
// window), else the owner; hidden or destroyed alike.
TEST_F(WindowTest, AWindowThatGoesActivatesTheOneItsOwnerShowsOnTop) {
  HWND owner = Make(WS_POPUP | WS_VISIBLE, 0, 26, 100, 100);
  HWND page = Make(WS_POPUP | WS_VISIBLE, 0, 26, 100, 100, owner);
  // Never shown, and made after page: it must be passed over when the activation moves on.
  HWND hiddenPage = Make(WS_POPUP, 0, 26, 100, 100, owner);
  for (int way = 0; way < 2; ++way) {
    SCOPED_TRACE(way);
    HWND window = Make(WS_POPUP | WS_VISIBLE, 0, 26, 100, 100, owner);
    ASSERT_EQ(GetActiveWindow(), window);
    // The first round hides the window and the second destroys a new one. The window hidden first
    // still exists in the second round and must be passed over too.
    if (way == 0) ShowWindow(window, SW_HIDE);
    else DestroyWindow(window);
    EXPECT_EQ(GetActiveWindow(), page);
    EXPECT_EQ(GetFocus(), page);
  }
  // Now no window of the owner's is shown, so the owner itself is next.
  ShowWindow(page, SW_HIDE);
  EXPECT_EQ(GetActiveWindow(), owner);
  EXPECT_FALSE(IsWindowVisible(hiddenPage));
}

TEST_F(WindowTest, CoordinatesOfNestedWindows) {
  HWND top = Make(WS_POPUP | WS_VISIBLE | WS_BORDER, 10, 30, 100, 100);
  HWND child = Make(WS_CHILD | WS_VISIBLE, 5, 6, 20, 20, top, 1);
  RECT r;
  GetWindowRect(child, &r);
  // The parent's place, its border of one pixel, then the child's own offset: 10 + 1 + 5 = 16
  // across and 30 + 1 + 6 = 37 down.
  EXPECT_EQ(r.left, 10 + 1 + 5);
  EXPECT_EQ(r.top, 30 + 1 + 6);
  POINT p{0, 0};
  ClientToScreen(child, &p);
  EXPECT_EQ(p.x, 16);
  // Back from the screen to the parent's client area, which begins at 11, 31: 16 - 11 = 5 and 37 -
  // 31 = 6.
  ScreenToClient(top, &p);
  EXPECT_EQ(p.x, 5);
  EXPECT_EQ(p.y, 6);
  POINT q{1, 1};
  // Straight from child to parent, with no screen coordinates between: 1 + 5 = 6.
  MapWindowPoints(child, top, &q, 1);
  EXPECT_EQ(q.x, 6);
  EXPECT_EQ(WindowFromPoint(POINT{17, 38}), child);
  MoveWindow(child, 50, 50, 30, 10, TRUE);
  GetClientRect(child, &r);
  // The child has no border, so its client area is the full 30 by 10.
  EXPECT_EQ(r.right, 30);
  EXPECT_EQ(r.bottom, 10);
}

TEST_F(WindowTest, ScrollingMovesTheContentAndRepaintsTheUncoveredStrip) {
  EnsurePainterClass();
  HWND w = Make(WS_POPUP | WS_VISIBLE, 0, 100, 40, 40, nullptr, 0, u"Painter");
  gwes::test::Pump();  // red all over
  // Drawn outside WM_PAINT, so the blue exists only on the screen and any repaint of those rows
  // would turn them red.
  HDC dc = GetDC(w);
  RECT band{0, 20, 40, 30};
  HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
  FillRect(dc, &band, blue);
  DeleteObject(blue);
  ReleaseDC(w, dc);
  g_paints = 0;
  RECT uncovered;
  // Moves everything up by 10: the band from rows 20 to 30 goes to rows 10 to 20, and rows 30 to
  // 40 are left without content.
  ScrollWindowEx(w, 0, -10, nullptr, nullptr, nullptr, &uncovered, SW_INVALIDATE);
  EXPECT_EQ(uncovered.top, 30);
  EXPECT_EQ(uncovered.bottom, 40);
  gwes::test::ScreenImage before = gwes::test::GrabScreen();  // pumps: the strip repaints red
  EXPECT_EQ(g_paints, 1);
  // Only the strip is repainted. That is why the moved band stays blue though PainterProc fills
  // the whole client area.
  EXPECT_EQ(g_paintRect.top, 30);
  EXPECT_EQ(before.At(5, 100 + 15), RGB(0, 0, 255));  // the band moved up by ten
  // Row 25 was row 35 before the scroll, below the band, so its red moved up with the rest.
  EXPECT_EQ(before.At(5, 100 + 25), RGB(255, 0, 0));
}
