// The device-styled message box: a modal box with a caption strip, an icon,
// the text and the buttons of its type, run on the user-interface thread.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "controls/control_util.h"
#include "dialog/class_template.h"
#include "dialog/dialog_state.h"
#include "gwes/msgbox.h"
#include "window/window.h"
#include "wince/device.h"

namespace gwes {

// The navigation bar compares window classes with this name, so a message box in front leaves its
// owner's title on the bar.
const WCHAR kMessageBoxClass[] = u"MessageBox";

namespace {

constexpr int kCaptionHeight = 18;
constexpr int kButtonWidth = 58;
constexpr int kButtonHeight = 22;
constexpr int kTextId = 0xFFFF;

// True while boxes get their default answer without being shown. It is set together with the
// presenter and starts true, which is how test mode leaves it.
bool g_answered = true;

// Lives on the stack of Present. BoxProc keeps a bare pointer to it in DWL_USER, which holds
// because the modal call returns after the dialog has ended.
struct BoxInfo {
  std::u16string text;
  std::u16string caption;
  UINT type;
};

// The order here is the order on screen, left to right, and also the index that the default-button
// bits of the type refer to. An unknown type gets a lone OK.
std::vector<std::pair<int, const WCHAR*>> ButtonsOf(UINT type) {
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {{IDOK, u"OK"}, {IDCANCEL, u"Cancel"}};
    case MB_ABORTRETRYIGNORE: return {{IDABORT, u"Abort"}, {IDRETRY, u"Retry"}, {IDIGNORE, u"Ignore"}};
    case MB_YESNOCANCEL: return {{IDYES, u"Yes"}, {IDNO, u"No"}, {IDCANCEL, u"Cancel"}};
    case MB_YESNO: return {{IDYES, u"Yes"}, {IDNO, u"No"}};
    case MB_RETRYCANCEL: return {{IDRETRY, u"Retry"}, {IDCANCEL, u"Cancel"}};
    default: return {{IDOK, u"OK"}};
  }
}

// Tells whether a cancel request may close the box. MB_OK counts although it has no Cancel button,
// because BoxProc turns the cancel into IDOK; Yes/No and Abort/Retry/Ignore must be answered by a
// button.
bool HasCancel(UINT type) {
  UINT t = type & MB_TYPEMASK;
  return t == MB_OKCANCEL || t == MB_YESNOCANCEL || t == MB_RETRYCANCEL || t == MB_OK;
}

// Draws a 32 by 32 disc with a white mark. Hand, question and exclamation have their own marks;
// other icon bits fall through to a blue "i".
void PaintIcon(HDC dc, int x, int y, UINT type) {
  UINT icon = type & MB_ICONMASK;
  if (!icon) return;
  COLORREF colour = icon == MB_ICONHAND ? RGB(204, 0, 0) : icon == MB_ICONEXCLAMATION ? RGB(230, 170, 0)
                                                                                      : RGB(0, 51, 153);
  const WCHAR* mark = icon == MB_ICONHAND ? u"X" : icon == MB_ICONQUESTION ? u"?" : icon == MB_ICONEXCLAMATION ? u"!"
                                                                                                            : u"i";
  HBRUSH brush = CreateSolidBrush(colour);
  HGDIOBJ oldBrush = SelectObject(dc, brush);
  HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
  Ellipse(dc, x, y, x + 32, y + 32);
  // The old pen and brush go back first, since a GDI object must not be deleted while it is
  // selected into a DC. The font below follows the same order.
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  DeleteObject(brush);
  LOGFONTW lf{};
  lf.lfHeight = -20;
  lf.lfWeight = FW_BOLD;
  // Seven characters are the six letters and the terminating null.
  std::memcpy(lf.lfFaceName, u"Tahoma", 7 * sizeof(WCHAR));
  HFONT font = CreateFontIndirectW(&lf);
  HGDIOBJ oldFont = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(255, 255, 255));
  RECT r{x, y, x + 32, y + 32};
  DrawTextW(dc, mark, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  SelectObject(dc, oldFont);
  DeleteObject(font);
}

INT_PTR CALLBACK BoxProc(HWND box, UINT msg, WPARAM wp, LPARAM lp) {
  auto* info = reinterpret_cast<BoxInfo*>(GetWindowLongPtrW(box, DWL_USER));
  switch (msg) {
    case WM_INITDIALOG: {
      info = reinterpret_cast<BoxInfo*>(lp);
      SetWindowLongPtrW(box, DWL_USER, lp);
      SetWindowTextW(box, info->caption.c_str());
      RECT screen = ScreenRect(), work = WorkAreaRect();
      // The box leaves 4 pixels free on either side: on a screen 240 wide it is 232 wide and
      // placed at x = 4.
      int width = screen.right - 8;
      bool icon = (info->type & MB_ICONMASK) != 0;
      // The icon is painted at x = 8 and is 32 wide, so text at 48 leaves a gap of 8.
      int textX = icon ? 48 : 10;
      HFONT font = ControlFont(box);
      HDC dc = CreateCompatibleDC(nullptr);
      HGDIOBJ old = SelectObject(dc, font);
      // DT_CALCRECT keeps this width and grows the bottom to fit the wrapped text. On a 240 screen
      // the text gets 232 - 48 - 10 = 174 pixels beside an icon and 212 without one.
      RECT tr{0, 0, width - textX - 10, 0};
      DrawTextW(dc, info->text.c_str(), int(info->text.size()), &tr, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
      SelectObject(dc, old);
      DeleteDC(dc);
      int textH = std::max<int>(int(tr.bottom), 14);
      int bodyTop = kCaptionHeight + 8;
      int bodyH = std::max(textH, icon ? 32 : 0);
      // One line of 14 pixels beside an icon gives bodyTop 26, bodyH 32 and buttonsY 68, and so a
      // height of 100.
      int buttonsY = bodyTop + bodyH + 10;
      int height = buttonsY + kButtonHeight + 8 + 2;
      height = std::min<int>(height, work.bottom - work.top);
      int maxTextH = buttonsY - bodyTop - 10;
      HWND text = CreateWindowExW(0, WC_STATIC, info->text.c_str(), WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX,
                                  textX, bodyTop, width - textX - 10, std::min(textH, maxTextH), box,
                                  reinterpret_cast<HMENU>(UINT_PTR(kTextId)), nullptr, nullptr);
      SendMessageW(text, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
      auto buttons = ButtonsOf(info->type);
      int n = int(buttons.size());
      // The default-button bits count in steps of 0x100, so MB_DEFBUTTON2 gives index 1. An index
      // past the last button falls back to the first.
      int def = int((info->type & MB_DEFMASK) >> 8);
      if (def >= n) def = 0;
      // Three buttons take 3 * 58 + 2 * 6 = 186 pixels. In a box 232 wide, less 2 for the borders,
      // the row starts at x = 22.
      int total = n * kButtonWidth + (n - 1) * 6;
      int x = (width - 2 - total) / 2;
      HWND focus = nullptr;
      for (int i = 0; i < n; ++i) {
        DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | (i == def ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
        if (i == 0) style |= WS_GROUP;
        HWND b = CreateWindowExW(0, WC_BUTTON, buttons[size_t(i)].second, style, x, buttonsY, kButtonWidth,
                                 kButtonHeight, box, reinterpret_cast<HMENU>(UINT_PTR(buttons[size_t(i)].first)),
                                 nullptr, nullptr);
        SendMessageW(b, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        if (i == def) focus = b;
        x += kButtonWidth + 6;
      }
      SendMessageW(box, DM_SETDEFID, WPARAM(buttons[size_t(def)].first), 0);
      int top = work.top + ((work.bottom - work.top) - height) / 2;
      SetWindowPos(box, nullptr, 4, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
      if (focus) SetFocus(focus);
      if (box->dialog) box->dialog->savedFocus = focus;
      // FALSE tells the dialog manager that the focus was set here; TRUE would let it move the
      // focus to the control it picked itself.
      return FALSE;
    }
    case WM_COMMAND: {
      int id = LOWORD(wp);
      // Cancel is swallowed for types that offer no way out, so the box stays open.
      if (id == IDCANCEL && info && !HasCancel(info->type)) return TRUE;
      if (id == IDCANCEL && info && (info->type & MB_TYPEMASK) == MB_OK) id = IDOK;
      // An id ends the dialog only if one of the box's own buttons carries it, so commands from
      // the text control do nothing.
      for (auto& b : ButtonsOf(info ? info->type : MB_OK))
        if (b.first == id) EndDialog(box, id);
      return TRUE;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORDLG:
      SetBkColor(reinterpret_cast<HDC>(wp), RGB(255, 255, 255));
      SetTextColor(reinterpret_cast<HDC>(wp), RGB(0, 0, 0));
      return reinterpret_cast<INT_PTR>(GetStockObject(WHITE_BRUSH));
    // The window style has no caption, so the strip is drawn inside the client area. Text and icon
    // wait until WM_INITDIALOG has stored the info.
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(box, &ps);
      RECT rc;
      GetClientRect(box, &rc);
      RECT cap{0, 0, rc.right, kCaptionHeight};
      HBRUSH capBrush = CreateSolidBrush(RGB(0, 51, 153));
      FillRect(dc, &cap, capBrush);
      DeleteObject(capBrush);
      HGDIOBJ old = SelectObject(dc, ControlFont(box));
      SetBkMode(dc, TRANSPARENT);
      SetTextColor(dc, RGB(255, 255, 255));
      RECT capText{6, 0, rc.right - 6, kCaptionHeight};
      if (info) DrawTextW(dc, info->caption.c_str(), -1, &capText, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
      SelectObject(dc, old);
      if (info) PaintIcon(dc, 8, kCaptionHeight + 8, info->type);
      EndPaint(box, &ps);
      return TRUE;
    }
    default:
      return FALSE;
  }
}

LRESULT CALLBACK BoxClassProc(HWND h, UINT m, WPARAM w, LPARAM l) { return DefDlgProcW(h, m, w, l); }

// Registers the class once. Its one caller runs inside OnUi, so the plain static flag needs no
// lock.
void EnsureBoxClass() {
  static bool done = false;
  if (done) return;
  done = true;
  WNDCLASSW wc{};
  wc.style = CS_GLOBALCLASS;
  wc.lpfnWndProc = BoxClassProc;
  wc.lpszClassName = kMessageBoxClass;
  RegisterClassW(&wc);
}

// Starts the application if needed, then runs the modal box on the user-interface thread and
// returns the id of the chosen button.
int Present(HWND owner, const std::u16string& text, const std::u16string& caption, UINT type) {
  EnsureApplication();  // a box may come before any window
  // EnsureApplication does nothing once the process is exiting, so a late box gets the default
  // answer instead of a window.
  if (!ApplicationRunning()) return wince::DefaultMessageBoxAnswer(type);
  return OnUi<int>([&]() -> int {
    EnsureBoxClass();
    BoxInfo info{text, caption, type};
    std::vector<WORD> tmpl = EmptyClassTemplate(WS_POPUP | WS_BORDER | DS_MODALFRAME, kMessageBoxClass);
    // An owner that has been destroyed is replaced by the active window.
    HWND parent = owner && IsLive(owner) ? owner : GetActiveWindow();
    INT_PTR r = DialogBoxIndirectParamW(nullptr, reinterpret_cast<LPCDLGTEMPLATE>(tmpl.data()), parent, BoxProc,
                                        reinterpret_cast<LPARAM>(&info));
    // Zero and -1 report that the dialog could not be shown; button ids are positive.
    if (r <= 0) return wince::DefaultMessageBoxAnswer(type);
    return int(r);
  });
}

// Outside tests the presenter is there from the start, so that a box asked
// for before the first window (or by a program that never makes one) shows.
const bool g_installedAtStart = [] {
  if (!wince::TestMode()) {
    g_answered = false;
    wince::SetMessageBoxPresenter(Present);
  }
  return true;
}();

}  // namespace

void InstallMessageBoxPresenter() {
  g_answered = false;
  wince::SetMessageBoxPresenter(Present);
}

// Switches flag and presenter together. Turning answers off also starts the application, so the
// next box has a screen to appear on.
void SetMessageBoxesAnswered(bool answered) {
  g_answered = answered;
  if (answered) wince::SetMessageBoxPresenter(nullptr);
  else {
    EnsureApplication();
    wince::SetMessageBoxPresenter(Present);
  }
}

bool MessageBoxesAnswered() { return g_answered; }

}  // namespace gwes
