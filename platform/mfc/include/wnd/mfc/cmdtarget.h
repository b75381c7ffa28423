// CCmdTarget and the message maps: tables that map window messages,
// commands and notifications to handler methods, chained from a class to
// its base, and the routing of commands through them.
#pragma once

#include "mfc/object.h"
#include "gwes/winuser.h"

class CCmdTarget;

// The arguments of one message, command or notification being dispatched.
struct AFX_MSGCALL {
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  UINT nID = 0;            // command or control id (commands and notifications)
  void* pExtra = nullptr;  // AFX_NOTIFY* for notifications
  LRESULT result = 0;      // the handler's answer
  BOOL handled = TRUE;     // the _EX handlers may decline
};

// A handler thunk: calls one handler method with the arguments unpacked.
typedef void (*AFX_PMSGTHUNK)(CCmdTarget* target, AFX_MSGCALL& call);

struct AFX_MSGMAP_ENTRY {
  UINT nMessage;             // window message, WM_COMMAND, WM_NOTIFY, a reflected one, or AFX_REGISTERED_MESSAGE
  UINT nCode;                // notification code (16 bits) or 0
  UINT nID;                  // first id of the range
  UINT nLastID;              // last id of the range
  const UINT* pnRegistered;  // the variable that holds a registered message number
  AFX_PMSGTHUNK pfn;         // null ends the table
};

struct AFX_MSGMAP {
  const AFX_MSGMAP* (*pfnGetBaseMap)();
  const AFX_MSGMAP_ENTRY* lpEntries;
};

// A notification's record and result slot, passed as pExtra of OnCmdMsg.
struct AFX_NOTIFY {
  LRESULT* pResult;
  NMHDR* pNMHDR;
};

struct AFX_CMDHANDLERINFO {
  CCmdTarget* pTarget;
  const AFX_MSGMAP_ENTRY* pEntry;
};

// Command codes of OnCmdMsg: a menu or tool-bar command, or (high word) the
// message a notification came with.
#define CN_COMMAND 0
#define CN_UPDATE_COMMAND_UI ((UINT)(-1))
// Messages reflected back to the control that sent them.
#define WM_REFLECT_BASE 0xBC00
// The framework's one message for the WM_CTLCOLORxxx family.
#define WM_CTLCOLOR 0x0019
#define CTLCOLOR_MSGBOX 0
#define CTLCOLOR_EDIT 1
#define CTLCOLOR_LISTBOX 2
#define CTLCOLOR_BTN 3
#define CTLCOLOR_DLG 4
#define CTLCOLOR_SCROLLBAR 5
#define CTLCOLOR_STATIC 6
#define AFX_REGISTERED_MESSAGE 0xC000
// Sent to a window while its modal loop is idle.
#define WM_KICKIDLE 0x036A
#define MSGF_DIALOGBOX 0

class CCmdTarget : public CObject {
  DECLARE_DYNAMIC(CCmdTarget)
 public:
  CCmdTarget() = default;
  ~CCmdTarget() override = default;

  // Routes a command or notification to this target's map. nCode is
  // CN_COMMAND, a control notification code, or MAKELONG(code, message)
  // for notifications (WM_NOTIFY) and reflections.
  virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

  // Shows the wait cursor (nCode 1), takes it away (-1) or shows it again (0).
  void BeginWaitCursor();
  void EndWaitCursor();
  void RestoreWaitCursor();

  // The entry that handles a window message, searched from this class's map up.
  const AFX_MSGMAP_ENTRY* FindMessageEntry(UINT message, UINT nCode, UINT nID) const;

 protected:
  static const AFX_MSGMAP* GetThisMessageMap();
  virtual const AFX_MSGMAP* GetMessageMap() const;
};

// Dispatches a command-like entry: fills the call and runs the thunk.
BOOL AfxDispatchCmdMsg(CCmdTarget* pTarget, const AFX_MSGMAP_ENTRY* pEntry, UINT nID, void* pExtra,
                       LRESULT* pResult = nullptr);

#define afx_msg

// ---------------------------------------------------------------------------
// Map macros. Each entry's thunk is a lambda inside the class's own map
// function, so handlers may be protected and their argument types may be
// any the arguments convert to.

