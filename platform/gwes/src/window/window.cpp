// Window classes and window objects: creation, destruction, the default
// window procedure, properties, relations and placement.
#include "window/window.h"

#include <QApplication>
#include <QWidget>

#include <algorithm>
#include <cstring>
#include <deque>
#include <mutex>
#include <unordered_set>

#include "gwes/controls.h"
#include "gwes/gdi.h"
#include "gwes/qt.h"
#include "gwes/screen.h"
#include "window/host_widget.h"
#include "wince/errors.h"

namespace gwes {
namespace {

// Guards LiveSet, so that IsLive can be called from any thread. The mutex is not recursive:
// calling IsLive while holding it would deadlock.
std::mutex& LiveLock() {
  static auto* m = new std::mutex;
  return *m;
}
std::unordered_set<HWND>& LiveSet() {
  static auto* s = new std::unordered_set<HWND>;  // outlives static destruction
  return *s;
}
// Windows without a parent, in z-order with the frontmost first.
std::vector<HWND>& TopLevels() {
  static auto* v = new std::vector<HWND>;
  return *v;
}
// Holds pointers rather than objects because each window keeps a raw pointer to its class, which
// must not move when the vector grows.
std::vector<WindowClass*>& Classes() {
  static auto* v = new std::vector<WindowClass*>;
  return *v;
}
// Counts up with each registration; unregistering a class does not give its number back.
ATOM g_nextAtom = 0xC000;

WindowClass* FindClassByAtom(ATOM atom) {
  for (WindowClass* c : Classes())
    if (c->atom == atom) return c;
  return nullptr;
}

// A class argument may be an atom packed into the pointer instead of a string. An unknown atom
// gives an empty name.
std::u16string ClassNameArg(LPCWSTR name) {
  if (IS_INTRESOURCE(name)) {
    WindowClass* c = FindClassByAtom(static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(name)));
    return c ? c->name : std::u16string();
  }
  return ToU16(name);
}

bool IsTopmost(HWND hwnd) { return (hwnd->exStyle & WS_EX_TOPMOST) != 0; }

// Removes the window first, so the same call serves to insert or to move it. With T topmost and
// the list T, A, B, placing B at HWND_TOP gives T, B, A.
void InsertTopLevel(HWND hwnd, HWND after) {
  auto& list = TopLevels();
  list.erase(std::remove(list.begin(), list.end(), hwnd), list.end());
  if (after == HWND_BOTTOM) {
    list.push_back(hwnd);
  } else if (after == HWND_TOP || after == HWND_TOPMOST || after == nullptr) {
    // Topmost windows stay above the others.
    auto pos = list.begin();
    if (!IsTopmost(hwnd))
      while (pos != list.end() && IsTopmost(*pos)) ++pos;
    list.insert(pos, hwnd);
  } else if (after == HWND_NOTOPMOST) {
    auto pos = list.begin();
    while (pos != list.end() && IsTopmost(*pos)) ++pos;
    list.insert(pos, hwnd);
  } else {
    // Placed directly behind the given window, or in front of everything if that window is not in
    // the list.
    auto pos = std::find(list.begin(), list.end(), after);
    if (pos == list.end()) list.insert(list.begin(), hwnd);
    else list.insert(pos + 1, hwnd);
  }
}

// Owned windows stay above their owner wherever it goes in the z-order, as
// the pages of a main window do when that window is brought up.
void LiftOwnedWindows(std::vector<HWND>& list, HWND owner) {
  auto ownerPos = std::find(list.begin(), list.end(), owner);
  if (ownerPos == list.end()) return;
  std::vector<HWND> lifted;
  for (auto it = ownerPos + 1; it != list.end();) {
    // An owned window that is not topmost is left where it is when its owner is topmost, so that
    // ordinary windows do not get above the topmost ones.
    if (IsOwnedBy(*it, owner) && (IsTopmost(*it) || !IsTopmost(owner))) {
      lifted.push_back(*it);
      it = list.erase(it);
    } else {
      ++it;
    }
  }
  if (lifted.empty()) return;
  // The lifted windows keep their order: with P and Q owned by M, the list M, P, X, Q becomes P,
  // Q, M, X.
  list.insert(std::find(list.begin(), list.end(), owner), lifted.begin(), lifted.end());
}

// The list that holds this window's place in the z-order. It depends on the parent field, so it
// must be fetched before that field changes.
std::vector<HWND>& SiblingList(HWND hwnd) { return hwnd->parent ? hwnd->parent->children : TopLevels(); }

void PlaceInZOrder(HWND hwnd, HWND after) {
  if (!hwnd->parent) {
    InsertTopLevel(hwnd, after);
    // Lifting must follow the insertion, because it looks for owned windows behind the owner's new
    // place; the widgets are restacked last, from the finished list.
    LiftOwnedWindows(TopLevels(), hwnd);
    RestackTopLevels();
    return;
  }
  auto& list = hwnd->parent->children;
  list.erase(std::remove(list.begin(), list.end(), hwnd), list.end());
  // Among children there is no topmost group, so all the HWND_TOP variants mean the front of the
  // list.
  if (after == HWND_BOTTOM) list.push_back(hwnd);
  else if (after == HWND_TOP || after == HWND_TOPMOST || after == HWND_NOTOPMOST || after == nullptr)
    list.insert(list.begin(), hwnd);
  else {
    auto pos = std::find(list.begin(), list.end(), after);
    if (pos == list.end()) list.insert(list.begin(), hwnd);
    else list.insert(pos + 1, hwnd);
  }
  RestackChildren(hwnd->parent);
}

// A window may be larger than any screen (a malformed dialog template asks
// for millions of pixels); only this much of it gets a surface to paint on.
constexpr LONG kMaxSurfaceSide = 4096;

// Makes the surface match the whole window, border included. It can be called at any time: an
// unchanged size keeps the image, and zero width or height leaves a null image, which the painting
// code tests for. A window of 5000 by 100 gets 4096 by 100.
void EnsureSurface(HWND hwnd) {
  int w = std::clamp<LONG>(hwnd->rect.right - hwnd->rect.left, 0, kMaxSurfaceSide);
  int h = std::clamp<LONG>(hwnd->rect.bottom - hwnd->rect.top, 0, kMaxSurfaceSide);
  if (hwnd->surface.width() == w && hwnd->surface.height() == h && !hwnd->surface.isNull()) return;
  if (w == 0 || h == 0) {
    hwnd->surface = QImage();
    return;
  }
  // Surfaces start transparent: a window that paints only part of itself
  // (a group box paints its frame and caption) shows what lies beneath.
  QImage fresh(w, h, QImage::Format_ARGB32_Premultiplied);
  fresh.fill(Qt::transparent);
  // Copies the top left part common to both sizes, four bytes a pixel: going from 100 by 50 to 120
  // by 40 copies 40 rows of 400 bytes. Row by row, because the two images differ in line length.
  if (!hwnd->surface.isNull()) {
    // Keep what is still valid, so a window that is not repainted at once
    // does not flash.
    for (int y = 0; y < std::min(h, hwnd->surface.height()); ++y)
      std::memcpy(fresh.scanLine(y), hwnd->surface.constScanLine(y),
                  size_t(std::min(w, hwnd->surface.width())) * 4);
  }
  hwnd->surface = std::move(fresh);
}

QWidget* ParentWidgetFor(HWND hwnd) {
  if (hwnd->parent) return hwnd->parent->widget;
  return ScreenWidget();
}

void DestroyTree(HWND hwnd);

// Lists each window before its own children, and does not include the starting window.
void CollectDescendants(HWND hwnd, std::vector<HWND>& out) {
  for (HWND c : hwnd->children) {
    out.push_back(c);
    CollectDescendants(c, out);
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// Shared helpers

bool IsLive(HWND hwnd) {
  if (!hwnd) return false;
  // Looks the pointer up without dereferencing it, so stale handles may be passed. A window being
  // destroyed still counts as live until DestroyTree takes it out of the set, which is why
  // handlers for WM_DESTROY can use it.
  std::lock_guard<std::mutex> lock(LiveLock());
  return LiveSet().count(hwnd) != 0;
}

const std::vector<HWND>& TopLevelWindows() { return TopLevels(); }

// Follows the chain of owners, so a window owned by an owned window counts too.
bool IsOwnedBy(HWND hwnd, HWND owner) {
  // A chain set through GWL_HWNDPARENT may loop; no real one is this long.
  int steps = 0;
  for (HWND o = hwnd->owner; o != nullptr && steps < 64; o = o->owner, ++steps)
    if (o == owner) return true;
  return false;
}

// A class of the caller's own module wins over a global one of the same name, and a null instance
// on either side matches. Only then does a class of another module do.
WindowClass* FindClass(const std::u16string& name, HINSTANCE instance) {
  WindowClass* global = nullptr;
  for (WindowClass* c : Classes()) {
    if (!EqualsNoCase(c->name, name)) continue;
    if (c->global) global = c;
    else if (c->instance == instance || instance == nullptr || c->instance == nullptr) return c;
  }
  if (global) return global;
  for (WindowClass* c : Classes())  // a class of another module: accept, as the device does for its own
    if (EqualsNoCase(c->name, name)) return c;
  return nullptr;
}

// The order of the tests matters: a client edge gives 2 whatever else is set, and a captioned
// top-level window gives 0 before its border bits are looked at. WS_CAPTION is made of WS_BORDER
// and WS_DLGFRAME, so both bits must be present; a captioned child falls through to 1.
int BorderWidth(HWND hwnd) {
  if (hwnd->exStyle & WS_EX_CLIENTEDGE) return 2;
  // A top-level window's caption shows in the navigation bar, and such
  // windows have no frame of their own on the device.
  if (!(hwnd->style & WS_CHILD) && (hwnd->style & WS_CAPTION) == WS_CAPTION) return 0;
  if (hwnd->style & (WS_BORDER | WS_DLGFRAME)) return 1;
  if (hwnd->exStyle & (WS_EX_STATICEDGE | WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE)) return 1;
  if (hwnd->dialog && (hwnd->style & DS_MODALFRAME) && (hwnd->style & WS_POPUP)) return 1;
  return 0;
}

// The border is taken off both sides: a width of 100 with a border of 2 leaves 96. A window
// narrower than its borders has a width of 0, not a negative one.
int ClientWidth(HWND hwnd) {
  return std::max<int>(0, hwnd->rect.right - hwnd->rect.left - 2 * BorderWidth(hwnd));
}
int ClientHeight(HWND hwnd) {
  return std::max<int>(0, hwnd->rect.bottom - hwnd->rect.top - 2 * BorderWidth(hwnd));
}
// Where the client area starts within the window, which is also the shift from client to surface
// coordinates.
QPoint ClientOffset(HWND hwnd) {
  int b = BorderWidth(hwnd);
  return QPoint(b, b);
}

// Each rectangle is relative to the parent's client area, so every ancestor adds its position and
// its border: a child at (10, 5) in a top-level window at (0, 26) with a border of 1 starts at
// (11, 32).
QPoint ScreenOrigin(HWND hwnd) {
  QPoint p(hwnd->rect.left, hwnd->rect.top);
  for (HWND p2 = hwnd->parent; p2; p2 = p2->parent) p += QPoint(p2->rect.left, p2->rect.top) + ClientOffset(p2);
  return p;
}

HWND TopLevelOf(HWND hwnd) {
  while (hwnd && hwnd->parent) hwnd = hwnd->parent;
  return hwnd;
}
bool IsTopLevel(HWND hwnd) { return hwnd && !hwnd->parent; }

// The window and all its parents must have WS_VISIBLE. A null handle passes the test, so callers
// check liveness first.
bool IsVisibleChain(HWND hwnd) {
  for (; hwnd; hwnd = hwnd->parent)
    if (!(hwnd->style & WS_VISIBLE)) return false;
  return true;
}

// A window counts as its own descendant here, unlike in IsChild.
bool IsDescendant(HWND ancestor, HWND hwnd) {
  for (; hwnd; hwnd = hwnd->parent)
    if (hwnd == ancestor) return true;
  return false;
}

// Brings the surface and widget into line with the window's rectangle and visible style; call it
// after changing either. The surface is updated even when there is no widget.
void SyncWidgetGeometry(HWND hwnd) {
  EnsureSurface(hwnd);
  if (!hwnd->widget || !ApplicationRunning()) return;
  QPoint pos(hwnd->rect.left, hwnd->rect.top);
  // Qt places a widget relative to its parent's outer corner, so the parent's border is added.
  if (hwnd->parent) pos += ClientOffset(hwnd->parent);
  hwnd->widget->setGeometry(pos.x(), pos.y(), hwnd->rect.right - hwnd->rect.left, hwnd->rect.bottom - hwnd->rect.top);
  hwnd->widget->setVisible((hwnd->style & WS_VISIBLE) != 0);
}

// Raises the widgets from back to front, so that the first in the list ends up on top.
void RestackTopLevels() {
  if (!ApplicationRunning()) return;
  auto& list = TopLevels();
  for (auto it = list.rbegin(); it != list.rend(); ++it)
    if ((*it)->widget) (*it)->widget->raise();
}

void RestackChildren(HWND parent) {
  if (!ApplicationRunning()) return;
  for (auto it = parent->children.rbegin(); it != parent->children.rend(); ++it)
    if ((*it)->widget) (*it)->widget->raise();
}

// The flag makes the next BeginPaint clear the pixels kept from the old size before anything is
// drawn. Children have surfaces of their own and are not invalidated.
void SurfaceChanged(HWND hwnd) {
  EnsureSurface(hwnd);
  hwnd->surfaceResized = true;
  InvalidateInternal(hwnd, QRegion(0, 0, ClientWidth(hwnd), ClientHeight(hwnd)), true, false);
}

std::u16string ToU16(const WCHAR* s) { return s ? std::u16string(s) : std::u16string(); }
// A negative length means the string ends at its terminator; a null pointer gives an empty string.
std::u16string ToU16(const WCHAR* s, int len) {
  if (!s) return {};
  if (len < 0) return std::u16string(s);
  return std::u16string(s, size_t(len));
}
QString ToQString(const std::u16string& s) { return QString::fromUtf16(s.data(), qsizetype(s.size())); }
// Only the letters a to z are folded; all other characters must match exactly.
bool EqualsNoCase(const std::u16string& a, const std::u16string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char16_t x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = char16_t(x - 32);
    if (y >= 'a' && y <= 'z') y = char16_t(y - 32);
    if (x != y) return false;
  }
  return true;
}

namespace {

// Callers set the destroying flag first, so that a handler calling DestroyWindow on the same
// window gets an immediate return. WM_DESTROY is sent while the children still live, WM_NCDESTROY
// after they are gone.
void DestroyTree(HWND hwnd) {
  // Owned windows go first, as on the device.
  std::vector<HWND> owned;
  for (HWND top : TopLevels())
    if (top->owner == hwnd) owned.push_back(top);
  // The owned windows were gathered first because each DestroyWindow changes the top-level list.
  // One may already have died with another, hence the test.
  for (HWND o : owned)
    if (IsLive(o)) DestroyWindow(o);

  if (IsVisibleChain(hwnd) && hwnd->widget && ApplicationRunning()) hwnd->widget->hide();
  hwnd->style &= ~WS_VISIBLE;
  WindowHidden(hwnd);
  if (hwnd->created) SendMessageW(hwnd, WM_DESTROY, 0, 0);
  // Copied after WM_DESTROY, since the handler may have destroyed some children, and because each
  // child removes itself from the original list.
  std::vector<HWND> kids = hwnd->children;
  for (HWND child : kids) {
    if (!IsLive(child) || child->destroying) continue;
    child->destroying = true;
    DestroyTree(child);
  }
  // Timers, queued messages and the paint entry go before WM_NCDESTROY, while the handle is still
  // live.
  KillWindowTimers(hwnd);
  PurgeWindowMessages(hwnd);
  WindowGone(hwnd);
  ForgetPaint(hwnd);
  if (hwnd->created) SendMessageW(hwnd, WM_NCDESTROY, 0, 0);

  auto& siblings = SiblingList(hwnd);
  siblings.erase(std::remove(siblings.begin(), siblings.end(), hwnd), siblings.end());
  // Clears the links other top-level windows hold to this one, since owner chains are followed
  // without a liveness check.
  for (HWND top : TopLevels()) {
    if (top->owner == hwnd) top->owner = nullptr;
    if (top->lastActivePopup == hwnd) top->lastActivePopup = nullptr;
  }
  if (hwnd->widget) {
    // Cuts the widget's link first, so that a late paint event finds no window.
    hwnd->widget->Detach();
    if (ApplicationRunning()) {
      hwnd->widget->hide();
      hwnd->widget->setParent(nullptr);
      delete hwnd->widget;
    }
    hwnd->widget = nullptr;
  }
  {
    // From here on IsLive refuses the handle, and with it the calls that check it.
    std::lock_guard<std::mutex> lock(LiveLock());
    LiveSet().erase(hwnd);
  }
  EndClosing(hwnd);
  // The object is kept a while before its memory is reused, so that a stale
  // handle someone still holds does not at once name a new window.
  hwnd->surface = QImage();
  hwnd->update = QRegion();
  hwnd->text.clear();
  hwnd->text.shrink_to_fit();
  hwnd->extra.clear();
  hwnd->extra.shrink_to_fit();
  hwnd->children.clear();
  static auto* graveyard = new std::deque<HWND>;
  graveyard->push_back(hwnd);
  // At most 4096 dead windows are kept; one more frees the oldest, whose address may then be
  // reused.
  if (graveyard->size() > 4096) {
    delete graveyard->front();
    graveyard->pop_front();
  }
}

}  // namespace
}  // namespace gwes

using namespace gwes;

// ---------------------------------------------------------------------------
// Classes

ATOM RegisterClassW(const WNDCLASSW* wc) {
  if (!wc || !wc->lpszClassName || !wc->lpfnWndProc) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // The duplicate check and the insertion run together on the user-interface thread, so two
  // threads cannot both register the same name.
  return OnUi<ATOM>([&]() -> ATOM {
    std::u16string name = ToU16(wc->lpszClassName);
    bool global = (wc->style & CS_GLOBALCLASS) != 0;
    for (WindowClass* c : Classes()) {
      // Names clash within one module, and across modules as soon as either class is global.
      if (EqualsNoCase(c->name, name) && (c->global || global || c->instance == wc->hInstance)) {
        SetLastError(1410);  // class already exists
        return 0;
      }
    }
    auto* c = new WindowClass;
    c->name = name;
    c->style = wc->style;
    c->proc = wc->lpfnWndProc;
    c->clsExtra = wc->cbClsExtra;
    // Used as the size of each window's extra bytes, so a negative count must not get through.
    c->wndExtra = std::max(0, wc->cbWndExtra);
    c->instance = wc->hInstance;
    c->icon = wc->hIcon;
    c->cursor = wc->hCursor;
    c->background = wc->hbrBackground;
    c->global = global;
    c->atom = g_nextAtom++;
    Classes().push_back(c);
    return c->atom;
  });
}

ATOM RegisterClassExW(const WNDCLASSEXW* wcx) {
  if (!wcx) return 0;
  // Reuses the plain registration; the structure's size and small icon are not carried over.
  WNDCLASSW wc{wcx->style, wcx->lpfnWndProc, wcx->cbClsExtra, wcx->cbWndExtra, wcx->hInstance, wcx->hIcon,
               wcx->hCursor, wcx->hbrBackground, wcx->lpszMenuName, wcx->lpszClassName};
  return RegisterClassW(&wc);
}

BOOL UnregisterClassW(LPCWSTR lpClassName, HINSTANCE hInstance) {
  return OnUi<BOOL>([&]() -> BOOL {
    std::u16string name = ClassNameArg(lpClassName);
    auto& list = Classes();
    for (auto it = list.begin(); it != list.end(); ++it) {
      WindowClass* c = *it;
      if (!EqualsNoCase(c->name, name) || (c->instance != hInstance && !c->global)) continue;
      // The lock is held for the whole scan, since other threads may call IsLive meanwhile.
      std::lock_guard<std::mutex> lock(LiveLock());
      // Windows hold a raw pointer to their class, so it may be deleted only when no live window
      // uses it.
      for (HWND w : LiveSet())
        if (w->cls == c) {
          SetLastError(1412);  // class still has windows
          return FALSE;
        }
      list.erase(it);
      delete c;
      return TRUE;
    }
    SetLastError(1411);  // class does not exist
    return FALSE;
  });
}

BOOL GetClassInfoW(HINSTANCE hInstance, LPCWSTR lpClassName, LPWNDCLASSW out) {
  EnsureControlClasses();
  WindowClass* c = FindClass(ClassNameArg(lpClassName), hInstance);
  if (!c || !out) return FALSE;
  out->style = c->style;
  out->lpfnWndProc = c->proc;
  out->cbClsExtra = c->clsExtra;
  out->cbWndExtra = c->wndExtra;
  out->hInstance = c->instance;
  out->hIcon = c->icon;
  out->hCursor = c->cursor;
  out->hbrBackground = c->background;
  out->lpszMenuName = nullptr;
  // Points into the class record, so the string lasts only until the class is unregistered.
  out->lpszClassName = c->name.c_str();
  return TRUE;
}

int GetClassNameW(HWND hWnd, LPWSTR buffer, int max) {
  if (!IsLive(hWnd) || !buffer || max <= 0) return 0;
  const std::u16string& name = hWnd->cls->name;
  // The size includes the terminator: "Button" with a size of 4 gives "But" and returns 3.
  int n = std::min<int>(int(name.size()), max - 1);
  std::copy(name.begin(), name.begin() + n, buffer);
  buffer[n] = 0;
  return n;
}

DWORD GetClassLongW(HWND hWnd, int index) {
  if (!IsLive(hWnd)) return 0;
  switch (index) {
    case GCL_STYLE: return hWnd->cls->style;
    case GCL_CBWNDEXTRA: return DWORD(hWnd->cls->wndExtra);
    case GCL_HBRBACKGROUND: return DWORD(reinterpret_cast<ULONG_PTR>(hWnd->cls->background));
    default: return 0;
  }
}

// ---------------------------------------------------------------------------
// Creation and destruction

HWND CreateWindowExW(DWORD dwExStyle, LPCWSTR lpClassName, LPCWSTR lpWindowName, DWORD dwStyle, int X, int Y,
                     int nWidth, int nHeight, HWND hWndParent, HMENU hMenu, HINSTANCE hInstance, LPVOID lpParam) {
  EnsureApplication();
  if (!IsUiThread())
    return OnUi<HWND>([&] {
      return CreateWindowExW(dwExStyle, lpClassName, lpWindowName, dwStyle, X, Y, nWidth, nHeight, hWndParent,
                             hMenu, hInstance, lpParam);
    });
  EnsureControlClasses();
  WindowClass* cls = nullptr;
  // An atom names exactly one class, so the instance plays no part; a name is resolved by
  // FindClass and its order of preference.
  if (IS_INTRESOURCE(lpClassName)) cls = FindClassByAtom(ATOM(reinterpret_cast<ULONG_PTR>(lpClassName)));
  else cls = FindClass(ToU16(lpClassName), hInstance);
  if (!cls) {
    SetLastError(1407);  // cannot find window class
    return nullptr;
  }
  // A message-only parent is treated as none, which makes an ordinary top-level window without an
  // owner.
  if (hWndParent == HWND_MESSAGE) hWndParent = nullptr;
  if (hWndParent && !IsLive(hWndParent)) {
    SetLastError(1400);  // invalid window handle
    return nullptr;
  }
  if ((dwStyle & WS_CHILD) && !hWndParent) {
    SetLastError(1406);  // cannot create a top-level child window
    return nullptr;
  }

  auto* w = new HWND__;
  w->cls = cls;
  w->style = dwStyle;
  w->exStyle = dwExStyle;
  w->proc = cls->proc;
  w->instance = hInstance;
  w->thread = CurrentThreadId();
  w->extra.assign(size_t(cls->wndExtra), 0);
  // The parent and menu arguments change meaning with WS_CHILD: a child gets a parent and a
  // control id, any other window only an owner.
  if (dwStyle & WS_CHILD) {
    w->parent = hWndParent;
    w->id = reinterpret_cast<UINT_PTR>(hMenu);
  } else {
    // Ownership holds between top-level windows, so a control passed as owner stands for the
    // window it sits in.
    w->owner = hWndParent ? TopLevelOf(hWndParent) : nullptr;
  }
  if (!(dwStyle & WS_CHILD)) {
    RECT work = WorkAreaRect();
    // The default position is decided by X alone and the default size by nWidth alone, each
    // setting its partner too. With a work area from (0, 26) to (240, 294), full defaults give 240
    // by 268 at (0, 26).
    if (X == CW_USEDEFAULT) {
      X = work.left;
      Y = work.top;
    }
    if (nWidth == CW_USEDEFAULT) {
      nWidth = work.right - work.left;
      nHeight = work.bottom - work.top;
    }
  } else {
    if (X == CW_USEDEFAULT) X = Y = 0;
    if (nWidth == CW_USEDEFAULT) nWidth = nHeight = 0;
  }
  // Negative sizes become zero, so that right and bottom are not less than left and top.
  w->rect = RECT{X, Y, X + std::max(0, nWidth), Y + std::max(0, nHeight)};
  {
    // Must happen before the first message, because the calls a handler makes on this window start
    // with IsLive.
    std::lock_guard<std::mutex> lock(LiveLock());
    LiveSet().insert(w);
  }
  if (w->parent) w->parent->children.push_back(w);  // new children go to the bottom
  else InsertTopLevel(w, HWND_TOP);

  if (ApplicationRunning()) {
    w->widget = new HostWidget(w, ParentWidgetFor(w));
    w->widget->hide();
  }
  // The window is created hidden, whatever the caller asked. If the style stayed set, ShowWindow
  // below would take the window as shown already and skip WM_SHOWWINDOW and the first
  // invalidation.
  DWORD visible = w->style & WS_VISIBLE;
  w->style &= ~WS_VISIBLE;
  SyncWidgetGeometry(w);
  if (w->parent) RestackChildren(w->parent);
  else RestackTopLevels();

  // Height comes before width and Y before X in this structure. It carries the resolved position
  // and size, and the caller's style with WS_VISIBLE still in it.
  CREATESTRUCTW cs{lpParam, hInstance, hMenu, hWndParent, nHeight, nWidth, Y, X, LONG(dwStyle), lpWindowName,
                   lpClassName, dwExStyle};
  w->created = true;
  // A zero answer refuses the window, while WM_CREATE below refuses with -1.
  if (!SendMessageW(w, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
    if (IsLive(w)) DestroyWindow(w);
    return nullptr;
  }
  // A handler may destroy the window and still answer with success, so liveness is tested again
  // after the messages.
  if (!IsLive(w)) return nullptr;
  if (SendMessageW(w, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    if (IsLive(w)) DestroyWindow(w);
    return nullptr;
  }
  if (!IsLive(w)) return nullptr;
  SendMessageW(w, WM_SIZE, SIZE_RESTORED, MAKELPARAM(ClientWidth(w), ClientHeight(w)));
  SendMessageW(w, WM_MOVE, 0, MAKELPARAM(w->rect.left, w->rect.top));
  if (!IsLive(w)) return nullptr;
  if (visible) ShowWindow(w, SW_SHOW);
  return w;
}

BOOL DestroyWindow(HWND hWnd) {
  if (!IsLive(hWnd)) {
    SetLastError(1400);
    return FALSE;
  }
  if (!IsUiThread()) return OnUi<BOOL>([&] { return DestroyWindow(hWnd); });
  // A handler that destroys the window again during its own destruction is told it succeeded, and
  // nothing is done twice.
  if (hWnd->destroying) return TRUE;
  hWnd->destroying = true;
  std::vector<HWND> tree{hWnd};
  CollectDescendants(hWnd, tree);
  BeginClosing(hWnd, tree);
  bool wasActive = GetActiveWindow() == hWnd;
  // Read now because DestroyTree may run handlers and the owner is needed afterwards.
  HWND owner = hWnd->owner;
  // It is deactivated and gives up the focus while its controls still live,
  // so that they see it go (a box that put the input panel up takes it down).
  if (wasActive) ActivateWindow(nullptr);
  DestroyTree(hWnd);
  // Another window is activated only if no handler has activated one in the meantime.
  if (wasActive && GetActiveWindow() == nullptr) ActivateAfter(hWnd, owner);
  TitleChanged();
  return TRUE;
}

// ---------------------------------------------------------------------------
// Default processing

LRESULT DefWindowProcW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
  if (!IsLive(hWnd)) return 0;
  switch (Msg) {
    case WM_NCCREATE: {
      auto* cs = reinterpret_cast<CREATESTRUCTW*>(lParam);
      // The name can also be a resource number, or start with 0xFFFF to mark one; neither is text
      // to keep.
      if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName) && cs->lpszName[0] != 0xFFFF) hWnd->text = cs->lpszName;
      return TRUE;
    }
    case WM_SETTEXT:
      hWnd->text = lParam ? ToU16(reinterpret_cast<LPCWSTR>(lParam)) : std::u16string();
      // Only a top-level window's text is reported through TitleChanged.
      if (IsTopLevel(hWnd)) TitleChanged();
      return TRUE;
    case WM_GETTEXT: {
      auto* buf = reinterpret_cast<LPWSTR>(lParam);
      int max = int(wParam);
      if (!buf || max <= 0) return 0;
      int n = std::min<int>(int(hWnd->text.size()), max - 1);
      std::copy(hWnd->text.begin(), hWnd->text.begin() + n, buf);
      buf[n] = 0;
      return n;
    }
    case WM_GETTEXTLENGTH:
      return LRESULT(hWnd->text.size());
    // Painting nothing still needs the pair: BeginPaint takes the update region and has the
    // background erased, and EndPaint draws the frame.
    case WM_PAINT: {
      PAINTSTRUCT ps;
      BeginPaint(hWnd, &ps);
      EndPaint(hWnd, &ps);
      return 0;
    }
    case WM_ERASEBKGND: {
      HBRUSH brush = hWnd->cls->background;
      // With no class brush the answer is 0, which BeginPaint passes on to the painter as fErase.
      if (!brush) return 0;
      RECT rc;
      GetClientRect(hWnd, &rc);
      FillRect(reinterpret_cast<HDC>(wParam), &rc, brush);
      return 1;
    }
    case WM_CLOSE:
      DestroyWindow(hWnd);
      return 0;
    case WM_SYSCOMMAND:
      // The low four bits of the command are used by the system and must be masked off before
      // comparing.
      if ((wParam & 0xFFF0) == SC_CLOSE) SendMessageW(hWnd, WM_CLOSE, 0, 0);
      return 0;
    case WM_SETREDRAW:
      // Only painting is held back: update regions go on growing while redraw is off. Switching it
      // on wakes the thread so that they get painted.
      hWnd->noRedraw = wParam == 0;
      if (wParam) WakeThread(hWnd->thread);
      return 0;
    case WM_SETFONT:
      hWnd->font = reinterpret_cast<HFONT>(wParam);
      // The low word says whether to repaint with the new font at once.
      if (LOWORD(lParam)) InvalidateRect(hWnd, nullptr, TRUE);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(hWnd->font);
    case WM_NCHITTEST:
      return HTCLIENT;
    case WM_ACTIVATE:
      // Focus already inside the window is left alone, so activation does not take it away from a
      // control.
      if (LOWORD(wParam) != WA_INACTIVE && !IsDescendant(hWnd, GetFocus())) SetFocus(hWnd);
      return 0;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORMSGBOX: {
      HDC dc = reinterpret_cast<HDC>(wParam);
      // The colours are set on the control's own context and the brush returned is for its
      // background, so both must use the same system colour.
      SetTextColor(dc, GetSysColor(COLOR_STATICTEXT));
      SetBkColor(dc, GetSysColor(COLOR_STATIC));
      return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_STATIC));
    }
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSCROLLBAR: {
      HDC dc = reinterpret_cast<HDC>(wParam);
      SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
      SetBkColor(dc, GetSysColor(COLOR_WINDOW));
      return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
    }
    case WM_MOUSEACTIVATE:
      return 1;  // MA_ACTIVATE
    default:
      return 0;
  }
}

