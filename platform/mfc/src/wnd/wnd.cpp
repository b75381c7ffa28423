// CWnd: binding objects to windows, the framework's window procedure,
// creation and destruction, and the routing of messages into message maps.
#include "mfc/wnd.h"

#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include "handlemap.h"
#include "mfc/dc.h"
#include "mfc/winapp.h"

// Ties C++ objects to window handles and turns window messages into calls on those objects. An
// object is bound either while its window is being created, through a per-thread pending pointer
// that AfxWndProc picks up, or afterwards by subclassing. From then on AfxWndProc finds the object
// by handle, AfxCallWndProc records the current message, and WindowProc offers it to the message
// map before falling back to the saved or default procedure. Commands and notifications go to the
// sending control's object before the parent's map. WM_NCDESTROY ends the binding, after which the
// object may delete itself.
IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

namespace {
// The object whose window is being created on this thread. Creation messages arrive on the
// creating thread, so two threads creating windows at once cannot take each other's object.
thread_local CWnd* t_pendingWindow = nullptr;
}

void AfxHookWindowCreate(CWnd* pWnd) { t_pendingWindow = pWnd; }

// TRUE means the pending object had already been claimed; FALSE means it was still waiting and has
// now been dropped.
BOOL AfxUnhookWindowCreate() {
  const bool wasPending = t_pendingWindow != nullptr;
  t_pendingWindow = nullptr;
  return wasPending ? FALSE : TRUE;
}

// Reading also clears the pointer, so one pending object is claimed once and child windows created
// later inside its WM_CREATE handler do not find it.
CWnd* AfxTakePendingWindow() {
  CWnd* p = t_pendingWindow;
  t_pendingWindow = nullptr;
  return p;
}

CWnd::CWnd() : m_hWnd(nullptr), m_pfnSuper(nullptr), m_nFlags(0), m_nModalResult(0), m_hWndOwner(nullptr) {}

// Wraps a handle without entering it in the permanent map. The temporary mark keeps the destructor
// from destroying a window this object does not own.
CWnd::CWnd(HWND hWnd) : CWnd() {
  m_hWnd = hWnd;
  m_bTemporary = true;
}

CWnd::~CWnd() {
  // The application must not keep pointing at a main window that is gone.
  if (CWinApp* app = AfxGetApp(); app != nullptr && app->m_pMainWnd == this) app->m_pMainWnd = nullptr;
  // Only the object that the permanent map names for this handle takes the window with it; a
  // temporary wrapper just goes away.
  if (m_hWnd != nullptr && !m_bTemporary && mfcwnd::LookupPermanent(m_hWnd) == this) {
    // The object goes first: take the window down without calling back into it.
    HWND hWnd = m_hWnd;
    // Once the map entry is gone, the messages sent by the destruction find no object and
    // AfxWndProc hands them to DefWindowProcW. Otherwise they would reach an object whose derived
    // parts are already destroyed.
    Detach();
    if (::IsWindow(hWnd)) ::DestroyWindow(hWnd);
  }
}

CWnd* CWnd::FromHandlePermanent(HWND hWnd) { return mfcwnd::LookupPermanent(hWnd); }

// A bound object wins over a temporary wrapper. Null gives null, so callers can pass the result of
// a window system call straight in.
CWnd* CWnd::FromHandle(HWND hWnd) {
  if (hWnd == nullptr) return nullptr;
  if (CWnd* p = mfcwnd::LookupPermanent(hWnd)) return p;
  return mfcwnd::LookupOrMakeTemporary(hWnd);
}

// Refuses a null handle, an object that already has a window, and a window bound to another
// object. Success also clears the temporary mark, which makes the destructor responsible for the
// window.
BOOL CWnd::Attach(HWND hWndNew) {
  if (hWndNew == nullptr || m_hWnd != nullptr) return FALSE;
  if (CWnd* bound = mfcwnd::LookupPermanent(hWndNew); bound != nullptr && bound != this) return FALSE;  // one object a window
  m_hWnd = hWndNew;
  m_bTemporary = false;
  mfcwnd::MapPermanent(hWndNew, this);
  return TRUE;
}

