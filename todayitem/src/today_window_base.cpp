/*
 * Owns one Today screen window and routes its messages to virtual operations. The class must be
 * registered before Create, which stores the parent, makes the window and then builds the fonts;
 * Refresh makes it paint. The parent supplies the text colour and the background, and learns the
 * item's height through a query message. While a message is handled, m_hMessageWnd names its
 * window, so default processing works even when m_hWnd is not set.
 */
#include "today_window_base.h"

#include "wince/rsrc.h"

CTodayWindowBase::CTodayWindowBase(HINSTANCE hInstance, LPCTSTR pszClassName, LPCTSTR pszWindowName)
    : m_hInstance(hInstance), m_strClassName(pszClassName), m_strWindowName(pszWindowName) {}

CTodayWindowBase::~CTodayWindowBase() {
  if (m_hIcon) DestroyIcon(m_hIcon);
  if (m_hNormalFont) DeleteObject(m_hNormalFont);
  if (m_hBoldFont) DeleteObject(m_hBoldFont);
}

LRESULT CTodayWindowBase::WindowProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  // Messages nest: a tap handler that calls Refresh receives WM_PAINT before it returns. Saving
  // the outer handle and restoring it at the end keeps the outer message's default processing on
  // its own window.
  HWND previous = m_hMessageWnd;
  m_hMessageWnd = hWnd;
  LRESULT result = 0;
  switch (uMsg) {
    case WM_CREATE:
      result = OnCreate(reinterpret_cast<LPCREATESTRUCT>(lParam));
      // -1 from OnCreate makes window creation fail, so it is returned untouched.
      if (result != -1) result = DefaultProc(uMsg, wParam, lParam);
      break;
    case WM_DESTROY:
      OnDestroy();
      break;
    case WM_NCDESTROY:
      // A destroyed window is not ours to draw on any more.
      if (hWnd == m_hWnd) m_hWnd = nullptr;
      // m_hWnd may just have been cleared, but DefaultProc still reaches the window through
      // m_hMessageWnd.
      result = DefaultProc(uMsg, wParam, lParam);
      break;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC hDC = BeginPaint(hWnd, &ps);
      DrawAppIcon(hDC);
      OnPaint(hDC);
      EndPaint(hWnd, &ps);
      result = DefaultProc(uMsg, wParam, lParam);
      break;
    }
    case WM_ERASEBKGND:
      DrawWatermark(reinterpret_cast<HDC>(wParam));
      // Nonzero tells the system that the background is already drawn.
      result = 1;
      break;
    case WM_SETTINGCHANGE:
      OnSettingChange(wParam, lParam);
      break;
    case WM_NOTIFY:
      result = OnNotify(wParam, lParam);
      break;
    case WM_LBUTTONDOWN:
      // The casts keep the sign of coordinates outside the client area: 0xFFFE becomes -2, not
      // 65534.
      OnLButtonDown(UINT(wParam), short(LOWORD(lParam)), short(HIWORD(lParam)));
      break;
    case WM_LBUTTONUP:
      OnLButtonUp(UINT(wParam), short(LOWORD(lParam)), short(HIWORD(lParam)));
      break;
    case WM_TODAYCUSTOM_CLEARCACHE:
      result = OnClearCache(reinterpret_cast<TODAYLISTITEM*>(wParam));
      break;
    case WM_TODAYCUSTOM_QUERYREFRESHCACHE: {
      auto* item = reinterpret_cast<TODAYLISTITEM*>(wParam);
      result = FALSE;
      // The height is reported once per Create. The first query with an item stores it and answers
      // TRUE; later ones answer FALSE until Create sets the flag again.
      if (m_bHeightPending && item) {
        item->cyp = DWORD(m_nHeight);
        m_bHeightPending = FALSE;
        result = TRUE;
      }
      OnQueryRefreshCache(item);
      break;
    }
    default:
      result = DefaultProc(uMsg, wParam, lParam);
      break;
  }
  m_hMessageWnd = previous;
  return result;
}

void CTodayWindowBase::DrawAppIcon(HDC hDC) {
  if (m_hIcon) DrawIconEx(hDC, m_xIcon, m_yIcon, m_hIcon, 0, 0, 0, nullptr, DI_NORMAL);
}

