// The progress dialog and its worker: the queue with its duplicate rule, the
// run of one worker thread per dialog, and the window updates that the
// worker sends to the user-interface thread.
#include "server/sync_progress_dlg.h"

#include "server/call_executor.h"
#include "server/list_download_marks.h"
#include "server/sync_jobs.h"
#include "sync_trace.h"

#include "app/appdata.h"
#include "app/services.h"
#include "gwes/progress.h"
#include "mfc/ddx.h"
#include "mfc/thread.h"
#include "mfc/winapp.h"
#include "wince/systime.h"

#include <string>
#include <string_view>

namespace {

// Sent by the worker; the dialog runs them on the user-interface thread.
constexpr UINT WM_SYNC_STATUS = WM_APP + 0x233;
constexpr UINT WM_SYNC_SHOWBAR = WM_APP + 0x234;
constexpr UINT WM_SYNC_END = WM_APP + 0x235;

// The most of a status text the line shows: more than the screen holds
// (a server's error text may run to megabytes, whose layout alone would
// take seconds and hundreds of megabytes).
constexpr int kMaxStatusLength = 1000;

// How long the dialog, as it goes, waits for a worker it has told to stop:
// the worker finishes at most the exchange and the rows it is at.
constexpr DWORD kWorkerStopLimitMs = 10000;

}  // namespace

BEGIN_MESSAGE_MAP(CDownloadProgressDlg, CDialog)
  ON_WM_DESTROY()
  ON_MESSAGE(WM_SYNC_STATUS, OnSyncStatus)
  ON_MESSAGE(WM_SYNC_SHOWBAR, OnSyncShowBar)
  ON_MESSAGE(WM_SYNC_END, OnSyncEnd)
END_MESSAGE_MAP()

CDownloadProgressDlg::CDownloadProgressDlg(CWnd* pParent) : CDialog(kSyncDialogTemplate, pParent) {
  ResetQueue();
  m_nCurRoutineKind = 0;
}

CDownloadProgressDlg::~CDownloadProgressDlg() { ResetQueue(); }

void CDownloadProgressDlg::FreeLayout(DownloadItem& item) {
  if (item.bOwnsLayout && item.pLayout != nullptr) delete item.pLayout;
  item.pLayout = nullptr;
  item.bOwnsLayout = 0;
}

void CDownloadProgressDlg::AddDownloadItem(const DownloadItem& item) {
  for (INT_PTR i = 0; i < m_queue.GetSize(); ++i) {
    const DownloadItem& queued = m_queue[i];
    if (queued.nRoutineKind == item.nRoutineKind && queued.nCommand == item.nCommand &&
        queued.wTypeProp == item.wTypeProp && queued.strLocation == item.strLocation) {
      TraceQueued(item, false);
      if (item.bOwnsLayout) delete item.pLayout;
      return;
    }
  }
  TraceQueued(item, true);
  m_queue.Add(item);
}

void CDownloadProgressDlg::ResetQueue() {
  m_nCurDisplayFlag = 1;
  for (INT_PTR i = 0; i < m_queue.GetSize(); ++i) FreeLayout(m_queue[i]);
  m_queue.RemoveAll();
  m_strSummary.Empty();
}

int CDownloadProgressDlg::Run() {
  if (!HasItems()) {
    m_nLastResult = 1;
    return 1;
  }
  DoModal();
  return m_nLastResult;
}

INT_PTR CDownloadProgressDlg::DoModal() {
  m_bWorkerEnding = FALSE;
  m_bStopRequested = false;
  // Only a worker that ran the queue to its end makes the run a success: a
  // dialog closed before its worker began did no work.
  m_nLastResult = 0;
  m_nHeldEntries = m_nLeftOutEntries = 0;
  m_strFirstUnfitEntry.Empty();
  INT_PTR result = CDialog::DoModal();
  // Normally joined as the window goes; this covers a dialog that never got
  // a window.
  JoinWorker();
  // The dialog is gone by now: what did not fit is told once it has ended.
  if (m_nHeldEntries + m_nLeftOutEntries > 0) AfxMessageBox(UnfitEntriesText(), MB_OK | MB_ICONINFORMATION);
  return result;
}

void CDownloadProgressDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, kSyncProgressBar, m_progress);
}

