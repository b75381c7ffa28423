// The common-control classes: wrappers over the progress bar, date-time
// picker, tool bar and command bar messages.
#include "mfc/commctrls.h"

#include "mfc/ctime.h"
#include "mfc/imagelist.h"
#include "mfc/module.h"
#include "mfc/winapp.h"
#include "wince/rsrc.h"

// Kept outside the conditional block, so the run-time class information exists even when the
// common controls are not built.
IMPLEMENT_DYNAMIC(CProgressCtrl, CWnd)
IMPLEMENT_DYNAMIC(CDateTimeCtrl, CWnd)
IMPLEMENT_DYNAMIC(CToolBarCtrl, CWnd)
IMPLEMENT_DYNAMIC(CCommandBar, CToolBarCtrl)

#ifdef BQ_HAVE_COMMON_CONTROLS

namespace {
// The resource module as a real handle: the controls read a null module as
// "the name is a handle already".
HINSTANCE ResourceModule() {
  HINSTANCE h = AfxGetResourceHandle();
  return h != nullptr ? h : wince::ProgramModule();
}
}  // namespace

BOOL CProgressCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(PROGRESS_CLASSW, nullptr, dwStyle, rect, pParentWnd, nID);
}
// Both limits travel as 16-bit words in one parameter: 0 and 100 become 0x00640000. Wider limits
// need SetRange32.
void CProgressCtrl::SetRange(short nLower, short nUpper) { SendMessage(PBM_SETRANGE, 0, MAKELPARAM(nLower, nUpper)); }
void CProgressCtrl::SetRange32(int nLower, int nUpper) {
  SendMessage(PBM_SETRANGE32, static_cast<WPARAM>(nLower), nUpper);
}
void CProgressCtrl::GetRange(int& nLower, int& nUpper) {
  PBRANGE range{0, 0};
  // The limits come back through the structure; FALSE affects only which limit the message
  // returns, and that result is ignored.
  SendMessage(PBM_GETRANGE, FALSE, reinterpret_cast<LPARAM>(&range));
  nLower = range.iLow;
  nUpper = range.iHigh;
}
// Returns the position before the change, as OffsetPos and StepIt do.
int CProgressCtrl::SetPos(int nPos) { return static_cast<int>(SendMessage(PBM_SETPOS, static_cast<WPARAM>(nPos))); }
int CProgressCtrl::GetPos() { return static_cast<int>(SendMessage(PBM_GETPOS)); }
int CProgressCtrl::OffsetPos(int nPos) {
  return static_cast<int>(SendMessage(PBM_DELTAPOS, static_cast<WPARAM>(nPos)));
}
// Sets the amount by which StepIt advances and returns the previous step.
int CProgressCtrl::SetStep(int nStep) { return static_cast<int>(SendMessage(PBM_SETSTEP, static_cast<WPARAM>(nStep))); }
int CProgressCtrl::StepIt() { return static_cast<int>(SendMessage(PBM_STEPIT)); }

BOOL CDateTimeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(DATETIMEPICK_CLASSW, nullptr, dwStyle, rect, pParentWnd, nID);
}
// The result tells whether pTimeDest was filled: GDT_VALID means it holds a date, GDT_NONE means
// the user has cleared the control.
DWORD CDateTimeCtrl::GetTime(LPSYSTEMTIME pTimeDest) const {
  return static_cast<DWORD>(SendMessage(DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(pTimeDest)));
}
DWORD CDateTimeCtrl::GetTime(CTime& timeDest) const {
  SYSTEMTIME st{};
  const DWORD result = GetTime(&st);
  // timeDest is left as it was unless the control holds a date, so callers must check the result
  // before using it.
  if (result == GDT_VALID) timeDest = CTime(st);
  return result;
}
// A null time clears the control, which works only if it was created with the DTS_SHOWNONE style.
BOOL CDateTimeCtrl::SetTime(const SYSTEMTIME* pTimeNew) {
  return static_cast<BOOL>(SendMessage(DTM_SETSYSTEMTIME, pTimeNew != nullptr ? GDT_VALID : GDT_NONE,
                                       reinterpret_cast<LPARAM>(pTimeNew)));
}
BOOL CDateTimeCtrl::SetTime(const CTime* pTimeNew) {
  // The cast selects the SYSTEMTIME overload; a bare nullptr would fit both overloads and not
  // compile.
  if (pTimeNew == nullptr) return SetTime(static_cast<const SYSTEMTIME*>(nullptr));
  SYSTEMTIME st{};
  pTimeNew->GetAsSystemTime(st);
  return SetTime(&st);
}
// A null format returns the control to the default format for its style.
BOOL CDateTimeCtrl::SetFormat(LPCTSTR pstrFormat) {
  return static_cast<BOOL>(SendMessage(DTM_SETFORMAT, 0, reinterpret_cast<LPARAM>(pstrFormat)));
}

