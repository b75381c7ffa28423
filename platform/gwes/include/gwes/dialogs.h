// The dialog manager: dialogs built from binary DLGTEMPLATE resources, dialog
// units, the dialog keys, modal and modeless dialogs.
#pragma once

#include "gwes/winuser.h"

#include <cstddef>
#include <functional>
#include <vector>

typedef INT_PTR(CALLBACK* DLGPROC)(HWND, UINT, WPARAM, LPARAM);

// The binary template layout as stored in resources (2-byte packing; the
// variable-length parts follow each fixed part and items start on 4-byte
// boundaries).
#pragma pack(push, 2)
struct DLGTEMPLATE {
  DWORD style;
  DWORD dwExtendedStyle;
  WORD cdit;
  short x;
  short y;
  short cx;
  short cy;
};
struct DLGITEMTEMPLATE {
  DWORD style;
  DWORD dwExtendedStyle;
  short x;
  short y;
  short cx;
  short cy;
  WORD id;
};
#pragma pack(pop)
typedef const DLGTEMPLATE* LPCDLGTEMPLATE;
typedef const DLGTEMPLATE* LPCDLGTEMPLATEW;
typedef DLGTEMPLATE* LPDLGTEMPLATE;

// Dialog styles
#define DS_ABSALIGN 0x01L
#define DS_SYSMODAL 0x02L
#define DS_LOCALEDIT 0x20L
#define DS_SETFONT 0x40L
#define DS_MODALFRAME 0x80L
#define DS_NOIDLEMSG 0x100L
#define DS_SETFOREGROUND 0x200L
#define DS_3DLOOK 0x0004L
#define DS_FIXEDSYS 0x0008L
#define DS_NOFAILCREATE 0x0010L
#define DS_CONTROL 0x0400L
#define DS_CENTER 0x0800L
#define DS_CENTERMOUSE 0x1000L
#define DS_CONTEXTHELP 0x2000L

// Dialog messages
#define DM_GETDEFID (WM_USER + 0)
#define DM_SETDEFID (WM_USER + 1)
#define DM_REPOSITION (WM_USER + 2)
#define DC_HASDEFID 0x534B

// WM_GETDLGCODE answers
#define DLGC_WANTARROWS 0x0001
#define DLGC_WANTTAB 0x0002
#define DLGC_WANTALLKEYS 0x0004
#define DLGC_WANTMESSAGE 0x0004
#define DLGC_HASSETSEL 0x0008
#define DLGC_DEFPUSHBUTTON 0x0010
#define DLGC_UNDEFPUSHBUTTON 0x0020
#define DLGC_RADIOBUTTON 0x0040
#define DLGC_WANTCHARS 0x0080
#define DLGC_STATIC 0x0100
#define DLGC_BUTTON 0x2000

// The class name of dialog windows.
#define WC_DIALOG L_("Dialog")

// Dialog creation and running
HWND CreateDialogIndirectParamW(HINSTANCE hInstance, LPCDLGTEMPLATE lpTemplate, HWND hWndParent,
                                DLGPROC lpDialogFunc, LPARAM dwInitParam);
HWND CreateDialogParamW(HINSTANCE hInstance, LPCWSTR lpTemplateName, HWND hWndParent, DLGPROC lpDialogFunc,
                        LPARAM dwInitParam);
INT_PTR DialogBoxIndirectParamW(HINSTANCE hInstance, LPCDLGTEMPLATE hDialogTemplate, HWND hWndParent,
                                DLGPROC lpDialogFunc, LPARAM dwInitParam);
INT_PTR DialogBoxParamW(HINSTANCE hInstance, LPCWSTR lpTemplateName, HWND hWndParent, DLGPROC lpDialogFunc,
                        LPARAM dwInitParam);
inline HWND CreateDialogIndirectW(HINSTANCE h, LPCDLGTEMPLATE t, HWND p, DLGPROC f) {
  return CreateDialogIndirectParamW(h, t, p, f, 0);
}
inline HWND CreateDialogW(HINSTANCE h, LPCWSTR t, HWND p, DLGPROC f) { return CreateDialogParamW(h, t, p, f, 0); }
inline INT_PTR DialogBoxW(HINSTANCE h, LPCWSTR t, HWND p, DLGPROC f) { return DialogBoxParamW(h, t, p, f, 0); }
inline INT_PTR DialogBoxIndirectW(HINSTANCE h, LPCDLGTEMPLATE t, HWND p, DLGPROC f) {
  return DialogBoxIndirectParamW(h, t, p, f, 0);
}
// Marks the dialog's end with a result. A modal loop ends once the handler
// that called this has returned, so a handler may still open boxes and
// further dialogs. Callable from any thread.
BOOL EndDialog(HWND hDlg, INT_PTR nResult);
LRESULT DefDlgProcW(HWND hDlg, UINT Msg, WPARAM wParam, LPARAM lParam);
BOOL IsDialogMessageW(HWND hDlg, LPMSG lpMsg);

// Dialog units
BOOL MapDialogRect(HWND hDlg, LPRECT lpRect);
LONG GetDialogBaseUnits();

