// The document viewer: a modeless window over the work area with the
// document's view (a self-drawn, scrolling rich-text control) and a bar
// along its bottom holding the Close button.
#include "gwes/document_viewer.h"

#include <QAbstractTextDocumentLayout>
#include <QTextDocument>
#include <QTextOption>

#include <algorithm>
#include <cmath>
#include <memory>

#include "controls/control_trace.h"
#include "controls/control_util.h"
#include "dialog/class_template.h"
#include "gwes/dialogs.h"
#include "gwes/gdi_qt.h"
#include "gwes/scrollbar.h"
#include "gwes/screen.h"
#include "window/window.h"
#include "wince/codepage.h"
#include "wince/files.h"
#include "wince/handle.h"
#include "wince/msgbox.h"
#include "wince/process.h"

namespace gwes {

const WCHAR kDocumentViewerClass[] = u"DocumentViewer";

namespace {

// Private to this file: EnsureClasses registers it and OnInitDialog creates the one child that
// uses it.
const WCHAR kViewClass[] = u"DocumentView";
const ControlTrace kTrace("docview", "");

constexpr int kBarHeight = 26;
constexpr int kButtonWidth = 56;
constexpr int kButtonHeight = 20;
constexpr int kLineStep = 16;

// ---- The view -------------------------------------------------------------

struct View {
  // Created with the view's state, so it exists, though empty, before OnInitDialog fills it;
  // messages that arrive earlier can use it without a null check.
  std::unique_ptr<QTextDocument> document = std::make_unique<QTextDocument>();
  // UpdateScroll clamps both offsets against the current layout, so handlers may store a value out
  // of range as long as they call it afterwards.
  int top = 0;   // pixels scrolled off above
  int left = 0;  // and to the left
};

// The text wraps to the view, leaving the vertical bar its room always, so
// it does not wrap anew as the bar comes and goes; what cannot wrap to it
// (tables of fixed widths) keeps its width and scrolls sideways.
void UpdateScroll(HWND hwnd, View& s) {
  RECT rc;
  GetClientRect(hwnd, &rc);
  const int room = std::max(1, int(rc.right) - GetSystemMetrics(SM_CXVSCROLL));
  // First pass: lay the text out at the room there is, then ask how wide the result really needs
  // to be. With room 227, an ideal width of 300 and a margin of 4, width becomes 300 + 8 = 308,
  // and the text is laid out again at 308. The height has to be read after that second pass, since
  // a wider layout can be shorter.
  s.document->setTextWidth(room);
  const int width = std::max(room, int(std::ceil(s.document->idealWidth() + 2 * s.document->documentMargin())));
  if (width > room) s.document->setTextWidth(width);
  const int height = int(std::ceil(s.document->size().height()));
  // A document wider than the room brings up the horizontal bar, which takes its height from the
  // page.
  const int page = std::max(1, int(rc.bottom) - (width > room ? GetSystemMetrics(SM_CYHSCROLL) : 0));
  // A resize or a new wrap can shorten the document under the old offset. With height 1000 and
  // page 200 the largest top is 800; a document shorter than the page stays at 0.
  s.top = std::clamp(s.top, 0, std::max(0, height - page));
  s.left = std::clamp(s.left, 0, std::max(0, width - room));
  // The range is inclusive, hence height - 1. With a range of 0 to 999 and a page of 200, the
  // thumb stops at 999 - 200 + 1 = 800, the same limit as the clamp above.
  SCROLLINFO v{sizeof v, SIF_RANGE | SIF_PAGE | SIF_POS, 0, std::max(0, height - 1), UINT(page), s.top, 0};
  SetScrollInfo(hwnd, SB_VERT, &v, TRUE);
  SCROLLINFO h{sizeof h, SIF_RANGE | SIF_PAGE | SIF_POS, 0, std::max(0, width - 1), UINT(room), s.left, 0};
  SetScrollInfo(hwnd, SB_HORZ, &h, TRUE);
}

// Takes the wanted offsets unchecked; UpdateScroll brings them into range before the repaint. A
// line up from 0 asks for -16 and ends at 0.
LRESULT ScrollTo(HWND hwnd, View& s, int left, int top) {
  s.left = left;
  s.top = top;
  UpdateScroll(hwnd, s);
  InvalidateRect(hwnd, nullptr, FALSE);
  return 0;
}

void Paint(HWND hwnd, View* s, HDC dc) {
  RECT rc;
  GetClientRect(hwnd, &rc);
  FillSolid(dc, rc, kWindowColor);
  QPainter* p = gdi::PainterOf(dc);
  if (!p) return;
  p->save();
  // From here on the painter works in document coordinates, so the clip is given in them too: with
  // top 100 and a view 200 high it spans 100 to 300. The layout uses the clip to skip blocks
  // outside it.
  p->translate(-s->left, -s->top);
  QAbstractTextDocumentLayout::PaintContext context;
  context.clip = QRectF(s->left, s->top, rc.right, rc.bottom);
  // Fixes the default text colour to go with the fixed background, whatever the application's
  // palette says.
  context.palette.setColor(QPalette::Text, Qt::black);
  p->setClipRect(context.clip);
  s->document->documentLayout()->draw(p, context);
  p->restore();
}

// Where a scroll request moves from `at`, by lines of kLineStep or by pages.
int Scrolled(int at, int page, WPARAM wParam) {
  switch (LOWORD(wParam)) {
    case SB_LINEUP: return at - kLineStep;
    case SB_LINEDOWN: return at + kLineStep;
    case SB_PAGEUP: return at - page;
    case SB_PAGEDOWN: return at + page;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: return int(HIWORD(wParam));
    case SB_TOP: return 0;
    // Merely a position far past the end; the clamp in UpdateScroll turns it into the last page.
    case SB_BOTTOM: return INT_MAX / 2;
    default: return at;
  }
}

int PageOf(HWND hwnd, int bar) {
  SCROLLINFO si{sizeof si, SIF_PAGE, 0, 0, 0, 0, 0};
  GetScrollInfo(hwnd, bar, &si);
  // One line of the old page stays in sight as a reading aid: a page of 200 moves by 184. The
  // lower bound keeps a tiny view moving by at least one line.
  return std::max(kLineStep, int(si.nPage) - kLineStep);
}

LRESULT OnVScroll(HWND hwnd, View& s, WPARAM wParam) {
  return ScrollTo(hwnd, s, s.left, Scrolled(s.top, PageOf(hwnd, SB_VERT), wParam));
}

LRESULT OnHScroll(HWND hwnd, View& s, WPARAM wParam) {
  return ScrollTo(hwnd, s, Scrolled(s.left, PageOf(hwnd, SB_HORZ), wParam), s.top);
}

// Keys become bare scroll codes with a zero high word, which is fine because only the thumb codes
// read it. Left and right can use the up and down codes, as Win32 gives both pairs the same
// values.
LRESULT OnKeyDown(HWND hwnd, View& s, WPARAM key) {
  switch (key) {
    case VK_UP: return OnVScroll(hwnd, s, SB_LINEUP);
    case VK_DOWN: return OnVScroll(hwnd, s, SB_LINEDOWN);
    case VK_PRIOR: return OnVScroll(hwnd, s, SB_PAGEUP);
    case VK_NEXT: return OnVScroll(hwnd, s, SB_PAGEDOWN);
    case VK_LEFT: return OnHScroll(hwnd, s, SB_LINEUP);
    case VK_RIGHT: return OnHScroll(hwnd, s, SB_LINEDOWN);
    default: return 0;
  }
}

LRESULT OnSize(HWND hwnd, View& s) {
  UpdateScroll(hwnd, s);
  InvalidateRect(hwnd, nullptr, FALSE);
  return 0;
}

LRESULT ViewMessage(HWND hwnd, View* s, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_PAINT: return PaintControl(hwnd, s, Paint);
    // Claims the background as erased: Paint fills the whole client area itself, and a separate
    // erase would flicker.
    case WM_ERASEBKGND: return 1;
    case WM_SIZE: return OnSize(hwnd, *s);
    case WM_VSCROLL: return OnVScroll(hwnd, *s, wParam);
    case WM_HSCROLL: return OnHScroll(hwnd, *s, wParam);
    case WM_KEYDOWN: return OnKeyDown(hwnd, *s, wParam);
    // Without this the dialog manager would take the arrow keys to move between controls, and
    // OnKeyDown would not see them.
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_GETTEXT:
    // The text as read, without markup, even when the document was loaded as HTML.
    case WM_GETTEXTLENGTH: return AnswerGetText(s->document->toPlainText().toStdU16String(), msg, wParam, lParam);
    case WM_LBUTTONDOWN: return SetFocus(hwnd), 0;
    default: return kTrace.Default(hwnd, msg, wParam, lParam);
  }
}

// ---- The viewer window ----------------------------------------------------

struct Opened {
  std::u16string title;
  std::u16string text;
  bool html;
};

void Layout(HWND viewer) {
  RECT rc;
  GetClientRect(viewer, &rc);
  // Keeps the view's height from going negative in a window lower than the bar. For a 240 by 320
  // client area barTop is 294, and the button sits at 180, 297.
  const int barTop = std::max(0, int(rc.bottom) - kBarHeight);
  SetWindowPos(GetDlgItem(viewer, kDocumentViewId), nullptr, 0, 0, rc.right, barTop, SWP_NOZORDER | SWP_NOACTIVATE);
  SetWindowPos(GetDlgItem(viewer, IDOK), nullptr, rc.right - kButtonWidth - 4, barTop + (kBarHeight - kButtonHeight) / 2,
               kButtonWidth, kButtonHeight, SWP_NOZORDER | SWP_NOACTIVATE);
  InvalidateRect(viewer, nullptr, TRUE);
}

HWND MakeChild(HWND viewer, LPCWSTR cls, LPCWSTR text, DWORD style, int id) {
  // Children start with no size and get their place from Layout. For a child window the menu
  // argument carries the id, which GetDlgItem later looks up.
  HWND child = CreateWindowExW(0, cls, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, viewer,
                               reinterpret_cast<HMENU>(UINT_PTR(id)), nullptr, nullptr);
  SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(ControlFont(viewer)), FALSE);
  return child;
}

