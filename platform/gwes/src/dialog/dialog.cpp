// The dialog manager: dialog windows from templates, the default dialog
// procedure, modal runs and the dialog keys.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "dialog/dialog_state.h"
#include "gwes/controls.h"
#include "gwes/gdi.h"
#include "gwes/screen.h"
#include "window/window.h"
#include "wince/msgbox.h"
#include "wince/rsrc.h"
#include "wince/trace.h"

namespace gwes {
namespace {

// BQ_TRACE=dialog: each dialog made from its template, its WM_INITDIALOG,
// its end and its modal loop in and out, the dialog named by template id.
constexpr wince::TraceChannel kTrace("dialog");

// The state of the dialog now being created. CreateDialogFromTemplate puts it here just before
// CreateWindowExW, and DefDlgProcW attaches it at the first message it gets for a window without a
// state, so the dialog procedure already sees the messages sent during creation.
thread_local DialogState* t_pending = nullptr;
ModalHook* g_entered = nullptr;
ModalHook* g_idle = nullptr;
ModalHook* g_left = nullptr;

int Round(double v) { return int(v < 0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5)); }

LRESULT CALLBACK DialogClassProc(HWND h, UINT m, WPARAM w, LPARAM l) { return DefDlgProcW(h, m, w, l); }

void EnsureDialogClass() {
  static bool done = false;
  if (done) return;
  done = true;
  WNDCLASSW wc{};
  wc.style = CS_GLOBALCLASS;
  wc.lpfnWndProc = DialogClassProc;
  wc.lpszClassName = WC_DIALOG;
  RegisterClassW(&wc);
}

// Null for a dead window as well as for one that is no dialog. Code that has sent a message calls
// this again instead of keeping its old pointer, since the handler may have destroyed the dialog.
DialogState* StateOf(HWND h) { return IsLive(h) ? h->dialog : nullptr; }

bool IsTabCandidate(HWND w) {
  return (w->style & WS_VISIBLE) && !(w->style & WS_DISABLED) && (w->style & WS_TABSTOP);
}

// Unlike IsTabCandidate this does not ask for WS_TABSTOP: the arrow keys also reach group members
// that Tab skips.
bool Usable(HWND w) { return (w->style & WS_VISIBLE) && !(w->style & WS_DISABLED); }

HWND FirstTabItem(HWND dlg) {
  for (HWND c : dlg->children)
    if (IsTabCandidate(c)) return c;
  return nullptr;
}

// A control that reports DLGC_HASSETSEL gets all its text selected (0 to -1) before the focus, so
// typing replaces the old text. The focus is also remembered for RestoreFocus.
void FocusControl(HWND dlg, HWND ctl) {
  if (!ctl) return;
  if (SendMessageW(ctl, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) SendMessageW(ctl, EM_SETSEL, 0, -1);
  SetFocus(ctl);
  if (DialogState* d = StateOf(dlg)) d->savedFocus = ctl;
}

// The remembered control may since have been destroyed, moved out of the dialog, hidden or
// disabled; then the first tab item takes the focus. IsLive has to come first, as the later tests
// look into the window.
void RestoreFocus(HWND dlg) {
  DialogState* d = StateOf(dlg);
  if (!d) return;
  HWND f = d->savedFocus;
  if (!f || !IsLive(f) || !IsDescendant(dlg, f) || !Usable(f)) f = FirstTabItem(dlg);
  if (f) SetFocus(f);
}

// A disabled button swallows its command. A missing one does not: the command goes out with a null
// control, so Escape works in a dialog without a Cancel button.
void SendCommand(HWND dlg, int id) {
  HWND ctl = GetDlgItem(dlg, id);
  if (ctl && !IsWindowEnabled(ctl)) return;
  SendMessageW(dlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(ctl));
}

}  // namespace

void SetUnitsForFont(DialogState* s, int pointSize) {
  double scale = pointSize > 0 ? pointSize / 8.0 : 1.0;
  s->unitX = 27.0 / 16.0 * scale;
  s->unitY = 55.0 / 32.0 * scale;
}
// Without a state the 8 point units apply: 100 units are 168.75, so 169 pixels across, and
// 171.875, so 172 pixels down.
int MapUnitsX(const DialogState* s, int u) { return Round(u * (s ? s->unitX : 27.0 / 16.0)); }
int MapUnitsY(const DialogState* s, int u) { return Round(u * (s ? s->unitY : 55.0 / 32.0)); }

// The index is a byte offset in steps of 4: 0 is the message result and 4 the dialog procedure. A
// window that is no dialog gets a shared dummy slot, so the caller can use the pointer without a
// test. The window must be live.
LONG_PTR* DialogSlot(HWND hwnd, int index) {
  static LONG_PTR dummy = 0;
  if (!hwnd->dialog) return &dummy;
  return &hwnd->dialog->longs[index / 4];
}

// Returned by reference, so that an assignment changes how long RunModalLoop waits from its next
// idle pass on.
int& ModalWaitLimit() {
  static int limit = -1;
  return limit;
}

// The vector is allocated once and not freed, so it stays usable while static objects are
// destroyed at exit. The innermost modal dialog is at the back.
std::vector<HWND>& ModalStack() {
  static auto* v = new std::vector<HWND>;
  return *v;
}

// Replaces all three hooks together; an empty one removes the hook in its place, and the matching
// Modal function then does nothing.
void SetModalHooks(ModalHook entered, ModalHook idle, ModalHook left) {
  delete g_entered;
  delete g_idle;
  delete g_left;
  g_entered = entered ? new ModalHook(std::move(entered)) : nullptr;
  g_idle = idle ? new ModalHook(std::move(idle)) : nullptr;
  g_left = left ? new ModalHook(std::move(left)) : nullptr;
}
void ModalEntered(HWND d) {
  if (g_entered) (*g_entered)(d);
}
void ModalIdle(HWND d) {
  if (g_idle) (*g_idle)(d);
}
void ModalLeft(HWND d) {
  if (g_left) (*g_left)(d);
}

// The result is written only when the dialog has ended; on false the caller's variable keeps its
// value.
bool DialogEnded(HWND hDlg, INT_PTR* result) {
  DialogState* d = StateOf(hDlg);
  if (!d || !d->ended) return false;
  if (result) *result = d->result;
  return true;
}

WORD DialogTemplateId(HWND hDlg) {
  DialogState* d = StateOf(hDlg);
  return d ? d->templateId : 0;
}

void SetDialogTemplateId(HWND hDlg, WORD id) {
  if (DialogState* d = StateOf(hDlg)) d->templateId = id;
}

// A layout id of 0 means that none was set, and the id the dialog was created with stands in.
WORD DialogLayoutTemplateId(HWND hDlg) {
  DialogState* d = StateOf(hDlg);
  return d ? (d->layoutTemplateId ? d->layoutTemplateId : d->templateId) : 0;
}

void SetDialogLayoutTemplateId(HWND hDlg, WORD id) {
  if (DialogState* d = StateOf(hDlg)) d->layoutTemplateId = id;
}

POINT DialogUnitsToPixels(HWND hDlg, int x, int y) {
  DialogState* d = StateOf(hDlg);
  return POINT{MapUnitsX(d, x), MapUnitsY(d, y)};
}

namespace {

// What a dialog and its controls may hold of pictures together: 64 screens.
// A malformed template (a huge font or huge units, many controls) would
// otherwise take the device's memory and minutes to build.
constexpr double kMaxTemplatePixels = 64.0 * 240 * 320;

// Each side is held between 0 and 4096, so a negative size costs nothing and cannot offset other
// areas. The product is taken in double, where 4096 by 4096 cannot overflow.
double PictureArea(int w, int h) {
  auto side = [](int v) { return double(std::clamp(v, 0, 4096)); };
  return side(w) * side(h);
}

// Control sizes are measured between rounded edges, exactly as they are later created. The limit
// is 4,915,200 pixels, so a single control of 4096 by 4096 already exceeds it.
bool FitsPictureBudget(const DialogState* state, const DialogTemplate& t, int w, int h) {
  double area = PictureArea(w, h);
  for (const DialogItem& item : t.items)
    area += PictureArea(MapUnitsX(state, item.x + item.cx) - MapUnitsX(state, item.x),
                        MapUnitsY(state, item.y + item.cy) - MapUnitsY(state, item.y));
  return area <= kMaxTemplatePixels;
}

}  // namespace

// Builds a dialog from a template; shown at the end unless `forModal`.
HWND CreateDialogFromTemplate(HINSTANCE inst, const void* data, size_t size, HWND parent, DLGPROC proc,
                              LPARAM param, WORD templateId, bool forModal) {
  DialogTemplate t;
  if (!ParseDialogTemplate(data, size, &t)) {
    SetLastError(ERROR_INVALID_DATA);
    return nullptr;
  }
  EnsureApplication();
  EnsureDialogClass();
  EnsureControlClasses();

  // Owned by this function until a window takes it; from then on WM_NCDESTROY in DefDlgProcW frees
  // it.
  auto* state = new DialogState;
  state->templateId = templateId;
  // Must be in place before CreateWindowExW, because DefDlgProcW calls the procedure from the
  // first message it handles.
  state->longs[1] = reinterpret_cast<LONG_PTR>(proc);
  SetUnitsForFont(state, (t.style & DS_SETFONT) ? t.pointSize : 8);

  int w = MapUnitsX(state, t.cx), h = MapUnitsY(state, t.cy);
  int x = MapUnitsX(state, t.x), y = MapUnitsY(state, t.y);
  // Checked before any window exists, so that refusing the template leaves just the state to free.
  if (!FitsPictureBudget(state, t, w, h)) {
    delete state;
    SetLastError(ERROR_INVALID_DATA);
    return nullptr;
  }
  DWORD style = t.style;
  bool child = (style & WS_CHILD) != 0;
  // A child's position is relative to its parent and stays as it is. Other dialogs are placed
  // within the work area, centred or offset from its corner.
  if (!child) {
    RECT work = WorkAreaRect();
    if (style & (DS_CENTER | DS_CENTERMOUSE)) {
      x = work.left + ((work.right - work.left) - w) / 2;
      y = work.top + ((work.bottom - work.top) - h) / 2;
    } else {
      x += work.left;
      y += work.top;
    }
  }
  // The border is outside the template's size.
  {
    // BorderWidth needs a window and there is none yet, so a temporary one carries the styles and
    // the state. A border of 1 turns 100 by 80 into 102 by 82.
    HWND__ probe;
    probe.style = style;
    probe.exStyle = t.exStyle;
    probe.dialog = state;
    int b = BorderWidth(&probe);
    // Detached before the probe goes out of scope, since the state belongs to the real dialog.
    probe.dialog = nullptr;
    w += 2 * b;
    h += 2 * b;
  }
  std::u16string cls = t.className ? ToU16(t.className) : t.classAtom ? std::u16string(PredefinedClassName(t.classAtom))
                                                                     : std::u16string(WC_DIALOG);
  // A dialog's window bytes are the dialog manager's; a class that keeps
  // its own state there (a control's) cannot be a dialog.
  WNDCLASSW info{};
  if (GetClassInfoW(inst, cls.c_str(), &info) && info.cbWndExtra > 0) {
    delete state;
    SetLastError(ERROR_INVALID_DATA);
    return nullptr;
  }
  t_pending = state;
  // WS_VISIBLE is held back so that the dialog does not appear before its controls exist and
  // WM_INITDIALOG has run.
  HWND dlg = CreateWindowExW(t.exStyle, cls.c_str(), t.title ? t.title : u"", style & ~WS_VISIBLE, x, y, w, h,
                             parent, nullptr, inst, reinterpret_cast<LPVOID>(param));
  // Still pending means that no message reached DefDlgProcW. The state is then attached by hand,
  // or freed if creation failed. If it was taken, a failed creation must not free it here, as it
  // belongs to the window.
  if (t_pending == state) {
    t_pending = nullptr;
    if (dlg && !dlg->dialog) dlg->dialog = state;
    else if (!dlg) delete state;
  }
  if (!dlg) return nullptr;

  if (t.style & DS_SETFONT) {
    LOGFONTW lf{};
    // A negative height asks for the character height without the internal leading. 8 points at 96
    // dots per inch are 10.67, so -11.
    lf.lfHeight = -Round(t.pointSize * 96.0 / 72.0);
    lf.lfWeight = t.weight ? LONG(t.weight) : FW_NORMAL;
    lf.lfItalic = t.italic;
    if (t.faceName) {
      // A longer face name is cut; the zeroed structure supplies the terminator.
      size_t n = std::min<size_t>(std::char_traits<char16_t>::length(t.faceName), LF_FACESIZE - 1);
      std::memcpy(lf.lfFaceName, t.faceName, n * sizeof(WCHAR));
    }
    state->font = CreateFontIndirectW(&lf);
    state->ownsFont = state->font != nullptr;
  } else {
    // A stock font is not owned, so ownsFont stays false and WM_NCDESTROY leaves the font alone.
    state->font = static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
  }
  SendMessageW(dlg, WM_SETFONT, reinterpret_cast<WPARAM>(state->font), FALSE);

  for (const DialogItem& item : t.items) {
    std::u16string icls = item.className ? ToU16(item.className) : std::u16string(PredefinedClassName(item.classAtom));
    // A title given by number is passed as 0xFFFF, the number and a terminator, the form in which
    // a template itself stores an ordinal.
    WCHAR ordinal[3] = {0xFFFF, item.titleId, 0};
    LPCWSTR title = item.title ? item.title : item.titleId ? ordinal : u"";
    int cx = MapUnitsX(state, item.x), cy = MapUnitsY(state, item.y);
    // The size is the distance between rounded edges, so that touching controls stay touching. At
    // 8 points, x 1 and width 1 run from pixel 2 to 3, one pixel wide; rounding the width alone
    // would give 2 and overlap a neighbour starting at unit 2.
    int cw = MapUnitsX(state, item.x + item.cx) - cx, ch = MapUnitsY(state, item.y + item.cy) - cy;
    HWND ctl = CreateWindowExW(item.exStyle, icls.c_str(), title, item.style | WS_CHILD, cx, cy, cw, ch, dlg,
                               reinterpret_cast<HMENU>(UINT_PTR(item.id)), inst,
                               const_cast<BYTE*>(item.creationData));
    // Messages sent while the control was created may have destroyed the dialog, and its state
    // with it, so nothing may be touched after that.
    if (!IsLive(dlg)) return nullptr;
    // DS_NOFAILCREATE lets the dialog live without the control. Otherwise the whole dialog goes,
    // and its WM_NCDESTROY frees the state and the font.
    if (!ctl) {
      if (t.style & DS_NOFAILCREATE) continue;
      DestroyWindow(dlg);
      return nullptr;
    }
    SendMessageW(ctl, WM_SETFONT, reinterpret_cast<WPARAM>(state->font), FALSE);
    // The first control that reports itself as the default push button, and has an id other than
    // 0, becomes the one Return presses.
    if (!state->defId && (SendMessageW(ctl, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON)) state->defId = int(item.id);
  }

  kTrace.Print("template %u made %p: %zu controls%s", templateId, static_cast<void*>(dlg), t.items.size(),
               forModal ? ", for a modal run" : "");
  HWND first = FirstTabItem(dlg);
  // Recorded before WM_INITDIALOG, so that RestoreFocus has a target if the handler shows or
  // activates the dialog.
  state->savedFocus = first;
  kTrace.Print("template %u %p: WM_INITDIALOG", templateId, static_cast<void*>(dlg));
  // A nonzero answer asks for the focus on the first tab item; zero means the procedure chose for
  // itself. The dialog is usually still hidden here, so the choice is only remembered and
  // RestoreFocus applies it once the dialog is shown.
  if (SendMessageW(dlg, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), param) && IsLive(dlg)) {
    if (first && IsLive(first)) {
      state = StateOf(dlg);
      if (state) state->savedFocus = first;
      if (IsWindowVisible(dlg)) FocusControl(dlg, first);
    }
  }
  if (!IsLive(dlg)) return nullptr;
  // A modal dialog stays hidden here; RunModalLoop shows it once the message queue has run empty.
  if ((style & WS_VISIBLE) && !forModal) ShowWindow(dlg, SW_SHOW);
  return dlg;
}

// For callers that run RunModalLoop themselves. They also have to destroy the window afterwards,
// as the loop does not.
HWND CreateDialogForModal(HINSTANCE inst, LPCDLGTEMPLATE tmpl, HWND parent, DLGPROC proc, LPARAM param,
                          WORD templateId) {
  return OnUi<HWND>([&] {
    HWND dlg = CreateDialogFromTemplate(inst, tmpl, 0, parent, proc, param, templateId, true);
    if (DialogState* d = StateOf(dlg)) d->modal = true;
    return dlg;
  });
}

MessageFilter* g_filter = nullptr;

void SetMessageFilter(MessageFilter filter) {
  delete g_filter;
  g_filter = filter ? new MessageFilter(std::move(filter)) : nullptr;
}

// True means the message is fully dealt with and must not be dispatched again. An installed filter
// replaces the dialog key handling below altogether.
bool FilterMessage(MSG& msg) {
  if (g_filter) return (*g_filter)(msg);
  if (!msg.hwnd || !IsLive(msg.hwnd)) return false;
  // The nearest dialog around the window; a child dialog that is a control
  // of its parent (DS_CONTROL) leaves the keys to the dialog it sits in.
  for (HWND w = msg.hwnd; w; w = w->parent) {
    if (!w->dialog) continue;
    if ((w->style & WS_CHILD) && (w->style & DS_CONTROL) && w->parent) continue;
    return IsDialogMessageW(w, &msg);
  }
  return false;
}

// Returns the value given to EndDialog, or -1 if the window is no dialog, was destroyed or the
// loop was stopped by WM_QUIT before the dialog ended. The window is left for the caller to
// destroy.
INT_PTR RunModalLoop(HWND hDlg, bool noIdle, HWND owner) {
  if (!IsUiThread()) return OnUi<INT_PTR>([&] { return RunModalLoop(hDlg, noIdle, owner); });
  DialogState* d = StateOf(hDlg);
  if (!d) return -1;
  bool disabled = false;
  // An owner that is already disabled is left so, and is not enabled at the end either: an outer
  // modal run may have disabled it and still need it that way.
  if (owner && IsLive(owner) && owner != hDlg && IsWindowEnabled(owner)) {
    EnableWindow(owner, FALSE);
    disabled = true;
  }
  d->modal = true;
  ModalStack().push_back(hDlg);
  kTrace.Print("template %u %p: modal loop in, depth %zu", d->templateId, static_cast<void*>(hDlg),
               ModalStack().size());
  ModalEntered(hDlg);
  bool quit = false;
  int quitCode = 0;
  // Tested before the first message, so a dialog ended within WM_INITDIALOG returns its result
  // without being shown by the loop.
  while (IsLive(hDlg) && !(StateOf(hDlg) && StateOf(hDlg)->ended)) {
    MSG msg;
    if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        quit = true;
        quitCode = int(msg.wParam);
        break;
      }
      if (!FilterMessage(msg)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
      }
      // Back to the queue until it is empty; showing the dialog and idling wait for that.
      continue;
    }
    // Showing and focusing can post messages, so the queue is read again before idling. A dialog
    // hidden during its run is shown again here.
    if (!IsWindowVisible(hDlg)) {
      ShowWindow(hDlg, SW_SHOW);
      RestoreFocus(hDlg);
      continue;
    }
    // The owner recorded in the window, not the parameter of the same name that was disabled
    // above.
    HWND owner = hDlg->owner;
    if (!noIdle && owner && IsLive(owner)) SendMessageW(owner, WM_ENTERIDLE, 0, reinterpret_cast<LPARAM>(hDlg));
    ModalIdle(hDlg);
    // The idle message or the hook may have ended the dialog; waiting now could hold up the return
    // until some other message came.
    if (!IsLive(hDlg) || (StateOf(hDlg) && StateOf(hDlg)->ended)) break;
    WaitForMessages(ModalWaitLimit());
  }
  auto& stack = ModalStack();
  // Removed by value, not popped, so the entry goes wherever it sits in the stack.
  stack.erase(std::remove(stack.begin(), stack.end(), hDlg), stack.end());
  ModalLeft(hDlg);
  // The owner is enabled before the dialog is hidden, so that it can take the activation. If
  // hiding did not pass the activation to it, it is activated explicitly.
  if (disabled && IsLive(owner)) {
    EnableWindow(owner, TRUE);
    if (IsLive(hDlg) && GetActiveWindow() == hDlg) {
      ShowWindow(hDlg, SW_HIDE);
      if (GetActiveWindow() != owner && IsWindowVisible(owner)) ActivateWindow(owner);
    }
  }
  // The quit message was taken from the queue here, so it is posted again for the loop outside
  // this one.
  if (quit) PostQuitMessage(quitCode);
  // Looked up afresh, because the dialog and its state may have been destroyed during the run.
  d = StateOf(hDlg);
  const INT_PTR result = d && d->ended ? d->result : -1;
  kTrace.Print("%p: modal loop out with %ld%s", static_cast<void*>(hDlg), static_cast<long>(result),
               quit ? " (quit)" : "");
  return result;
}

}  // namespace gwes

