// CDialog: creation from templates, the modal run and its steps, the
// dialog keys, OK and Cancel, and the routing of unhandled commands to the
// owner and the application.
#include "mfc/dialog.h"

#include "gwes/screen.h"
#include "gwes_hooks.h"
#include "handlemap.h"
#include "mfc/commctrls.h"
#include "mfc/exception.h"
#include "mfc/module.h"
#include "mfc/winapp.h"
#include "wince/rsrc.h"

// Creates and runs modal and modeless dialogs from a template resource or a template in memory.
// Create, CreateIndirect and DoModal meet in CreateDlgIndirect, which leaves the object pending;
// AfxDlgProc binds it to the window at the first message and passes WM_INITDIALOG on to
// HandleInitDialog and OnInitDialog. m_bModalCreate selects the way of creation, and
// WF_CONTINUEMODAL tells whether the modal loop is still wanted. DoModal encloses this in PreModal
// and PostModal, which disable and enable surrounding windows and so have to stay paired.
IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
  ON_WM_DESTROY()
  ON_COMMAND(IDOK, OnOK)
  ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog()
    : m_pWndEmptyCB(nullptr),
      m_lpszTemplateName(nullptr),
      m_hDialogTemplate(nullptr),
      m_lpDialogTemplate(nullptr),
      m_nIDHelp(0),
      m_pParentWnd(nullptr),
      m_hWndTop(nullptr) {}

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd) : CDialog() {
  m_lpszTemplateName = MAKEINTRESOURCE(nIDTemplate);
  m_nIDHelp = nIDTemplate;
  m_pParentWnd = pParentWnd;
}

// Only the pointer is kept, so a string name has to stay valid until DoModal and OnInitDialog have
// used it. A string gives no help id; m_nIDHelp then stays 0.
CDialog::CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd) : CDialog() {
  m_lpszTemplateName = lpszTemplateName;
  if (IS_INTRESOURCE(lpszTemplateName)) m_nIDHelp = LOWORD(reinterpret_cast<ULONG_PTR>(lpszTemplateName));
  m_pParentWnd = pParentWnd;
}

CDialog::~CDialog() {
  DestroyEmptyCommandBar();
  // The derived part of the object is gone by now, so message handlers of a derived class do not
  // run for this destruction.
  if (m_hWnd != nullptr) DestroyWindow();
}

namespace {

// The template bytes of a dialog resource of the resource module.
LPCDLGTEMPLATE FindTemplate(LPCTSTR lpszTemplateName, HINSTANCE* phInst) {
  HINSTANCE hInst = AfxGetResourceHandle();
  HRSRC hResource = ::FindResourceW(hInst, lpszTemplateName, RT_DIALOG);
  if (hResource == nullptr) return nullptr;
  HGLOBAL hTemplate = ::LoadResource(hInst, hResource);
  if (hTemplate == nullptr) return nullptr;
  if (phInst != nullptr) *phInst = hInst;
  // The memory belongs to the module, so callers do not free it.
  return static_cast<LPCDLGTEMPLATE>(::LockResource(hTemplate));
}

}  // namespace

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) { return Create(MAKEINTRESOURCE(nIDTemplate), pParentWnd); }

BOOL CDialog::Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd) {
  m_lpszTemplateName = lpszTemplateName;
  // A help id that is already set is kept.
  if (IS_INTRESOURCE(lpszTemplateName) && m_nIDHelp == 0)
    m_nIDHelp = LOWORD(reinterpret_cast<ULONG_PTR>(lpszTemplateName));
  HINSTANCE hInst = nullptr;
  LPCDLGTEMPLATE lpTemplate = FindTemplate(lpszTemplateName, &hInst);
  if (lpTemplate == nullptr) return FALSE;
  if (pParentWnd == nullptr) pParentWnd = AfxGetMainWnd();
  m_pParentWnd = pParentWnd;
  m_bModalCreate = false;
  return CreateDlgIndirect(lpTemplate, pParentWnd, hInst);
}

BOOL CDialog::CreateIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd) {
  if (pParentWnd == nullptr) pParentWnd = AfxGetMainWnd();
  m_pParentWnd = pParentWnd;
  m_bModalCreate = false;
  return CreateDlgIndirect(lpDialogTemplate, pParentWnd, AfxGetResourceHandle());
}

