// CWnd's default message handlers (each passes the message on to the
// window's own procedure), its modal loop and its data exchange.
#include <algorithm>
#include <mutex>
#include <string>

#include "handlemap.h"
#include "mfc/dc.h"
#include "mfc/ddx.h"
#include "mfc/winapp.h"
#include "mfc/wnd.h"
#include "wince/rsrc.h"

// Supplies CWnd's fallback handlers, the message pump, modal loops and dialog data exchange. A
// handler normally sends the current message on through Default; those for drawing, colour and
// scrolling first offer it to the child control's object. RunModalLoop lets the window system run
// the loop for dialogs and pumps through AfxPumpMessage for other windows. Both forms run while
// WF_CONTINUEMODAL is set, and EndModalLoop stores the result and clears that flag.
BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()

int CWnd::OnCreate(LPCREATESTRUCT) { return static_cast<int>(Default()); }
// Here and in the handlers like it the arguments go unused, because Default resends the message as
// it was received. An override that passes changed values to the base handler changes nothing.
void CWnd::OnDestroy() { Default(); }
void CWnd::OnNcDestroy() { Default(); }
void CWnd::OnClose() { Default(); }
void CWnd::OnPaint() { Default(); }
BOOL CWnd::OnEraseBkgnd(CDC*) { return static_cast<BOOL>(Default()); }
// Reached through a parent's own colour handler calling the base class, so the control still gets
// its chance to choose a brush. If it returns none, ReflectChildNotify gives FALSE and the
// window's procedure decides.
HBRUSH CWnd::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT) {
  const MSG* msg = GetCurrentMessage();
  LRESULT result = 0;
  if (pWnd != nullptr && msg != nullptr &&
      ReflectChildNotify(pWnd->m_hWnd, msg->message, reinterpret_cast<WPARAM>(pDC->m_hDC),
                         reinterpret_cast<LPARAM>(pWnd->m_hWnd), &result))
    return reinterpret_cast<HBRUSH>(result);
  return reinterpret_cast<HBRUSH>(Default());
}
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnMove(int, int) { Default(); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnActivate(UINT, CWnd*, BOOL) { Default(); }
void CWnd::OnSettingChange(UINT, LPCTSTR) { Default(); }
// A map entry in the parent keeps OnWndMsg from reflecting the message, so the control's object is
// asked here instead. Menu items have no control window and go straight to Default.
void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT lpDrawItemStruct) {
  const MSG* msg = GetCurrentMessage();
  LRESULT result = 0;
  if (lpDrawItemStruct != nullptr && lpDrawItemStruct->CtlType != ODT_MENU && msg != nullptr &&
      ReflectChildNotify(lpDrawItemStruct->hwndItem, WM_DRAWITEM, msg->wParam, msg->lParam, &result))
    return;
  Default();
}
void CWnd::OnMeasureItem(int, LPMEASUREITEMSTRUCT) { Default(); }
// A null pScrollBar has no control object to ask, so the message goes to the window's own
// procedure.
void CWnd::OnHScroll(UINT, UINT, CScrollBar* pScrollBar) {
  const MSG* msg = GetCurrentMessage();
  LRESULT result = 0;
  if (pScrollBar != nullptr && msg != nullptr &&
      ReflectChildNotify(reinterpret_cast<CWnd*>(pScrollBar)->m_hWnd, WM_HSCROLL, msg->wParam, msg->lParam, &result))
    return;
  Default();
}
void CWnd::OnVScroll(UINT, UINT, CScrollBar* pScrollBar) {
  const MSG* msg = GetCurrentMessage();
  LRESULT result = 0;
  if (pScrollBar != nullptr && msg != nullptr &&
      ReflectChildNotify(reinterpret_cast<CWnd*>(pScrollBar)->m_hWnd, WM_VSCROLL, msg->wParam, msg->lParam, &result))
    return;
  Default();
}
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
void CWnd::OnEnable(BOOL) { Default(); }
UINT CWnd::OnGetDlgCode() { return static_cast<UINT>(Default()); }
void CWnd::OnCancelMode() { Default(); }
void CWnd::OnWindowPosChanged(WINDOWPOS*) { Default(); }
void CWnd::OnSysCommand(UINT, LPARAM) { Default(); }
void CWnd::OnCaptureChanged(CWnd*) { Default(); }

