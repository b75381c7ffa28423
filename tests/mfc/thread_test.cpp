// AfxBeginThread: worker and user-interface forms, suspension, joining.
#include <atomic>

#include <gtest/gtest.h>

#include "mfc/core.h"
#include "wince/systime.h"

namespace {

// Exercises threads started from a plain function and from a runtime class. The worker tests start
// suspended, so that m_bAutoDelete can be cleared before the thread is able to finish; they then
// resume it, wait on its handle, read the exit code and delete the object. The class-based test
// leaves auto-delete on and polls static counters instead. The last test checks runtime class
// names, ancestry and creation by class.
UINT AddOne(LPVOID param) {
  auto* value = static_cast<std::atomic<int>*>(param);
  ++*value;
  return 7;
}

UINT EndEarly(LPVOID param) {
  *static_cast<bool*>(param) = AfxGetThread() != nullptr;
  // AfxEndThread does not return, so no return statement follows; 9 becomes the thread's exit
  // code.
  AfxEndThread(9);
}

TEST(AfxBeginThread, WorkerRunsAndIsJoinedByItsHandle) {
  std::atomic<int> value{0};
  CWinThread* thread = AfxBeginThread(AddOne, &value, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
  ASSERT_NE(thread, nullptr);
  thread->m_bAutoDelete = FALSE;  // keep the object to read the exit code
  // The timeout together with an untouched value shows that the thread is held until ResumeThread.
  EXPECT_EQ(WaitForSingleObject(thread->m_hThread, 50), WAIT_TIMEOUT);
  EXPECT_EQ(value.load(), 0);
  thread->ResumeThread();
  ASSERT_EQ(WaitForSingleObject(thread->m_hThread, 5000), WAIT_OBJECT_0);
  EXPECT_EQ(value.load(), 1);
  DWORD code = 0;
  EXPECT_TRUE(GetExitCodeThread(thread->m_hThread, &code));
  EXPECT_EQ(code, 7u);
  EXPECT_NE(thread->m_nThreadID, 0u);
  delete thread;
}

TEST(AfxBeginThread, EndThreadGivesTheExitCode) {
  bool hadThreadObject = false;
  CWinThread* thread = AfxBeginThread(EndEarly, &hadThreadObject, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
  ASSERT_NE(thread, nullptr);
  thread->m_bAutoDelete = FALSE;
  thread->ResumeThread();
  ASSERT_EQ(WaitForSingleObject(thread->m_hThread, 5000), WAIT_OBJECT_0);
  DWORD code = 0;
  GetExitCodeThread(thread->m_hThread, &code);
  EXPECT_EQ(code, 9u);
  EXPECT_TRUE(hadThreadObject);
  delete thread;
}

// Counts the calls of its life; deletes itself at the end (auto-delete).
class CCountingThread : public CWinThread {
  DECLARE_DYNCREATE(CCountingThread)
 public:
  // Static, so the counts outlive the object, and atomic, because the new thread writes them while
  // the test reads.
  static std::atomic<int> inits, exits, deleted;
  BOOL InitInstance() override {
    ++inits;
    return TRUE;
  }
  int ExitInstance() override {
    ++exits;
    return 3;
  }
  ~CCountingThread() override { ++deleted; }
};
std::atomic<int> CCountingThread::inits{0}, CCountingThread::exits{0}, CCountingThread::deleted{0};
IMPLEMENT_DYNCREATE(CCountingThread, CWinThread)

TEST(AfxBeginThread, UserInterfaceThreadRunsItsLifeAndDeletesItself) {
  CCountingThread::inits = CCountingThread::exits = CCountingThread::deleted = 0;
  CWinThread* thread = AfxBeginThread(RUNTIME_CLASS(CCountingThread));
  ASSERT_NE(thread, nullptr);
  // The object deletes itself (and closes its handle) when the thread ends,
  // so the test watches the counters rather than the handle.
  for (int i = 0; i < 500 && CCountingThread::deleted.load() == 0; ++i) Sleep(10);
  // The destructor raises deleted last, so the other two counts are settled once the loop sees it.
  EXPECT_EQ(CCountingThread::inits.load(), 1);
  EXPECT_EQ(CCountingThread::exits.load(), 1);
  EXPECT_EQ(CCountingThread::deleted.load(), 1);
}

TEST(CObject, RunTimeClasses) {
  CFileException e;
  EXPECT_TRUE(e.IsKindOf(RUNTIME_CLASS(CException)));
  EXPECT_TRUE(e.IsKindOf(RUNTIME_CLASS(CObject)));
  EXPECT_FALSE(e.IsKindOf(RUNTIME_CLASS(CMemoryException)));
  EXPECT_STREQ(e.GetRuntimeClass()->m_lpszClassName, "CFileException");
  CObject* made = RUNTIME_CLASS(CCountingThread)->CreateObject();
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CCountingThread)));
  EXPECT_EQ(RUNTIME_CLASS(CFileException)->CreateObject(), nullptr);  // not DYNCREATE
  delete made;
  // Deleting made raised the counter on this thread, so it is put back to zero.
  CCountingThread::deleted = 0;
}

}  // namespace
