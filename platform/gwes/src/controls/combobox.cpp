// The combo box ("COMBOBOX"): a field with a drop-down list of items, with an
// edit part (CBS_DROPDOWN) or without (CBS_DROPDOWNLIST). The window keeps
// the height of the field; the height it was created with bounds the list.
#include <algorithm>

#include "controls/control_trace.h"
#include "controls/control_util.h"
#include "controls/list_items.h"
#include "controls/listbox.h"
#include "gwes/combobox.h"
#include "gwes/controls.h"
#include "gwes/dialogs.h"
#include "gwes/listbox.h"
#include "gwes/screen.h"

namespace gwes {
namespace {

// LayoutEdit, Paint and OnButtonDown all measure the arrow button with this width, so the edit
// part, the drawn button and the clickable strip stay in step.
constexpr int kButtonWidth = 15;

const ControlTrace kTrace("combobox", "CB_");

// State of one combo window. The open drop-down list works on a pointer to items, so code that
// removes items closes the list first.
struct ComboBox {
  ListItems items;
  DWORD style = 0;
  // Index into items, -1 for none. Inserting and deleting shift it so that it stays on the same
  // item.
  int cur = -1;
  HWND edit = nullptr;
  // The edit's own window procedure, saved when EditPartProc takes its place. Messages the combo
  // does not use are passed to it.
  WNDPROC editProc = nullptr;
  HWND list = nullptr;  // the drop-down list while it is shown
  // Height of field and list together, so DropDown subtracts the window's height before it counts
  // rows.
  int dropHeight = 100;
  // Stays 0 until WM_CREATE. While it is 0, OnSize does not correct the window's height.
  int fieldHeight = 0;
  // 0 means not known yet: ItemHeight then works it out from the font.
  int itemHeight = 0;
  bool focused = false;
  bool quiet = false;  // the combo is changing its edit part itself
  // Set while KeepFieldHeight resizes the window, so that OnSize does not take that for a resize
  // from outside.
  bool sizing = false;
  bool extendedUi = false;
  // A minimum: the list is at least as wide as the window.
  int droppedWidth = 0;
};

// The low two bits of the style hold the kind of combo, and CBS_DROPDOWNLIST is the value 3 there,
// so the bits are compared as a number and not tested one by one.
bool HasEdit(const ComboBox& s) { return (s.style & 3) != CBS_DROPDOWNLIST; }

void Notify(HWND hwnd, UINT code) { NotifyParent(hwnd, code); }

// Computed on first use and then kept. A line height of 12 gives items of 16 and, through
// FieldHeight, a field of 20.
int ItemHeight(HWND hwnd, ComboBox& s) {
  if (s.itemHeight <= 0) s.itemHeight = LineHeight(hwnd) + 4;
  return s.itemHeight;
}

int FieldHeight(HWND hwnd, ComboBox& s) { return ItemHeight(hwnd, s) + 4; }

// The edit sends EN_UPDATE and EN_CHANGE before SetWindowTextW returns. The quiet flag around the
// call keeps OnCommand from reporting them to the parent as typing. The range 0 to -1 selects the
// whole text.
void SetEditText(HWND hwnd, ComboBox& s, const std::u16string& text) {
  if (s.edit) {
    s.quiet = true;
    SetWindowTextW(s.edit, text.c_str());
    SendMessageW(s.edit, EM_SETSEL, 0, -1);
    s.quiet = false;
  }
  InvalidateRect(hwnd, nullptr, FALSE);
}

// Shows the current item in the field.
void ShowCurrent(HWND hwnd, ComboBox& s) {
  SetEditText(hwnd, s, s.items.Valid(s.cur) ? s.items[s.cur].text : std::u16string());
}

void LayoutEdit(HWND hwnd, ComboBox& s) {
  if (!s.edit) return;
  RECT rc;
  GetClientRect(hwnd, &rc);
  // In a client area of 100 by 20 the edit gets 82 by 16 at (2, 2). It ends at x 84, one pixel
  // short of the button at 85, which leaves room for the separator. The max calls keep a tiny
  // window from giving negative sizes.
  MoveWindow(s.edit, 2, 2, std::max<int>(0, rc.right - kButtonWidth - 3), std::max<int>(0, rc.bottom - 4), TRUE);
}

void CloseList(HWND hwnd, ComboBox& s, int chosen);

void DropDown(HWND hwnd, ComboBox& s) {
  if (s.list) return;
  // Sent before the items are counted, so a parent may fill the list while it handles this
  // notification.
  Notify(hwnd, CBN_DROPDOWN);
  // The parent may have destroyed the combo or opened the list meanwhile. IsWindow is tested first
  // so that s is not read once the window is gone.
  if (!IsWindow(hwnd) || s.list) return;
  RECT wr;
  GetWindowRect(hwnd, &wr);
  int ih = ItemHeight(hwnd, s);
  // As many rows as fit in dropHeight, but no more than there are items and at least one. With
  // dropHeight 100, a window of 20 and items of 16, five rows fit; three items give 3 rows and a
  // height of 50, and an empty list still shows one row.
  int rows = std::max(1, std::min(s.items.Count(), std::max(1, (s.dropHeight - (wr.bottom - wr.top)) / ih)));
  int h = rows * ih + 2;
  RECT screen = ScreenRect();
  int y = wr.bottom;
  // The list goes below the field unless it would reach into the menu bar strip and there is room
  // above, under the navigation bar. With no room above it stays below and is cut at the screen's
  // bottom edge, but not to less than one row.
  if (y + h > screen.bottom - kMenuBarHeight && wr.top - h >= screen.top + kNavigationBarHeight) y = wr.top - h;
  else if (y + h > screen.bottom) h = std::max<int>(ih + 2, screen.bottom - y);
  int w = std::max<int>(s.droppedWidth, wr.right - wr.left);
  DWORD style = WS_POPUP | WS_BORDER | (s.items.Count() > rows ? WS_VSCROLL : 0);
  s.list = CreateWindowExW(WS_EX_TOPMOST | WS_EX_NOACTIVATE, WC_LISTBOX, u"", style, wr.left, y, w, h, hwnd,
                           nullptr, nullptr, nullptr);
  if (!s.list) return;
  SendMessageW(s.list, WM_SETFONT, WPARAM(ControlFont(hwnd)), 0);
  // The list gets the address of the combo's items, not a copy. The callback captures the window
  // handle and looks the state up when it runs, so it does nothing if the combo has no state by
  // then.
  AttachDropList(s.list, &s.items, ih, [hwnd](int chosen) {
    if (ComboBox* st = StateOf<ComboBox>(hwnd)) CloseList(hwnd, *st, chosen);
  });
  SetDropListIndex(s.list, s.cur);
  // Shown without activation: the focus stays with the field, and the keys reach the list through
  // ComboKey.
  ShowWindow(s.list, SW_SHOWNA);
  // With the capture, mouse input goes to the list even when the pointer is outside it.
  SetCapture(s.list);
  InvalidateRect(hwnd, nullptr, FALSE);
}

// Ends the drop-down: `chosen` >= 0 is the chosen item, -1 a cancel, -2 a
// close that keeps the current selection without reporting a choice.
void CloseList(HWND hwnd, ComboBox& s, int chosen) {
  // Nothing happens when no list is open, so callers need not test for it.
  if (!s.list) return;
  ClosePopup(s.list);
  InvalidateRect(hwnd, nullptr, FALSE);
  if (chosen >= 0 && s.items.Valid(chosen)) {
    // The new index is stored before CBN_SELCHANGE, so a parent that asks for CB_GETCURSEL in its
    // handler gets the new item. Choosing the current item again skips that notification but still
    // sends CBN_SELENDOK and CBN_CLOSEUP.
    bool changed = chosen != s.cur;
    s.cur = chosen;
    if (changed) Notify(hwnd, CBN_SELCHANGE);
    // A handler in the parent may destroy the combo, so the window is tested again after each
    // notification before anything else is done with it.
    if (!IsWindow(hwnd)) return;
    Notify(hwnd, CBN_SELENDOK);
    if (!IsWindow(hwnd)) return;
    Notify(hwnd, CBN_CLOSEUP);
    if (!IsWindow(hwnd)) return;
    // The edit part takes the new text after the notifications, so during CBN_SELCHANGE it still
    // holds the old one.
    ShowCurrent(hwnd, s);
  } else {
    if (chosen == -1) Notify(hwnd, CBN_SELENDCANCEL);
    if (!IsWindow(hwnd)) return;
    Notify(hwnd, CBN_CLOSEUP);
  }
  // If the combo window itself has the focus, it goes on to the edit part. A focus that has moved
  // to another window is left there.
  if (IsWindow(hwnd) && s.edit && GetFocus() != s.edit && GetFocus() == hwnd) SetFocus(s.edit);
}

// Selects item i as the user would with a key: reported with CBN_SELCHANGE
// and CBN_SELENDOK.
void UserSelect(HWND hwnd, ComboBox& s, int i) {
  // An unchanged or invalid index is dropped without a report. Up on the first item gives max(0,
  // -1) = 0, the current item, and Down in an empty combo gives min(-1, 0) = -1, which is not
  // valid.
  if (!s.items.Valid(i) || i == s.cur) return;
  s.cur = i;
  ShowCurrent(hwnd, s);
  Notify(hwnd, CBN_SELCHANGE);
  if (IsWindow(hwnd)) Notify(hwnd, CBN_SELENDOK);
}

// Keys of the combo and of its edit part; true when used.
bool ComboKey(HWND hwnd, ComboBox& s, UINT vk) {
  // With the list open the arrows move its highlight and leave s.cur alone, so Escape has nothing
  // to restore.
  if (s.list) {
    int i = DropListIndex(s.list), n = s.items.Count();
    switch (vk) {
      case VK_UP: SetDropListIndex(s.list, std::max(0, i - 1)); return true;
      case VK_DOWN: SetDropListIndex(s.list, std::min(n - 1, i + 1)); return true;
      // With no item highlighted, Return closes the list as -2, so neither a choice nor a cancel
      // is reported.
      case VK_RETURN: CloseList(hwnd, s, i >= 0 ? i : -2); return true;
      case VK_ESCAPE: CloseList(hwnd, s, -1); return true;
      case VK_F4: CloseList(hwnd, s, i >= 0 ? i : -2); return true;
      default: return false;
    }
  }
  int n = s.items.Count();
  switch (vk) {
    case VK_F4: DropDown(hwnd, s); return true;
    case VK_UP: UserSelect(hwnd, s, std::max(0, s.cur - 1)); return true;
    case VK_DOWN: UserSelect(hwnd, s, std::min(n - 1, s.cur + 1)); return true;
    // With an edit part Home and End are reported as unused, so that they reach the edit and move
    // its caret.
    case VK_HOME: if (!HasEdit(s)) UserSelect(hwnd, s, 0); return !HasEdit(s);
    case VK_END: if (!HasEdit(s)) UserSelect(hwnd, s, n - 1); return !HasEdit(s);
    default: return false;
  }
}

LRESULT EditPartKeyDown(HWND combo, ComboBox& s, WNDPROC base, HWND edit, WPARAM wParam, LPARAM lParam) {
  if (ComboKey(combo, s, UINT(wParam))) return 0;
  return CallWindowProcW(base, edit, WM_KEYDOWN, wParam, lParam);
}

LRESULT EditPartChar(ComboBox& s, WNDPROC base, HWND edit, WPARAM wParam, LPARAM lParam) {
  // The characters of Return and Escape, 13 and 27, equal their virtual key codes, so the VK_
  // names also fit WM_CHAR.
  if (s.list && (wParam == VK_RETURN || wParam == VK_ESCAPE)) return 0;
  return CallWindowProcW(base, edit, WM_CHAR, wParam, lParam);
}

// While the list is down the box wants every key but Tab: Tab leaves the
// box, and the focus going puts the list away.
LRESULT DroppedDlgCode(const ComboBox& s, WPARAM key) {
  return s.list && key != VK_TAB ? DLGC_WANTALLKEYS : 0;
}

LRESULT EditPartDlgCode(ComboBox& s, WNDPROC base, HWND edit, WPARAM wParam, LPARAM lParam) {
  // The arrows are claimed even when the list is closed; otherwise a dialog would use them to move
  // the focus instead of letting ComboKey change the item.
  LRESULT code = CallWindowProcW(base, edit, WM_GETDLGCODE, wParam, lParam) | DLGC_WANTARROWS;
  return code | DroppedDlgCode(s, wParam);
}

// The edit part, subclassed: the combo's keys first, the edit's own for the rest.
LRESULT CALLBACK EditPartProc(HWND edit, UINT msg, WPARAM wParam, LPARAM lParam) {
  HWND combo = GetParent(edit);
  ComboBox* s = StateOf<ComboBox>(combo);
  // Without the combo's state or the saved procedure there is nothing to forward to, so the
  // default window procedure answers.
  WNDPROC base = s ? s->editProc : nullptr;
  if (!base) return DefWindowProcW(edit, msg, wParam, lParam);
  switch (msg) {
    case WM_KEYDOWN: return EditPartKeyDown(combo, *s, base, edit, wParam, lParam);
    case WM_CHAR: return EditPartChar(*s, base, edit, wParam, lParam);
    case WM_GETDLGCODE: return EditPartDlgCode(*s, base, edit, wParam, lParam);
    default: return CallWindowProcW(base, edit, msg, wParam, lParam);
  }
}

void Paint(HWND hwnd, ComboBox& s) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  RECT rc = PaintField(hwnd, dc);
  bool enabled = IsWindowEnabled(hwnd);
  RECT button{rc.right - kButtonWidth, rc.top + 1, rc.right - 1, rc.bottom - 1};
  FillSolid(dc, button, s.list ? RGB(0xC8, 0xC8, 0xC8) : kFaceColor);
  RECT sep{button.left - 1, button.top, button.left, button.bottom};
  FillSolid(dc, sep, kFrameColor);
  DrawArrow(dc, button, true, enabled ? kTextColor : kGrayTextColor);
  if (!HasEdit(s)) {
    RECT t{rc.left + 2, rc.top + 2, button.left - 2, rc.bottom - 2};
    // The highlight marks a focused field with its list closed. In the form with an edit part, the
    // edit draws the text and this block is skipped.
    bool hilite = s.focused && !s.list;
    if (hilite) FillSolid(dc, t, kSelectColor);
    HGDIOBJ old = SelectObject(dc, ControlFont(hwnd));
    RECT tt = t;
    tt.left += 2;
    if (s.items.Valid(s.cur))
      DrawTextIn(dc, s.items[s.cur].text, tt, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS,
                 !enabled ? kGrayTextColor : hilite ? kSelectTextColor : kTextColor);
    // The earlier font goes back into the device context before EndPaint releases it.
    SelectObject(dc, old);
  }
  EndPaint(hwnd, &ps);
}

// ---- Message handlers -------------------------------------------------------

LRESULT OnNcCreate(HWND hwnd, ComboBox& s, WPARAM wParam, LPARAM lParam) {
  auto* cs = reinterpret_cast<CREATESTRUCTW*>(lParam);
  // Taken at WM_NCCREATE because OnCreate already needs it to decide on the edit part. Later
  // changes of the window's style do not reach this copy.
  s.style = DWORD(cs->style);
  s.dropHeight = cs->cy;
  return kTrace.Default(hwnd, WM_NCCREATE, wParam, lParam);
}

// Sets the window to the field's height, the height it keeps.
void KeepFieldHeight(HWND hwnd, ComboBox& s) {
  RECT wr;
  GetWindowRect(hwnd, &wr);
  s.sizing = true;
  // WM_SIZE arrives inside this call. With sizing set, OnSize then just lays out the edit part.
  SetWindowPos(hwnd, nullptr, 0, 0, wr.right - wr.left, s.fieldHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  s.sizing = false;
}

void CreateEditPart(HWND hwnd, ComboBox& s) {
  DWORD es = WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL;
  if (s.style & CBS_UPPERCASE) es |= ES_UPPERCASE;
  if (s.style & CBS_LOWERCASE) es |= ES_LOWERCASE;
  // The size of 10 by 10 is a placeholder that LayoutEdit replaces. If creation fails, s.edit
  // stays null, so the handlers test s.edit and do not rely on the style.
  s.edit = CreateWindowExW(0, WC_EDIT, u"", es, 0, 0, 10, 10, hwnd,
                           reinterpret_cast<HMENU>(UINT_PTR(IDC_COMBO_EDIT)), nullptr, nullptr);
  if (!s.edit) return;
  SendMessageW(s.edit, WM_SETFONT, WPARAM(ControlFont(hwnd)), 0);
  s.editProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(s.edit, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&EditPartProc)));
}