LRESULT CallWindowProcW(WNDPROC proc, HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
  if (!proc) return 0;
  return proc(hWnd, Msg, wParam, lParam);
}

// ---------------------------------------------------------------------------
// Window longs

LONG_PTR GetWindowLongPtrW(HWND hWnd, int nIndex) {
  if (!IsLive(hWnd)) {
    SetLastError(1400);
    return 0;
  }
  switch (nIndex) {
    case GWL_WNDPROC: return reinterpret_cast<LONG_PTR>(hWnd->proc);
    case GWL_HINSTANCE: return reinterpret_cast<LONG_PTR>(hWnd->instance);
    case GWL_HWNDPARENT: return reinterpret_cast<LONG_PTR>(hWnd->parent ? hWnd->parent : hWnd->owner);
    case GWL_STYLE: return LONG_PTR(LONG(hWnd->style));
    case GWL_EXSTYLE: return LONG_PTR(LONG(hWnd->exStyle));
    case GWL_USERDATA: return hWnd->userData;
    case GWL_ID: return LONG_PTR(hWnd->id);
    default: break;
  }
  if (nIndex >= 0) {
    // On a dialog these indices name its own slots and are tested before the extra bytes, which
    // start at the same offsets.
    if (hWnd->dialog && (nIndex == DWL_MSGRESULT || nIndex == DWL_DLGPROC || nIndex == DWL_USER))
      return *DialogSlot(hWnd, nIndex);
    // Reads a pointer-sized value if it fits and otherwise a LONG. With 8-byte pointers and 4
    // extra bytes, index 0 takes the second path and widens the value. The offset need not be
    // aligned, hence memcpy.
    if (size_t(nIndex) + sizeof(LONG_PTR) <= hWnd->extra.size()) {
      LONG_PTR v;
      std::memcpy(&v, hWnd->extra.data() + nIndex, sizeof v);
      return v;
    }
    if (size_t(nIndex) + sizeof(LONG) <= hWnd->extra.size()) {
      LONG v;
      std::memcpy(&v, hWnd->extra.data() + nIndex, sizeof v);
      return v;
    }
  }
  SetLastError(ERROR_INVALID_PARAMETER);
  return 0;
}