using namespace gwes;

// ---------------------------------------------------------------------------
// Creation and modal runs

HWND CreateDialogIndirectParamW(HINSTANCE inst, LPCDLGTEMPLATE tmpl, HWND parent, DLGPROC proc, LPARAM param) {
  // The caller passes no length, so the size is 0 and the template is read without a bounds check.
  return OnUi<HWND>([&] { return CreateDialogFromTemplate(inst, tmpl, 0, parent, proc, param, 0, false); });
}

static const void* FindDialogTemplate(HINSTANCE inst, LPCWSTR name, size_t* size) {
  HRSRC res = FindResourceW(inst, name, RT_DIALOG);
  if (!res) return nullptr;
  HGLOBAL data = LoadResource(inst, res);
  *size = SizeofResource(inst, res);
  // A size of 0 would read the template unchecked; a resource has a size.
  if (*size == 0) {
    SetLastError(ERROR_INVALID_DATA);
    return nullptr;
  }
  return data ? LockResource(data) : nullptr;
}

HWND CreateDialogParamW(HINSTANCE inst, LPCWSTR name, HWND parent, DLGPROC proc, LPARAM param) {
  size_t size = 0;
  const void* tmpl = FindDialogTemplate(inst, name, &size);
  if (!tmpl) return nullptr;
  // A numeric resource name doubles as the template id, so MAKEINTRESOURCE(101) gives 101; a
  // string name gives 0.
  WORD id = IS_INTRESOURCE(name) ? LOWORD(reinterpret_cast<ULONG_PTR>(name)) : 0;
  return OnUi<HWND>([&] { return CreateDialogFromTemplate(inst, tmpl, size, parent, proc, param, id, false); });
}