INT_PTR OnInitDialog(HWND viewer, LPARAM lParam) {
  // Points at a local of OpenDocument, valid only while the dialog is being created. Whatever must
  // outlast this call has to be copied, as the title and text are here.
  const auto& opened = *reinterpret_cast<const Opened*>(lParam);
  SetWindowTextW(viewer, opened.title.c_str());
  HWND view = MakeChild(viewer, kViewClass, u"", WS_VSCROLL | WS_HSCROLL | WS_TABSTOP, kDocumentViewId);
  MakeChild(viewer, WC_BUTTON, u"Close", WS_TABSTOP | BS_DEFPUSHBUTTON, IDOK);
  View* s = StateOf<View>(view);
  s->document->setDefaultFont(gdi::FontOf(ControlFont(viewer)));
  s->document->setDocumentMargin(4);
  // Words stay whole, so a narrow column is as wide as its longest word.
  QTextOption wrap;
  wrap.setWrapMode(QTextOption::WordWrap);
  s->document->setDefaultTextOption(wrap);
  if (opened.html) s->document->setHtml(QString::fromStdU16String(opened.text));
  else s->document->setPlainText(QString::fromStdU16String(opened.text));
  const RECT work = WorkAreaRect();
  SetWindowPos(viewer, HWND_TOP, work.left, work.top, work.right - work.left, work.bottom - work.top, SWP_NOACTIVATE);
  // The view grows from nothing to its real size here with the text already loaded, and its
  // WM_SIZE makes UpdateScroll measure the document and set the bars.
  Layout(viewer);
  SetFocus(view);
  // FALSE tells the dialog manager to leave the focus where SetFocus just put it.
  return FALSE;
}