// ---------------------------------------------------------------------------
// Modal loop

BOOL AfxIsIdleMessage(const MSG* pMsg) {
  // Mouse moves, paints and the system timer tick do not end idleness.
  return pMsg->message != WM_MOUSEMOVE && pMsg->message != WM_PAINT && pMsg->message != 0x0118;
}

namespace {
// Holds the last message fetched on this thread. A handler that runs a nested loop overwrites it,
// so after a dispatch it may no longer be the message the outer pump fetched.
thread_local MSG t_msgCur{};
}

const MSG* AfxCurrentPumpedMessage() { return &t_msgCur; }

// FALSE means WM_QUIT was fetched. A message consumed by pre-translation still counts as pumped,
// but is neither translated nor dispatched.
BOOL AfxPumpMessage() {
  MSG& msg = t_msgCur;
  if (!::GetMessageW(&msg, nullptr, 0, 0)) return FALSE;
  CWinApp* app = AfxGetApp();
  const BOOL taken = app != nullptr ? app->PreTranslateMessage(&msg) : CWnd::WalkPreTranslateTree(nullptr, &msg);
  if (!taken) {
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
  }
  return TRUE;
}

namespace {
bool IsDialogWindow(HWND hWnd);
}

BOOL CWnd::ContinueModal() { return (m_nFlags & WF_CONTINUEMODAL) != 0; }

void CWnd::EndModalLoop(int nResult) {
  // Stored before the flag is cleared, because the loop may return this value as soon as it sees
  // the flag down. A second call only replaces the result.
  m_nModalResult = nResult;
  if ((m_nFlags & WF_CONTINUEMODAL) != 0) {
    m_nFlags &= ~WF_CONTINUEMODAL;
    if (IsDialogWindow(m_hWnd)) {
      ::EndDialog(m_hWnd, nResult);  // the window system's loop ends on this
    } else {
      // The loop may be blocked in GetMessageW and would not look at the flag until some message
      // arrived.
      PostMessage(WM_NULL);  // wakes the loop, also from another thread
    }
  }
}

namespace {

bool IsDialogWindow(HWND hWnd) {
  WCHAR name[16] = {0};
  ::GetClassNameW(hWnd, name, 16);
  return std::u16string(name) == WC_DIALOG;
}

// The framework's pre-translation for every loop and for the test driver:
// the windows from the message's window up get their PreTranslateMessage;
// a dialog without an object behind it still gets its dialog keys.
bool FrameworkMessageFilter(MSG& msg) {
  CWinApp* app = AfxGetApp();
  if (app != nullptr ? app->PreTranslateMessage(&msg) : CWnd::WalkPreTranslateTree(nullptr, &msg)) return true;
  // A window system dialog without a framework object (a message box, a
  // plain dialog) keeps the dialog keys of its top-level window.
  HWND top = msg.hwnd;
  // Climbs only while the window is a child. For a popup GetParent returns the owner, and its keys
  // belong to the popup itself.
  while (top != nullptr && (::GetWindowLongW(top, GWL_STYLE) & WS_CHILD) != 0 && ::GetParent(top) != nullptr)
    top = ::GetParent(top);
  // A top-level window with an object was already offered the message by the walk above, so only
  // one without an object gets dialog key handling here.
  return top != nullptr && CWnd::FromHandlePermanent(top) == nullptr && ::IsDialogMessageW(top, &msg);
}

}  // namespace

// Window creation and modal loops both call this; the filter is set on the first call only.
void AfxInstallMessageFilter() {
  static std::once_flag once;
  std::call_once(once, [] { gwes::SetMessageFilter(&FrameworkMessageFilter); });
}

