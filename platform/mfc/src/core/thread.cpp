// CWinThread and AfxBeginThread.
#include "mfc/thread.h"

#include <atomic>

IMPLEMENT_DYNAMIC(CWinThread, CObject)

namespace {

// Set by ThreadEntry or AfxSetThread. While it is null, AfxEndThread ends the thread directly
// instead of throwing.
thread_local CWinThread* t_currentThread = nullptr;
// Atomic because one thread may install the hook while others read it in Run.
std::atomic<AFX_THREADRUNHOOK> g_runHook{nullptr};

// Thrown by AfxEndThread and caught where the thread began, so that the
// thread's stack is unwound and its objects destroyed.
struct EndThreadSignal {
  UINT exitCode;
  BOOL deleteObject;
};

}  // namespace

CWinThread::CWinThread() : CWinThread(nullptr, nullptr) {}

CWinThread::CWinThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam)
    : m_hThread(nullptr),
      m_nThreadID(0),
      m_bAutoDelete(TRUE),
      m_pMainWnd(nullptr),
      m_pActiveWnd(nullptr),
      m_pfnThreadProc(pfnThreadProc),
      m_pThreadParams(pParam) {}

CWinThread::~CWinThread() {
  if (m_hThread) CloseHandle(m_hThread);
}

BOOL CWinThread::CreateThread(DWORD dwCreateFlags, UINT nStackSize, LPSECURITY_ATTRIBUTES lpSecurityAttrs) {
  ASSERT(m_hThread == nullptr);
  // Always start suspended: the handle and id must be stored before the
  // thread can run (and perhaps delete this object).
  DWORD id = 0;
  HANDLE h = ::CreateThread(lpSecurityAttrs, nStackSize, &CWinThread::ThreadEntry, this,
                            dwCreateFlags | CREATE_SUSPENDED, &id);
  if (!h) return FALSE;
  m_hThread = h;
  m_nThreadID = id;
  // Resumes through the local handle: once the thread runs, this object may already be gone, so no
  // member may be touched after this call.
  if (!(dwCreateFlags & CREATE_SUSPENDED)) ::ResumeThread(h);
  return TRUE;
}

DWORD CWinThread::ResumeThread() { return ::ResumeThread(m_hThread); }
int CWinThread::GetThreadPriority() { return ::GetThreadPriority(m_hThread); }
BOOL CWinThread::SetThreadPriority(int nPriority) { return ::SetThreadPriority(m_hThread, nPriority); }

// FALSE makes ThreadEntry skip Run and go straight to ExitInstance, so a thread class that wants
// Run must override this.
BOOL CWinThread::InitInstance() { return FALSE; }

// With a hook installed, its result becomes the exit code and ExitInstance is not called from
// here.
int CWinThread::Run() {
  AFX_THREADRUNHOOK hook = g_runHook.load();
  return hook ? hook(this) : ExitInstance();
}

int CWinThread::ExitInstance() { return 0; }

// Deleting the object also closes m_hThread in the destructor. Code that waits on the handle must
// clear m_bAutoDelete before the thread can finish.
void CWinThread::Delete() {
  if (m_bAutoDelete) delete this;
}

// A thread with a procedure runs just that; otherwise InitInstance chooses between Run and
// ExitInstance. EndThreadSignal arrives here from any depth and supplies both the exit code and
// the delete choice.
DWORD WINAPI CWinThread::ThreadEntry(LPVOID pThis) {
  auto* thread = static_cast<CWinThread*>(pThis);
  t_currentThread = thread;
  UINT exitCode = 0;
  BOOL deleteObject = TRUE;
  try {
    if (thread->m_pfnThreadProc) {
      exitCode = thread->m_pfnThreadProc(thread->m_pThreadParams);
    } else if (thread->InitInstance()) {
      exitCode = static_cast<UINT>(thread->Run());
    } else {
      exitCode = static_cast<UINT>(thread->ExitInstance());
    }
  } catch (const EndThreadSignal& signal) {
    exitCode = signal.exitCode;
    deleteObject = signal.deleteObject;
  }
  // Cleared before Delete, so AfxGetThread returns null while the thread object's destructor runs.
  // The exit code is a local and outlives the object.
  t_currentThread = nullptr;
  if (deleteObject) thread->Delete();
  return exitCode;
}

namespace {

CWinThread* Start(CWinThread* thread, int nPriority, UINT nStackSize, DWORD dwCreateFlags,
                  LPSECURITY_ATTRIBUTES lpSecurityAttrs) {
  // Suspended whatever the caller asked, so that the priority is set before the first instruction
  // runs. The caller's own flag is honoured below.
  if (!thread->CreateThread(dwCreateFlags | CREATE_SUSPENDED, nStackSize, lpSecurityAttrs)) {
    delete thread;
    return nullptr;
  }
  thread->SetThreadPriority(nPriority);
  if (!(dwCreateFlags & CREATE_SUSPENDED)) thread->ResumeThread();
  // With auto-delete on and no suspended start, the thread may already have finished and deleted
  // this object, so callers that need the pointer should start suspended.
  return thread;
}

}  // namespace

CWinThread* AfxBeginThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam, int nPriority, UINT nStackSize,
                           DWORD dwCreateFlags, LPSECURITY_ATTRIBUTES lpSecurityAttrs) {
  ASSERT(pfnThreadProc != nullptr);
  return Start(new CWinThread(pfnThreadProc, pParam), nPriority, nStackSize, dwCreateFlags, lpSecurityAttrs);
}

CWinThread* AfxBeginThread(const CRuntimeClass* pThreadClass, int nPriority, UINT nStackSize, DWORD dwCreateFlags,
                           LPSECURITY_ATTRIBUTES lpSecurityAttrs) {
  ASSERT(pThreadClass != nullptr && pThreadClass->IsDerivedFrom(RUNTIME_CLASS(CWinThread)));
  CObject* object = pThreadClass->CreateObject();
  // Gives null both when the class has no factory and when the object is of another type; deleting
  // null is harmless.
  auto* thread = dynamic_cast<CWinThread*>(object);
  if (!thread) {
    delete object;
    return nullptr;
  }
  return Start(thread, nPriority, nStackSize, dwCreateFlags, lpSecurityAttrs);
}

void AfxEndThread(UINT nExitCode, BOOL bDelete) {
  if (t_currentThread) throw EndThreadSignal{nExitCode, bDelete};
  ExitThread(nExitCode);
}

CWinThread* AfxGetThread() { return t_currentThread; }
void AfxSetThread(CWinThread* pThread) { t_currentThread = pThread; }
void AfxSetThreadRunHook(AFX_THREADRUNHOOK pfnRun) { g_runHook.store(pfnRun); }
