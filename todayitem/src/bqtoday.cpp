// The library's entry point and the Today screen's two entry points, which
// are exported by ordinal only (240 and 241) and by no name.
#include <new>

#include "aygshell/todaycmn.h"
#include "today_dialog_base.h"
#include "today_item_wnd.h"
#include "wince/library.h"

namespace {

// One item and one options dialog per loaded library.
CTodayItemWnd* g_pItem = nullptr;
CTodayOptionsDlg* g_pOptions = nullptr;

LRESULT CALLBACK TodayItemWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  if (!g_pItem) return DefWindowProcW(hWnd, uMsg, wParam, lParam);
  return g_pItem->WindowProc(hWnd, uMsg, wParam, lParam);
}

}  // namespace

BQ_DLLEXPORT BOOL DllMain(HINSTANCE hInstance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    g_pItem = new (std::nothrow) CTodayItemWnd(hInstance, u"MyTodayClass", u"MyTodayWnd");
    if (g_pItem) {
      g_pItem->SetItemHeight(50);
      g_pItem->SetAppIcon(101, 2, 8);
      g_pItem->UnregisterWindowClass();
    }
    g_pOptions = new (std::nothrow) CTodayOptionsDlg(hInstance, TRUE);
    if (g_pOptions) g_pOptions->SetTitle(u"My Today Options", FALSE);
  } else if (reason == DLL_PROCESS_DETACH) {
    if (g_pItem) {
      // The class's window procedure goes away with the library.
      g_pItem->UnregisterWindowClass();
      delete g_pItem;
      g_pItem = nullptr;
    }
    delete g_pOptions;
    g_pOptions = nullptr;
  }
  return TRUE;
}

// Hidden names; the ordinal table below is the only way in.
extern "C" HWND InitializeCustomItem(TODAYLISTITEM*, HWND hwndParent) {
  if (!g_pItem) return nullptr;
  g_pItem->RegisterWindowClass(TodayItemWndProc);
  if (!g_pItem->Create(hwndParent, WS_CHILD | WS_VISIBLE)) return nullptr;
  g_pItem->Refresh(TRUE);
  return g_pItem->GetHwnd();
}

extern "C" BOOL CustomItemOptionsDlgProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!g_pOptions) return FALSE;
  return g_pOptions->DialogProc(hDlg, message, wParam, lParam);
}

// The symbols the ordinal table names: no entry point is found by its name.
BQ_DLLEXPORT HWND bq_ordinal_240(TODAYLISTITEM*, HWND) __attribute__((alias("InitializeCustomItem")));
BQ_DLLEXPORT BOOL bq_ordinal_241(HWND, UINT, WPARAM, LPARAM) __attribute__((alias("CustomItemOptionsDlgProc")));

BQ_EXPORT_ORDINALS({ORDINAL_INITIALIZEITEM, "bq_ordinal_240"}, {ORDINAL_OPTIONSDIALOGPROC, "bq_ordinal_241"});
