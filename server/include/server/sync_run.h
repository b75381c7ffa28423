// One synchronisation run: its queue of tasks, the task at hand, the values
// that did not fit, the stop request and the result. The progress dialog
// and its worker share it, so that a worker that outlives its dialog keeps
// what it uses: it reaches the dialog's window only by messages posted
// while the dialog is there, and frees the run when it ends.
#pragma once

#include "gwes/winuser.h"
#include "server/sync_kinds.h"
#include "store/table.h"

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>

// One queued task, copied by value into the queue.
struct DownloadItem {
  int nRequestedKind = 0;                // the synchronisation kind that queued it
  PFN_SYNCROUTINE pfnRoutine = nullptr;  // its kind's routine
  int nDisplayFlag = 1;                  // open with the "Downloading ..." label
  int bOwnsLayout = 0;
  CTable* pTable = nullptr;
  CRecord* pLayout = nullptr;
  WORD wTypeProp = 0;
  int nCommand = 0;
  int nFirstArg = 0;
  int nSecondArg = 0;
  CString strDisplayName;
  CString strLocation;
};

typedef CArray<DownloadItem, const DownloadItem&> CDownloadItemArray;

// Posted by the worker to the dialog's window.
enum : UINT {
  WM_SYNC_STATUS = WM_APP + 0x233,   // the next status text waits in the run
  WM_SYNC_SHOWBAR = WM_APP + 0x234,  // wParam: hide the bar, show the label
  WM_SYNC_END = WM_APP + 0x235,      // wParam: IDOK or IDCANCEL
  WM_SYNC_RANGE = WM_APP + 0x236,    // wParam: the bar's new range, position 0
  WM_SYNC_POS = WM_APP + 0x237,      // wParam: the bar's position
  WM_SYNC_STEP = WM_APP + 0x238,     // one step of the bar
};

class CSyncRun {
 public:
  CSyncRun();
  ~CSyncRun();
  CSyncRun(const CSyncRun&) = delete;
  CSyncRun& operator=(const CSyncRun&) = delete;

  // Queues a copy unless an item of the same routine, command code,
  // type property and location is queued already; the queue owns the layout.
  void AddDownloadItem(const DownloadItem& item);
  void ResetQueue();
  BOOL HasItems() const { return m_queue.GetSize() > 0; }

  // The window the run reports to; after DetachWindow nothing reaches it.
  void AttachWindow(HWND hWnd);
  void DetachWindow();
  // The oldest status text not yet shown; FALSE when none waits.
  BOOL TakeStatusText(CString& strText);

  // Starts the worker, which holds the run until it ends. FALSE when no
  // thread could be made.
  static BOOL StartWorker(const std::shared_ptr<CSyncRun>& run);
  // Waits at most dwLimitMs for the worker to end, running what it sends to
  // this thread meanwhile; TRUE when it ended.
  BOOL WaitForWorker(DWORD dwLimitMs);
  // The same for every run's worker, those that outlived their dialogs
  // too: TRUE when none is left. A worker counts as ended once it has let
  // go of its run.
  static BOOL WaitForEveryWorker(DWORD dwLimitMs);
  // The worker starts no further task, and its calls to the server fail at once.
  void RequestStop() { m_bStopRequested = true; }

  // Safe from the worker: each is posted to the window while there is one.
  void SetStatusText(LPCTSTR pszText);
  void ShowProgressBar(BOOL bHide);
  void SetProgressRange(int nCount);
  void SetProgressPos(int nPos);
  void StepProgress();
  // An entry of the server's with a value that does not fit its field: held
  // at the field's limit, or left out. The run goes on; its closing message
  // counts them and names the first.
  void NoteUnfitEntry(BOOL bLeftOut, const CString& strEntry);
  BOOL HasUnfitEntries() const { return m_nHeldEntries + m_nLeftOutEntries > 0; }
  CString UnfitEntriesText() const;

  // The routines, run on the worker with the current item's fields.
  int DownloadList();
  int DownloadTimeSheets();
  int DownloadOpenPurchaseOrders();
  int DownloadOpenInvoices();
  int DownloadUnpaidBills();
  int DownloadEstimates();
  int DownloadUndepositedPayments();
  int UploadNewComponents();

  CDownloadItemArray m_queue;
  // Read by the dialog only once the worker has ended.
  int m_nLastResult = 1;

  int m_nCurRequestedKind = 0;
  int m_nCurDisplayFlag = 1;
  CTable* m_pCurTable = nullptr;
  CRecord* m_pCurLayout = nullptr;
  WORD m_wCurTypeProp = 0;
  int m_nCurCommand = 0;
  CString m_strCurDisplayName;
  CString m_strCurLocation;
  int m_nCurFirstArg = 0;
  int m_nCurSecondArg = 0;

 private:
  static UINT WorkerProc(LPVOID pParam);
  void RunItems();
  void Post(UINT uMsg, WPARAM wParam);
  static void FreeLayout(DownloadItem& item);

  int m_nHeldEntries = 0;
  int m_nLeftOutEntries = 0;
  CString m_strFirstUnfitEntry;
  std::atomic<bool> m_bStopRequested{false};
  HANDLE m_hWorkerEnded = nullptr;

  // Guards the window handle and the texts on their way to it.
  std::mutex m_windowLock;
  HWND m_hWnd = nullptr;
  std::deque<CString> m_pendingTexts;
};