LRESULT OnCreate(HWND hwnd, ComboBox& s) {
  if (HasEdit(s)) CreateEditPart(hwnd, s);
  // Must be set before KeepFieldHeight, which sizes the window to it. The LayoutEdit call
  // afterwards places the edit even if the size did not change and no WM_SIZE came.
  s.fieldHeight = FieldHeight(hwnd, s);
  KeepFieldHeight(hwnd, s);
  LayoutEdit(hwnd, s);
  return 0;
}

LRESULT OnNcDestroy(HWND hwnd, ComboBox& s, WPARAM wParam, LPARAM lParam) {
  // The list holds a pointer to s.items and must not outlive the state.
  if (s.list) DestroyWindow(s.list);
  return kTrace.Default(hwnd, WM_NCDESTROY, wParam, lParam);
}

LRESULT OnSize(HWND hwnd, ComboBox& s, LPARAM lParam) {
  // A new height is the height of the field and its list (as templates and
  // relayouts give it): keep it for the list, keep the field's.
  int h = HIWORD(lParam);
  if (!s.sizing && s.fieldHeight && h != s.fieldHeight) {
    // With a field of 20, a resize to 120 makes dropHeight 120 and sets the window back to 20. A
    // resize to 10 is undone too, but leaves dropHeight as it was.
    if (h > s.fieldHeight) s.dropHeight = h;
    KeepFieldHeight(hwnd, s);
  }
  LayoutEdit(hwnd, s);
  return 0;
}