LONG_PTR SetWindowLongPtrW(HWND hWnd, int nIndex, LONG_PTR value) {
  if (!IsLive(hWnd)) {
    SetLastError(1400);
    return 0;
  }
  if (!IsUiThread()) return OnUi<LONG_PTR>([&] { return SetWindowLongPtrW(hWnd, nIndex, value); });
  LONG_PTR old = 0;
  switch (nIndex) {
    case GWL_WNDPROC:
      old = reinterpret_cast<LONG_PTR>(hWnd->proc);
      hWnd->proc = reinterpret_cast<WNDPROC>(value);
      return old;
    case GWL_HINSTANCE:
      old = reinterpret_cast<LONG_PTR>(hWnd->instance);
      hWnd->instance = reinterpret_cast<HINSTANCE>(value);
      return old;
    case GWL_HWNDPARENT:
      // For a child the parent is meant, and the change goes through SetParent so that the lists
      // and widgets follow.
      if (hWnd->parent) return reinterpret_cast<LONG_PTR>(SetParent(hWnd, reinterpret_cast<HWND>(value)));
      old = reinterpret_cast<LONG_PTR>(hWnd->owner);
      hWnd->owner = reinterpret_cast<HWND>(value);
      return old;
    case GWL_STYLE:
    case GWL_EXSTYLE: {
      DWORD& field = nIndex == GWL_STYLE ? hWnd->style : hWnd->exStyle;
      old = LONG_PTR(LONG(field));
      // The handler of WM_STYLECHANGING may alter styleNew, which is why the value stored below
      // comes from the structure and not from the argument.
      STYLESTRUCT ss{field, DWORD(value)};
      SendMessageW(hWnd, WM_STYLECHANGING, WPARAM(nIndex), reinterpret_cast<LPARAM>(&ss));
      if (!IsLive(hWnd)) return old;
      // Read again after the message, as the handler may itself have changed the style.
      DWORD before = field;
      field = ss.styleNew;
      // Shows or hides the widget only; WM_SHOWWINDOW and activation belong to ShowWindow.
      if (nIndex == GWL_STYLE && ((before ^ field) & WS_VISIBLE)) SyncWidgetGeometry(hWnd);
      // This bit changes the border width and so the client area, which calls for a repaint
      // although the outer size stays the same.
      if (nIndex == GWL_EXSTYLE && ((before ^ field) & WS_EX_CLIENTEDGE)) SurfaceChanged(hWnd);
      SendMessageW(hWnd, WM_STYLECHANGED, WPARAM(nIndex), reinterpret_cast<LPARAM>(&ss));
      return old;
    }
    case GWL_USERDATA:
      old = hWnd->userData;
      hWnd->userData = value;
      return old;
    case GWL_ID:
      old = LONG_PTR(hWnd->id);
      hWnd->id = UINT_PTR(value);
      return old;
    default: break;
  }
  if (nIndex >= 0) {
    if (hWnd->dialog && (nIndex == DWL_MSGRESULT || nIndex == DWL_DLGPROC || nIndex == DWL_USER)) {
      LONG_PTR* slot = DialogSlot(hWnd, nIndex);
      old = *slot;
      *slot = value;
      return old;
    }
    // Chooses the width by the same rule as GetWindowLongPtrW, so a value is read back the way it
    // was written.
    if (size_t(nIndex) + sizeof(LONG_PTR) <= hWnd->extra.size()) {
      std::memcpy(&old, hWnd->extra.data() + nIndex, sizeof old);
      std::memcpy(hWnd->extra.data() + nIndex, &value, sizeof value);
      return old;
    }
    if (size_t(nIndex) + sizeof(LONG) <= hWnd->extra.size()) {
      LONG o, v = LONG(value);
      std::memcpy(&o, hWnd->extra.data() + nIndex, sizeof o);
      std::memcpy(hWnd->extra.data() + nIndex, &v, sizeof v);
      return o;
    }
  }
  SetLastError(ERROR_INVALID_PARAMETER);
  return 0;
}