BOOL CToolBarCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  if (!CWnd::Create(TOOLBARCLASSNAMEW, nullptr, dwStyle, rect, pParentWnd, nID)) return FALSE;
  // The control must learn the size of TBBUTTON before any button or bitmap is added, so this
  // belongs directly after creation.
  SetButtonStructSize(sizeof(TBBUTTON));
  return TRUE;
}
// Here nID is a command ID, not a position. The same holds for the other state calls and GetRect.
BOOL CToolBarCtrl::EnableButton(int nID, BOOL bEnable) {
  return static_cast<BOOL>(SendMessage(TB_ENABLEBUTTON, static_cast<WPARAM>(nID), MAKELPARAM(bEnable, 0)));
}
BOOL CToolBarCtrl::CheckButton(int nID, BOOL bCheck) {
  return static_cast<BOOL>(SendMessage(TB_CHECKBUTTON, static_cast<WPARAM>(nID), MAKELPARAM(bCheck, 0)));
}
BOOL CToolBarCtrl::PressButton(int nID, BOOL bPress) {
  return static_cast<BOOL>(SendMessage(TB_PRESSBUTTON, static_cast<WPARAM>(nID), MAKELPARAM(bPress, 0)));
}
BOOL CToolBarCtrl::HideButton(int nID, BOOL bHide) {
  return static_cast<BOOL>(SendMessage(TB_HIDEBUTTON, static_cast<WPARAM>(nID), MAKELPARAM(bHide, 0)));
}
BOOL CToolBarCtrl::IsButtonEnabled(int nID) const {
  return static_cast<BOOL>(SendMessage(TB_ISBUTTONENABLED, static_cast<WPARAM>(nID)));
}
BOOL CToolBarCtrl::IsButtonChecked(int nID) const {
  return static_cast<BOOL>(SendMessage(TB_ISBUTTONCHECKED, static_cast<WPARAM>(nID)));
}
// Replaces the whole set of state flags. To change one flag, combine it with the result of
// GetState first.
BOOL CToolBarCtrl::SetState(int nID, UINT nState) {
  return static_cast<BOOL>(SendMessage(TB_SETSTATE, static_cast<WPARAM>(nID), MAKELPARAM(nState, 0)));
}
// Returns -1 when no button has this ID, which would read as all flags set if not checked.
int CToolBarCtrl::GetState(int nID) const { return static_cast<int>(SendMessage(TB_GETSTATE, static_cast<WPARAM>(nID))); }
int CToolBarCtrl::GetButtonCount() const { return static_cast<int>(SendMessage(TB_BUTTONCOUNT)); }
// Takes a zero-based position, as do GetItemRect, InsertButton and DeleteButton; CommandToIndex
// turns a command ID into one.
BOOL CToolBarCtrl::GetButton(int nIndex, TBBUTTON* lpButton) const {
  return static_cast<BOOL>(SendMessage(TB_GETBUTTON, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpButton)));
}
// Fails for a hidden button and then gives no usable rectangle, so the result must be checked.
BOOL CToolBarCtrl::GetItemRect(int nIndex, LPRECT lpRect) const {
  return static_cast<BOOL>(SendMessage(TB_GETITEMRECT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpRect)));
}
BOOL CToolBarCtrl::GetRect(int nID, LPRECT lpRect) const {
  return static_cast<BOOL>(SendMessage(TB_GETRECT, static_cast<WPARAM>(nID), reinterpret_cast<LPARAM>(lpRect)));
}
// Returns -1 for an unknown ID. Inserting or deleting a button shifts the positions after it, so
// look the index up again.
int CToolBarCtrl::CommandToIndex(UINT nID) const { return static_cast<int>(SendMessage(TB_COMMANDTOINDEX, nID)); }
// lpButtons must point to at least nNumButtons structures laid out in the size given by
// SetButtonStructSize.
BOOL CToolBarCtrl::AddButtons(int nNumButtons, TBBUTTON* lpButtons) {
  return static_cast<BOOL>(
      SendMessage(TB_ADDBUTTONS, static_cast<WPARAM>(nNumButtons), reinterpret_cast<LPARAM>(lpButtons)));
}
BOOL CToolBarCtrl::InsertButton(int nIndex, TBBUTTON* lpButton) {
  return static_cast<BOOL>(
      SendMessage(TB_INSERTBUTTON, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpButton)));
}
BOOL CToolBarCtrl::DeleteButton(int nIndex) {
  return static_cast<BOOL>(SendMessage(TB_DELETEBUTTON, static_cast<WPARAM>(nIndex)));
}
// nNumButtons is the number of images in the bitmap. The result is the index of the first new
// image, or -1 on failure; buttons refer to images by that index.
int CToolBarCtrl::AddBitmap(int nNumButtons, UINT nBitmapID) {
  TBADDBITMAP tbab{ResourceModule(), nBitmapID};
  return static_cast<int>(SendMessage(TB_ADDBITMAP, static_cast<WPARAM>(nNumButtons), reinterpret_cast<LPARAM>(&tbab)));
}
void CToolBarCtrl::SetButtonStructSize(int nSize) { SendMessage(TB_BUTTONSTRUCTSIZE, static_cast<WPARAM>(nSize)); }
// Width goes in the low word and height in the high word: 24 by 22 is sent as 0x00160018.
BOOL CToolBarCtrl::SetButtonSize(CSize size) {
  return static_cast<BOOL>(SendMessage(TB_SETBUTTONSIZE, 0, MAKELPARAM(size.cx, size.cy)));
}
// Must be called before bitmaps are added.
BOOL CToolBarCtrl::SetBitmapSize(CSize size) {
  return static_cast<BOOL>(SendMessage(TB_SETBITMAPSIZE, 0, MAKELPARAM(size.cx, size.cy)));
}
// Returns the previous list. The tool bar does not destroy the list it is given, so the caller
// must keep it alive and free it later.
HIMAGELIST CToolBarCtrl::SetImageList(HIMAGELIST hImageList) {
  return reinterpret_cast<HIMAGELIST>(SendMessage(TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(hImageList)));
}
// Both branches yield an HIMAGELIST, so the call reaches the handle overload. A caller that needs
// the previous list must use that overload directly.
CImageList* CToolBarCtrl::SetImageList(CImageList* pImageList) {
  SetImageList(pImageList != nullptr ? pImageList->m_hImageList : static_cast<HIMAGELIST>(nullptr));
  return nullptr;  // the previous list is not owned by an object here
}
void CToolBarCtrl::AutoSize() { SendMessage(TB_AUTOSIZE); }