LRESULT OnSetFont(HWND hwnd, ComboBox& s, WPARAM wParam, LPARAM lParam) {
  DefWindowProcW(hwnd, WM_SETFONT, wParam, lParam);
  if (s.edit) SendMessageW(s.edit, WM_SETFONT, wParam, lParam);
  // Forgets the height in use, including one set with CB_SETITEMHEIGHT; the next ItemHeight call
  // measures the new font.
  s.itemHeight = 0;
  InvalidateRect(hwnd, nullptr, TRUE);
  return 0;
}

LRESULT OnPaint(HWND hwnd, ComboBox& s) {
  Paint(hwnd, s);
  return 0;
}

LRESULT OnEnable(HWND hwnd, ComboBox& s, WPARAM wParam) {
  if (s.edit) EnableWindow(s.edit, BOOL(wParam));
  if (!wParam) CloseList(hwnd, s, -2);
  InvalidateRect(hwnd, nullptr, TRUE);
  return 0;
}

LRESULT OnSetFocus(HWND hwnd, ComboBox& s) {
  // The focus is handed on, and CBN_SETFOCUS is sent when the edit reports EN_SETFOCUS, so the
  // parent hears of it once.
  if (s.edit) {
    SetFocus(s.edit);
    return 0;
  }
  s.focused = true;
  InvalidateRect(hwnd, nullptr, FALSE);
  Notify(hwnd, CBN_SETFOCUS);
  return 0;
}