BOOL CDownloadProgressDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  ShowProgressBar(m_nCurDisplayFlag);
  m_pThread = AfxBeginThread(SyncThreadProc, this, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
  if (m_pThread != nullptr) {
    m_pThread->m_bAutoDelete = FALSE;
    m_pThread->ResumeThread();
  } else {
    // Without a worker nothing would ever close the dialog.
    m_nLastResult = 0;
    m_bWorkerEnding = TRUE;
    EndDialog(IDCANCEL);
  }
  return TRUE;
}

void CDownloadProgressDlg::OnOK() {
  if (m_bWorkerEnding) CDialog::OnOK();
}

void CDownloadProgressDlg::OnCancel() {
  if (m_bWorkerEnding) CDialog::OnCancel();
}

void CDownloadProgressDlg::OnDestroy() {
  // Normally the worker has ended the dialog and is ending too; otherwise
  // (a close of the program, a failed call) the run ends here.
  JoinWorker();
  CDialog::OnDestroy();
}

// The wait takes what the worker sends meanwhile (its sends to this window
// come back at once while it goes, but it may still ask this thread to run
// a call), so the two never wait on each other.
void CDownloadProgressDlg::JoinWorker() {
  if (m_pThread == nullptr) return;
  RequestStop();
  HANDLE worker = m_pThread->m_hThread;
  const DWORD start = ::GetTickCount();
  DWORD outcome = WAIT_TIMEOUT;
  for (DWORD spent = 0; spent < kWorkerStopLimitMs; spent = ::GetTickCount() - start) {
    outcome = ::MsgWaitForMultipleObjects(1, &worker, FALSE, kWorkerStopLimitMs - spent, QS_SENDMESSAGE);
    if (outcome != WAIT_OBJECT_0 + 1) break;
    MSG msg;
    ::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
  }
  // A worker that does not stop in time is left to end by itself; its
  // thread object is not freed under it.
  if (outcome == WAIT_OBJECT_0) delete m_pThread;
  m_pThread = nullptr;
}

UINT CDownloadProgressDlg::SyncThreadProc(LPVOID pParam) {
  auto* dlg = static_cast<CDownloadProgressDlg*>(pParam);
  SetCallStopFlag(&dlg->m_bStopRequested);
  dlg->RunItems();
  SetCallStopFlag(nullptr);
  return 1;
}

void CDownloadProgressDlg::RunCurrentRoutine() {
  switch (m_nCurRoutineKind) {
    case 0: m_nLastResult = DownloadList(); return;
    case SYNC_OPEN_PO: m_nLastResult = DownloadOpenPurchaseOrders(); return;
    case SYNC_UNPAID_BILLS: m_nLastResult = DownloadUnpaidBills(); return;
    case SYNC_OPEN_INVOICES: m_nLastResult = DownloadOpenInvoices(); return;
    case SYNC_UNDEPOSITED_PAYMENTS: m_nLastResult = DownloadUndepositedPayments(); return;
    case SYNC_ESTIMATES: m_nLastResult = DownloadEstimates(); return;
    case SYNC_TIME_SHEETS: m_nLastResult = DownloadTimeSheets(); return;
    case SYNC_UPLOAD_NEW_COMPONENTS: m_nLastResult = UploadNewComponents(); return;
    default: break;
  }
  if (PFN_SYNCROUTINE routine = Services().syncRoutines.Get(m_nCurRoutineKind))
    m_nLastResult = routine(*this, static_cast<short>(m_nCurFirstArg & 0xFFFF));
}