LONG GetWindowLongW(HWND hWnd, int nIndex) {
  if (nIndex >= 0 && IsLive(hWnd) && !hWnd->dialog && size_t(nIndex) + sizeof(LONG) <= hWnd->extra.size()) {
    LONG v;
    std::memcpy(&v, hWnd->extra.data() + nIndex, sizeof v);
    return v;
  }
  return LONG(GetWindowLongPtrW(hWnd, nIndex));
}

LONG SetWindowLongW(HWND hWnd, int nIndex, LONG value) {
  // Writes just one LONG. With 8-byte pointers and two LONGs at 0 and 4, the pointer-sized path
  // would overwrite the second when setting the first.
  if (nIndex >= 0 && IsLive(hWnd) && !hWnd->dialog && size_t(nIndex) + sizeof(LONG) <= hWnd->extra.size()) {
    LONG o;
    std::memcpy(&o, hWnd->extra.data() + nIndex, sizeof o);
    std::memcpy(hWnd->extra.data() + nIndex, &value, sizeof value);
    return o;
  }
  if (nIndex == GWL_STYLE || nIndex == GWL_EXSTYLE)
    return LONG(SetWindowLongPtrW(hWnd, nIndex, LONG_PTR(DWORD(value))));
  return LONG(SetWindowLongPtrW(hWnd, nIndex, value));
}