// Breaks the link but leaves the window alive and returns its handle to the caller. The map entry
// is removed only if it still names this object, so another object's binding is not disturbed.
HWND CWnd::Detach() {
  HWND hWnd = m_hWnd;
  if (hWnd != nullptr && !m_bTemporary && mfcwnd::LookupPermanent(hWnd) == this) mfcwnd::UnmapPermanent(hWnd);
  m_hWnd = nullptr;
  return hWnd;
}

void CWnd::PreSubclassWindow() {}

BOOL CWnd::SubclassWindow(HWND hWnd) {
  if (!::IsWindow(hWnd)) return FALSE;
  if (!Attach(hWnd)) return FALSE;
  // The object already has its handle here, but the window still runs its old procedure, so an
  // override can use m_hWnd before messages start to arrive.
  PreSubclassWindow();
  WNDPROC old = reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(hWnd, GWL_WNDPROC));
  // A window of a framework class already runs AfxWndProc. Saving that as m_pfnSuper would make
  // DefWindowProc call back into AfxWndProc without end, so the field is left alone.
  if (old != &AfxWndProc) {
    ::SetWindowLongPtrW(hWnd, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc));
    m_pfnSuper = old;
  }
  return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent) {
  if (pParent == nullptr) return FALSE;
  HWND hWndControl = ::GetDlgItem(pParent->m_hWnd, static_cast<int>(nID));
  return hWndControl != nullptr && SubclassWindow(hWndControl);
}

// The old procedure goes back first, because Detach clears the m_hWnd needed for it. The window
// lives on and its handle is returned.
HWND CWnd::UnsubclassWindow() {
  if (m_hWnd == nullptr) return nullptr;
  if (m_pfnSuper != nullptr) {
    ::SetWindowLongPtrW(m_hWnd, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    m_pfnSuper = nullptr;
  }
  return Detach();
}

// A null class name is replaced by a framework class whose procedure is AfxWndProc, so the object
// gets bound during creation. An override may change any field of cs, or return FALSE to cancel.
BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs) {
  if (cs.lpszClass == nullptr) cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS);
  return TRUE;
}

BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                  UINT nID, LPVOID lpParam) {
  return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect, pParentWnd, nID, lpParam);
}

// Turns the rectangle's corners into position and size: (10, 20, 110, 70) becomes x 10, y 20,
// width 100, height 50. The id travels in the menu argument, which the window system reads as the
// control id for a child window.
BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                    CWnd* pParentWnd, UINT nID, LPVOID lpParam) {
  return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top, rect.right - rect.left,
                  rect.bottom - rect.top, pParentWnd != nullptr ? pParentWnd->m_hWnd : nullptr,
                  reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), lpParam);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, int x, int y,
                    int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam) {
  CREATESTRUCT cs{};
  cs.dwExStyle = dwExStyle;
  cs.lpszClass = lpszClassName;
  cs.lpszName = lpszWindowName;
  cs.style = static_cast<LONG>(dwStyle);
  cs.x = x;
  cs.y = y;
  cs.cx = nWidth;
  cs.cy = nHeight;
  cs.hwndParent = hWndParent;
  cs.hMenu = nIDorHMenu;
  cs.hInstance = AfxGetInstanceHandle();
  cs.lpCreateParams = lpParam;
  // A refusal still runs PostNcDestroy, so an object that deletes itself there is released
  // although it never had a window. It may be gone afterwards, so no member is touched before
  // returning.
  if (!PreCreateWindow(cs)) {
    PostNcDestroy();
    return FALSE;
  }
  AfxInstallMessageFilter();
  // Must be set before CreateWindowExW, which sends WM_NCCREATE and WM_CREATE before it returns.
  AfxHookWindowCreate(this);
  HWND hWnd = ::CreateWindowExW(cs.dwExStyle, cs.lpszClass, cs.lpszName, static_cast<DWORD>(cs.style), cs.x, cs.y,
                                cs.cx, cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
  // Tests and clears in one step. Null means AfxWndProc claimed the object; a pointer left behind
  // would be bound to the next window created on this thread.
  const bool hookTaken = AfxTakePendingWindow() == nullptr;
  if (hWnd == nullptr) {
    if (m_hWnd != nullptr) Detach();
    return FALSE;
  }
  // An object bound here has missed WM_NCCREATE and WM_CREATE, which went to the class's own
  // procedure. SubclassWindow keeps that procedure as m_pfnSuper.
  if (!hookTaken || m_hWnd == nullptr) {
    // A class with its own procedure (the predefined controls): bind now.
    SubclassWindow(hWnd);
  }
  return TRUE;
}

BOOL CWnd::DestroyWindow() {
  if (m_hWnd == nullptr) return FALSE;
  HWND hWnd = m_hWnd;
  // Read before the call, because the object may delete itself during it. Afterwards only locals
  // and the map are consulted until the map confirms that the object is still bound.
  const bool permanent = mfcwnd::LookupPermanent(hWnd) == this;
  BOOL result = ::DestroyWindow(hWnd);
  // A self-deleting object is already unbound (and gone) here; an object that
  // was only attached, not subclassed, never heard of the end and unbinds now.
  if (permanent && mfcwnd::LookupPermanent(hWnd) == this) Detach();
  return result;
}

void CWnd::PostNcDestroy() {}

LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  CWnd* pWnd = mfcwnd::LookupPermanent(hWnd);
  if (pWnd == nullptr) {
    // Messages that come ahead of WM_NCCREATE, such as WM_GETMINMAXINFO, go to DefWindowProcW and
    // leave the pending object in place.
    if (message == WM_NCCREATE || message == WM_CREATE) pWnd = AfxTakePendingWindow();
    if (pWnd == nullptr) return ::DefWindowProcW(hWnd, message, wParam, lParam);
    pWnd->Attach(hWnd);
  }
  return AfxCallWndProc(pWnd, hWnd, message, wParam, lParam);
}