int CDownloadProgressDlg::RunItems() {
  HWND hBar = ::GetDlgItem(m_hWnd, kSyncProgressBar);
  m_nLastResult = 1;
  if (m_queue.GetSize() == 0) {
    ::SendMessage(m_hWnd, WM_SYNC_END, IDOK, 0);
    return 1;
  }
  CAppData* app = GetAppData();
  // Every list of the run is marked as begun before the first task: a run
  // cut anywhere leaves the lists it did not finish marked, and the next
  // run fetches them.
  for (INT_PTR i = 0; i < m_queue.GetSize(); ++i) {
    const DownloadItem& item = m_queue[i];
    if (item.nRoutineKind == 0 && item.pTable != nullptr && item.pLayout != nullptr)
      BeginListDownloadMark(app->IsDefaultCompany(item.strLocation) ? CString() : item.strLocation, item.nCommand);
  }
  for (INT_PTR i = 0; i < m_queue.GetSize(); ++i) {
    if (m_bStopRequested) {
      m_nLastResult = 0;
      break;
    }
    DownloadItem& item = m_queue[i];
    m_nCurCommand = item.nCommand;
    m_strCurLocation = app->IsDefaultCompany(item.strLocation) ? CString() : item.strLocation;
    m_nCurRequestedKind = item.nRequestedKind;
    m_pCurTable = item.pTable;
    m_nCurRoutineKind = item.nRoutineKind;
    m_nCurDisplayFlag = item.nDisplayFlag;
    m_pCurLayout = item.pLayout;
    m_strCurDisplayName = item.strDisplayName;
    m_wCurTypeProp = item.wTypeProp;
    m_nCurFirstArg = item.nFirstArg;
    m_nCurSecondArg = item.nSecondArg;

    const int count = static_cast<int>(m_queue.GetSize());
    ::SendMessage(hBar, PBM_SETRANGE, 0, MAKELPARAM(0, count));
    ::SendMessage(hBar, PBM_SETSTEP, 1, 0);
    ::SendMessage(hBar, PBM_SETPOS, static_cast<WPARAM>(i + 1), 0);
    ShowProgressBar(FALSE);

    RunCurrentRoutine();
    TraceRun(m_queue[i], m_nLastResult);

    FreeLayout(m_queue[i]);
    m_pCurLayout = nullptr;
    if (m_nLastResult == 0) break;
  }
  if (m_nLastResult != 0 && m_nHeldEntries + m_nLeftOutEntries > 0) SetStatusText(UnfitEntriesText());
  ::SendMessage(m_hWnd, WM_SYNC_END, m_nLastResult != 0 ? IDOK : IDCANCEL, 0);
  return 1;
}

void CDownloadProgressDlg::SetStatusText(LPCTSTR pszText) {
  ::SendMessage(m_hWnd, WM_SYNC_STATUS, 0, reinterpret_cast<LPARAM>(pszText));
}

void CDownloadProgressDlg::ShowProgressBar(BOOL bHide) { ::SendMessage(m_hWnd, WM_SYNC_SHOWBAR, bHide, 0); }

void CDownloadProgressDlg::SetProgressRange(int nCount) {
  HWND hBar = ::GetDlgItem(m_hWnd, kSyncProgressBar);
  ::SendMessage(hBar, PBM_SETRANGE, 0, MAKELPARAM(0, nCount));
  ::SendMessage(hBar, PBM_SETSTEP, 1, 0);
  ::SendMessage(hBar, PBM_SETPOS, 0, 0);
}

void CDownloadProgressDlg::StepProgress() { ::SendMessage(::GetDlgItem(m_hWnd, kSyncProgressBar), PBM_STEPIT, 0, 0); }

void CDownloadProgressDlg::NoteUnfitEntry(BOOL bLeftOut, const CString& strEntry) {
  if (m_nHeldEntries + m_nLeftOutEntries == 0) m_strFirstUnfitEntry = strEntry;
  ++(bLeftOut ? m_nLeftOutEntries : m_nHeldEntries);
}

CString CDownloadProgressDlg::UnfitEntriesText() const {
  CString text;
  text.Format(u"Values that did not fit: held at a field's limit %d, left out %d; the first: %s", m_nHeldEntries,
              m_nLeftOutEntries, m_strFirstUnfitEntry.GetString());
  return text;
}

LRESULT CDownloadProgressDlg::OnSyncStatus(WPARAM, LPARAM lParam) {
  const std::u16string_view text(reinterpret_cast<LPCTSTR>(lParam));
  if (text.size() <= static_cast<size_t>(kMaxStatusLength)) {
    ::SetDlgItemText(m_hWnd, kSyncStatusLine, text.data());
  } else {
    const std::u16string shown = std::u16string(text.substr(0, kMaxStatusLength)) + u"...";
    ::SetDlgItemText(m_hWnd, kSyncStatusLine, shown.c_str());
  }
  return 0;
}

LRESULT CDownloadProgressDlg::OnSyncShowBar(WPARAM wParam, LPARAM) {
  ::ShowWindow(::GetDlgItem(m_hWnd, kSyncProgressBar), wParam ? SW_HIDE : SW_SHOW);
  ::ShowWindow(::GetDlgItem(m_hWnd, kSyncLabel), wParam ? SW_SHOW : SW_HIDE);
  return 0;
}

LRESULT CDownloadProgressDlg::OnSyncEnd(WPARAM wParam, LPARAM) {
  m_bWorkerEnding = TRUE;
  if (wParam == IDOK)
    OnOK();
  else
    OnCancel();
  return 0;
}