INT_PTR OnCommand(HWND viewer, int id) {
  // IDCANCEL is what the dialog manager sends for Escape. The dialog is modeless, so it is
  // destroyed directly rather than through EndDialog.
  if (id == IDOK || id == IDCANCEL) DestroyWindow(viewer);
  return TRUE;
}

INT_PTR OnSize(HWND viewer) {
  Layout(viewer);
  return TRUE;
}

// The bar along the bottom, in the colour of the device's bars.
INT_PTR OnPaint(HWND viewer) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(viewer, &ps);
  RECT rc;
  GetClientRect(viewer, &rc);
  // Must be computed as barTop is in Layout, or the painted bar and the button part ways.
  RECT bar{0, std::max(0, int(rc.bottom) - kBarHeight), rc.right, rc.bottom};
  FillSolid(dc, bar, kFaceColor);
  FillSolid(dc, RECT{bar.left, bar.top, bar.right, bar.top + 1}, kFrameColor);
  EndPaint(viewer, &ps);
  return TRUE;
}

INT_PTR CALLBACK ViewerProc(HWND viewer, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_INITDIALOG: return OnInitDialog(viewer, lParam);
    case WM_COMMAND: return OnCommand(viewer, LOWORD(wParam));
    case WM_SIZE: return OnSize(viewer);
    case WM_PAINT: return OnPaint(viewer);
    default: return FALSE;
  }
}