LRESULT AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Makes the raw message available to GetCurrentMessage and Default while the handlers below run.
  mfcwnd::CurrentMessageScope scope(hWnd, message, wParam, lParam);
  LRESULT result = pWnd->WindowProc(message, wParam, lParam);
  if (message == WM_NCDESTROY && pWnd->m_hWnd == hWnd) {
    // The window is gone: unbind, then let the object finish (it may delete itself).
    if (CWinApp* app = AfxGetApp(); app != nullptr && app->m_pMainWnd == pWnd) app->m_pMainWnd = nullptr;
    // With m_hWnd cleared, a destructor run from PostNcDestroy does not try to destroy the window
    // again. Dropping m_pfnSuper keeps the old window's procedure out of a later window if the
    // object is reused.
    pWnd->Detach();
    pWnd->m_pfnSuper = nullptr;
    pWnd->PostNcDestroy();
  }
  return result;
}

const MSG* CWnd::GetCurrentMessage() { return mfcwnd::CurrentMessage(); }

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT lResult = 0;
  if (!OnWndMsg(message, wParam, lParam, &lResult)) lResult = DefWindowProc(message, wParam, lParam);
  return lResult;
}

// A subclassed window continues with the procedure it had before; a window of a framework class
// has none saved and gets the system default.
LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (m_pfnSuper != nullptr) return ::CallWindowProcW(m_pfnSuper, m_hWnd, message, wParam, lParam);
  return ::DefWindowProcW(m_hWnd, message, wParam, lParam);
}

// Replays the recorded message with its original parameters, so values a handler has changed in
// its own arguments have no effect. Outside message handling it returns 0.
LRESULT CWnd::Default() {
  const MSG* msg = mfcwnd::CurrentMessage();
  if (msg == nullptr) return 0;
  return DefWindowProc(msg->message, msg->wParam, msg->lParam);
}