// CommandBar_Create makes the window itself, so the object is connected to it by subclassing
// rather than through CWnd::Create. The parent must already have a window.
BOOL CCommandBar::Create(CWnd* pParentWnd, UINT nID) {
  if (pParentWnd == nullptr || pParentWnd->m_hWnd == nullptr) return FALSE;
  HWND hWnd = ::CommandBar_Create(AfxGetInstanceHandle(), pParentWnd->m_hWnd, static_cast<int>(nID));
  return hWnd != nullptr && SubclassWindow(hWnd);
}
BOOL CCommandBar::InsertMenuBar(UINT nMenuID, WORD iButton) {
  return ::CommandBar_InsertMenubar(m_hWnd, ResourceModule(), static_cast<WORD>(nMenuID), iButton);
}
// iButton is the position that was given to InsertMenuBar.
HMENU CCommandBar::GetMenu(WORD iButton) const { return ::CommandBar_GetMenu(m_hWnd, iButton); }
BOOL CCommandBar::LoadToolBar(UINT nIDResource) {
  return ::CommandBar_LoadToolbar(m_hWnd, ResourceModule(), nIDResource, 0);
}
BOOL CCommandBar::Show(BOOL bShow) { return ::CommandBar_Show(m_hWnd, bShow); }
int CCommandBar::Height() const { return ::CommandBar_Height(m_hWnd); }

#else  // no common controls in the window system yet

// Lets callers link and see an ordinary creation failure in builds without the controls.
BOOL CCommandBar::Create(CWnd*, UINT) { return FALSE; }

#endif