#define DECLARE_MESSAGE_MAP()                           \
 protected:                                             \
  static const AFX_MSGMAP* GetThisMessageMap();         \
  const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                          \
  const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); }     \
  const AFX_MSGMAP* theClass::GetThisMessageMap() {                                     \
    using ThisClass [[maybe_unused]] = theClass;                                        \
    using TheBaseClass [[maybe_unused]] = baseClass;                                    \
    static const AFX_MSGMAP_ENTRY _messageEntries[] = {

#define END_MESSAGE_MAP()                                                              \
  {0, 0, 0, 0, nullptr, nullptr}};                                                     \
  static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]}; \
  return &messageMap;                                                                  \
  }

// A thunk whose body sees `pThis` (the target as the map's class) and `call`.
#define BQ_THUNK(body)                                                  \
  [](CCmdTarget* bqTarget, AFX_MSGCALL& call) {                         \
    ThisClass* pThis = static_cast<ThisClass*>(bqTarget);               \
    (void)call;                                                         \
    body;                                                               \
  }

#define BQ_WND_ARG(h) (CWnd::FromHandle(reinterpret_cast<HWND>(h)))

// Commands
#define ON_COMMAND(id, memberFxn) \
  {WM_COMMAND, CN_COMMAND, (UINT)(id), (UINT)(id), nullptr, BQ_THUNK(pThis->memberFxn())},
#define ON_COMMAND_EX(id, memberFxn) \
  {WM_COMMAND, CN_COMMAND, (UINT)(id), (UINT)(id), nullptr, BQ_THUNK(call.handled = pThis->memberFxn(call.nID))},
#define ON_COMMAND_RANGE(id, idLast, memberFxn) \
  {WM_COMMAND, CN_COMMAND, (UINT)(id), (UINT)(idLast), nullptr, BQ_THUNK(pThis->memberFxn(call.nID))},
#define ON_COMMAND_EX_RANGE(id, idLast, memberFxn) \
  {WM_COMMAND, CN_COMMAND, (UINT)(id), (UINT)(idLast), nullptr, BQ_THUNK(call.handled = pThis->memberFxn(call.nID))},

// Control notifications (WM_COMMAND with a code)
#define ON_CONTROL(wNotifyCode, id, memberFxn) \
  {WM_COMMAND, (UINT)(WORD)(wNotifyCode), (UINT)(id), (UINT)(id), nullptr, BQ_THUNK(pThis->memberFxn())},
#define ON_CONTROL_RANGE(wNotifyCode, id, idLast, memberFxn) \
  {WM_COMMAND, (UINT)(WORD)(wNotifyCode), (UINT)(id), (UINT)(idLast), nullptr, BQ_THUNK(pThis->memberFxn(call.nID))},
#define ON_CONTROL_REFLECT(wNotifyCode, memberFxn) \
  {WM_REFLECT_BASE + WM_COMMAND, (UINT)(WORD)(wNotifyCode), 0, 0, nullptr, BQ_THUNK(pThis->memberFxn())},
#define ON_CONTROL_REFLECT_EX(wNotifyCode, memberFxn) \
  {WM_REFLECT_BASE + WM_COMMAND, (UINT)(WORD)(wNotifyCode), 0, 0, nullptr, BQ_THUNK(call.handled = pThis->memberFxn())},