namespace {

// Relies on the WM_CTLCOLOR messages having consecutive numbers from the message box one to the
// static one.
bool IsCtlColorMessage(UINT message) { return message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC; }

// The control a parent-bound owner-draw or colour message is about.
HWND ReflectionTarget(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    // For a menu item hwndItem holds a menu handle, not a window, so there is no control to ask.
    case WM_DRAWITEM:
      return reinterpret_cast<DRAWITEMSTRUCT*>(lParam)->CtlType == ODT_MENU
                 ? nullptr
                 : reinterpret_cast<DRAWITEMSTRUCT*>(lParam)->hwndItem;
    // A window's own scroll bars send a null lParam, which ends as no target.
    case WM_HSCROLL:
    case WM_VSCROLL:
      return reinterpret_cast<HWND>(lParam);
    case WM_MEASUREITEM:
    case WM_DELETEITEM:
    case WM_COMPAREITEM:
      (void)wParam;
      return nullptr;  // those carry only the control's id
    default:
      return IsCtlColorMessage(message) ? reinterpret_cast<HWND>(lParam) : nullptr;
  }
}

}  // namespace

// Returns TRUE when something handled the message. On FALSE *pResult is left untouched and the
// caller runs the default procedure.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  LRESULT lResult = 0;
  if (message == WM_COMMAND) {
    if (!OnCommand(wParam, lParam)) return FALSE;
    lResult = 1;
  } else if (message == WM_NOTIFY) {
    NMHDR* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
    if (pNMHDR == nullptr || pNMHDR->hwndFrom == nullptr || !OnNotify(wParam, lParam, &lResult)) return FALSE;
  } else {
    UINT nCtlColor = 0;
    const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(message, 0, 0);
    // An entry for the exact colour message comes first, then the shared WM_CTLCOLOR entry. The
    // difference tells the handler the control kind: WM_CTLCOLORSTATIC (0x0138) minus
    // WM_CTLCOLORMSGBOX (0x0132) gives 6, which is CTLCOLOR_STATIC.
    if (entry == nullptr && IsCtlColorMessage(message)) {
      entry = FindMessageEntry(WM_CTLCOLOR, 0, 0);
      nCtlColor = message - WM_CTLCOLORMSGBOX;
    }
    if (entry == nullptr) {
      // Nothing here handles it: a control may take its own owner-draw and colour messages.
      HWND hWndChild = ReflectionTarget(message, wParam, lParam);
      if (hWndChild != nullptr && ReflectChildNotify(hWndChild, message, wParam, lParam, &lResult)) {
        if (pResult != nullptr) *pResult = lResult;
        return TRUE;
      }
      return FALSE;
    }
    AFX_MSGCALL call;
    call.message = message;
    call.wParam = wParam;
    call.lParam = lParam;
    call.nID = nCtlColor;
    entry->pfn(this, call);
    lResult = call.result;
  }
  if (pResult != nullptr) *pResult = lResult;
  return TRUE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT nID = LOWORD(wParam);
  HWND hWndCtrl = reinterpret_cast<HWND>(lParam);
  int nCode = HIWORD(wParam);
  // An accelerator arrives with 1 in the high word and a menu command with 0. Both become
  // CN_COMMAND, so one map entry serves both.
  if (hWndCtrl == nullptr) {
    nCode = CN_COMMAND;  // a menu command or an accelerator
  } else {
    LRESULT ignored = 0;
    if (ReflectChildNotify(hWndCtrl, WM_COMMAND, wParam, lParam, &ignored)) return TRUE;
  }
  return OnCmdMsg(nID, nCode, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  (void)wParam;
  NMHDR* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
  if (ReflectChildNotify(pNMHDR->hwndFrom, WM_NOTIFY, wParam, lParam, pResult)) return TRUE;
  AFX_NOTIFY notify{pResult, pNMHDR};
  // The notification code sits in the low word and WM_NOTIFY in the high word, which keeps it
  // apart from command codes. NM_CLICK (-2) becomes 0x004EFFFE.
  return OnCmdMsg(static_cast<UINT>(pNMHDR->idFrom), static_cast<int>(MAKELONG(pNMHDR->code, WM_NOTIFY)), &notify,
                  nullptr);
}

