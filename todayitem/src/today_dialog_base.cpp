/*
 * Runs a dialog by turning each window message into a call of a virtual operation that a derived
 * class can replace. WM_INITDIALOG sets up the shell's dialog frame and the title font, and
 * WM_PAINT then draws the title before giving the derived class its turn. The operations share
 * m_hDlg, which DialogProc refreshes, and m_sai, which carries activation state between shell
 * calls.
 */
#include "today_dialog_base.h"

#include "gwes/dialogs.h"
#include "wince/msgbox.h"

CTodayDialogBase::CTodayDialogBase(HINSTANCE hInstance, BOOL bFullScreen)
    : m_bFullScreen(bFullScreen), m_hInstance(hInstance) {
  // The activation and setting-change helpers both take this structure, so its size is filled in
  // once, before a message can arrive.
  m_sai.cbSize = 12;
}

CTodayDialogBase::~CTodayDialogBase() {
  if (m_hTitleFont) DeleteObject(m_hTitleFont);
}

BOOL CTodayDialogBase::DialogProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  // Set before the dispatch because most operations receive no window handle and use this member.
  m_hDlg = hDlg;
  switch (uMsg) {
    case WM_INITDIALOG:
      return OnInitDialog();
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK)
        OnOK();
      else if (LOWORD(wParam) == IDCANCEL)
        OnCancel();
      else
        OnCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC hDC = BeginPaint(hDlg, &ps);
      DrawTitle(hDC);
      OnPaintExtra(hDC);
      EndPaint(hDlg, &ps);
      return BOOL(DefWindowProcW(hDlg, WM_PAINT, wParam, lParam));
    }
    case WM_ACTIVATE:
      SHHandleWMActivate(hDlg, wParam, lParam, &m_sai, 0);
      OnActivate(wParam, lParam);
      return 0;
    case WM_SETTINGCHANGE:
      OnSettingChange(wParam, lParam);
      return 0;
    case WM_DESTROY:
      OnDestroy();
      return 0;
    case WM_NOTIFY:
      return BOOL(OnNotify(wParam, lParam));
    default:
      return DefaultProc(uMsg, wParam, lParam);
  }
}

void CTodayDialogBase::DrawTitle(HDC hDC) {
  // An empty title leaves out the rule below it as well as the text.
  if (m_strTitle.empty()) return;
  RECT client = {};
  GetClientRect(m_hDlg, &client);
  HGDIOBJ oldFont = SelectObject(hDC, m_hTitleFont);
  SetTextColor(hDC, RGB(0, 0, 156));
  SetBkMode(hDC, TRANSPARENT);
  RECT title = {8, 0, client.right, m_nTitleHeight};
  DrawTextW(hDC, m_strTitle.c_str(), -1, &title, DT_VCENTER);
  SelectObject(hDC, oldFont);
  HGDIOBJ oldPen = SelectObject(hDC, GetStockObject(BLACK_PEN));
  MoveToEx(hDC, client.left, client.top + m_nTitleHeight, nullptr);
  LineTo(hDC, client.right, client.top + m_nTitleHeight);
  SelectObject(hDC, oldPen);
}

void CTodayDialogBase::CreateTitleFont() {
  HDC hDC = GetDC(m_hDlg);
  TEXTMETRIC tm = {};
  GetTextMetricsW(hDC, &tm);
  LOGFONT lf = {};
  lf.lfCharSet = tm.tmCharSet;
  const std::u16string face = u"Tahoma";
  // copy adds no terminator; the zeroed LOGFONT already supplies it.
  face.copy(lf.lfFaceName, LF_FACESIZE - 1);
  // A negative height asks for a character height, not a cell height. At 96 DPI, 17 * 96 / 72
  // gives 22 in whole numbers, and halving gives -11.
  lf.lfHeight = -((17 * GetDeviceCaps(hDC, LOGPIXELSY)) / 72) / 2;
  lf.lfWeight = FW_SEMIBOLD;
  ReleaseDC(m_hDlg, hDC);
  // Each opening of the dialog sets it up again; one font is kept.
  if (m_hTitleFont) DeleteObject(m_hTitleFont);
  m_hTitleFont = CreateFontIndirectW(&lf);
  m_nTitleHeight = 23;
}

BOOL CTodayDialogBase::OnInitDialog() {
  SHINITDLGINFO info = {};
  info.dwMask = SHIDIM_FLAGS;
  info.hDlg = m_hDlg;
  info.dwFlags = SHIDIF_DONEBUTTON | SHIDIF_SIPDOWN;
  if (m_bFullScreen) info.dwFlags |= SHIDIF_SIZEDLGFULLSCREEN;
  SHInitDialog(&info);
  CreateTitleFont();
  return TRUE;
}

// The dialog manager's own processing follows every message this answers
// with FALSE, which is the default processing of a dialog.
void CTodayDialogBase::OnDestroy() {}

void CTodayDialogBase::OnOK() { EndDialog(m_hDlg, IDOK); }

void CTodayDialogBase::OnCancel() { EndDialog(m_hDlg, IDCANCEL); }

void CTodayDialogBase::OnPaintExtra(HDC) {}

void CTodayDialogBase::OnActivate(WPARAM, LPARAM) {}

void CTodayDialogBase::OnCommand(UINT, UINT, HWND) {}

void CTodayDialogBase::OnSettingChange(WPARAM wParam, LPARAM lParam) {
  // A child dialog does not pass the change on to the shell helper.
  if (!(GetWindowLongW(m_hDlg, GWL_STYLE) & WS_CHILD)) SHHandleWMSettingChange(m_hDlg, wParam, lParam, &m_sai);
}

LRESULT CTodayDialogBase::OnNotify(WPARAM, LPARAM) { return 0; }

BOOL CTodayDialogBase::DefaultProc(UINT, WPARAM, LPARAM) { return FALSE; }

void CTodayDialogBase::SetTitle(LPCTSTR pszTitle, BOOL bRepaint) {
  // A null title is stored as an empty one.
  m_strTitle = pszTitle ? pszTitle : u"";
  // m_hDlg is not cleared when the dialog closes, so IsWindow has to confirm that the handle still
  // names a window. Before the first message only the text is stored.
  if (bRepaint && m_hDlg && IsWindow(m_hDlg)) {
    InvalidateRect(m_hDlg, nullptr, TRUE);
    UpdateWindow(m_hDlg);
  }
}