static INT_PTR RunDialogBox(HINSTANCE inst, const void* tmpl, size_t size, WORD id, HWND parent, DLGPROC proc,
                            LPARAM param) {
  return OnUi<INT_PTR>([&]() -> INT_PTR {
    // The parent may be a control deep inside a window; its top-level window is what gets disabled
    // and owns the dialog.
    HWND owner = parent ? TopLevelOf(parent) : nullptr;
    if (owner && !IsLive(owner)) owner = nullptr;
    HWND dlg = CreateDialogFromTemplate(inst, tmpl, size, owner, proc, param, id, true);
    if (!dlg) return -1;
    if (DialogState* d = StateOf(dlg)) d->modal = true;
    INT_PTR result = RunModalLoop(dlg, false, owner);
    // EndDialog merely marks the dialog, so the window is destroyed here, after the loop has
    // enabled the owner again.
    if (IsLive(dlg)) DestroyWindow(dlg);
    return result;
  });
}

INT_PTR DialogBoxIndirectParamW(HINSTANCE inst, LPCDLGTEMPLATE tmpl, HWND parent, DLGPROC proc, LPARAM param) {
  if (!tmpl) return -1;
  return RunDialogBox(inst, tmpl, 0, 0, parent, proc, param);
}

INT_PTR DialogBoxParamW(HINSTANCE inst, LPCWSTR name, HWND parent, DLGPROC proc, LPARAM param) {
  size_t size = 0;
  const void* tmpl = FindDialogTemplate(inst, name, &size);
  if (!tmpl) return -1;
  WORD id = IS_INTRESOURCE(name) ? LOWORD(reinterpret_cast<ULONG_PTR>(name)) : 0;
  return RunDialogBox(inst, tmpl, size, id, parent, proc, param);
}

