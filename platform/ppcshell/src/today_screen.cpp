// The Today screen window: the items' host, its own painting and taps.
#include "ppcshell/today_screen.h"

#include "gwes/gwes.h"
#include "wince/library.h"
#include "wince/rsrc.h"
#include "wince/systime.h"

namespace ppcshell {
namespace {

// Hosts plug-in windows stacked under a date header, with tappable text lines below them. Reload
// rebuilds everything from the registry and the Start menu folder; Poll, run by a timer, does this
// only when the registry differs and otherwise handles changed heights and programs. The height
// each item writes to its record drives Layout, LinesTop, Paint and OnTap, so these must add it up
// alike. Window messages reach Handle through WindowProc once window_ is set. Items live inside
// the Today window and run code from their libraries, so windows must go before modules.
constexpr const char16_t* kWindowClass = u"TodayScreen";
constexpr UINT_PTR kPollTimer = 1;

// The options entry of the dialog being run (the dialog manager calls a
// procedure without context).
PFNCUSTOMOPTIONSDLGPROC g_runningOptions = nullptr;

INT_PTR CALLBACK OptionsDialogProc(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  return g_runningOptions ? g_runningOptions(hDlg, msg, wParam, lParam) : FALSE;
}

HFONT MakeFont(LONG weight) {
  LOGFONT lf = {};
  GetObjectW(GetStockObject(SYSTEM_FONT), sizeof lf, &lf);
  // std::u16string::copy writes no terminator, so the next line ends the name after its six
  // letters; otherwise the rest of the system font's name could remain.
  std::u16string(u"Tahoma").copy(lf.lfFaceName, LF_FACESIZE - 1);
  lf.lfFaceName[6] = 0;
  // A negative height asks GDI for the character height rather than the cell height.
  lf.lfHeight = -11;
  lf.lfWeight = weight;
  return CreateFontIndirectW(&lf);
}

std::u16string Number(int n) {
  std::u16string text;
  // The body runs once even for 0, which gives "0". Digits are put in front from the lowest up, so
  // 2026 is built as "6", "26", "026", "2026". Expects n not to be negative.
  do {
    text.insert(text.begin(), char16_t(u'0' + n % 10));
    n /= 10;
  } while (n > 0);
  return text;
}

// "Friday, December 18, 2026" on the device's clock.
std::u16string DateLine() {
  static const char16_t* days[] = {u"Sunday", u"Monday", u"Tuesday", u"Wednesday",
                                   u"Thursday", u"Friday", u"Saturday"};
  static const char16_t* months[] = {u"January", u"February", u"March",     u"April",   u"May",      u"June",
                                     u"July",    u"August",   u"September", u"October", u"November", u"December"};
  SYSTEMTIME now = {};
  GetLocalTime(&now);
  // Months count from 1 and the table from 0: 12 + 11 = 23, and 23 % 12 = 11 is December; 1 gives
  // 0, January. The remainders also keep both indexes inside their tables.
  return std::u16string(days[now.wDayOfWeek % 7]) + u", " + months[(now.wMonth + 11) % 12] + u" " +
         Number(now.wDay) + u", " + Number(now.wYear);
}

}  // namespace

TodayScreen::TodayScreen() = default;

TodayScreen::~TodayScreen() {
  // Destroying the window sends WM_DESTROY, whose handler already unloads the items. The Unload
  // below then finds an empty list, and does the work itself only if there was no window.
  if (window_ && IsWindow(window_)) DestroyWindow(window_);
  Unload();
  if (font_) DeleteObject(font_);
  if (bold_) DeleteObject(bold_);
}

bool TodayScreen::Create() {
  static bool registered = false;
  // The class is registered once per process; after a failure the flag stays false and the next
  // Create tries again.
  if (!registered) {
    WNDCLASSW wc = {};
    wc.lpfnWndProc = WindowProc;
    wc.lpszClassName = kWindowClass;
    registered = RegisterClassW(&wc) != 0;
  }
  font_ = MakeFont(FW_NORMAL);
  bold_ = MakeFont(FW_BOLD);
  const RECT area = gwes::WorkAreaRect();
  // The last argument hands this object to WindowProc. Messages sent during creation get default
  // handling because window_ is not set yet, so the Reload below does the first layout.
  window_ = CreateWindowExW(0, kWindowClass, u"Today", WS_POPUP | WS_VISIBLE, area.left, area.top,
                            area.right - area.left, area.bottom - area.top, nullptr, nullptr, nullptr, this);
  if (!window_) return false;
  // Needs the window to exist, as each item's window is created with it as parent.
  Reload();
  SetTimer(window_, kPollTimer, kPollMs, nullptr);
  return true;
}

void TodayScreen::Unload() {
  // Each item is told to let go of its cache, then its window goes before
  // its library, whose code the window runs.
  for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
    LoadedTodayItem& item = **it;
    if (item.window && IsWindow(item.window)) {
      SendMessageW(item.window, WM_TODAYCUSTOM_CLEARCACHE, reinterpret_cast<WPARAM>(&item.record), 0);
      DestroyWindow(item.window);
    }
    FreeLibrary(item.module);
  }
  items_.clear();
}