// The caller must have set WF_CONTINUEMODAL, which is only tested here. Without it no loop runs
// and the stored m_nModalResult comes back at once.
int CWnd::RunModalLoop(DWORD dwFlags) {
  AfxInstallMessageFilter();
  m_nFlags |= WF_MODALLOOP;
  if (IsDialogWindow(m_hWnd)) {
    // The window system runs dialogs' loops (the test driver watches them);
    // the framework's filter gives them their pre-translation.
    if (ContinueModal()) {
      const INT_PTR result = gwes::RunModalLoop(m_hWnd, (dwFlags & MLF_NOIDLEMSG) != 0);
      // If the flag is already down, EndModalLoop has stored the result and it must not be
      // overwritten.
      if (ContinueModal()) m_nModalResult = static_cast<int>(result);  // ended by the window system itself
    }
    m_nFlags &= ~(WF_MODALLOOP | WF_CONTINUEMODAL);
    return m_nModalResult;
  }
  // Any other window: the framework's own loop.
  bool idle = true;
  LONG idleCount = 0;
  bool showIdle = (dwFlags & MLF_SHOWONIDLE) != 0 && (GetStyle() & WS_VISIBLE) == 0;
  // Kept in a local because m_hWnd is cleared when the window is destroyed, while the loop still
  // has to test the handle.
  HWND hWnd = m_hWnd;
  HWND hWndParent = ::GetParent(hWnd);
  bool quit = false;
  MSG msg;
  while (ContinueModal() && ::IsWindow(hWnd)) {
    while (idle && !::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
      if (showIdle) {
        ShowWindow(SW_SHOWNORMAL);
        UpdateWindow();
        showIdle = false;
      }
      if ((dwFlags & MLF_NOIDLEMSG) == 0 && hWndParent != nullptr && idleCount == 0)
        ::SendMessageW(hWndParent, WM_ENTERIDLE, MSGF_DIALOGBOX, reinterpret_cast<LPARAM>(hWnd));
      if (idleCount == 0) AfxDeleteTempMaps();
      // A nonzero answer asks for another idle round. Answers of 1, 1, 0 mean the message is sent
      // with counts 0, 1 and 2, and then the loop waits for input.
      if ((dwFlags & MLF_NOKICKIDLE) != 0 || !::SendMessageW(hWnd, WM_KICKIDLE, MSGF_DIALOGBOX, idleCount++))
        idle = false;
    }
    if (!ContinueModal()) break;
    do {
      if (!AfxPumpMessage()) {
        quit = true;
        break;
      }
      // The message just dispatched may have ended the loop, so the flag is checked before any
      // more messages are taken.
      if (!ContinueModal()) break;
      CWinApp* app = AfxGetApp();
      MSG current = *AfxCurrentPumpedMessage();
      // Only a message that counts as activity starts a new idle period from 0; a mouse move or
      // paint does not.
      if (app != nullptr ? app->IsIdleMessage(&current) : AfxIsIdleMessage(&current)) {
        idle = true;
        idleCount = 0;
      }
    } while (::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE));
    if (quit) break;
  }
  m_nFlags &= ~(WF_MODALLOOP | WF_CONTINUEMODAL);
  // This loop has swallowed the WM_QUIT, so it is posted again for the loops outside it.
  if (quit) {
    ::PostQuitMessage(0);
    return -1;
  }
  return m_nModalResult;
}

// ---------------------------------------------------------------------------
// Data exchange

void CWnd::DoDataExchange(CDataExchange*) {}

// A failed check leaves DoDataExchange as a CUserException, so the fields after it are not
// exchanged. Exceptions of other types pass through to the caller.
BOOL CWnd::UpdateData(BOOL bSaveAndValidate) {
  CDataExchange dx(this, bSaveAndValidate);
  try {
    DoDataExchange(&dx);
  } catch (CUserException* e) {
    e->Delete();
    return FALSE;
  }
  return TRUE;
}

BOOL CWnd::ExecuteDlgInit(LPCTSTR lpszResourceName) {
  if (lpszResourceName == nullptr) return TRUE;
  HINSTANCE hInst = AfxGetResourceHandle();
  // A dialog without this resource counts as success; one that is found but cannot be loaded
  // returns FALSE.
  HRSRC hResource = ::FindResourceW(hInst, lpszResourceName, RT_DLGINIT);
  if (hResource == nullptr) return TRUE;  // no initial data: nothing to do
  HGLOBAL hData = ::LoadResource(hInst, hResource);
  if (hData == nullptr) return FALSE;
  return ExecuteDlgInit(::LockResource(hData), ::SizeofResource(hInst, hResource));
}

BOOL CWnd::ExecuteDlgInit(LPVOID lpResource, DWORD dwSize) {
  if (lpResource == nullptr) return TRUE;
  return gwes::ApplyDlgInit(m_hWnd, lpResource, dwSize) ? TRUE : FALSE;
}