LRESULT OnKillFocus(HWND hwnd, ComboBox& s) {
  // With an edit part, the combo window also loses the focus when it hands it to the edit. The
  // real loss is reported through EN_KILLFOCUS.
  if (s.edit) return 0;
  s.focused = false;
  CloseList(hwnd, s, -2);
  InvalidateRect(hwnd, nullptr, FALSE);
  Notify(hwnd, CBN_KILLFOCUS);
  return 0;
}

LRESULT OnKeyDown(HWND hwnd, ComboBox& s, WPARAM wParam) {
  ComboKey(hwnd, s, UINT(wParam));
  return 0;
}

LRESULT OnChar(HWND hwnd, ComboBox& s, WPARAM wParam) {
  // Control characters, such as Return at 13, are not searched for. With an edit part, typing
  // belongs to the edit.
  if (HasEdit(s) || wParam < 0x20 || s.list) return 0;
  int i = s.items.Find(s.cur, std::u16string(1, char16_t(wParam)), false);
  if (i >= 0) UserSelect(hwnd, s, i);
  return 0;
}

LRESULT OnButtonDown(HWND hwnd, ComboBox& s, LPARAM lParam) {
  if (s.list) {
    CloseList(hwnd, s, -2);
    return 0;
  }
  SetFocus(s.edit ? s.edit : hwnd);
  // The cast to short keeps the sign of a negative coordinate.
  int x = short(LOWORD(lParam));
  RECT rc;
  GetClientRect(hwnd, &rc);
  // Without an edit part a press anywhere opens the list. With one, it must hit the button: in a
  // client width of 100, x from 85 on.
  if (!HasEdit(s) || x >= rc.right - kButtonWidth) DropDown(hwnd, s);
  return 0;
}