void TodayScreen::Reload() {
  Unload();
  // Keeps disabled and foreign entries too, so that Poll notices when one is switched on. An item
  // that fails to load also stays listed, so it is not tried again on every poll.
  listed_ = ReadTodayItems();
  for (const TodayItemEntry& entry : listed_)
    if (entry.type == kCustomItemType && entry.enabled && !entry.dll.empty()) LoadItem(entry);
  programs_ = ListStartMenuPrograms();
  Layout();
  if (window_) InvalidateRect(window_, nullptr, TRUE);
}

void TodayScreen::LoadItem(const TodayItemEntry& entry) {
  const std::u16string path = TodayItemLibraryPath(entry.dll);
  HMODULE module = LoadLibraryW(path.c_str());
  if (!module) return;  // an item whose library is missing is left out, as on the device
  auto init = reinterpret_cast<PFNCUSTOMINITIALIZEITEM>(GetProcAddressW(module, MAKEINTRESOURCE(ORDINAL_INITIALIZEITEM)));
  if (!init) {
    FreeLibrary(module);
    return;
  }
  // Allocated on its own so that the record keeps its address when items_ grows; the item is given
  // that address here and again with later messages.
  auto item = std::make_unique<LoadedTodayItem>();
  item->entry = entry;
  item->module = module;
  TODAYLISTITEM& record = item->record;
  // The record starts zeroed and at most MAX_PATH - 1 characters are copied, so both names stay
  // terminated.
  entry.name.substr(0, MAX_PATH - 1).copy(record.szName, MAX_PATH - 1);
  path.substr(0, MAX_PATH - 1).copy(record.szDLLPath, MAX_PATH - 1);
  record.tlit = tlitCustom;
  record.dwOrder = entry.order;
  record.fEnabled = TRUE;
  record.fOptions = entry.options != 0;
  record.grfFlags = entry.flags;
  record.hinstDLL = module;
  // The item may read the record while it creates its window, so the fields above are filled in
  // first.
  item->window = init(&record, window_);
  if (!item->window) {
    FreeLibrary(module);
    return;
  }
  record.hwndCustom = item->window;
  item->optionsProc =
      reinterpret_cast<PFNCUSTOMOPTIONSDLGPROC>(GetProcAddressW(module, MAKEINTRESOURCE(ORDINAL_OPTIONSDIALOGPROC)));
  // Asks for the height once before the first layout. Reload calls Layout after all items are
  // loaded.
  SendMessageW(item->window, WM_TODAYCUSTOM_QUERYREFRESHCACHE, reinterpret_cast<WPARAM>(&record), 0);
  items_.push_back(std::move(item));
}

void TodayScreen::Layout() {
  if (!window_) return;
  RECT client = {};
  GetClientRect(window_, &client);
  int y = kHeaderHeight;
  for (auto& item : items_) {
    // With items 20 and 38 high the tops are 22 and 42, and LinesTop gives 22 + 58 + 6 = 86.
    item->top = y;
    MoveWindow(item->window, 0, y, client.right, int(item->record.cyp), TRUE);
    y += int(item->record.cyp);
  }
}