// ---------------------------------------------------------------------------
// State

BOOL IsWindow(HWND hWnd) { return IsLive(hWnd); }
// Visibility depends on the parents too, while IsWindowEnabled looks at the window's own style
// only.
BOOL IsWindowVisible(HWND hWnd) { return IsLive(hWnd) && IsVisibleChain(hWnd); }
BOOL IsWindowEnabled(HWND hWnd) { return IsLive(hWnd) && !(hWnd->style & WS_DISABLED); }
BOOL IsChild(HWND parent, HWND hWnd) {
  if (!IsLive(parent) || !IsLive(hWnd)) return FALSE;
  for (HWND p = hWnd->parent; p; p = p->parent)
    if (p == parent) return TRUE;
  return FALSE;
}

// Returns whether the window was disabled before. WM_ENABLE is sent only on a real change, with
// the style already updated.
BOOL EnableWindow(HWND hWnd, BOOL bEnable) {
  if (!IsLive(hWnd)) return FALSE;
  if (!IsUiThread()) return OnUi<BOOL>([&] { return EnableWindow(hWnd, bEnable); });
  BOOL wasDisabled = (hWnd->style & WS_DISABLED) != 0;
  if (bEnable && wasDisabled) {
    hWnd->style &= ~WS_DISABLED;
    SendMessageW(hWnd, WM_ENABLE, TRUE, 0);
  } else if (!bEnable && !wasDisabled) {
    hWnd->style |= WS_DISABLED;
    WindowDisabled(hWnd);
    SendMessageW(hWnd, WM_ENABLE, FALSE, 0);
  }
  return wasDisabled;
}