void CTodayWindowBase::CreateFonts() {
  // Needs m_hParent, which Create sets beforehand.
  m_crText = COLORREF(SendMessageW(m_hParent, TODAYM_GETCOLOR, TODAYCOLOR_TEXT, 0));
  LOGFONT lf = {};
  GetObjectW(GetStockObject(SYSTEM_FONT), sizeof lf, &lf);
  const std::u16string face = u"Tahoma";
  face.copy(lf.lfFaceName, LF_FACESIZE - 1);
  // The structure was filled from the system font, whose longer name could leave letters behind.
  // The terminator goes to index 6, right after "Tahoma".
  lf.lfFaceName[face.size()] = 0;
  HDC hDC = GetDC(nullptr);
  // At 192 DPI, 17 * 192 / 72 gives 45, and halving it gives -22, since integer division drops the
  // fraction.
  lf.lfHeight = -((17 * GetDeviceCaps(hDC, LOGPIXELSY)) / 72) / 2;
  ReleaseDC(nullptr, hDC);
  // A window created again gets fresh fonts; the old ones go.
  if (m_hNormalFont) DeleteObject(m_hNormalFont);
  if (m_hBoldFont) DeleteObject(m_hBoldFont);
  lf.lfWeight = FW_NORMAL;
  m_hNormalFont = CreateFontIndirectW(&lf);
  lf.lfWeight = FW_BOLD;
  m_hBoldFont = CreateFontIndirectW(&lf);
}

LRESULT CTodayWindowBase::OnCreate(LPCREATESTRUCT) { return 0; }

void CTodayWindowBase::OnDestroy() {}

void CTodayWindowBase::OnPaint(HDC) {}

void CTodayWindowBase::DrawWatermark(HDC hDC) {
  TODAYDRAWWATERMARKINFO info = {};
  info.hdc = hDC;
  // An erase can arrive while the window is still being created, when m_hWnd has no value yet.
  info.hwnd = m_hMessageWnd ? m_hMessageWnd : m_hWnd;
  GetClientRect(info.hwnd, &info.rc);
  SendMessageW(m_hParent, TODAYM_DRAWWATERMARK, 0, reinterpret_cast<LPARAM>(&info));
}

void CTodayWindowBase::OnQueryRefreshCache(TODAYLISTITEM*) {}

LRESULT CTodayWindowBase::OnClearCache(TODAYLISTITEM*) { return 0; }

void CTodayWindowBase::OnLButtonUp(UINT nFlags, int x, int y) {
  DefaultProc(WM_LBUTTONUP, nFlags, MAKELPARAM(x, y));
}

void CTodayWindowBase::OnLButtonDown(UINT nFlags, int x, int y) {
  DefaultProc(WM_LBUTTONDOWN, nFlags, MAKELPARAM(x, y));
}

void CTodayWindowBase::OnSettingChange(WPARAM, LPARAM) {}

LRESULT CTodayWindowBase::OnNotify(WPARAM, LPARAM) { return 0; }

LRESULT CTodayWindowBase::DefaultProc(UINT uMsg, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(m_hMessageWnd ? m_hMessageWnd : m_hWnd, uMsg, wParam, lParam);
}

BOOL CTodayWindowBase::SetAppIcon(UINT nIconId, int x, int y) {
  // The window owns its icon, so a replaced one is destroyed first. If loading fails, the position
  // is still stored and DrawAppIcon draws nothing.
  if (m_hIcon) DestroyIcon(m_hIcon);
  m_hIcon = static_cast<HICON>(LoadImageW(m_hInstance, MAKEINTRESOURCE(nIconId), IMAGE_ICON, 16, 16, 0));
  m_xIcon = x;
  m_yIcon = y;
  return m_hIcon != nullptr;
}

BOOL CTodayWindowBase::RegisterWindowClass(WNDPROC pfnWndProc) {
  WNDCLASS wc = {};
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = pfnWndProc;
  wc.hInstance = m_hInstance;
  // The null brush leaves the background to DrawWatermark, which runs on WM_ERASEBKGND.
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
  wc.lpszClassName = m_strClassName.c_str();
  // Registration also fails when the class name is already registered for this module, so FALSE
  // need not mean that Create will fail.
  return RegisterClassW(&wc) != 0;
}

void CTodayWindowBase::UnregisterWindowClass() { UnregisterClassW(m_strClassName.c_str(), m_hInstance); }

BOOL CTodayWindowBase::Create(HWND hParent, DWORD dwStyle) {
  m_bHeightPending = TRUE;
  // Set before the window is made, because messages handled during creation may already need the
  // parent.
  m_hParent = hParent;
  // The window starts with the screen's width and no height; the height goes to the parent through
  // the refresh query.
  m_hWnd = CreateWindowExW(0, m_strClassName.c_str(), m_strWindowName.c_str(), dwStyle, 0, 0,
                           GetSystemMetrics(SM_CXSCREEN), 0, hParent, nullptr, m_hInstance, nullptr);
  CreateFonts();
  return m_hWnd != nullptr;
}

void CTodayWindowBase::Refresh(BOOL bShow) {
  if (!m_hWnd) return;
  if (bShow) ShowWindow(m_hWnd, SW_SHOW);
  InvalidateRect(m_hWnd, nullptr, TRUE);
  // Sends WM_PAINT straight away if anything needs painting, so drawing is done before Refresh
  // returns.
  UpdateWindow(m_hWnd);
}