// Stores the template for a later DoModal, so the memory has to stay valid until then. The name
// and the handle are cleared because DoModal looks at them first and would pass over this
// template.
BOOL CDialog::InitModalIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd) {
  m_lpDialogTemplate = lpDialogTemplate;
  m_lpszTemplateName = nullptr;
  m_hDialogTemplate = nullptr;
  m_pParentWnd = pParentWnd;
  return TRUE;
}

BOOL CDialog::CreateDlgIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd, HINSTANCE hInst) {
  if (lpDialogTemplate == nullptr) return FALSE;
  HWND hWndParent = pParentWnd != nullptr ? pParentWnd->m_hWnd : nullptr;
  AfxInstallMessageFilter();
  // Result and flag are set before the window exists, because OnInitDialog runs inside the
  // creation call and may already end the dialog. Setting them afterwards would undo that.
  m_nModalResult = -1;
  m_nFlags |= WF_CONTINUEMODAL;
  const WORD templateId = m_lpszTemplateName != nullptr && IS_INTRESOURCE(m_lpszTemplateName)
                              ? LOWORD(reinterpret_cast<ULONG_PTR>(m_lpszTemplateName))
                              : 0;
  // The first message arrives before the creation call has returned a handle, so AfxDlgProc has to
  // find the object through this slot.
  mfcwnd::SetPendingDialog(this);
  HWND hWnd = m_bModalCreate
                  ? gwes::CreateDialogForModal(hInst, lpDialogTemplate, hWndParent, &AfxDlgProc,
                                               reinterpret_cast<LPARAM>(this), templateId)
                  : ::CreateDialogIndirectParamW(hInst, lpDialogTemplate, hWndParent, &AfxDlgProc,
                                                 reinterpret_cast<LPARAM>(this));
  // Clears the slot if the procedure never ran, so the next dialog cannot be bound to this object.
  mfcwnd::TakePendingDialog();
  if (hWnd == nullptr) {
    m_nFlags &= ~WF_CONTINUEMODAL;
    // The object may have been bound before the creation failed; letting go of the handle makes it
    // usable again.
    if (m_hWnd != nullptr) Detach();
    return FALSE;
  }
  if (m_hWnd == nullptr) SubclassWindow(hWnd);  // the procedure never saw a message
  return TRUE;
}

INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
  if (pWnd == nullptr) {
    pWnd = mfcwnd::TakePendingDialog();
    if (pWnd == nullptr) return FALSE;
    CDialog* pDlg = static_cast<CDialog*>(pWnd);
    pDlg->SubclassWindow(hWnd);
    if (pDlg->m_lpszTemplateName != nullptr && IS_INTRESOURCE(pDlg->m_lpszTemplateName))
      gwes::SetDialogTemplateId(hWnd, LOWORD(reinterpret_cast<ULONG_PTR>(pDlg->m_lpszTemplateName)));
  }
  // FALSE leaves the message to the default dialog handling. Once the window is subclassed, the
  // message map sees messages before this procedure does.
  if (message != WM_INITDIALOG) return FALSE;
  mfcwnd::CurrentMessageScope scope(hWnd, message, wParam, lParam);
  return static_cast<CDialog*>(pWnd)->HandleInitDialog();
}

BOOL CDialog::HandleInitDialog() {
  // Every dialog on the device gets an empty command bar, which the dialog
  // (or its base) fills.
  if (m_pWndEmptyCB == nullptr) {
    auto* bar = new CCommandBar;
    // A bar that cannot be created does not stop the dialog: the pointer stays null, and its users
    // test for that.
    if (bar->Create(this)) {
      m_pWndEmptyCB = bar;
    } else {
      delete bar;
    }
  }
  return OnInitDialog();
}

BOOL CDialog::OnInitDialog() {
  // Has to come before UpdateData: it fills lists from the resource, and the exchange can select
  // only entries that are already there.
  if (!ExecuteDlgInit(m_lpszTemplateName)) {
    EndDialog(-1);
    return FALSE;
  }
  if (!UpdateData(FALSE)) {
    EndDialog(-1);
    return FALSE;
  }
  return TRUE;
}

