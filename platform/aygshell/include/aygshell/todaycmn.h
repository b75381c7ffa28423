// The Today screen's item interface: the list item record the shell keeps
// for each item, the messages between the shell and an item's window, and
// the entry points an item library exports by ordinal.
#pragma once

#include "gwes/winuser.h"

#define k_cTodayItemsMax 12

enum TODAYLISTITEMTYPE {
  tlitOwnerInfo = 0,
  tlitAppointments,
  tlitMail,
  tlitTasks,
  tlitCustom,
  tlitNil
};

struct TODAYLISTITEM {
  TCHAR szName[MAX_PATH];
  TODAYLISTITEMTYPE tlit;
  DWORD dwOrder;
  DWORD cyp;  // the item's height, which the item reports
  BOOL fEnabled;
  BOOL fOptions;
  DWORD grfFlags;
  TCHAR szDLLPath[MAX_PATH];
  HINSTANCE hinstDLL;
  HWND hwndCustom;
  BOOL fSizeOnDraw;
  BYTE* prgbCachedData;
  DWORD cbCachedData;
};
typedef TODAYLISTITEM* PTODAYLISTITEM;

// Shell to item
#define WM_TODAYCUSTOM_CLEARCACHE (WM_USER + 242)
#define WM_TODAYCUSTOM_QUERYREFRESHCACHE (WM_USER + 243)  // wParam: TODAYLISTITEM*
#define WM_TODAYCUSTOM_RECEIVEDSELECTION (WM_USER + 244)
#define WM_TODAYCUSTOM_LOSTSELECTION (WM_USER + 245)
#define WM_TODAYCUSTOM_USERNAVIGATION (WM_USER + 246)
#define WM_TODAYCUSTOM_ACTION (WM_USER + 247)

// Item to shell (sent to the item window's parent)
#define TODAYM_GETCOLOR (WM_USER + 100)        // wParam: TODAYCOLOR_*; result: COLORREF
#define TODAYM_DRAWWATERMARK (WM_USER + 101)   // lParam: TODAYDRAWWATERMARKINFO*
#define TODAYM_TOOKSELECTION (WM_USER + 102)

#define TODAYCOLOR_TEXT 0x10000004
#define TODAYCOLOR_HIGHLIGHT 0x10000022
#define TODAYCOLOR_HIGHLIGHTEDTEXT 0x10000023

struct TODAYDRAWWATERMARKINFO {
  HDC hdc;
  RECT rc;
  HWND hwnd;
};

// The entry points of an item library, exported by ordinal only.
#define ORDINAL_INITIALIZEITEM 240
#define ORDINAL_OPTIONSDIALOGPROC 241
typedef HWND (*PFNCUSTOMINITIALIZEITEM)(TODAYLISTITEM* ptli, HWND hwndParent);
typedef BOOL (*PFNCUSTOMOPTIONSDLGPROC)(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);

// The item's options dialog template id in the item library.
#define IDD_TODAY_CUSTOM 500

// What an item library defines for the two ordinals.
extern "C" HWND InitializeCustomItem(TODAYLISTITEM* ptli, HWND hwndParent);
extern "C" BOOL CustomItemOptionsDlgProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