void TodayScreen::Poll() {
  bool resized = false;
  for (auto& item : items_) {
    const DWORD before = item->record.cyp;
    // The message must be sent before the comparison, since the item writes its new height into
    // the record while handling it. A nonzero answer with an unchanged height needs no new layout.
    if (SendMessageW(item->window, WM_TODAYCUSTOM_QUERYREFRESHCACHE, reinterpret_cast<WPARAM>(&item->record), 0) &&
        item->record.cyp != before)
      resized = true;
  }
  // Another process (the program) may have installed or removed an item.
  if (ReadTodayItems() != listed_) {
    // Reload also reads the programs, lays out and repaints, so nothing below is left to do.
    Reload();
    return;
  }
  std::vector<StartMenuProgram> programs = ListStartMenuPrograms();
  const bool programsChanged =
      programs.size() != programs_.size() ||
      !std::equal(programs.begin(), programs.end(), programs_.begin(),
                  [](const StartMenuProgram& a, const StartMenuProgram& b) { return a.shortcut == b.shortcut; });
  if (programsChanged) programs_ = std::move(programs);
  if (resized) Layout();
  if (resized || programsChanged) InvalidateRect(window_, nullptr, TRUE);
}

INT_PTR TodayScreen::RunItemOptions(size_t index) {
  if (index >= items_.size()) return -1;
  LoadedTodayItem& item = *items_[index];
  if (!item.optionsProc || !FindResourceW(item.module, MAKEINTRESOURCE(IDD_TODAY_CUSTOM), RT_DIALOG)) return -1;
  // Saved and put back so that a dialog opened while another is running leaves the outer one its
  // procedure.
  PFNCUSTOMOPTIONSDLGPROC previous = g_runningOptions;
  g_runningOptions = item.optionsProc;
  const INT_PTR result =
      DialogBoxParamW(item.module, MAKEINTRESOURCE(IDD_TODAY_CUSTOM), window_, OptionsDialogProc, 0);
  g_runningOptions = previous;
  return result;
}

COLORREF TodayScreen::BackgroundAt(int y, int height) {
  // A soft blue at the top fading to white.
  const int span = height > 1 ? height - 1 : 1;
  // Clamps rows outside the window to the end colours. With a height of 321, span is 320 and row
  // 160 gives 214 + 41 * 160 / 320 = 234, then 242 and 252. Keeping span at 1 or more avoids a
  // division by zero.
  const int t = y < 0 ? 0 : (y > span ? span : y);
  auto mix = [&](int from, int to) { return from + (to - from) * t / span; };
  return RGB(mix(214, 255), mix(229, 255), mix(250, 255));
}

void TodayScreen::FillBackground(HDC dc, const RECT& rc, int top) {
  RECT client = {};
  GetClientRect(window_, &client);
  for (int y = rc.top; y < rc.bottom; ++y) {
    // The rows of rc belong to the target dc, and top shifts them to Today window rows: row 0 of
    // an item at 42 gets the colour of row 42, so the gradient runs on through the items.
    HBRUSH brush = CreateSolidBrush(BackgroundAt(top + y, client.bottom));
    RECT row = {rc.left, y, rc.right, y + 1};
    FillRect(dc, &row, brush);
    DeleteObject(brush);
  }
}

void TodayScreen::DrawWatermark(const TODAYDRAWWATERMARKINFO& info) {
  POINT origin = {0, 0};
  // Finds where the asking window lies in the Today window, which also works for a window nested
  // inside an item.
  MapWindowPoints(info.hwnd, window_, &origin, 1);
  FillBackground(info.hdc, info.rc, origin.y);
}

int TodayScreen::LinesTop() const {
  int y = kHeaderHeight;
  for (const auto& item : items_) y += int(item->record.cyp);
  return y + 6;
}

std::vector<std::u16string> TodayScreen::LineTexts() const {
  std::vector<std::u16string> lines;
  // OnTap counts in this same order, programs first and then items with options; a change here
  // must be made there too.
  for (const StartMenuProgram& program : programs_) lines.push_back(program.name);
  for (const auto& item : items_)
    if (item->record.fOptions) lines.push_back(item->entry.name + u" options");
  return lines;
}

void TodayScreen::Paint(HDC dc) {
  RECT client = {};
  GetClientRect(window_, &client);
  // The gradient was already drawn by WM_ERASEBKGND, and transparent text lets it show through.
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, kTodayTextColour);
  HGDIOBJ old = SelectObject(dc, bold_);
  RECT header = {6, 0, client.right - 6, kHeaderHeight};
  const std::u16string date = DateLine();
  DrawTextW(dc, date.c_str(), int(date.size()), &header, DT_SINGLELINE | DT_VCENTER);
  HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
  MoveToEx(dc, 0, kHeaderHeight - 1, nullptr);
  LineTo(dc, client.right, kHeaderHeight - 1);
  SelectObject(dc, oldPen);

  SelectObject(dc, font_);
  SetTextColor(dc, kTodayHighlightColour);
  int y = LinesTop();
  for (const std::u16string& line : LineTexts()) {
    RECT rc = {6, y, client.right - 6, y + kLineHeight};
    DrawTextW(dc, line.c_str(), int(line.size()), &rc, DT_SINGLELINE | DT_VCENTER);
    y += kLineHeight;
  }
  // Puts back the font from before bold_ was selected, so the dc does not keep a font the
  // destructor deletes.
  SelectObject(dc, old);
}