// Sets the mark and the result but destroys nothing; a modeless dialog stays open. A second call
// before the loop returns replaces the first result.
BOOL EndDialog(HWND hDlg, INT_PTR result) {
  if (!IsLive(hDlg) || !hDlg->dialog) return FALSE;
  RunOnUiThread([&] {
    if (DialogState* d = StateOf(hDlg)) {
      d->ended = true;
      d->result = result;
      kTrace.Print("template %u %p: end with %ld", d->templateId, static_cast<void*>(hDlg), static_cast<long>(result));
    }
    PostMessageW(hDlg, WM_NULL, 0, 0);  // wakes the modal loop
  });
  return TRUE;
}

// ---------------------------------------------------------------------------
// Default dialog procedure

LRESULT DefDlgProcW(HWND hDlg, UINT msg, WPARAM wp, LPARAM lp) {
  if (!IsLive(hDlg)) return 0;
  // The first message for a new dialog picks up the waiting state, and clearing the variable tells
  // CreateDialogFromTemplate that it was taken.
  if (!hDlg->dialog && t_pending) {
    hDlg->dialog = t_pending;
    t_pending = nullptr;
  }
  DialogState* d = hDlg->dialog;
  if (!d) return DefWindowProcW(hDlg, msg, wp, lp);
  // Read anew for each message, so a procedure changed through DialogSlot takes over from the next
  // one.
  auto proc = reinterpret_cast<DLGPROC>(d->longs[1]);
  if (proc) {
    // Cleared first, so that a procedure which handles the message without setting a result
    // returns 0 and not the result of an earlier message.
    d->longs[0] = 0;
    INT_PTR r = proc(hDlg, msg, wp, lp);
    if (!IsLive(hDlg)) return r;
    d = hDlg->dialog;
    if (r) {
      // For these messages the procedure's return value is itself the answer, such as a brush or
      // an item index. For the others it just means handled, and the answer is in longs[0].
      switch (msg) {
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORDLG:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLORSCROLLBAR:
        case WM_CTLCOLORMSGBOX:
        case WM_COMPAREITEM:
        case WM_VKEYTOITEM:
        case WM_CHARTOITEM:
        case WM_INITDIALOG:
          return r;
        default:
          return d ? d->longs[0] : 0;
      }
    }
  }
  if (!d) return DefWindowProcW(hDlg, msg, wp, lp);
  switch (msg) {
    case WM_ERASEBKGND: {
      HDC dc = reinterpret_cast<HDC>(wp);
      // Sent as a message, so that the dialog procedure can supply its own background brush.
      auto brush = reinterpret_cast<HBRUSH>(SendMessageW(hDlg, WM_CTLCOLORDLG, wp, reinterpret_cast<LPARAM>(hDlg)));
      if (!brush) brush = GetSysColorBrush(COLOR_STATIC);
      RECT rc;
      GetClientRect(hDlg, &rc);
      FillRect(dc, &rc, brush);
      return 1;
    }
    case WM_ACTIVATE:
      if (LOWORD(wp) == WA_INACTIVE) {
        HWND f = GetFocus();
        // The focus is kept only if it is on a control; the dialog window itself would be no
        // useful place to return to.
        if (f && IsDescendant(hDlg, f) && f != hDlg) d->savedFocus = f;
      } else {
        RestoreFocus(hDlg);
      }
      return 0;
    case WM_SETFOCUS:
      // The dialog hands the focus on to a control, so keys do not end up at the bare dialog
      // window.
      RestoreFocus(hDlg);
      return 0;
    case WM_SHOWWINDOW:
      if (!wp) {
        HWND f = GetFocus();
        if (f && IsDescendant(hDlg, f) && f != hDlg) d->savedFocus = f;
      }
      return 0;
    // Closing becomes a posted Cancel command, and the dialog procedure decides what follows. A
    // disabled Cancel button blocks it; a missing one does not.
    case WM_CLOSE: {
      HWND cancel = GetDlgItem(hDlg, IDCANCEL);
      if (!cancel || IsWindowEnabled(cancel))
        PostMessageW(hDlg, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(cancel));
      return 0;
    }
    case DM_GETDEFID:
      return d->defId ? MAKELRESULT(d->defId, DC_HASDEFID) : 0;
    case DM_SETDEFID: {
      // The old default button loses its heavy style before the new one gets it. Both are asked
      // for their dialog code first, so that controls which are not push buttons keep their style.
      // The id is stored even if no control has it.
      HWND old = d->defId ? GetDlgItem(hDlg, d->defId) : nullptr;
      HWND now = GetDlgItem(hDlg, int(wp));
      if (old && old != now && (SendMessageW(old, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON))
        SendMessageW(old, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
      if (now && (SendMessageW(now, WM_GETDLGCODE, 0, 0) & DLGC_UNDEFPUSHBUTTON))
        SendMessageW(now, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
      d->defId = int(wp);
      return TRUE;
    }
    case WM_NEXTDLGCTL: {
      // With a nonzero low word in lp, wp is the window to focus; otherwise a nonzero wp means the
      // previous tab item and zero the next.
      HWND target = LOWORD(lp) ? reinterpret_cast<HWND>(wp) : GetNextDlgTabItem(hDlg, GetFocus(), wp != 0);
      if (target && IsLive(target)) FocusControl(hDlg, target);
      return 0;
    }
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(d->font);
    case WM_SETFONT:
      d->font = reinterpret_cast<HFONT>(wp);
      return 0;
    case WM_NCDESTROY: {
      if (d->ownsFont && d->font) DeleteObject(d->font);
      // Detached before it is deleted, so that StateOf finds null and not a freed state.
      hDlg->dialog = nullptr;
      delete d;
      return 0;
    }
    default:
      return DefWindowProcW(hDlg, msg, wp, lp);
  }
}

// ---------------------------------------------------------------------------
// Dialog keys

BOOL IsDialogMessageW(HWND hDlg, LPMSG msg) {
  // TRUE means the message was consumed, including the ordinary ones that are translated and
  // dispatched at the end. FALSE leaves a message for another window to the caller.
  if (!msg || !IsLive(hDlg)) return FALSE;
  if (msg->hwnd != hDlg && !IsChild(hDlg, msg->hwnd)) return FALSE;
  if (msg->message == WM_KEYDOWN && IsLive(msg->hwnd)) {
    WPARAM vk = msg->wParam;
    // The control sees the key and the message first and may claim them; a claimed key goes on to
    // normal dispatch.
    LRESULT code = SendMessageW(msg->hwnd, WM_GETDLGCODE, vk, reinterpret_cast<LPARAM>(msg));
    if (!(code & (DLGC_WANTALLKEYS | DLGC_WANTMESSAGE))) {
      switch (vk) {
        case VK_TAB:
          if (code & DLGC_WANTTAB) break;
          {
            HWND next = GetNextDlgTabItem(hDlg, GetFocus(), GetKeyState(VK_SHIFT) < 0);
            if (next) FocusControl(hDlg, next);
          }
          return TRUE;
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN:
          if (code & DLGC_WANTARROWS) break;
          {
            HWND focus = GetFocus();
            HWND next = GetNextDlgGroupItem(hDlg, focus, vk == VK_LEFT || vk == VK_UP);
            if (next && next != focus) {
              FocusControl(hDlg, next);
              LRESULT nc = SendMessageW(next, WM_GETDLGCODE, 0, 0);
              // Arrowing onto an automatic radio button also clicks it, so the selection follows
              // the focus. Other controls just get the focus.
              if ((nc & DLGC_RADIOBUTTON) && (next->style & BS_TYPEMASK) == BS_AUTORADIOBUTTON)
                SendMessageW(next, BM_CLICK, 0, 0);
            }
          }
          return TRUE;
        case VK_RETURN: {
          HWND focus = GetFocus();
          int id = 0;
          // A focused push button takes Return ahead of the default button. With none, or one with
          // id 0, the dialog's default id is used, and IDOK if there is none.
          if (focus && IsDescendant(hDlg, focus) &&
              (SendMessageW(focus, WM_GETDLGCODE, 0, 0) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)))
            id = GetDlgCtrlID(focus);
          if (!id) {
            LRESULT def = SendMessageW(hDlg, DM_GETDEFID, 0, 0);
            id = HIWORD(def) == DC_HASDEFID ? LOWORD(def) : IDOK;
          }
          SendCommand(hDlg, id);
          return TRUE;
        }
        case VK_ESCAPE:
          SendCommand(hDlg, IDCANCEL);
          return TRUE;
        default:
          break;
      }
    }
  } else if (msg->message == WM_CHAR && IsLive(msg->hwnd)) {
    LRESULT code = SendMessageW(msg->hwnd, WM_GETDLGCODE, msg->wParam, reinterpret_cast<LPARAM>(msg));
    if (!(code & (DLGC_WANTCHARS | DLGC_WANTALLKEYS | DLGC_WANTMESSAGE))) {
      WPARAM c = msg->wParam;
      // Tab, Return and Escape (27) act as dialog keys, so their characters are dropped when the
      // control has not asked for them.
      if ((c == '\t' && !(code & DLGC_WANTTAB)) || c == '\r' || c == 27) return TRUE;
    }
  }
  TranslateMessage(msg);
  DispatchMessageW(msg);
  return TRUE;
}

HWND GetNextDlgTabItem(HWND hDlg, HWND hCtl, BOOL prev) {
  if (!IsLive(hDlg)) return nullptr;
  const auto& list = hDlg->children;
  int n = int(list.size());
  if (n == 0) return nullptr;
  int start = -1;
  // A focus inside a compound control counts as that direct child, so the search goes on from
  // there.
  for (int i = 0; i < n; ++i)
    if (list[size_t(i)] == hCtl || (hCtl && IsDescendant(list[size_t(i)], hCtl))) start = i;
  for (int step = 1; step <= n; ++step) {
    // Without a start the search runs from the first child, or from the last when going back.
    // Otherwise it wraps: with 5 children, back from 0 gives (-1 % 5 + 5) % 5 = 4. The last step
    // returns to the start, so a lone candidate finds itself.
    int i = start < 0 ? (prev ? n - step : step - 1) : ((start + (prev ? -step : step)) % n + n) % n;
    HWND c = list[size_t(i)];
    if (IsTabCandidate(c)) return c;
  }
  return nullptr;
}

HWND GetNextDlgGroupItem(HWND hDlg, HWND hCtl, BOOL prev) {
  if (!IsLive(hDlg)) return nullptr;
  const auto& list = hDlg->children;
  int n = int(list.size());
  int at = -1;
  for (int i = 0; i < n; ++i)
    if (list[size_t(i)] == hCtl) at = i;
  if (at < 0) return nullptr;
  // The group runs from the nearest WS_GROUP at or before the control up to the next one. With
  // WS_GROUP on children 2 and 5, child 4 is in the group 2 to 4, and the next after it wraps to
  // 2.
  int first = at;
  while (first > 0 && !(list[size_t(first)]->style & WS_GROUP)) --first;
  int last = at + 1;
  while (last < n && !(list[size_t(last)]->style & WS_GROUP)) ++last;
  int size = last - first;
  for (int step = 1; step < size; ++step) {
    int i = first + (((at - first) + (prev ? -step : step)) % size + size) % size;
    if (Usable(list[size_t(i)])) return list[size_t(i)];
  }
  // No other member can take the focus, so the control itself is returned; IsDialogMessageW then
  // leaves the focus alone.
  return hCtl;
}

// The edges are converted even when the window is no dialog, with the 8 point units, but the
// return value is then FALSE.
BOOL MapDialogRect(HWND hDlg, LPRECT r) {
  if (!r) return FALSE;
  DialogState* d = StateOf(hDlg);
  r->left = MapUnitsX(d, r->left);
  r->right = MapUnitsX(d, r->right);
  r->top = MapUnitsY(d, r->top);
  r->bottom = MapUnitsY(d, r->bottom);
  return d != nullptr;
}

// Width 7 in the low word and height 14 in the high word, the same for every dialog. MapUnitsX and
// MapUnitsY work from the dialog's own units instead.
LONG GetDialogBaseUnits() { return MAKELONG(7, 14); }
