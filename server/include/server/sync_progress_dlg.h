// The progress dialog of a synchronisation: it fills its run's queue, starts
// the run's worker as it opens and shows what the worker posts to it.
#pragma once

#include "mfc/commctrls.h"
#include "mfc/dialog.h"
#include "resources/resource.h"
#include "server/sync_run.h"

#include <memory>

// Template and control ids of the progress dialog.
enum : UINT {
  kSyncDialogTemplate = IDD_DOWNLOAD_PROGRESS,
  kSyncProgressBar = IDC_SYNC_PROGRESS,
  kSyncLabel = IDC_SYNC_LABEL,
  kSyncLabelHidden = IDC_SYNC_LABEL_HIDDEN,
  kSyncStatusLine = IDC_SYNC_STATUS,
};

// The dialog that shows a run. Its run outlives it while a worker that did
// not stop in time still holds it.
class CDownloadProgressDlg : public CDialog {
 public:
  explicit CDownloadProgressDlg(CWnd* pParent = nullptr);
  ~CDownloadProgressDlg() override;

  // Queues a copy unless an item of the same routine, command code,
  // type property and location is queued already; the queue owns the layout.
  void AddDownloadItem(const DownloadItem& item) { m_run->AddDownloadItem(item); }
  void ResetQueue();
  BOOL HasItems() const { return m_run->HasItems(); }
  // Runs the queue modally; 1 without showing anything when it is empty.
  int Run();
  INT_PTR DoModal() override;
  // Queues the tasks of one synchronisation kind.
  void QueueSync(int kind, int firstArg, int secondArg, LPCTSTR pszLocation);
  CDownloadItemArray& Queue() { return m_run->m_queue; }
  const CDownloadItemArray& Queue() const { return m_run->m_queue; }
  // The run the next DoModal starts.
  std::shared_ptr<CSyncRun> SyncRun() const { return m_run; }

  BOOL OnInitDialog() override;
  // Shows a text of the run on the status line; virtual so that a run's
  // texts can be followed.
  virtual void SetStatusText(LPCTSTR pszText);

  CString m_strSummary;
  int m_nLastResult = 1;
  CProgressCtrl m_progress;
  // How long the dialog, as it goes, waits for a worker it has told to stop.
  DWORD m_dwStopLimitMs;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  void OnCancel() override;
  afx_msg void OnDestroy();
  afx_msg LRESULT OnSyncStatus(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnSyncShowBar(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnSyncEnd(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnSyncRange(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnSyncPos(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnSyncStep(WPARAM wParam, LPARAM lParam);

  DECLARE_MESSAGE_MAP()

 private:
  void EndRun();

  std::shared_ptr<CSyncRun> m_run;
  BOOL m_bRunning = FALSE;
  // Only the worker ends the dialog: Escape or Enter never do.
  BOOL m_bWorkerEnding = FALSE;
};