// Items
LRESULT SendDlgItemMessageW(HWND hDlg, int nIDDlgItem, UINT Msg, WPARAM wParam, LPARAM lParam);
BOOL SetDlgItemTextW(HWND hDlg, int nIDDlgItem, LPCWSTR lpString);
UINT GetDlgItemTextW(HWND hDlg, int nIDDlgItem, LPWSTR lpString, int cchMax);
BOOL SetDlgItemInt(HWND hDlg, int nIDDlgItem, UINT uValue, BOOL bSigned);
UINT GetDlgItemInt(HWND hDlg, int nIDDlgItem, BOOL* lpTranslated, BOOL bSigned);
BOOL CheckDlgButton(HWND hDlg, int nIDButton, UINT uCheck);
UINT IsDlgButtonChecked(HWND hDlg, int nIDButton);
BOOL CheckRadioButton(HWND hDlg, int nIDFirstButton, int nIDLastButton, int nIDCheckButton);
HWND GetNextDlgTabItem(HWND hDlg, HWND hCtl, BOOL bPrevious);
HWND GetNextDlgGroupItem(HWND hDlg, HWND hCtl, BOOL bPrevious);

#define CreateDialogIndirectParam CreateDialogIndirectParamW
#define CreateDialogParam CreateDialogParamW
#define CreateDialogIndirect CreateDialogIndirectW
#define CreateDialog CreateDialogW
#define DialogBoxIndirectParam DialogBoxIndirectParamW
#define DialogBoxParam DialogBoxParamW
#define DialogBox DialogBoxW
#define DialogBoxIndirect DialogBoxIndirectW
#define DefDlgProc DefDlgProcW
#define IsDialogMessage IsDialogMessageW
#define SendDlgItemMessage SendDlgItemMessageW
#define SetDlgItemText SetDlgItemTextW
#define GetDlgItemText GetDlgItemTextW

namespace gwes {

// One control of a parsed template.
struct DialogItem {
  DWORD style = 0;
  DWORD exStyle = 0;
  short x = 0, y = 0, cx = 0, cy = 0;
  DWORD id = 0;
  WORD classAtom = 0;          // 0x80 button, 0x81 edit, 0x82 static, 0x83 list box,
                               // 0x84 scroll bar, 0x85 combo box; 0 when named
  const WCHAR* className = nullptr;  // points into the template when named
  WORD titleId = 0;            // resource id when the title is 0xFFFF + number
  const WCHAR* title = nullptr;       // text title (points into the template)
  const BYTE* creationData = nullptr;
  WORD creationSize = 0;
};

// A parsed DLGTEMPLATE or DLGTEMPLATEEX. Pointers refer into the template,
// which must outlive the result.
struct DialogTemplate {
  bool extended = false;
  DWORD style = 0;
  DWORD exStyle = 0;
  short x = 0, y = 0, cx = 0, cy = 0;
  WORD menuId = 0;
  const WCHAR* menuName = nullptr;
  WORD classAtom = 0;
  const WCHAR* className = nullptr;
  const WCHAR* title = nullptr;
  WORD pointSize = 0;
  WORD weight = 0;
  BYTE italic = 0;
  const WCHAR* faceName = nullptr;
  std::vector<DialogItem> items;
};

// Parses a template of `size` bytes (0: unchecked). False for a malformed
// template.
bool ParseDialogTemplate(const void* data, size_t size, DialogTemplate* out);

// Sends the DLGINIT records (control id, message, length, 8-bit data) to the
// dialog's controls, the strings converted to UTF-16; false when malformed.
bool ApplyDlgInit(HWND hDlg, const void* data, size_t size);

// The steps of a modal run, for a framework that runs its own:
// CreateDialogForModal builds the dialog from a template, hidden, as a
// modeless window under `parent` and marks it modal (`templateId` names the
// template for the test driver; 0 when it came from memory). RunModalLoop
// pumps messages until EndDialog has been called for the dialog and the
// handler that called it has returned, showing the dialog when the loop
// first becomes idle. With `owner` given and enabled, the owner is disabled
// for the run, enabled again at its end and activated when the dialog was
// the active window. Returns the EndDialog result, -1 when the dialog went
// away without one.
HWND CreateDialogForModal(HINSTANCE hInstance, LPCDLGTEMPLATE lpTemplate, HWND parent, DLGPROC proc, LPARAM param,
                          WORD templateId = 0);
INT_PTR RunModalLoop(HWND hDlg, bool noIdleMessages = false, HWND owner = nullptr);

// A framework that routes messages through its own pre-translation (which
// includes the dialog keys) installs it here; the modal loops and the test
// driver then use it instead of IsDialogMessage. The filter answers true
// when it has handled the message. Without one, a message for a window
// inside a dialog goes through IsDialogMessage for that dialog.
using MessageFilter = std::function<bool(MSG& msg)>;
void SetMessageFilter(MessageFilter filter);
// Runs the installed filter (or the dialog keys) on a message taken from the
// queue; false: the caller translates and dispatches it.
bool FilterMessage(MSG& msg);

// True once EndDialog was called for the window; its result.
bool DialogEnded(HWND hDlg, INT_PTR* result = nullptr);
// The template id a dialog was created from (0 when made from memory).
WORD DialogTemplateId(HWND hDlg);
void SetDialogTemplateId(HWND hDlg, WORD id);
// The template whose layout a dialog shows now: the one it was made from
// until a turn of the screen moves its controls to another's places.
WORD DialogLayoutTemplateId(HWND hDlg);
void SetDialogLayoutTemplateId(HWND hDlg, WORD id);

// Dialog units: pixels per unit come from the dialog font.
POINT DialogUnitsToPixels(HWND hDlg, int x, int y);

}  // namespace gwes