#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
#define ON_BN_SETFOCUS(id, memberFxn) ON_CONTROL(BN_SETFOCUS, id, memberFxn)
#define ON_BN_KILLFOCUS(id, memberFxn) ON_CONTROL(BN_KILLFOCUS, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_UPDATE(id, memberFxn) ON_CONTROL(EN_UPDATE, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_EN_MAXTEXT(id, memberFxn) ON_CONTROL(EN_MAXTEXT, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_DBLCLK(id, memberFxn) ON_CONTROL(CBN_DBLCLK, id, memberFxn)
#define ON_CBN_SETFOCUS(id, memberFxn) ON_CONTROL(CBN_SETFOCUS, id, memberFxn)
#define ON_CBN_KILLFOCUS(id, memberFxn) ON_CONTROL(CBN_KILLFOCUS, id, memberFxn)
#define ON_CBN_EDITCHANGE(id, memberFxn) ON_CONTROL(CBN_EDITCHANGE, id, memberFxn)
#define ON_CBN_EDITUPDATE(id, memberFxn) ON_CONTROL(CBN_EDITUPDATE, id, memberFxn)
#define ON_CBN_DROPDOWN(id, memberFxn) ON_CONTROL(CBN_DROPDOWN, id, memberFxn)
#define ON_CBN_CLOSEUP(id, memberFxn) ON_CONTROL(CBN_CLOSEUP, id, memberFxn)
#define ON_CBN_SELENDOK(id, memberFxn) ON_CONTROL(CBN_SELENDOK, id, memberFxn)
#define ON_CBN_SELENDCANCEL(id, memberFxn) ON_CONTROL(CBN_SELENDCANCEL, id, memberFxn)
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn) ON_CONTROL(LBN_DBLCLK, id, memberFxn)
#define ON_LBN_SETFOCUS(id, memberFxn) ON_CONTROL(LBN_SETFOCUS, id, memberFxn)
#define ON_LBN_KILLFOCUS(id, memberFxn) ON_CONTROL(LBN_KILLFOCUS, id, memberFxn)
#define ON_STN_CLICKED(id, memberFxn) ON_CONTROL(STN_CLICKED, id, memberFxn)
#define ON_STN_DBLCLK(id, memberFxn) ON_CONTROL(STN_DBLCLK, id, memberFxn)

// WM_NOTIFY: handlers take (NMHDR*, LRESULT*), the range forms the id first.
#define ON_NOTIFY(wNotifyCode, id, memberFxn)                                  \
  {WM_NOTIFY, (UINT)(WORD)(wNotifyCode), (UINT)(id), (UINT)(id), nullptr,      \
   BQ_THUNK(AFX_NOTIFY* n = static_cast<AFX_NOTIFY*>(call.pExtra); pThis->memberFxn(n->pNMHDR, n->pResult))},
#define ON_NOTIFY_RANGE(wNotifyCode, id, idLast, memberFxn)                    \
  {WM_NOTIFY, (UINT)(WORD)(wNotifyCode), (UINT)(id), (UINT)(idLast), nullptr,  \
   BQ_THUNK(AFX_NOTIFY* n = static_cast<AFX_NOTIFY*>(call.pExtra); pThis->memberFxn(call.nID, n->pNMHDR, n->pResult))},
#define ON_NOTIFY_EX(wNotifyCode, id, memberFxn)                               \
  {WM_NOTIFY, (UINT)(WORD)(wNotifyCode), (UINT)(id), (UINT)(id), nullptr,      \
   BQ_THUNK(AFX_NOTIFY* n = static_cast<AFX_NOTIFY*>(call.pExtra);             \
            call.handled = pThis->memberFxn(call.nID, n->pNMHDR, n->pResult))},
#define ON_NOTIFY_REFLECT(wNotifyCode, memberFxn)                              \
  {WM_REFLECT_BASE + WM_NOTIFY, (UINT)(WORD)(wNotifyCode), 0, 0, nullptr,      \
   BQ_THUNK(AFX_NOTIFY* n = static_cast<AFX_NOTIFY*>(call.pExtra); pThis->memberFxn(n->pNMHDR, n->pResult))},
#define ON_NOTIFY_REFLECT_EX(wNotifyCode, memberFxn)                           \
  {WM_REFLECT_BASE + WM_NOTIFY, (UINT)(WORD)(wNotifyCode), 0, 0, nullptr,      \
   BQ_THUNK(AFX_NOTIFY* n = static_cast<AFX_NOTIFY*>(call.pExtra);             \
            call.handled = pThis->memberFxn(n->pNMHDR, n->pResult))},

// Any message: LRESULT handler(WPARAM, LPARAM).
#define ON_MESSAGE(message, memberFxn) \
  {(UINT)(message), 0, 0, 0, nullptr, BQ_THUNK(call.result = pThis->memberFxn(call.wParam, call.lParam))},
