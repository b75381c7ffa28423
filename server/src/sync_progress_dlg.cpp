// The progress dialog: it starts its run's worker as it opens, shows the
// texts and positions the worker posts, and as it goes tells the worker to
// stop and waits for it a bounded time.
#include "server/sync_progress_dlg.h"

#include "gwes/progress.h"
#include "mfc/ddx.h"
#include "mfc/winapp.h"

#include <string>
#include <string_view>

namespace {

// The most of a status text the line shows: more than the screen holds
// (a server's error text may run to megabytes, whose layout alone would
// take seconds and hundreds of megabytes).
constexpr int kMaxStatusLength = 1000;

// The worker finishes at most the exchange and the rows it is at.
constexpr DWORD kWorkerStopLimitMs = 10000;

}  // namespace

BEGIN_MESSAGE_MAP(CDownloadProgressDlg, CDialog)
  ON_WM_DESTROY()
  ON_MESSAGE(WM_SYNC_STATUS, OnSyncStatus)
  ON_MESSAGE(WM_SYNC_SHOWBAR, OnSyncShowBar)
  ON_MESSAGE(WM_SYNC_END, OnSyncEnd)
  ON_MESSAGE(WM_SYNC_RANGE, OnSyncRange)
  ON_MESSAGE(WM_SYNC_POS, OnSyncPos)
  ON_MESSAGE(WM_SYNC_STEP, OnSyncStep)
END_MESSAGE_MAP()

CDownloadProgressDlg::CDownloadProgressDlg(CWnd* pParent)
    : CDialog(kSyncDialogTemplate, pParent), m_dwStopLimitMs(kWorkerStopLimitMs), m_run(std::make_shared<CSyncRun>()) {}

CDownloadProgressDlg::~CDownloadProgressDlg() { ResetQueue(); }

void CDownloadProgressDlg::ResetQueue() {
  m_run->ResetQueue();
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
  // Only a worker that ran the queue to its end makes the run a success: a
  // dialog closed before its worker began did no work.
  m_nLastResult = 0;
  INT_PTR result = CDialog::DoModal();
  // Normally the run ended as the window went; this covers a dialog that
  // never got a window.
  EndRun();
  // The dialog is gone by now: what did not fit is told once it has ended.
  if (m_run->HasUnfitEntries()) AfxMessageBox(m_run->UnfitEntriesText(), MB_OK | MB_ICONINFORMATION);
  return result;
}

void CDownloadProgressDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, kSyncProgressBar, m_progress);
}

BOOL CDownloadProgressDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  OnSyncShowBar(m_run->m_nCurDisplayFlag, 0);
  m_run->AttachWindow(m_hWnd);
  m_bRunning = CSyncRun::StartWorker(m_run);
  if (!m_bRunning) {
    // Without a worker nothing would ever close the dialog.
    m_run->DetachWindow();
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
  EndRun();
  CDialog::OnDestroy();
}

// A worker that does not stop in time keeps the run and posts nowhere; the
// dialog goes on with a run of its own.
void CDownloadProgressDlg::EndRun() {
  if (!m_bRunning) return;
  m_bRunning = FALSE;
  m_run->RequestStop();
  m_run->DetachWindow();
  if (!m_run->WaitForWorker(m_dwStopLimitMs)) {
    m_nLastResult = 0;
    m_run = std::make_shared<CSyncRun>();
    return;
  }
  m_nLastResult = m_run->m_nLastResult;
}

void CDownloadProgressDlg::SetStatusText(LPCTSTR pszText) {
  const std::u16string_view text(pszText);
  if (text.size() <= static_cast<size_t>(kMaxStatusLength)) {
    ::SetDlgItemText(m_hWnd, kSyncStatusLine, text.data());
  } else {
    const std::u16string shown = std::u16string(text.substr(0, kMaxStatusLength)) + u"...";
    ::SetDlgItemText(m_hWnd, kSyncStatusLine, shown.c_str());
  }
}

LRESULT CDownloadProgressDlg::OnSyncStatus(WPARAM, LPARAM) {
  CString text;
  if (m_run->TakeStatusText(text)) SetStatusText(text);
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

LRESULT CDownloadProgressDlg::OnSyncRange(WPARAM wParam, LPARAM) {
  HWND hBar = ::GetDlgItem(m_hWnd, kSyncProgressBar);
  ::SendMessage(hBar, PBM_SETRANGE, 0, MAKELPARAM(0, static_cast<int>(wParam)));
  ::SendMessage(hBar, PBM_SETSTEP, 1, 0);
  ::SendMessage(hBar, PBM_SETPOS, 0, 0);
  return 0;
}

LRESULT CDownloadProgressDlg::OnSyncPos(WPARAM wParam, LPARAM) {
  ::SendMessage(::GetDlgItem(m_hWnd, kSyncProgressBar), PBM_SETPOS, wParam, 0);
  return 0;
}

LRESULT CDownloadProgressDlg::OnSyncStep(WPARAM, LPARAM) {
  ::SendMessage(::GetDlgItem(m_hWnd, kSyncProgressBar), PBM_STEPIT, 0, 0);
  return 0;
}