void CDialog::OnOK() {
  // A refused entry leaves the dialog open. An override that calls this method therefore cannot
  // assume that the dialog is closing.
  if (!UpdateData(TRUE)) return;
  EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::EndDialog(int nResult) {
  // WF_CONTINUEMODAL is tested too, since OnInitDialog may end the dialog before the loop has
  // begun.
  if ((m_nFlags & (WF_MODALLOOP | WF_CONTINUEMODAL)) != 0) EndModalLoop(nResult);
  ::EndDialog(m_hWnd, nResult);
}

// Finds the owner for a pop-up and, if pWndTop is given, disables the outermost window above it.
// Only a window disabled by this call is handed back, so PostModal does not enable one that an
// outer dialog had disabled already.
HWND AfxGetSafeOwner(HWND hParent, HWND* pWndTop) {
  HWND hWnd = hParent;
  if (hWnd == nullptr) {
    CWnd* pMain = AfxGetMainWnd();
    hWnd = pMain != nullptr ? pMain->m_hWnd : nullptr;
  }
  // A pop-up cannot be owned by a child window.
  while (hWnd != nullptr && (::GetWindowLongW(hWnd, GWL_STYLE) & WS_CHILD) != 0) hWnd = ::GetParent(hWnd);
  HWND hWndTop = hWnd;
  // For a pop-up GetParent gives the owner, so this climbs owners too: from a dialog owned by the
  // main window it ends at the main window.
  for (HWND h = hWnd; h != nullptr; h = ::GetParent(h)) hWndTop = h;
  // Without a parent the window goes over the one of the main window's that
  // was active last (a centre page over the main dialog), which becomes
  // active again when it closes.
  if (hParent == nullptr && hWnd != nullptr) hWnd = ::GetLastActivePopup(hWnd);
  if (pWndTop != nullptr) {
    if (hWndTop != nullptr && ::IsWindowEnabled(hWndTop) && hWndTop != hWnd) {
      *pWndTop = hWndTop;
      ::EnableWindow(hWndTop, FALSE);
    } else {
      *pWndTop = nullptr;
    }
  }
  return hWnd;
}

// Has to run before CreateDlgIndirect, which reads m_bModalCreate. The owner returned is not
// disabled here; DoModal does that and remembers whether it did.
HWND CDialog::PreModal() {
  AfxUnhookWindowCreate();
  m_bModalCreate = true;
  HWND hWnd = AfxGetSafeOwner(m_pParentWnd != nullptr ? m_pParentWnd->m_hWnd : nullptr, &m_hWndTop);
  if (CWinApp* app = AfxGetApp()) app->EnableModeless(FALSE);
  return hWnd;
}

void CDialog::PostModal() {
  AfxUnhookWindowCreate();
  m_bModalCreate = false;
  Detach();
  // The window may have been destroyed while the dialog ran, so the handle is tested first.
  if (m_hWndTop != nullptr && ::IsWindow(m_hWndTop)) ::EnableWindow(m_hWndTop, TRUE);
  m_hWndTop = nullptr;
  if (CWinApp* app = AfxGetApp()) app->EnableModeless(TRUE);
}

void CDialog::OnDestroy() {
  // The command bar lives in the screen's menu strip, not inside the dialog:
  // it goes with the dialog's window.
  DestroyEmptyCommandBar();
  CWnd::OnDestroy();
}

// Reached from OnDestroy, DoModal and the destructor; the pointer set to null makes the later
// calls do nothing.
void CDialog::DestroyEmptyCommandBar() {
  if (m_pWndEmptyCB == nullptr) return;
  if (m_pWndEmptyCB->m_hWnd != nullptr) m_pWndEmptyCB->DestroyWindow();
  delete m_pWndEmptyCB;
  m_pWndEmptyCB = nullptr;
}

bool CDialog::IsActiveHere() const {
  HWND active = ::GetActiveWindow();
  // With no active window at all, a dialog that still has its window counts as active, so DoModal
  // hands the activation to the owner.
  if (active == nullptr || m_hWnd == nullptr) return active == nullptr && m_hWnd != nullptr;
  // The dialog, a control of it, or its command bar (a window of the
  // screen's menu strip) holds the activation.
  return active == m_hWnd || ::IsChild(m_hWnd, active) ||
         (m_pWndEmptyCB != nullptr && active == m_pWndEmptyCB->m_hWnd);
}

INT_PTR CDialog::DoModal() {
  // Asked for on a worker: the user-interface thread runs it while the worker waits.
  if (!gwes::ApplicationRunning()) gwes::EnsureApplication();
  if (!gwes::IsUiThread()) {
    // Stays -1, the failure result, unless the call on the other thread assigns it.
    INT_PTR result = -1;
    gwes::RunOnUiThread([&] { result = DoModal(); });
    return result;
  }
  LPCDLGTEMPLATE lpDialogTemplate = m_lpDialogTemplate;
  HINSTANCE hInst = AfxGetResourceHandle();
  // A resource name goes before a template handle, and a handle before a template in memory.
  if (m_lpszTemplateName != nullptr) {
    lpDialogTemplate = FindTemplate(m_lpszTemplateName, &hInst);
  } else if (m_hDialogTemplate != nullptr) {
    lpDialogTemplate = static_cast<LPCDLGTEMPLATE>(::LockResource(m_hDialogTemplate));
  }
  // Returns before PreModal, so nothing has been disabled that would need enabling.
  if (lpDialogTemplate == nullptr) return -1;

  HWND hWndParent = PreModal();
  bool wasActive = false;
  bool enableParent = false;
  // A parent that an outer dialog has disabled is left alone and stays disabled afterwards.
  if (hWndParent != nullptr && ::IsWindowEnabled(hWndParent)) {
    ::EnableWindow(hWndParent, FALSE);
    enableParent = true;
  }
  try {
    if (CreateDlgIndirect(lpDialogTemplate, CWnd::FromHandle(hWndParent), hInst)) {
      // EndDialog called from OnInitDialog clears the flag through EndModalLoop; the loop is then
      // skipped.
      if ((m_nFlags & WF_CONTINUEMODAL) != 0) {
        DWORD dwFlags = MLF_SHOWONIDLE;
        if ((GetStyle() & DS_NOIDLEMSG) != 0) dwFlags |= MLF_NOIDLEMSG;
        RunModalLoop(dwFlags);
      }
      // Asked before the window is hidden, because hiding it can move the activation.
      wasActive = IsActiveHere();
      if (m_hWnd != nullptr)
        SetWindowPos(nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
    }
  } catch (CException* e) {
    // Goes on to the clean-up below, so the parent does not stay disabled.
    e->Delete();
    m_nModalResult = -1;
  }
  DestroyEmptyCommandBar();
  // The order matters: a disabled owner cannot properly take the activation, and destroying the
  // dialog first would let the window system pick another window.
  if (enableParent) ::EnableWindow(hWndParent, TRUE);
  if (hWndParent != nullptr && (wasActive || IsActiveHere())) ::SetActiveWindow(hWndParent);
  DestroyWindow();
  PostModal();
  return m_nModalResult;
}

BOOL CDialog::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  // Only plain commands go further: first to the owner, then to the application.
  if ((nCode != CN_COMMAND && static_cast<UINT>(nCode) != CN_UPDATE_COMMAND_UI) || nID < 0x8000 || nID >= 0xF000)
    return FALSE;
  // Ids from 0x8000 to 0xEFFF get here. IDOK and IDCANCEL are 1 and 2, so they stop above and
  // cannot close an owner that is a dialog too.
  CWnd* pOwner = GetOwner();
  // Comparing with this prevents endless recursion in a dialog that is its own owner.
  if (pOwner != nullptr && pOwner != this && pOwner->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  CWinApp* app = AfxGetApp();
  return app != nullptr && app->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg) {
  if (m_hWnd == nullptr) return FALSE;
  if (pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST) return FALSE;
  if (pMsg->hwnd != m_hWnd && !::IsChild(m_hWnd, pMsg->hwnd)) return FALSE;
  // IsDialogMessageW dispatches the message it handles, so after TRUE the caller must not dispatch
  // it again.
  return ::IsDialogMessageW(m_hWnd, pMsg);
}

// With lParam 0, wParam is the direction, 0 for forward and non-zero for back; with lParam 1, as
// in GotoDlgCtrl, it is the control's handle.
void CDialog::NextDlgCtrl() const { ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, 0, 0); }
void CDialog::PrevDlgCtrl() const { ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, 1, 0); }
void CDialog::GotoDlgCtrl(CWnd* pWndCtrl) {
  if (pWndCtrl != nullptr) ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(pWndCtrl->m_hWnd), 1);
}
void CDialog::SetDefID(UINT nID) { ::SendMessageW(m_hWnd, DM_SETDEFID, nID, 0); }
// The low word is the id and the high word DC_HASDEFID; 0 means that there is no default button.
DWORD CDialog::GetDefID() const { return static_cast<DWORD>(::SendMessageW(m_hWnd, DM_GETDEFID, 0, 0)); }
void CDialog::MapDialogRect(LPRECT lpRect) const { ::MapDialogRect(m_hWnd, lpRect); }