// The edit part's text changed (not by the combo itself).
void EditPartChanged(HWND hwnd, ComboBox& s) {
  // The open list's highlight follows the typed text, while s.cur keeps its value until an item is
  // chosen.
  if (s.list) SetDropListIndex(s.list, s.items.Find(-1, WindowTextOf(s.edit), false));
  Notify(hwnd, CBN_EDITCHANGE);
}

void EditPartKilledFocus(HWND hwnd, ComboBox& s) {
  s.focused = false;
  CloseList(hwnd, s, -2);
  // Closing the list notifies the parent, which may destroy the combo.
  if (IsWindow(hwnd)) Notify(hwnd, CBN_KILLFOCUS);
}

void EditPartGotFocus(HWND hwnd, ComboBox& s) {
  s.focused = true;
  Notify(hwnd, CBN_SETFOCUS);
}

// Notifications from the edit part, passed on as the combo's own.
LRESULT OnCommand(HWND hwnd, ComboBox& s, WPARAM wParam, LPARAM lParam) {
  // For a control's notification lParam is the sender's window, so commands from other sources are
  // ignored.
  if (!s.edit || HWND(lParam) != s.edit) return 0;
  switch (HIWORD(wParam)) {
    case EN_SETFOCUS: EditPartGotFocus(hwnd, s); break;
    case EN_KILLFOCUS: EditPartKilledFocus(hwnd, s); break;
    case EN_UPDATE: if (!s.quiet) Notify(hwnd, CBN_EDITUPDATE); break;
    case EN_CHANGE: if (!s.quiet) EditPartChanged(hwnd, s); break;
    default: break;
  }
  return 0;
}

