// A synchronisation run: the queue with its duplicate rule, the worker that
// runs the tasks in order and stops at the first that fails, and the posts
// through which the worker's texts and positions reach the dialog's window.
#include "server/sync_run.h"

#include "server/call_executor.h"
#include "server/list_download_marks.h"
#include "sync_trace.h"

#include "app/appdata.h"
#include "gwes/progress.h"
#include "mfc/thread.h"
#include "wince/systime.h"

namespace {

// The workers running, and an event set while there are none.
std::mutex g_workersLock;
int g_nWorkers = 0;

HANDLE NoWorkerEvent() {
  static const HANDLE none = ::CreateEvent(nullptr, TRUE, TRUE, nullptr);
  return none;
}

void CountWorker(int nChange) {
  std::lock_guard<std::mutex> lock(g_workersLock);
  g_nWorkers += nChange;
  if (g_nWorkers == 0)
    ::SetEvent(NoWorkerEvent());
  else
    ::ResetEvent(NoWorkerEvent());
}

// Takes what the worker sends to this thread meanwhile (it may ask it to
// run a call or show a box), so the two never wait on each other.
BOOL WaitTakingSentMessages(HANDLE hEvent, DWORD dwLimitMs) {
  const DWORD start = ::GetTickCount();
  DWORD outcome = WAIT_TIMEOUT;
  for (DWORD spent = 0; spent < dwLimitMs; spent = ::GetTickCount() - start) {
    outcome = ::MsgWaitForMultipleObjects(1, &hEvent, FALSE, dwLimitMs - spent, QS_SENDMESSAGE);
    if (outcome != WAIT_OBJECT_0 + 1) break;
    MSG msg;
    ::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
  }
  return outcome == WAIT_OBJECT_0;
}

}  // namespace

CSyncRun::CSyncRun() : m_hWorkerEnded(::CreateEvent(nullptr, TRUE, FALSE, nullptr)) {}

CSyncRun::~CSyncRun() {
  ResetQueue();
  if (m_hWorkerEnded != nullptr) ::CloseHandle(m_hWorkerEnded);
}

void CSyncRun::FreeLayout(DownloadItem& item) {
  if (item.bOwnsLayout && item.pLayout != nullptr) delete item.pLayout;
  item.pLayout = nullptr;
  item.bOwnsLayout = 0;
}

void CSyncRun::AddDownloadItem(const DownloadItem& item) {
  for (INT_PTR i = 0; i < m_queue.GetSize(); ++i) {
    const DownloadItem& queued = m_queue[i];
    if (queued.pfnRoutine == item.pfnRoutine && queued.nCommand == item.nCommand &&
        queued.wTypeProp == item.wTypeProp && queued.strLocation == item.strLocation) {
      TraceQueued(item, false);
      if (item.bOwnsLayout) delete item.pLayout;
      return;
    }
  }
  TraceQueued(item, true);
  m_queue.Add(item);
}

void CSyncRun::ResetQueue() {
  m_nCurDisplayFlag = 1;
  for (INT_PTR i = 0; i < m_queue.GetSize(); ++i) FreeLayout(m_queue[i]);
  m_queue.RemoveAll();
}

void CSyncRun::AttachWindow(HWND hWnd) {
  std::lock_guard<std::mutex> lock(m_windowLock);
  m_hWnd = hWnd;
}

void CSyncRun::DetachWindow() {
  std::lock_guard<std::mutex> lock(m_windowLock);
  m_hWnd = nullptr;
  m_pendingTexts.clear();
}

BOOL CSyncRun::TakeStatusText(CString& strText) {
  std::lock_guard<std::mutex> lock(m_windowLock);
  if (m_pendingTexts.empty()) return FALSE;
  strText = m_pendingTexts.front();
  m_pendingTexts.pop_front();
  return TRUE;
}

BOOL CSyncRun::StartWorker(const std::shared_ptr<CSyncRun>& run) {
  run->m_bStopRequested = false;
  run->m_nLastResult = 0;
  run->m_nHeldEntries = run->m_nLeftOutEntries = 0;
  run->m_strFirstUnfitEntry.Empty();
  ::ResetEvent(run->m_hWorkerEnded);
  // The worker's own share of the run; it lets go of it as it ends.
  auto* share = new std::shared_ptr<CSyncRun>(run);
  CountWorker(+1);
  if (AfxBeginThread(WorkerProc, share) != nullptr) return TRUE;
  delete share;
  CountWorker(-1);
  return FALSE;
}

