// CWnd's default message handlers (each passes the message on to the
// window's own procedure), its modal loop and its data exchange.
#include <algorithm>

#include "gwes_hooks.h"
#include "handlemap.h"
#include "mfc/dc.h"
#include "mfc/ddx.h"
#include "mfc/winapp.h"
#include "mfc/wnd.h"
#include "wince/rsrc.h"

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()

int CWnd::OnCreate(LPCREATESTRUCT) { return static_cast<int>(Default()); }
void CWnd::OnDestroy() { Default(); }
void CWnd::OnNcDestroy() { Default(); }
void CWnd::OnClose() { Default(); }
void CWnd::OnPaint() { Default(); }
BOOL CWnd::OnEraseBkgnd(CDC*) { return static_cast<BOOL>(Default()); }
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
void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT lpDrawItemStruct) {
  const MSG* msg = GetCurrentMessage();
  LRESULT result = 0;
  if (lpDrawItemStruct != nullptr && lpDrawItemStruct->CtlType != ODT_MENU && msg != nullptr &&
      ReflectChildNotify(lpDrawItemStruct->hwndItem, WM_DRAWITEM, msg->wParam, msg->lParam, &result))
    return;
  Default();
}
void CWnd::OnMeasureItem(int, LPMEASUREITEMSTRUCT) { Default(); }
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
thread_local MSG t_msgCur{};
}

const MSG* AfxCurrentPumpedMessage() { return &t_msgCur; }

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

BOOL CWnd::ContinueModal() { return (m_nFlags & WF_CONTINUEMODAL) != 0; }

void CWnd::EndModalLoop(int nResult) {
  m_nModalResult = nResult;
  if ((m_nFlags & WF_CONTINUEMODAL) != 0) {
    m_nFlags &= ~WF_CONTINUEMODAL;
    PostMessage(WM_NULL);  // wakes the loop, also from another thread
  }
}

namespace {

// The loop also ends when the window system was told to end the dialog
// directly (EndDialog on the handle, or the test driver's time-out).
bool WindowSystemEnded(HWND hWnd, int* result) {
  INT_PTR r = 0;
  if (!gwes::DialogEnded(hWnd, &r)) return false;
  *result = static_cast<int>(r);
  return true;
}

}  // namespace

int CWnd::RunModalLoop(DWORD dwFlags) {
  bool idle = true;
  LONG idleCount = 0;
  bool showIdle = (dwFlags & MLF_SHOWONIDLE) != 0 && (GetStyle() & WS_VISIBLE) == 0;
  HWND hWnd = m_hWnd;
  HWND hWndParent = ::GetParent(hWnd);
  m_nFlags |= WF_MODALLOOP;
  gwes::ModalStack().push_back(hWnd);
  gwes::ModalEntered(hWnd);
  auto running = [&] {
    int ended = 0;
    if (ContinueModal() && WindowSystemEnded(hWnd, &ended)) {
      m_nModalResult = ended;
      m_nFlags &= ~WF_CONTINUEMODAL;
    }
    return ContinueModal() && ::IsWindow(hWnd);
  };
  bool quit = false;
  MSG msg;
  while (running()) {
    // Idle: show the window once, let the parent and the driver know, tidy
    // the temporary objects.
    while (idle && !::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
      if (showIdle) {
        ShowWindow(SW_SHOWNORMAL);
        UpdateWindow();
        showIdle = false;
      }
      if ((dwFlags & MLF_NOIDLEMSG) == 0 && hWndParent != nullptr && idleCount == 0)
        ::SendMessageW(hWndParent, WM_ENTERIDLE, MSGF_DIALOGBOX, reinterpret_cast<LPARAM>(hWnd));
      if (idleCount == 0) {
        AfxDeleteTempMaps();
        gwes::ModalIdle(hWnd);
        if (!running()) break;
      }
      if ((dwFlags & MLF_NOKICKIDLE) != 0 || !::SendMessageW(hWnd, WM_KICKIDLE, MSGF_DIALOGBOX, idleCount++))
        idle = false;
    }
    if (!running()) break;
    // Busy: pump until the queue is empty again.
    do {
      if (!AfxPumpMessage()) {
        quit = true;
        break;
      }
      if (!running()) break;
      CWinApp* app = AfxGetApp();
      MSG current = *AfxCurrentPumpedMessage();
      if (app != nullptr ? app->IsIdleMessage(&current) : AfxIsIdleMessage(&current)) {
        idle = true;
        idleCount = 0;
      }
    } while (::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE));
    if (quit) break;
  }
  auto& stack = gwes::ModalStack();
  stack.erase(std::remove(stack.begin(), stack.end(), hWnd), stack.end());
  gwes::ModalLeft(hWnd);
  m_nFlags &= ~(WF_MODALLOOP | WF_CONTINUEMODAL);
  if (quit) {
    ::PostQuitMessage(0);
    return -1;
  }
  return m_nModalResult;
}

// ---------------------------------------------------------------------------
// Data exchange

void CWnd::DoDataExchange(CDataExchange*) {}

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