LRESULT OnSetText(HWND hwnd, ComboBox& s, WPARAM wParam, LPARAM lParam) {
  if (s.edit) {
    s.quiet = true;
    LRESULT r = SendMessageW(s.edit, WM_SETTEXT, wParam, lParam);
    s.quiet = false;
    return r;
  }
  // Without an edit part the text must match an item exactly, which then becomes current without a
  // notification. Otherwise the selection stays and CB_ERR is returned.
  int i = s.items.Find(-1, TextArg(lParam), true);
  if (i < 0) return CB_ERR;
  s.cur = i;
  InvalidateRect(hwnd, nullptr, FALSE);
  return TRUE;
}

LRESULT OnGetText(ComboBox& s, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (s.edit) return SendMessageW(s.edit, msg, wParam, lParam);
  return AnswerGetText(s.items.Valid(s.cur) ? s.items[s.cur].text : std::u16string(), msg, wParam, lParam);
}

// ---- Items

LRESULT OnAddString(ComboBox& s, UINT msg, WPARAM wParam, LPARAM lParam) {
  std::u16string text = TextArg(lParam);
  int i = msg == CB_ADDSTRING ? s.items.Add(text, (s.style & CBS_SORT) != 0) : s.items.Insert(int(wParam), text);
  if (i < 0) return CB_ERR;
  // An item put at or before the current one moves it down: with cur 2, an insert at 1 makes it 3,
  // the same item as before. A cur of -1 stays, since i is not negative here.
  if (s.cur >= i) ++s.cur;
  if (s.list) SetDropListIndex(s.list, DropListIndex(s.list));
  return i;
}

LRESULT OnDeleteString(HWND hwnd, ComboBox& s, WPARAM wParam) {
  int i = int(wParam);
  if (!s.items.Valid(i)) return CB_ERR;
  // Closed before the removal, because the list works on these same items.
  CloseList(hwnd, s, -2);
  s.items.Remove(i);
  // Deleting item 1 with cur 3 leaves cur 2, still the same item. Deleting item 3 itself leaves no
  // selection.
  if (s.cur == i) s.cur = -1;
  else if (s.cur > i) --s.cur;
  InvalidateRect(hwnd, nullptr, FALSE);
  return s.items.Count();
}

LRESULT OnResetContent(HWND hwnd, ComboBox& s) {
  CloseList(hwnd, s, -2);
  s.items.Clear();
  s.cur = -1;
  SetEditText(hwnd, s, u"");
  return CB_OKAY;
}

// Makes i (or none) the current item, shown in the field and the open list.
void SetCurrent(HWND hwnd, ComboBox& s, int i) {
  // Any index that is not valid, -1 included, clears the selection. Unlike UserSelect this sends
  // no notification, since the change comes from the program.
  s.cur = s.items.Valid(i) ? i : -1;
  ShowCurrent(hwnd, s);
  if (s.list) SetDropListIndex(s.list, s.cur);
}