void TodayScreen::OnTap(int, int y) {
  const int top = LinesTop();
  // Without this check a tap up to 17 pixels above the lines would divide to 0 and start the first
  // program.
  if (y < top) return;
  // With lines from 86, a tap at 125 gives 39 / 18 = 2; with two programs that is the first
  // options entry.
  size_t index = size_t((y - top) / kLineHeight);
  if (index < programs_.size()) {
    StartShortcut(programs_[index].shortcut);
    return;
  }
  index -= programs_.size();
  for (size_t i = 0; i < items_.size(); ++i) {
    if (!items_[i]->record.fOptions) continue;
    // Counts down over items that have an options line. A tap below the last line runs out of
    // items and does nothing.
    if (index-- == 0) {
      RunItemOptions(i);
      return;
    }
  }
}

LRESULT CALLBACK TodayScreen::WindowProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_NCCREATE || msg == WM_CREATE) {
    auto* create = reinterpret_cast<LPCREATESTRUCT>(lParam);
    // Stores the object passed to CreateWindowExW with the window, where later messages find it.
    if (create && create->lpCreateParams) SetWindowLongPtrW(hWnd, GWLP_USERDATA, LONG_PTR(create->lpCreateParams));
  }
  auto* screen = reinterpret_cast<TodayScreen*>(GetWindowLongPtrW(hWnd, GWLP_USERDATA));
  // Also sends messages to the default procedure once WM_NCDESTROY has cleared window_.
  if (!screen || screen->window_ != hWnd) return DefWindowProcW(hWnd, msg, wParam, lParam);
  return screen->Handle(msg, wParam, lParam);
}

LRESULT TodayScreen::Handle(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(window_, &ps);
      Paint(dc);
      EndPaint(window_, &ps);
      return 0;
    }
    case WM_ERASEBKGND: {
      RECT client = {};
      GetClientRect(window_, &client);
      FillBackground(reinterpret_cast<HDC>(wParam), client, 0);
      // Nonzero tells the system that the background is already erased.
      return 1;
    }
    case WM_WININICHANGE:
      if (wParam == kTodayItemsChanged) Reload();
      return 0;
    case WM_SIZE:
      // A turn of the screen: the items take the new width.
      Layout();
      InvalidateRect(window_, nullptr, TRUE);
      return 0;
    case WM_TIMER:
      if (wParam == kPollTimer) Poll();
      return 0;
    case WM_LBUTTONUP:
      // The casts to short keep the sign of coordinates left of or above the window.
      OnTap(short(LOWORD(lParam)), short(HIWORD(lParam)));
      return 0;
    case TODAYM_GETCOLOR:
      switch (wParam) {
        case TODAYCOLOR_HIGHLIGHT:
          return kTodayHighlightColour;
        case TODAYCOLOR_HIGHLIGHTEDTEXT:
          return kTodayHighlightedTextColour;
        // Other colour requests get the normal text colour.
        default:
          return kTodayTextColour;
      }
    case TODAYM_DRAWWATERMARK:
      if (lParam) DrawWatermark(*reinterpret_cast<const TODAYDRAWWATERMARKINFO*>(lParam));
      return TRUE;
    case TODAYM_TOOKSELECTION:
      return 0;
    case WM_DESTROY:
      KillTimer(window_, kPollTimer);
      // WM_DESTROY reaches the parent before its child windows are destroyed, so the items can
      // still be told to clear their caches and be closed before their libraries are freed.
      Unload();
      return 0;
    case WM_NCDESTROY:
      // The handle is no longer valid after this message; clearing it keeps the destructor from
      // using it.
      window_ = nullptr;
      return 0;
    default:
      return DefWindowProcW(window_, msg, wParam, lParam);
  }
}

}  // namespace ppcshell