// Looks only for a bound object. A control without one has no message map of its own to ask, so no
// temporary wrapper is made.
BOOL CWnd::ReflectChildNotify(HWND hWndChild, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  CWnd* pChild = FromHandlePermanent(hWndChild);
  if (pChild == nullptr) return FALSE;
  return pChild->OnChildNotify(message, wParam, lParam, pResult);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  switch (message) {
    case WM_COMMAND: {
      const int code = static_cast<int>(MAKELONG(HIWORD(wParam), WM_REFLECT_BASE + WM_COMMAND));
      // The qualified call skips any override of OnCmdMsg, so a reflected code is looked up in
      // this control's map and not routed on to other targets. The id is 0 because the control is
      // handling its own message.
      if (!CCmdTarget::OnCmdMsg(0, code, nullptr, nullptr)) return FALSE;
      if (pResult != nullptr) *pResult = 1;
      return TRUE;
    }
    case WM_NOTIFY: {
      NMHDR* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
      AFX_NOTIFY notify{pResult, pNMHDR};
      return CCmdTarget::OnCmdMsg(0, static_cast<int>(MAKELONG(pNMHDR->code, WM_REFLECT_BASE + WM_NOTIFY)), &notify,
                                  nullptr);
    }
    default:
      break;
  }
  if (IsCtlColorMessage(message)) {
    const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(WM_REFLECT_BASE + WM_CTLCOLOR, 0, 0);
    if (entry == nullptr) return FALSE;
    AFX_MSGCALL call;
    call.message = message;
    call.wParam = wParam;
    call.lParam = lParam;
    call.nID = message - WM_CTLCOLORMSGBOX;
    entry->pfn(this, call);
    if (call.result == 0) return FALSE;  // no brush: the parent decides
    if (pResult != nullptr) *pResult = call.result;
    return TRUE;
  }
  // The added base keeps a control's handlers for its own reflected messages apart from those for
  // the same messages sent by its children.
  return OnWndMsg(WM_REFLECT_BASE + message, wParam, lParam, pResult);
}

BOOL CWnd::PreTranslateMessage(MSG* pMsg) {
  (void)pMsg;
  return FALSE;
}

// Goes from the message's window up through its parents, hWndStop included; a null hWndStop lets
// it run to the top. The first object that returns TRUE consumes the message.
BOOL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg) {
  for (HWND hWnd = pMsg->hwnd; hWnd != nullptr; hWnd = ::GetParent(hWnd)) {
    CWnd* pWnd = FromHandlePermanent(hWnd);
    if (pWnd != nullptr && pWnd->PreTranslateMessage(pMsg)) return TRUE;
    if (hWnd == hWndStop) break;
  }
  return FALSE;
}

namespace {
// The first four fields are the key for reuse. Entries live on the heap, so the name pointer given
// to callers stays put when the vector grows.
struct RegisteredClass {
  UINT style;
  HCURSOR cursor;
  HBRUSH brush;
  HICON icon;
  std::u16string name;
};
}  // namespace

// Equal arguments return the same name pointer. The mutex and the list are never deleted, so the
// name stays usable until the process ends.
LPCTSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon) {
  static std::mutex* mutex = new std::mutex;
  static std::vector<RegisteredClass*>* classes = new std::vector<RegisteredClass*>;
  std::lock_guard<std::mutex> lock(*mutex);
  for (RegisteredClass* c : *classes) {
    if (c->style == nClassStyle && c->cursor == hCursor && c->brush == hbrBackground && c->icon == hIcon)
      return c->name.c_str();
  }
  auto* c = new RegisteredClass{nClassStyle, hCursor, hbrBackground, hIcon, u"Afx:"};
  char buffer[64];
  // Style and handles go into the name, so different combinations register as different classes.
  // With CS_DBLCLKS (8) the name starts "Afx:8:".
  snprintf(buffer, sizeof buffer, "%x:%p:%p:%p", nClassStyle, static_cast<void*>(hCursor),
           static_cast<void*>(hbrBackground), static_cast<void*>(hIcon));
  for (const char* p = buffer; *p != 0; ++p) c->name += static_cast<char16_t>(*p);
  WNDCLASSW wc{};
  wc.style = nClassStyle;
  wc.lpfnWndProc = &AfxWndProc;
  wc.hInstance = nullptr;
  wc.hCursor = hCursor;
  wc.hbrBackground = hbrBackground;
  wc.hIcon = hIcon;
  wc.lpszClassName = c->name.c_str();
  ::RegisterClassW(&wc);
  classes->push_back(c);
  return c->name.c_str();
}