LRESULT OnSelectString(HWND hwnd, ComboBox& s, WPARAM wParam, LPARAM lParam) {
  int i = s.items.Find(int(wParam), TextArg(lParam), false);
  if (i < 0) return CB_ERR;
  SetCurrent(hwnd, s, i);
  return i;
}

LRESULT OnSetCurSel(HWND hwnd, ComboBox& s, WPARAM wParam) {
  SetCurrent(hwnd, s, int(wParam));
  return s.cur >= 0 ? s.cur : CB_ERR;
}

// ---- Edit part

LRESULT OnLimitText(ComboBox& s, WPARAM wParam) {
  if (s.edit) SendMessageW(s.edit, EM_LIMITTEXT, wParam, 0);
  return TRUE;
}

LRESULT OnSetEditSel(ComboBox& s, LPARAM lParam) {
  if (!s.edit) return CB_ERR;
  // The sign of each half matters: 0xFFFF must become -1, so that an lParam of 0xFFFF0000 asks for
  // 0 to -1, the whole text.
  SendMessageW(s.edit, EM_SETSEL, WPARAM(short(LOWORD(lParam))), LPARAM(short(HIWORD(lParam))));
  return TRUE;
}

LRESULT OnGetEditSel(ComboBox& s, WPARAM wParam, LPARAM lParam) {
  if (!s.edit) return CB_ERR;
  DWORD a = 0, b = 0;
  SendMessageW(s.edit, EM_GETSEL, reinterpret_cast<WPARAM>(&a), reinterpret_cast<LPARAM>(&b));
  // Either pointer may be null. They receive the full positions, while the return value has room
  // for the low 16 bits of each.
  if (wParam) *reinterpret_cast<DWORD*>(wParam) = a;
  if (lParam) *reinterpret_cast<DWORD*>(lParam) = b;
  return MAKELONG(WORD(a), WORD(b));
}

// ---- The list

LRESULT OnShowDropDown(HWND hwnd, ComboBox& s, WPARAM wParam) {
  if (wParam) DropDown(hwnd, s);
  else CloseList(hwnd, s, -2);
  return TRUE;
}

LRESULT OnGetDroppedControlRect(HWND hwnd, ComboBox& s, LPARAM lParam) {
  RECT wr;
  GetWindowRect(hwnd, &wr);
  // Worked out from the stored heights and not from the list window, so the answer is the same
  // whether the list is open or closed, above or below.
  wr.bottom = wr.top + std::max(s.dropHeight, s.fieldHeight);
  *reinterpret_cast<RECT*>(lParam) = wr;
  return TRUE;
}

LRESULT OnSetItemHeight(ComboBox& s, WPARAM wParam, LPARAM lParam) {
  if (int(wParam) == -1) return CB_OKAY;  // the field's height follows the font
  // Heights from 1 to 255 are accepted. The value holds until the next WM_SETFONT.
  if (lParam <= 0 || lParam > 255) return CB_ERR;
  s.itemHeight = int(lParam);
  return CB_OKAY;
}

LRESULT OnSetExtendedUi(ComboBox& s, WPARAM wParam) {
  s.extendedUi = wParam != 0;
  return CB_OKAY;
}

LRESULT OnSetDroppedWidth(ComboBox& s, WPARAM wParam) {
  // Read when the list is created, so an open list keeps its width.
  s.droppedWidth = int(wParam);
  return s.droppedWidth;
}

LRESULT OnGetDroppedWidth(HWND hwnd, const ComboBox& s) {
  RECT wr;
  GetWindowRect(hwnd, &wr);
  // The same rule as in DropDown: with droppedWidth 0 and a window 100 wide the answer is 100.
  return std::max<int>(s.droppedWidth, wr.right - wr.left);
}