namespace {

// SWP_HIDEWINDOW with SWP_NOACTIVATE hides without activating anything: the
// end of a modal run activates the dialog's owner itself.
BOOL HideWindow(HWND hWnd, bool activateAnother) {
  if (!(hWnd->style & WS_VISIBLE)) return FALSE;
  SendMessageW(hWnd, WM_SHOWWINDOW, FALSE, 0);
  // The window was visible before, which is what the result reports, even if the handler destroyed
  // it.
  if (!IsLive(hWnd)) return TRUE;
  hWnd->style &= ~WS_VISIBLE;
  SyncWidgetGeometry(hWnd);
  gwes::WindowHidden(hWnd, activateAnother);
  if (IsTopLevel(hWnd)) TitleChanged();
  return TRUE;
}

}  // namespace

BOOL ShowWindow(HWND hWnd, int nCmdShow) {
  if (!IsLive(hWnd)) return FALSE;
  if (!IsUiThread()) return OnUi<BOOL>([&] { return ShowWindow(hWnd, nCmdShow); });
  BOOL wasVisible = (hWnd->style & WS_VISIBLE) != 0;
  if (nCmdShow == SW_HIDE) return HideWindow(hWnd, true);
  // Maximizing means filling the work area. It is done before showing, so the first paint has the
  // final size.
  if ((nCmdShow == SW_SHOWMAXIMIZED || nCmdShow == SW_MAXIMIZE) && IsTopLevel(hWnd)) {
    RECT work = WorkAreaRect();
    SetWindowPos(hWnd, nullptr, work.left, work.top, work.right - work.left, work.bottom - work.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
  // A window already visible gets no WM_SHOWWINDOW and no repaint, but may still be raised and
  // activated below.
  if (!wasVisible) {
    SendMessageW(hWnd, WM_SHOWWINDOW, TRUE, 0);
    if (!IsLive(hWnd)) return FALSE;
    hWnd->style |= WS_VISIBLE;
    SyncWidgetGeometry(hWnd);
    // Visible children are included, since invalidation passes over a hidden child.
    InvalidateInternal(hWnd, QRegion(0, 0, ClientWidth(hWnd), ClientHeight(hWnd)), true, true);
  }
  bool activate = nCmdShow != SW_SHOWNA && nCmdShow != SW_SHOWNOACTIVATE && nCmdShow != SW_SHOWMINNOACTIVE &&
                  nCmdShow != SW_MINIMIZE;
  // Raising and activating go together; a child, a disabled window or one with WS_EX_NOACTIVATE
  // gets neither.
  if (IsTopLevel(hWnd) && activate && !(hWnd->exStyle & WS_EX_NOACTIVATE) && !(hWnd->style & WS_DISABLED)) {
    PlaceInZOrder(hWnd, HWND_TOP);
    ActivateWindow(hWnd);
  }
  if (IsTopLevel(hWnd)) TitleChanged();
  return wasVisible;
}

// ---------------------------------------------------------------------------
// Placement

BOOL SetWindowPos(HWND hWnd, HWND after, int X, int Y, int cx, int cy, UINT flags) {
  if (!IsLive(hWnd)) return FALSE;
  if (!IsUiThread()) return OnUi<BOOL>([&] { return SetWindowPos(hWnd, after, X, Y, cx, cy, flags); });
  RECT old = hWnd->rect;
  RECT r = old;
  if (!(flags & SWP_NOMOVE)) {
    // The right edge must be computed while r.left still holds the old value: moving 10 to 60 to X
    // = 100 gives right = 150, and only then left = 100.
    r.right = X + (r.right - r.left);
    r.bottom = Y + (r.bottom - r.top);
    r.left = X;
    r.top = Y;
  }
  if (!(flags & SWP_NOSIZE)) {
    r.right = r.left + std::max(0, cx);
    r.bottom = r.top + std::max(0, cy);
  }
  bool moved = r.left != old.left || r.top != old.top;
  // Compares sizes rather than edges, so a plain move does not count as a resize.
  bool sized = (r.right - r.left) != (old.right - old.left) || (r.bottom - r.top) != (old.bottom - old.top);
  WINDOWPOS wp{hWnd, after, int(r.left), int(r.top), int(r.right - r.left), int(r.bottom - r.top), flags};
  if (!(flags & SWP_NOSENDCHANGING)) SendMessageW(hWnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&wp));
  if (!IsLive(hWnd)) return FALSE;
  hWnd->rect = r;
  if (!(flags & SWP_NOZORDER)) PlaceInZOrder(hWnd, after);
  // A frame change may alter the client area at the same outer size, so it is treated as a resize
  // and repainted.
  if (flags & SWP_FRAMECHANGED) sized = true;
  SyncWidgetGeometry(hWnd);
  if (sized) SurfaceChanged(hWnd);
  SendMessageW(hWnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&wp));
  if (!IsLive(hWnd)) return TRUE;
  if (sized && !(flags & SWP_NOSIZE && !(flags & SWP_FRAMECHANGED)))
    SendMessageW(hWnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(ClientWidth(hWnd), ClientHeight(hWnd)));
  if (!IsLive(hWnd)) return TRUE;
  if (moved) SendMessageW(hWnd, WM_MOVE, 0, MAKELPARAM(hWnd->rect.left, hWnd->rect.top));
  if (!IsLive(hWnd)) return TRUE;
  // Showing comes last, when position, size and surface are final.
  if (flags & SWP_SHOWWINDOW) ShowWindow(hWnd, (flags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
  if (flags & SWP_HIDEWINDOW) HideWindow(hWnd, !(flags & SWP_NOACTIVATE));
  return TRUE;
}

BOOL MoveWindow(HWND hWnd, int X, int Y, int nWidth, int nHeight, BOOL bRepaint) {
  BOOL ok = SetWindowPos(hWnd, nullptr, X, Y, nWidth, nHeight, SWP_NOZORDER | SWP_NOACTIVATE);
  // A move alone leaves the surface as it was, so the repaint has to be asked for.
  if (ok && bRepaint) InvalidateRect(hWnd, nullptr, TRUE);
  return ok;
}

BOOL BringWindowToTop(HWND hWnd) {
  return SetWindowPos(hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

// Moves collected between BeginDeferWindowPos and EndDeferWindowPos; nothing is moved until the
// end.
struct HDWP__ {
  std::vector<WINDOWPOS> moves;
};

HDWP BeginDeferWindowPos(int n) {
  auto* batch = new HDWP__;
  // The count only reserves room; more moves may be added.
  batch->moves.reserve(size_t(std::max(0, n)));
  return batch;
}

HDWP DeferWindowPos(HDWP batch, HWND hWnd, HWND after, int x, int y, int cx, int cy, UINT flags) {
  if (!batch) return nullptr;
  batch->moves.push_back(WINDOWPOS{hWnd, after, x, y, cx, cy, flags});
  return batch;
}

// Applies the moves in the order they were added, passing over windows that have died since. The
// batch is deleted, so its handle must not be used again.
BOOL EndDeferWindowPos(HDWP batch) {
  if (!batch) return FALSE;
  for (const WINDOWPOS& m : batch->moves)
    if (IsLive(m.hwnd)) SetWindowPos(m.hwnd, m.hwndInsertAfter, m.x, m.y, m.cx, m.cy, m.flags);
  delete batch;
  return TRUE;
}

BOOL GetWindowRect(HWND hWnd, LPRECT r) {
  if (!IsLive(hWnd) || !r) return FALSE;
  // The result is in screen coordinates and includes the border.
  QPoint o = ScreenOrigin(hWnd);
  *r = RECT{o.x(), o.y(), o.x() + (hWnd->rect.right - hWnd->rect.left), o.y() + (hWnd->rect.bottom - hWnd->rect.top)};
  return TRUE;
}

BOOL GetClientRect(HWND hWnd, LPRECT r) {
  if (!IsLive(hWnd) || !r) return FALSE;
  *r = RECT{0, 0, ClientWidth(hWnd), ClientHeight(hWnd)};
  return TRUE;
}

BOOL ClientToScreen(HWND hWnd, LPPOINT p) {
  if (!IsLive(hWnd) || !p) return FALSE;
  // Adds the window's screen position and its border: in a window at (10, 40) with a border of 2,
  // the client point (5, 5) is (17, 47) on the screen.
  QPoint o = ScreenOrigin(hWnd) + ClientOffset(hWnd);
  p->x += o.x();
  p->y += o.y();
  return TRUE;
}

BOOL ScreenToClient(HWND hWnd, LPPOINT p) {
  if (!IsLive(hWnd) || !p) return FALSE;
  QPoint o = ScreenOrigin(hWnd) + ClientOffset(hWnd);
  p->x -= o.x();
  p->y -= o.y();
  return TRUE;
}

int MapWindowPoints(HWND from, HWND to, LPPOINT pts, UINT n) {
  // A null or dead window stands for the screen, with its origin at zero. From a client origin of
  // (12, 42) to one of (2, 2), each point moves by (10, 40); the result packs that shift, x in the
  // low word.
  QPoint a = (from && IsLive(from)) ? ScreenOrigin(from) + ClientOffset(from) : QPoint();
  QPoint b = (to && IsLive(to)) ? ScreenOrigin(to) + ClientOffset(to) : QPoint();
  QPoint d = a - b;
  for (UINT i = 0; i < n; ++i) {
    pts[i].x += d.x();
    pts[i].y += d.y();
  }
  return MAKELONG(d.x(), d.y());
}

namespace {

bool ContainsScreenPoint(HWND hwnd, POINT pt) {
  RECT r;
  GetWindowRect(hwnd, &r);
  // Right and bottom edges are exclusive, so windows that touch never share a point.
  return pt.x >= r.left && pt.x < r.right && pt.y >= r.top && pt.y < r.bottom;
}

// Searches from the front and goes as deep as it can. A disabled child is returned without looking
// inside it, so it still covers what lies behind it.
HWND ChildAt(HWND parent, POINT pt) {
  for (HWND child : parent->children) {
    if (!(child->style & WS_VISIBLE) || !ContainsScreenPoint(child, pt)) continue;
    if (child->style & WS_DISABLED) return child;
    HWND deeper = ChildAt(child, pt);
    return deeper ? deeper : child;
  }
  return nullptr;
}

}  // namespace

HWND WindowFromPoint(POINT pt) {
  for (HWND top : TopLevels()) {
    if (!(top->style & WS_VISIBLE) || !ContainsScreenPoint(top, pt)) continue;
    HWND child = ChildAt(top, pt);
    return child ? child : top;
  }
  return nullptr;
}

HWND ChildWindowFromPoint(HWND parent, POINT pt) {
  // Unlike WindowFromPoint, this looks at direct children only and counts hidden ones too. The
  // point arrives in client coordinates and is converted in the local copy.
  if (!IsLive(parent)) return nullptr;
  ClientToScreen(parent, &pt);
  if (!ContainsScreenPoint(parent, pt)) return nullptr;
  for (HWND child : parent->children)
    if (ContainsScreenPoint(child, pt)) return child;
  return parent;
}

// ---------------------------------------------------------------------------
// Text

BOOL SetWindowTextW(HWND hWnd, LPCWSTR s) {
  if (!IsLive(hWnd)) return FALSE;
  // Goes through a message so that the window procedure can keep the text in its own way.
  return SendMessageW(hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(s ? s : u"")) ? TRUE : FALSE;
}

int GetWindowTextW(HWND hWnd, LPWSTR s, int max) {
  if (!IsLive(hWnd) || !s || max <= 0) return 0;
  // Leaves the caller an empty string if the window procedure writes nothing.
  s[0] = 0;
  return int(SendMessageW(hWnd, WM_GETTEXT, WPARAM(max), reinterpret_cast<LPARAM>(s)));
}

int GetWindowTextLengthW(HWND hWnd) {
  if (!IsLive(hWnd)) return 0;
  return int(SendMessageW(hWnd, WM_GETTEXTLENGTH, 0, 0));
}

// ---------------------------------------------------------------------------
// Relations

HWND GetParent(HWND hWnd) {
  if (!IsLive(hWnd)) return nullptr;
  if (hWnd->parent) return hWnd->parent;
  // An owner is reported as the parent only for a WS_POPUP window.
  return (hWnd->style & WS_POPUP) ? hWnd->owner : nullptr;
}

HWND SetParent(HWND child, HWND newParent) {
  if (!IsLive(child) || (newParent && !IsLive(newParent))) return nullptr;
  if (!IsUiThread()) return OnUi<HWND>([&] { return SetParent(child, newParent); });
  HWND old = child->parent;
  // Fetched while the old parent is still set; afterwards SiblingList would name the new list and
  // the child would stay in the old one.
  auto& siblings = SiblingList(child);
  siblings.erase(std::remove(siblings.begin(), siblings.end(), child), siblings.end());
  child->parent = newParent;
  if (newParent) {
    newParent->children.insert(newParent->children.begin(), child);
    child->style |= WS_CHILD;
  } else {
    InsertTopLevel(child, HWND_TOP);
  }
  // Qt hides a widget when its parent changes; SyncWidgetGeometry then places it and shows it
  // again.
  if (child->widget && ApplicationRunning()) child->widget->setParent(ParentWidgetFor(child));
  SyncWidgetGeometry(child);
  if (newParent) RestackChildren(newParent);
  else RestackTopLevels();
  return old;
}

HWND GetLastActivePopup(HWND hWnd) {
  if (!IsLive(hWnd)) return nullptr;
  if (!IsUiThread()) return OnUi<HWND>([&] { return GetLastActivePopup(hWnd); });
  HWND popup = hWnd->lastActivePopup;
  // One hidden since is no place to put a window over.
  if (popup == nullptr || !IsLive(popup) || !(popup->style & WS_VISIBLE)) return hWnd;
  return popup;
}

HWND GetWindow(HWND hWnd, UINT cmd) {
  if (!IsLive(hWnd)) return nullptr;
  if (!IsUiThread()) return OnUi<HWND>([&] { return GetWindow(hWnd, cmd); });
  if (cmd == GW_CHILD) return hWnd->children.empty() ? nullptr : hWnd->children.front();
  if (cmd == GW_OWNER) return hWnd->owner;
  // Siblings are kept in z-order, so GW_HWNDNEXT is the window just behind this one and
  // GW_HWNDPREV the one just in front.
  const auto& list = SiblingList(hWnd);
  if (list.empty()) return nullptr;
  auto it = std::find(list.begin(), list.end(), hWnd);
  switch (cmd) {
    case GW_HWNDFIRST: return list.front();
    case GW_HWNDLAST: return list.back();
    case GW_HWNDNEXT: return (it == list.end() || it + 1 == list.end()) ? nullptr : *(it + 1);
    case GW_HWNDPREV: return (it == list.end() || it == list.begin()) ? nullptr : *(it - 1);
    default: return nullptr;
  }
}

// A null handle stands for the desktop, and GetDC and MapWindowPoints take it as the screen.
HWND GetDesktopWindow() { return nullptr; }

HWND GetDlgItem(HWND hDlg, int id) {
  if (!IsLive(hDlg)) return nullptr;
  // The window tree belongs to the user-interface thread.
  if (!IsUiThread()) return OnUi<HWND>([&] { return GetDlgItem(hDlg, id); });
  // Searches direct children only, front to back. The low 16 bits are enough for a match: a child
  // with id 0x10005 is found as 5.
  for (HWND child : hDlg->children)
    if (int(child->id) == id || LOWORD(child->id) == WORD(id)) return child;
  SetLastError(1421);  // control id not found
  return nullptr;
}

int GetDlgCtrlID(HWND hWnd) { return IsLive(hWnd) && hWnd->parent ? int(hWnd->id) : 0; }

HWND FindWindowW(LPCWSTR cls, LPCWSTR title) {
  if (!IsUiThread()) return OnUi<HWND>([&] { return FindWindowW(cls, title); });
  // The class is compared without regard to case, the title exactly. A null argument matches any
  // window, and the frontmost match wins.
  std::u16string c = cls ? ClassNameArg(cls) : std::u16string();
  for (HWND top : TopLevels()) {
    if (top->destroying) continue;
    if (cls && !EqualsNoCase(top->cls->name, c)) continue;
    if (title && top->text != title) continue;
    return top;
  }
  return nullptr;
}

BOOL EnumChildWindows(HWND parent, WNDENUMPROC fn, LPARAM lParam) {
  if (!IsLive(parent) || !fn) return FALSE;
  std::vector<HWND> all;
  // The list is taken on the user-interface thread but the callbacks run on the caller's. They may
  // destroy windows, so each one is tested before its turn.
  RunOnUiThread([&] { CollectDescendants(parent, all); });
  for (HWND w : all)
    if (IsLive(w) && !fn(w, lParam)) break;
  return TRUE;
}

BOOL EnumWindows(WNDENUMPROC fn, LPARAM lParam) {
  if (!fn) return FALSE;
  // Works on a copy of the list, as a callback may create, destroy or reorder windows.
  std::vector<HWND> all = OnUi<std::vector<HWND>>([] { return TopLevels(); });
  for (HWND w : all)
    if (IsLive(w) && !fn(w, lParam)) break;
  return TRUE;
}

DWORD GetWindowThreadProcessId(HWND hWnd, LPDWORD pid) {
  if (!IsLive(hWnd)) return 0;
  // Every window reports the same process id, 1.
  if (pid) *pid = 1;
  return hWnd->thread;
}

// ---------------------------------------------------------------------------
// Qt access

namespace gwes {
QWidget* WidgetOf(HWND hwnd) { return IsLive(hwnd) ? hwnd->widget : nullptr; }
// The pointer is to the window's own image, whose size and pixels change whenever EnsureSurface
// replaces it.
QImage* SurfaceOf(HWND hwnd) { return IsLive(hwnd) ? &hwnd->surface : nullptr; }
}  // namespace gwes
