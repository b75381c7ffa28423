// The synchronisation runner: a queue of tasks, the progress dialog that
// shows a run, and the one worker thread per run that executes the tasks in
// order and stops at the first that fails. The routines that serve the
// tasks are members of the dialog, so that they reach its status line and
// progress bar.
#pragma once

#include "app/services.h"
#include "mfc/commctrls.h"
#include "mfc/dialog.h"
#include "resources/resource.h"
#include "store/table.h"

#include <atomic>

class CWinThread;

// Template and control ids of the progress dialog.
enum : UINT {
  kSyncDialogTemplate = IDD_DOWNLOAD_PROGRESS,
  kSyncProgressBar = IDC_SYNC_PROGRESS,
  kSyncLabel = IDC_SYNC_LABEL,
  kSyncLabelHidden = IDC_SYNC_LABEL_HIDDEN,
  kSyncStatusLine = IDC_SYNC_STATUS,
};

// One queued task, copied by value into the queue.
struct DownloadItem {
  int nRoutineKind = 0;    // 0 list download, 7..27 the routine of that kind
  int nRequestedKind = 0;  // the synchronisation kind that queued it
  int nDisplayFlag = 1;    // open with the "Downloading ..." label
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

class CDownloadProgressDlg;

// The routines of the upload kinds (13 to 27 but 16) live with the uploads
// and reach the dialog as the services' synchronisation routines. A kind
// without a routine is queued but not run: it leaves the last result as it
// was.

class CDownloadProgressDlg : public CDialog {
 public:
  explicit CDownloadProgressDlg(CWnd* pParent = nullptr);
  ~CDownloadProgressDlg() override;

  // Queues a copy unless an item of the same routine kind, command code,
  // type property and location is queued already; the queue owns the layout.
  void AddDownloadItem(const DownloadItem& item);
  void ResetQueue();
  BOOL HasItems() const { return m_queue.GetSize() > 0; }
  // Runs the queue modally; 1 without showing anything when it is empty.
  int Run();
  INT_PTR DoModal() override;
  // Queues the tasks of one synchronisation kind (1 to 27).
  void QueueSync(int kind, int firstArg, int secondArg, LPCTSTR pszLocation);

  BOOL OnInitDialog() override;
  // Tells the worker to stop: it starts no further task, and its calls to
  // the server fail at once. Whatever ends the dialog does this.
  void RequestStop() { m_bStopRequested = true; }
  // The worker's body.
  int RunItems();
  static UINT SyncThreadProc(LPVOID pParam);

  // Safe from the worker: each reaches the window by a sent message. The
  // status line is virtual so that a run's texts can be followed.
  virtual void SetStatusText(LPCTSTR pszText);
  void ShowProgressBar(BOOL bHide);
  void SetProgressRange(int nCount);
  void StepProgress();
  // An entry of the server's with a value that does not fit its field: held
  // at the field's limit, or left out. The run goes on; its closing message
  // counts them and names the first.
  void NoteUnfitEntry(BOOL bLeftOut, const CString& strEntry);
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

  CString m_strSummary;
  int m_nLastResult = 1;
  CProgressCtrl m_progress;
  CWinThread* m_pThread = nullptr;
  CDownloadItemArray m_queue;

  int m_nCurRoutineKind = 0;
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
  int m_nHeldEntries = 0;
  int m_nLeftOutEntries = 0;
  CString m_strFirstUnfitEntry;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  void OnCancel() override;
  afx_msg void OnDestroy();
  afx_msg LRESULT OnSyncStatus(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnSyncShowBar(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnSyncEnd(WPARAM wParam, LPARAM lParam);

  DECLARE_MESSAGE_MAP()

 private:
  void RunCurrentRoutine();
  void JoinWorker();
  static void FreeLayout(DownloadItem& item);

  // Only the worker ends the dialog: Escape or Enter never do.
  BOOL m_bWorkerEnding = FALSE;
  std::atomic<bool> m_bStopRequested{false};
};
