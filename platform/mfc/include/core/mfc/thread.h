// CWinThread and AfxBeginThread: the framework's threads on the system's
// thread objects.
//
// A worker thread runs a plain function. A user-interface thread is a class
// derived from CWinThread: InitInstance, then Run, then ExitInstance. The
// core's Run has no message loop; the window part installs one with
// AfxSetThreadRunHook so that every thread (and the application) gets it.
#pragma once

#include "mfc/object.h"
#include "wince/handle.h"
#include "wince/threads.h"

class CWnd;

typedef UINT (*AFX_THREADPROC)(LPVOID pParam);

class CWinThread : public CObject {
  DECLARE_DYNAMIC(CWinThread)
 public:
  CWinThread();
  CWinThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam);
  CWinThread(const CWinThread&) = delete;
  CWinThread& operator=(const CWinThread&) = delete;
  ~CWinThread() override;  // closes the thread's handle; the thread itself runs on

  // Starts the thread (suspended with CREATE_SUSPENDED). FALSE when the
  // system cannot make it; the object is then not deleted.
  BOOL CreateThread(DWORD dwCreateFlags = 0, UINT nStackSize = 0, LPSECURITY_ATTRIBUTES lpSecurityAttrs = nullptr);
  DWORD ResumeThread();
  int GetThreadPriority();
  BOOL SetThreadPriority(int nPriority);
  operator HANDLE() const { return m_hThread; }

  // The user-interface thread's life; worker threads do not call them.
  virtual BOOL InitInstance();
  virtual int Run();
  virtual int ExitInstance();
  // Called when the thread ends; deletes the object when m_bAutoDelete.
  virtual void Delete();

  HANDLE m_hThread;
  DWORD m_nThreadID;
  BOOL m_bAutoDelete;  // delete the object when the thread ends (default TRUE)
  CWnd* m_pMainWnd;
  CWnd* m_pActiveWnd;

 protected:
  AFX_THREADPROC m_pfnThreadProc;
  LPVOID m_pThreadParams;

 private:
  static DWORD WINAPI ThreadEntry(LPVOID pThis);
};

// Worker form: runs pfnThreadProc(pParam). Returns the new thread's object,
// or null when the thread could not be started.
CWinThread* AfxBeginThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam, int nPriority = THREAD_PRIORITY_NORMAL,
                           UINT nStackSize = 0, DWORD dwCreateFlags = 0,
                           LPSECURITY_ATTRIBUTES lpSecurityAttrs = nullptr);
// User-interface form: creates an object of a DYNCREATE class derived from CWinThread.
CWinThread* AfxBeginThread(const CRuntimeClass* pThreadClass, int nPriority = THREAD_PRIORITY_NORMAL,
                           UINT nStackSize = 0, DWORD dwCreateFlags = 0,
                           LPSECURITY_ATTRIBUTES lpSecurityAttrs = nullptr);
// Ends the calling framework thread with the exit code (unwinding its stack).
[[noreturn]] void AfxEndThread(UINT nExitCode, BOOL bDelete = TRUE);
// The framework thread object of the calling thread; null on other threads.
CWinThread* AfxGetThread();
// Sets the thread object that stands for the calling thread (the
// application object on the main thread).
void AfxSetThread(CWinThread* pThread);

// The message loop the window part gives CWinThread::Run; without one Run
// just calls ExitInstance.
typedef int (*AFX_THREADRUNHOOK)(CWinThread* pThread);
void AfxSetThreadRunHook(AFX_THREADRUNHOOK pfnRun);