#define ON_REGISTERED_MESSAGE(nMessageVariable, memberFxn) \
  {AFX_REGISTERED_MESSAGE, 0, 0, 0, &(nMessageVariable),   \
   BQ_THUNK(call.result = pThis->memberFxn(call.wParam, call.lParam))},

// Window messages with the framework's handler signatures.
#define BQ_ON_WM(msg, body) {(UINT)(msg), 0, 0, 0, nullptr, BQ_THUNK(body)},
#define BQ_PT(l) CPoint(static_cast<short>(LOWORD(l)), static_cast<short>(HIWORD(l)))

#define ON_WM_CREATE() \
  BQ_ON_WM(WM_CREATE, call.result = pThis->OnCreate(reinterpret_cast<LPCREATESTRUCT>(call.lParam)))
#define ON_WM_DESTROY() BQ_ON_WM(WM_DESTROY, pThis->OnDestroy())
#define ON_WM_NCDESTROY() BQ_ON_WM(WM_NCDESTROY, pThis->OnNcDestroy())
#define ON_WM_CLOSE() BQ_ON_WM(WM_CLOSE, pThis->OnClose())
#define ON_WM_PAINT() BQ_ON_WM(WM_PAINT, pThis->OnPaint())
#define ON_WM_ERASEBKGND() \
  BQ_ON_WM(WM_ERASEBKGND, call.result = pThis->OnEraseBkgnd(CDC::FromHandle(reinterpret_cast<HDC>(call.wParam))))
#define ON_WM_CTLCOLOR()                                                                           \
  BQ_ON_WM(WM_CTLCOLOR, call.result = reinterpret_cast<LRESULT>(pThis->OnCtlColor(                 \
                            CDC::FromHandle(reinterpret_cast<HDC>(call.wParam)), BQ_WND_ARG(call.lParam), \
                            call.nID)))
#define ON_WM_CTLCOLOR_REFLECT()                                                                  \
  {WM_REFLECT_BASE + WM_CTLCOLOR, 0, 0, 0, nullptr,                                               \
   BQ_THUNK(call.result = reinterpret_cast<LRESULT>(                                              \
                pThis->CtlColor(CDC::FromHandle(reinterpret_cast<HDC>(call.wParam)), call.nID)))},
#define ON_WM_SIZE() \
  BQ_ON_WM(WM_SIZE, pThis->OnSize(static_cast<UINT>(call.wParam), (short)LOWORD(call.lParam), (short)HIWORD(call.lParam)))
#define ON_WM_MOVE() BQ_ON_WM(WM_MOVE, pThis->OnMove((short)LOWORD(call.lParam), (short)HIWORD(call.lParam)))
#define ON_WM_TIMER() BQ_ON_WM(WM_TIMER, pThis->OnTimer(call.wParam))
#define ON_WM_LBUTTONDOWN() BQ_ON_WM(WM_LBUTTONDOWN, pThis->OnLButtonDown(static_cast<UINT>(call.wParam), BQ_PT(call.lParam)))
#define ON_WM_LBUTTONUP() BQ_ON_WM(WM_LBUTTONUP, pThis->OnLButtonUp(static_cast<UINT>(call.wParam), BQ_PT(call.lParam)))
#define ON_WM_LBUTTONDBLCLK() \
  BQ_ON_WM(WM_LBUTTONDBLCLK, pThis->OnLButtonDblClk(static_cast<UINT>(call.wParam), BQ_PT(call.lParam)))