// The dialog keeps a class name of its own, yet behaves as a standard one: DefDlgProcW calls
// ViewerProc first and handles what that answers with FALSE.
LRESULT CALLBACK ViewerClassProc(HWND h, UINT m, WPARAM w, LPARAM l) { return DefDlgProcW(h, m, w, l); }

void EnsureClasses() {
  // A plain flag is enough, because the only caller runs inside OnUi.
  static bool done = false;
  if (done) return;
  done = true;
  RegisterControl(kViewClass, ControlProc<View, kTrace, ViewMessage>, 0);
  WNDCLASSW wc{};
  wc.style = CS_GLOBALCLASS;
  wc.lpfnWndProc = ViewerClassProc;
  wc.lpszClassName = kDocumentViewerClass;
  RegisterClassW(&wc);
}

bool ReadDocument(const std::u16string& path, std::string& bytes) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  // Failing to open is what counts as failure; an empty file succeeds with no bytes and opens as
  // an empty document.
  if (file == INVALID_HANDLE_VALUE) return false;
  char buffer[4096];
  DWORD got = 0;
  while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0) bytes.append(buffer, got);
  CloseHandle(file);
  return true;
}

bool EndsWithNoCase(const std::u16string& text, const std::u16string& end) {
  // The size test comes first, since the subtraction would wrap around for a text shorter than the
  // ending.
  return text.size() >= end.size() && EqualsNoCase(text.substr(text.size() - end.size()), end);
}

}  // namespace

bool OpenDocument(const std::u16string& path, const std::u16string& verb) {
  if (!verb.empty() && !EqualsNoCase(verb, u"open")) return false;
  std::string bytes;
  // Read before the application is brought up, so a missing file is refused without starting it.
  if (!ReadDocument(path, bytes)) return false;
  EnsureApplication();
  if (!ApplicationRunning()) return false;
  Opened opened;
  // With no separator find_last_of gives npos, and npos + 1 wraps to 0, so the whole path becomes
  // the title.
  opened.title = path.substr(path.find_last_of(u"\\/") + 1);
  opened.text = wince::FromAnsi(bytes);
  opened.html = EndsWithNoCase(path, u".htm") || EndsWithNoCase(path, u".html");
  // The lambda borrows opened by reference; that holds because OnUi returns the lambda's result
  // and so finishes before this frame ends.
  return OnUi<bool>([&] {
    EnsureClasses();
    const std::vector<WORD> tmpl = EmptyClassTemplate(WS_POPUP | WS_VISIBLE, kDocumentViewerClass);
    return CreateDialogIndirectParamW(nullptr, reinterpret_cast<LPCDLGTEMPLATE>(tmpl.data()), nullptr, ViewerProc,
                                      reinterpret_cast<LPARAM>(&opened)) != nullptr;
  });
}

void InstallDocumentViewer() { wince::SetShellOpenHandler(OpenDocument); }

}  // namespace gwes