UINT CSyncRun::WorkerProc(LPVOID pParam) {
  std::unique_ptr<std::shared_ptr<CSyncRun>> share(static_cast<std::shared_ptr<CSyncRun>*>(pParam));
  CSyncRun& run = **share;
  SetCallStopFlag(&run.m_bStopRequested);
  run.RunItems();
  SetCallStopFlag(nullptr);
  ::SetEvent(run.m_hWorkerEnded);
  // A run the dialog left is freed here, before the worker counts as ended.
  share.reset();
  CountWorker(-1);
  return 1;
}

BOOL CSyncRun::WaitForWorker(DWORD dwLimitMs) { return WaitTakingSentMessages(m_hWorkerEnded, dwLimitMs); }

BOOL CSyncRun::WaitForEveryWorker(DWORD dwLimitMs) { return WaitTakingSentMessages(NoWorkerEvent(), dwLimitMs); }

void CSyncRun::RunItems() {
  m_nLastResult = 1;
  if (m_queue.GetSize() == 0) {
    Post(WM_SYNC_END, IDOK);
    return;
  }
  CAppData* app = GetAppData();
  // Every list of the run is marked as begun before the first task: a run
  // cut anywhere leaves the lists it did not finish marked, and the next
  // run fetches them.
  for (INT_PTR i = 0; i < m_queue.GetSize(); ++i) {
    const DownloadItem& item = m_queue[i];
    if (item.pTable != nullptr && item.pLayout != nullptr)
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
    m_nCurDisplayFlag = item.nDisplayFlag;
    m_pCurLayout = item.pLayout;
    m_strCurDisplayName = item.strDisplayName;
    m_wCurTypeProp = item.wTypeProp;
    m_nCurFirstArg = item.nFirstArg;
    m_nCurSecondArg = item.nSecondArg;

    SetProgressRange(static_cast<int>(m_queue.GetSize()));
    SetProgressPos(static_cast<int>(i + 1));
    ShowProgressBar(FALSE);

    if (item.pfnRoutine != nullptr) m_nLastResult = item.pfnRoutine(*this, static_cast<short>(m_nCurFirstArg & 0xFFFF));
    TraceRun(m_queue[i], m_nLastResult);

    FreeLayout(m_queue[i]);
    m_pCurLayout = nullptr;
    if (m_nLastResult == 0) break;
  }
  if (m_nLastResult != 0 && HasUnfitEntries()) SetStatusText(UnfitEntriesText());
  Post(WM_SYNC_END, m_nLastResult != 0 ? IDOK : IDCANCEL);
}

void CSyncRun::Post(UINT uMsg, WPARAM wParam) {
  std::lock_guard<std::mutex> lock(m_windowLock);
  if (m_hWnd != nullptr) ::PostMessage(m_hWnd, uMsg, wParam, 0);
}

void CSyncRun::SetStatusText(LPCTSTR pszText) {
  std::lock_guard<std::mutex> lock(m_windowLock);
  if (m_hWnd == nullptr) return;
  m_pendingTexts.emplace_back(pszText);
  ::PostMessage(m_hWnd, WM_SYNC_STATUS, 0, 0);
}

void CSyncRun::ShowProgressBar(BOOL bHide) { Post(WM_SYNC_SHOWBAR, bHide); }
void CSyncRun::SetProgressRange(int nCount) { Post(WM_SYNC_RANGE, static_cast<WPARAM>(nCount)); }
void CSyncRun::SetProgressPos(int nPos) { Post(WM_SYNC_POS, static_cast<WPARAM>(nPos)); }
void CSyncRun::StepProgress() { Post(WM_SYNC_STEP, 0); }

void CSyncRun::NoteUnfitEntry(BOOL bLeftOut, const CString& strEntry) {
  if (!HasUnfitEntries()) m_strFirstUnfitEntry = strEntry;
  ++(bLeftOut ? m_nLeftOutEntries : m_nHeldEntries);
}

CString CSyncRun::UnfitEntriesText() const {
  CString text;
  text.Format(u"Values that did not fit: held at a field's limit %d, left out %d; the first: %s", m_nHeldEntries,
              m_nLeftOutEntries, m_strFirstUnfitEntry.GetString());
  return text;
}