#define ON_WM_RBUTTONDOWN() BQ_ON_WM(WM_RBUTTONDOWN, pThis->OnRButtonDown(static_cast<UINT>(call.wParam), BQ_PT(call.lParam)))
#define ON_WM_RBUTTONUP() BQ_ON_WM(WM_RBUTTONUP, pThis->OnRButtonUp(static_cast<UINT>(call.wParam), BQ_PT(call.lParam)))
#define ON_WM_MOUSEMOVE() BQ_ON_WM(WM_MOUSEMOVE, pThis->OnMouseMove(static_cast<UINT>(call.wParam), BQ_PT(call.lParam)))
#define BQ_KEY_ARGS static_cast<UINT>(call.wParam), static_cast<UINT>(LOWORD(call.lParam)), static_cast<UINT>(HIWORD(call.lParam))
#define ON_WM_KEYDOWN() BQ_ON_WM(WM_KEYDOWN, pThis->OnKeyDown(BQ_KEY_ARGS))
#define ON_WM_KEYUP() BQ_ON_WM(WM_KEYUP, pThis->OnKeyUp(BQ_KEY_ARGS))
#define ON_WM_CHAR() BQ_ON_WM(WM_CHAR, pThis->OnChar(BQ_KEY_ARGS))
#define ON_WM_SYSKEYDOWN() BQ_ON_WM(WM_SYSKEYDOWN, pThis->OnSysKeyDown(BQ_KEY_ARGS))
#define ON_WM_ACTIVATE()                                                                       \
  BQ_ON_WM(WM_ACTIVATE, pThis->OnActivate(static_cast<UINT>(LOWORD(call.wParam)), BQ_WND_ARG(call.lParam), \
                                          static_cast<BOOL>(HIWORD(call.wParam))))
#define ON_WM_SETTINGCHANGE() \
  BQ_ON_WM(WM_SETTINGCHANGE, pThis->OnSettingChange(static_cast<UINT>(call.wParam), reinterpret_cast<LPCTSTR>(call.lParam)))
#define ON_WM_DRAWITEM() \
  BQ_ON_WM(WM_DRAWITEM, pThis->OnDrawItem(static_cast<int>(call.wParam), reinterpret_cast<LPDRAWITEMSTRUCT>(call.lParam)))
#define ON_WM_MEASUREITEM()                                                  \
  BQ_ON_WM(WM_MEASUREITEM, pThis->OnMeasureItem(static_cast<int>(call.wParam), \
                                                reinterpret_cast<LPMEASUREITEMSTRUCT>(call.lParam)))
#define BQ_SCROLL_ARGS                                                              \
  static_cast<UINT>(LOWORD(call.wParam)), static_cast<UINT>((short)HIWORD(call.wParam)), \
      reinterpret_cast<CScrollBar*>(BQ_WND_ARG(call.lParam))
#define ON_WM_HSCROLL() BQ_ON_WM(WM_HSCROLL, pThis->OnHScroll(BQ_SCROLL_ARGS))
#define ON_WM_VSCROLL() BQ_ON_WM(WM_VSCROLL, pThis->OnVScroll(BQ_SCROLL_ARGS))
#define ON_WM_SETFOCUS() BQ_ON_WM(WM_SETFOCUS, pThis->OnSetFocus(BQ_WND_ARG(call.wParam)))
#define ON_WM_KILLFOCUS() BQ_ON_WM(WM_KILLFOCUS, pThis->OnKillFocus(BQ_WND_ARG(call.wParam)))
#define ON_WM_SHOWWINDOW() \
  BQ_ON_WM(WM_SHOWWINDOW, pThis->OnShowWindow(static_cast<BOOL>(call.wParam), static_cast<UINT>(call.lParam)))
#define ON_WM_ENABLE() BQ_ON_WM(WM_ENABLE, pThis->OnEnable(static_cast<BOOL>(call.wParam)))
#define ON_WM_GETDLGCODE() BQ_ON_WM(WM_GETDLGCODE, call.result = pThis->OnGetDlgCode())
#define ON_WM_CANCELMODE() BQ_ON_WM(WM_CANCELMODE, pThis->OnCancelMode())
#define ON_WM_WINDOWPOSCHANGED() \
  BQ_ON_WM(WM_WINDOWPOSCHANGED, pThis->OnWindowPosChanged(reinterpret_cast<WINDOWPOS*>(call.lParam)))
#define ON_WM_SYSCOMMAND() BQ_ON_WM(WM_SYSCOMMAND, pThis->OnSysCommand(static_cast<UINT>(call.wParam), call.lParam))
#define ON_WM_CAPTURECHANGED() BQ_ON_WM(WM_CAPTURECHANGED, pThis->OnCaptureChanged(BQ_WND_ARG(call.lParam)))