// All cases but the default one dereference s, so the caller must pass the window's state.
LRESULT ComboBoxMessage(HWND hwnd, ComboBox* s, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_NCCREATE: return OnNcCreate(hwnd, *s, wParam, lParam);
    case WM_CREATE: return OnCreate(hwnd, *s);
    case WM_NCDESTROY: return OnNcDestroy(hwnd, *s, wParam, lParam);
    case WM_SIZE: return OnSize(hwnd, *s, lParam);
    case WM_SETFONT: return OnSetFont(hwnd, *s, wParam, lParam);
    case WM_PAINT: return OnPaint(hwnd, *s);
    // Claims the background as erased, which leaves the drawing to WM_PAINT and avoids flicker.
    case WM_ERASEBKGND: return 1;
    case WM_ENABLE: return OnEnable(hwnd, *s, wParam);
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS | DroppedDlgCode(*s, wParam);
    case WM_SETFOCUS: return OnSetFocus(hwnd, *s);
    case WM_KILLFOCUS: return OnKillFocus(hwnd, *s);
    case WM_KEYDOWN: return OnKeyDown(hwnd, *s, wParam);
    case WM_CHAR: return OnChar(hwnd, *s, wParam);
    case WM_LBUTTONDOWN: return OnButtonDown(hwnd, *s, lParam);
    // The class has CS_DBLCLKS, so the second of two quick presses arrives as this message.
    // Handled as a plain press, it still opens or closes the list.
    case WM_LBUTTONDBLCLK: return OnButtonDown(hwnd, *s, lParam);
    case WM_COMMAND: return OnCommand(hwnd, *s, wParam, lParam);
    case WM_SETTEXT: return OnSetText(hwnd, *s, wParam, lParam);
    case WM_GETTEXT: return OnGetText(*s, msg, wParam, lParam);
    case WM_GETTEXTLENGTH: return OnGetText(*s, msg, wParam, lParam);
    case CB_ADDSTRING: return OnAddString(*s, msg, wParam, lParam);
    case CB_INSERTSTRING: return OnAddString(*s, msg, wParam, lParam);
    case CB_DELETESTRING: return OnDeleteString(hwnd, *s, wParam);
    case CB_RESETCONTENT: return OnResetContent(hwnd, *s);
    case CB_GETCOUNT: return s->items.Count();
    case CB_GETLBTEXT: return s->items.ItemTextOut(wParam, lParam);
    case CB_GETLBTEXTLEN: return s->items.TextLengthOut(wParam);
    case CB_GETITEMDATA: return s->items.DataOut(wParam);
    case CB_SETITEMDATA: return s->items.SetData(wParam, lParam);
    case CB_SETCURSEL: return OnSetCurSel(hwnd, *s, wParam);
    case CB_GETCURSEL: return s->items.IndexOut(s->cur);
    case CB_SELECTSTRING: return OnSelectString(hwnd, *s, wParam, lParam);
    case CB_FINDSTRING: return s->items.FindOut(wParam, lParam, false);
    case CB_FINDSTRINGEXACT: return s->items.FindOut(wParam, lParam, true);
    case CB_LIMITTEXT: return OnLimitText(*s, wParam);
    case CB_SETEDITSEL: return OnSetEditSel(*s, lParam);
    case CB_GETEDITSEL: return OnGetEditSel(*s, wParam, lParam);
    case CB_SHOWDROPDOWN: return OnShowDropDown(hwnd, *s, wParam);
    case CB_GETDROPPEDSTATE: return s->list != nullptr;
    case CB_GETDROPPEDCONTROLRECT: return OnGetDroppedControlRect(hwnd, *s, lParam);
    case CB_SETITEMHEIGHT: return OnSetItemHeight(*s, wParam, lParam);
    // Index -1 asks for the field's height; any other index gets the one height that all items
    // share.
    case CB_GETITEMHEIGHT: return int(wParam) == -1 ? s->fieldHeight : ItemHeight(hwnd, *s);
    case CB_SETEXTENDEDUI: return OnSetExtendedUi(*s, wParam);
    case CB_GETEXTENDEDUI: return s->extendedUi;
    case CB_GETTOPINDEX: return 0;
    case CB_SETTOPINDEX: return s->items.Valid(int(wParam)) ? 0 : CB_ERR;
    case CB_SETDROPPEDWIDTH: return OnSetDroppedWidth(*s, wParam);
    case CB_GETDROPPEDWIDTH: return OnGetDroppedWidth(hwnd, *s);
    case CB_INITSTORAGE: return s->items.Count() + int(wParam);
    default: return kTrace.Default(hwnd, msg, wParam, lParam);
  }
}

}  // namespace

void RegisterComboBoxClass() {
  // ControlProc ties the per-window ComboBox state and the trace to ComboBoxMessage. CS_DBLCLKS is
  // what makes the window receive WM_LBUTTONDBLCLK.
  RegisterControl(WC_COMBOBOX, ControlProc<ComboBox, kTrace, ComboBoxMessage>, CS_DBLCLKS);
}

}  // namespace gwes
