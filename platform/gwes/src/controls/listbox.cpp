// The list box ("LISTBOX"): items with data, single or multiple selection,
// sorted insertion, owner drawing, a vertical scroll bar, and the platform's
// find rules. Also serves as the combo box's drop-down list.
#include "controls/listbox.h"

#include <algorithm>

#include "controls/control_trace.h"
#include "controls/control_util.h"
#include "gwes/combobox.h"
#include "gwes/controls.h"
#include "gwes/dialogs.h"
#include "gwes/listbox.h"
#include "gwes/scrollbar.h"

namespace gwes {
namespace {

const ControlTrace kTrace("listbox", "LB_");

struct ListBox {
  ListItems own;
  // Handlers reach the items through this pointer, so the same code serves the list's own items
  // and, after AttachDropList, the combo box's. A copied ListBox would still point at the first
  // one's items.
  ListItems* items = &own;
  DWORD style = 0;
  int cur = -1;     // selection (single) or caret (multiple)
  int anchor = -1;
  int top = 0;
  // Zero means not measured yet; ItemHeight then fills it in from the font.
  int itemHeight = 0;
  bool focused = false;
  bool redraw = true;
  // True from a press on an item row of the open drop-down list until the lift.
  bool tracking = false;
  // Drop-down list of a combo box
  bool dropList = false;
  // Receives the chosen index, -1 for a tap outside the list, or -2 when a setting change closes
  // it.
  std::function<void(int)> done;
};

// Extended selection is handled just like multiple selection: a tap toggles one item and leaves
// the others alone.
bool Multi(const ListBox& s) { return (s.style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0; }
bool OwnerDraw(const ListBox& s) { return (s.style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0; }
// An owner-drawn list without LBS_HASSTRINGS keeps no texts; the value passed when adding becomes
// the item's data instead.
bool HasStrings(const ListBox& s) { return !OwnerDraw(s) || (s.style & LBS_HASSTRINGS); }

int ItemHeight(HWND hwnd, ListBox& s) {
  if (s.itemHeight <= 0) s.itemHeight = LineHeight(hwnd) + 4;
  return s.itemHeight;
}

int ItemsWidth(HWND hwnd) {
  RECT rc;
  GetClientRect(hwnd, &rc);
  HWND bar = GetDlgItem(hwnd, kWindowVScrollId);
  // The scroll bar is a child window lying over the client area, so its width has to be taken off
  // while it shows.
  if (bar && IsWindowVisible(bar)) rc.right -= GetSystemMetrics(SM_CXVSCROLL);
  return rc.right;
}

int VisibleRows(HWND hwnd, ListBox& s) {
  RECT rc;
  GetClientRect(hwnd, &rc);
  // Counts whole rows only: a client height of 50 with 16-pixel items gives 3. The minimum of 1
  // keeps paging and scrolling sensible in a very low window.
  return std::max(1, int(rc.bottom) / ItemHeight(hwnd, s));
}

void Refresh(HWND hwnd, ListBox& s) {
  int rows = VisibleRows(hwnd, s);
  // Callers may set top to a value out of range and leave the correction to this line. With 10
  // items and 4 rows, top can be at most 6, so the last page stays full.
  s.top = std::clamp(s.top, 0, std::max(0, s.items->Count() - rows));
  if (GetWindowLongW(hwnd, GWL_STYLE) & WS_VSCROLL) {
    // The range ends at the last index and the page is the row count, so the bar's furthest
    // position is 9 - 4 + 1 = 6 for 10 items and 4 rows, the same limit as the clamp above.
    SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, std::max(0, s.items->Count() - 1), UINT(rows),
                  s.top, 0};
    SetScrollInfo(hwnd, SB_VERT, &si, TRUE);
  }
  // With redrawing off, top and the scroll bar are still kept current; only the repaint waits
  // until OnSetRedraw turns it on again.
  if (s.redraw) InvalidateRect(hwnd, nullptr, TRUE);
}

RECT ItemRect(HWND hwnd, ListBox& s, int i) {
  int h = ItemHeight(hwnd, s);
  int y = (i - s.top) * h;
  return RECT{0, y, ItemsWidth(hwnd), y + h};
}

// Moves top no further than needed: with 4 rows and top 0, item 5 gives top 2, showing items 2 to
// 5. It does not repaint, so callers follow it with Refresh.
void EnsureVisible(HWND hwnd, ListBox& s, int i) {
  if (!s.items->Valid(i)) return;
  int rows = VisibleRows(hwnd, s);
  if (i < s.top) s.top = i;
  else if (i >= s.top + rows) s.top = i - rows + 1;
}

void NotifyParent(HWND hwnd, const ListBox& s, UINT code) {
  // A drop-down list reports through its done callback, and an ordinary list notifies only when
  // created with LBS_NOTIFY.
  if (s.dropList || !(s.style & LBS_NOTIFY)) return;
  gwes::NotifyParent(hwnd, code);
}

void Paint(HWND hwnd, ListBox& s) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  RECT rc;
  GetClientRect(hwnd, &rc);
  rc.right = ItemsWidth(hwnd);
  bool enabled = IsWindowEnabled(hwnd);
  FillSolid(dc, rc, kWindowColor);
  HGDIOBJ oldFont = SelectObject(dc, ControlFont(hwnd));
  HWND parent = GetParent(hwnd);
  // One row more than fits whole, so that an item cut off by the bottom edge is drawn too.
  int rows = VisibleRows(hwnd, s) + 1;
  for (int i = s.top; i < s.items->Count() && i < s.top + rows; ++i) {
    const ListItem& item = (*s.items)[i];
    bool sel = Multi(s) ? item.selected : i == s.cur;
    RECT r = ItemRect(hwnd, s, i);
    // The parent draws the items of an owner-drawn list, but a drop-down list draws its own
    // whatever its style says.
    if (OwnerDraw(s) && parent && !s.dropList) {
      DRAWITEMSTRUCT dis{ODT_LISTBOX, UINT(GetDlgCtrlID(hwnd)), UINT(i), ODA_DRAWENTIRE,
                         UINT((sel ? ODS_SELECTED : 0) | (s.focused && i == s.cur ? ODS_FOCUS : 0) |
                              (enabled ? 0 : ODS_DISABLED)),
                         hwnd, dc, r, item.data};
      // The parent draws into this same DC before the call returns, so the structure can live on
      // the stack.
      SendMessageW(parent, WM_DRAWITEM, WPARAM(dis.CtlID), reinterpret_cast<LPARAM>(&dis));
      continue;
    }
    if (sel) FillSolid(dc, r, kSelectColor);
    RECT t = r;
    t.left += 3;
    t.right -= 2;
    DrawTextIn(dc, item.text, t, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS,
               !enabled ? kGrayTextColor : sel ? kSelectTextColor : kTextColor);
    if (s.focused && i == s.cur && Multi(s)) DrawFocusRect(dc, &r);
  }
  SelectObject(dc, oldFont);
  EndPaint(hwnd, &ps);
}

// Moves the selection or caret to i as a user action; true when it changed.
bool Select(HWND hwnd, ListBox& s, int i) {
  if (!s.items->Valid(i)) return false;
  EnsureVisible(hwnd, s, i);
  // Select leaves notifying to its callers, which is why OnSetCurSel and OnSelectString can change
  // the selection silently while taps and keys report it.
  bool changed = s.cur != i;
  s.cur = i;
  Refresh(hwnd, s);
  return changed;
}

int IndexAt(HWND hwnd, ListBox& s, int y) {
  // Division rounds toward zero, so without this test a y of -3 would count as a hit on the top
  // row.
  if (y < 0) return -1;
  int i = s.top + y / ItemHeight(hwnd, s);
  return s.items->Valid(i) ? i : -1;
}

void Scroll(HWND hwnd, ListBox& s, int code, int pos) {
  int rows = VisibleRows(hwnd, s);
  switch (code) {
    case SB_LINEUP: s.top -= 1; break;
    case SB_LINEDOWN: s.top += 1; break;
    case SB_PAGEUP: s.top -= rows; break;
    case SB_PAGEDOWN: s.top += rows; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: s.top = pos; break;
    case SB_TOP: s.top = 0; break;
    // One past the last item on purpose; Refresh pulls it back to the start of the last full page.
    case SB_BOTTOM: s.top = s.items->Count(); break;
    default: return;
  }
  Refresh(hwnd, s);
}

void KeyDown(HWND hwnd, ListBox& s, UINT vk) {
  int n = s.items->Count();
  if (n == 0) return;
  // The caret may be -1 here when nothing is selected; the cases below still arrive at a valid
  // index.
  int rows = VisibleRows(hwnd, s), i = s.cur;
  switch (vk) {
    case VK_UP: i = std::max(0, i - 1); break;
    case VK_DOWN: i = std::min(n - 1, i + 1); break;
    case VK_PRIOR: i = std::max(0, i - rows + 1); break;
    // A page step keeps one row in common with the previous page: from item 2 with 4 rows it goes
    // to item 5. Without a selection it counts from item 0.
    case VK_NEXT: i = std::min(n - 1, std::max(i, 0) + rows - 1); break;
    case VK_HOME: i = 0; break;
    case VK_END: i = n - 1; break;
    case VK_SPACE:
      if (Multi(s) && s.items->Valid(s.cur)) {
        (*s.items)[s.cur].selected = !(*s.items)[s.cur].selected;
        Refresh(hwnd, s);
        NotifyParent(hwnd, s, LBN_SELCHANGE);
      }
      return;
    default: return;
  }
  if (i < 0) i = 0;
  // In a multiple-selection list the arrow keys move only the caret, so the selection is unchanged
  // and no LBN_SELCHANGE is sent.
  if (Select(hwnd, s, i) && !Multi(s)) NotifyParent(hwnd, s, LBN_SELCHANGE);
}

// ---- Message handlers -------------------------------------------------------

LRESULT OnNcCreate(HWND hwnd, ListBox& s, WPARAM wParam, LPARAM lParam) {
  // The style is captured once, at creation, and the selection, sorting and drawing rules go by
  // this copy. Refresh reads WS_VSCROLL from the window instead.
  s.style = DWORD(reinterpret_cast<CREATESTRUCTW*>(lParam)->style);
  return kTrace.Default(hwnd, WM_NCCREATE, wParam, lParam);
}

LRESULT OnCreate(HWND hwnd, ListBox& s) {
  if (OwnerDraw(s) && GetParent(hwnd)) {
    // The parent is asked once, for item 0, so all rows share one height even with
    // LBS_OWNERDRAWVARIABLE. The font-based height is offered first and stays if the parent leaves
    // it or sets 0.
    MEASUREITEMSTRUCT mis{ODT_LISTBOX, UINT(GetDlgCtrlID(hwnd)), 0, 0, UINT(ItemHeight(hwnd, s)), 0};
    SendMessageW(GetParent(hwnd), WM_MEASUREITEM, WPARAM(mis.CtlID), reinterpret_cast<LPARAM>(&mis));
    if (mis.itemHeight > 0) s.itemHeight = int(mis.itemHeight);
  }
  Refresh(hwnd, s);
  return 0;
}

LRESULT OnPaint(HWND hwnd, ListBox& s) {
  Paint(hwnd, s);
  return 0;
}

LRESULT OnSize(HWND hwnd, ListBox& s, WPARAM wParam, LPARAM lParam) {
  Refresh(hwnd, s);
  return kTrace.Default(hwnd, WM_SIZE, wParam, lParam);
}

LRESULT OnSetRedraw(HWND hwnd, ListBox& s, WPARAM wParam) {
  s.redraw = wParam != 0;
  if (s.redraw) Refresh(hwnd, s);
  return 0;
}

LRESULT OnSetFont(HWND hwnd, ListBox& s, WPARAM wParam, LPARAM lParam) {
  DefWindowProcW(hwnd, WM_SETFONT, wParam, lParam);
  // Clearing the height makes Refresh measure again, which also drops one set by LB_SETITEMHEIGHT.
  // An owner-drawn list keeps its height, since the parent may have chosen it.
  if (!OwnerDraw(s)) s.itemHeight = 0;
  Refresh(hwnd, s);
  return 0;
}

LRESULT OnFocus(HWND hwnd, ListBox& s, bool focused) {
  s.focused = focused;
  // The focus mark is part of the painted items, so gaining or losing the focus needs a repaint.
  InvalidateRect(hwnd, nullptr, FALSE);
  NotifyParent(hwnd, s, focused ? LBN_SETFOCUS : LBN_KILLFOCUS);
  return 0;
}

// Tells the combo box that owns the drop-down list how it ended.
void EndDropList(const ListBox& s, int chosen) {
  // Running a copy keeps the callback alive even if the list's state goes away during the call.
  // Callers must not touch the state afterwards; they return at once.
  auto done = s.done;  // the call may destroy the list
  if (done) done(chosen);
}

LRESULT OnSettingChange(HWND hwnd, ListBox& s, WPARAM wParam, LPARAM lParam) {
  // An open drop-down list closes when the screen turns.
  if (!s.dropList) return kTrace.Default(hwnd, WM_SETTINGCHANGE, wParam, lParam);
  EndDropList(s, -2);
  return 0;
}

LRESULT OnVScroll(HWND hwnd, ListBox& s, WPARAM wParam) {
  Scroll(hwnd, s, LOWORD(wParam), short(HIWORD(wParam)));
  // The scroll bar may have taken the capture during the scroll. Without taking it back, the list
  // would miss taps outside its window and could not close on them.
  if (s.dropList && LOWORD(wParam) == SB_ENDSCROLL) SetCapture(hwnd);
  return 0;
}

LRESULT OnKeyDown(HWND hwnd, ListBox& s, WPARAM wParam) {
  KeyDown(hwnd, s, UINT(wParam));
  return 0;
}

// A tap on the open drop-down list of a combo box.
LRESULT DropListButtonDown(HWND hwnd, ListBox& s, UINT msg, WPARAM wParam, int x, int y) {
  RECT rc;
  GetClientRect(hwnd, &rc);
  // While the list holds the capture it also gets points outside its window, with negative
  // coordinates above or to the left of it.
  bool inside = x >= 0 && y >= 0 && x < rc.right && y < rc.bottom;
  if (!inside) {
    // A tap outside the open list closes it without a choice.
    EndDropList(s, -1);
    return 0;
  }
  if (x >= ItemsWidth(hwnd)) {
    // The list's scroll bar: handed on, the list takes the stylus back
    // when the scroll ends.
    if (HWND bar = GetDlgItem(hwnd, kWindowVScrollId)) {
      RECT br;
      GetWindowRect(bar, &br);
      // The bar expects points relative to itself, so the point goes through screen coordinates.
      // With the list's client origin at (10, 100) and the bar's corner at (90, 100), a tap at
      // (85, 20) becomes (95, 120) and then (5, 20).
      POINT pt{x, y};
      ClientToScreen(hwnd, &pt);
      SendMessageW(bar, msg, wParam, MAKELPARAM(pt.x - br.left, pt.y - br.top));
    }
    return 0;
  }
  // Marks the stroke as begun on the items, which OnMouseMove and OnButtonUp require; the capture
  // keeps its moves and lift coming here.
  s.tracking = true;
  SetCapture(hwnd);
  int i = IndexAt(hwnd, s, y);
  if (i >= 0) Select(hwnd, s, i);
  return 0;
}

LRESULT OnButtonDown(HWND hwnd, ListBox& s, UINT msg, WPARAM wParam, LPARAM lParam) {
  int x = short(LOWORD(lParam)), y = short(HIWORD(lParam));
  if (s.dropList) return DropListButtonDown(hwnd, s, msg, wParam, x, y);
  if (GetFocus() != hwnd) SetFocus(hwnd);
  RECT rc;
  GetClientRect(hwnd, &rc);
  // A negative y needs no test here because IndexAt already answers -1 for it.
  int i = (x >= 0 && x < rc.right && y < rc.bottom) ? IndexAt(hwnd, s, y) : -1;
  if (i < 0) return 0;
  if (Multi(s)) {
    (*s.items)[i].selected = !(*s.items)[i].selected;
    s.cur = s.anchor = i;
    Refresh(hwnd, s);
    // A toggle changes the selection each time, so this is sent even when the same item is tapped
    // again; a single-selection list reports only a change of index.
    NotifyParent(hwnd, s, LBN_SELCHANGE);
  } else if (Select(hwnd, s, i)) {
    NotifyParent(hwnd, s, LBN_SELCHANGE);
  }
  // A double click goes through the selection step first, so any LBN_SELCHANGE reaches the parent
  // before LBN_DBLCLK.
  if (msg == WM_LBUTTONDBLCLK) NotifyParent(hwnd, s, LBN_DBLCLK);
  return 0;
}

LRESULT OnMouseMove(HWND hwnd, ListBox& s, LPARAM lParam) {
  if (!s.dropList || !s.tracking) return 0;
  int i = IndexAt(hwnd, s, short(HIWORD(lParam)));
  // When the stylus is above the list or past the last item, the last highlighted row stays as it
  // was.
  if (i >= 0) Select(hwnd, s, i);
  return 0;
}

LRESULT OnButtonUp(HWND hwnd, ListBox& s, LPARAM lParam) {
  if (!s.dropList || !s.tracking) return 0;
  // Only a stroke that began in the list chooses; the lift that follows the
  // tap which opened the list does nothing.
  int x = short(LOWORD(lParam)), y = short(HIWORD(lParam));
  RECT rc;
  GetClientRect(hwnd, &rc);
  // Cleared before EndDropList, because the callback may destroy the list and its state.
  s.tracking = false;
  bool inside = x >= 0 && y >= 0 && x < ItemsWidth(hwnd) && y < rc.bottom;
  int i = inside ? IndexAt(hwnd, s, y) : -1;
  // A lift away from the items chooses nothing and leaves the list open for another stroke.
  if (i >= 0) EndDropList(s, i);
  return 0;
}

// ---- Items

LRESULT OnAddString(HWND hwnd, ListBox& s, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Without strings lParam is a plain data value, so it must not be read as a pointer to text.
  std::u16string text = HasStrings(s) ? TextArg(lParam) : std::u16string();
  // Only LB_ADDSTRING follows LBS_SORT; LB_INSERTSTRING keeps to the index it is given, with -1
  // for the end.
  int i = msg == LB_ADDSTRING ? s.items->Add(text, (s.style & LBS_SORT) && HasStrings(s))
                              : s.items->Insert(int(wParam), text);
  if (i < 0) return LB_ERR;
  if (!HasStrings(s)) (*s.items)[i].data = ULONG_PTR(lParam);
  // Keeps the same item selected when one goes in at or before it: with item 3 selected, an
  // insertion at 2 moves the selection to 4.
  if (s.cur >= i && !Multi(s) && s.cur >= 0) ++s.cur;
  Refresh(hwnd, s);
  return i;
}

LRESULT OnDeleteString(HWND hwnd, ListBox& s, WPARAM wParam) {
  int i = int(wParam);
  if (!s.items->Remove(i)) return LB_ERR;
  // Deleting the selected item leaves a single-selection list with no selection. In a
  // multiple-selection list the caret stays at that index, or moves to the new last item; once the
  // list is empty this gives -1.
  if (s.cur == i) s.cur = Multi(s) ? std::min(i, s.items->Count() - 1) : -1;
  else if (s.cur > i) --s.cur;
  Refresh(hwnd, s);
  return s.items->Count();
}

LRESULT OnResetContent(HWND hwnd, ListBox& s) {
  s.items->Clear();
  s.cur = s.anchor = -1;
  s.top = 0;
  Refresh(hwnd, s);
  return 0;
}

LRESULT OnSelectString(HWND hwnd, ListBox& s, WPARAM wParam, LPARAM lParam) {
  if (Multi(s)) return LB_ERR;
  // A prefix search that begins after wParam and wraps around; when nothing matches, the selection
  // is left as it was.
  int i = s.items->Find(int(wParam), TextArg(lParam), false);
  if (i < 0) return LB_ERR;
  Select(hwnd, s, i);
  return i;
}

// ---- Selection

LRESULT OnSetCurSel(HWND hwnd, ListBox& s, WPARAM wParam) {
  if (Multi(s)) return LB_ERR;
  if (!s.items->Valid(int(wParam))) {
    s.cur = -1;
    Refresh(hwnd, s);
    // Index -1 is the request to clear the selection and succeeds; other invalid indexes clear it
    // as well but answer LB_ERR.
    return int(wParam) == -1 ? 0 : LB_ERR;
  }
  Select(hwnd, s, int(wParam));
  return s.cur;
}

LRESULT OnSetSel(HWND hwnd, ListBox& s, WPARAM wParam, LPARAM lParam) {
  if (!Multi(s)) return LB_ERR;
  int i = int(lParam);
  // Index -1 applies to the whole list and leaves the caret where it is.
  if (i == -1) {
    for (int k = 0; k < s.items->Count(); ++k) (*s.items)[k].selected = wParam != 0;
  } else if (s.items->Valid(i)) {
    (*s.items)[i].selected = wParam != 0;
    s.cur = i;
  } else {
    return LB_ERR;
  }
  Refresh(hwnd, s);
  return 0;
}

LRESULT OnGetSel(const ListBox& s, WPARAM wParam) {
  if (!s.items->Valid(int(wParam))) return LB_ERR;
  return Multi(s) ? (*s.items)[int(wParam)].selected : int(wParam) == s.cur;
}

LRESULT OnGetSelCount(const ListBox& s) {
  if (!Multi(s)) return LB_ERR;
  int n = 0;
  for (int k = 0; k < s.items->Count(); ++k) n += (*s.items)[k].selected;
  return n;
}

LRESULT OnGetSelItems(const ListBox& s, WPARAM wParam, LPARAM lParam) {
  if (!Multi(s)) return LB_ERR;
  auto* out = reinterpret_cast<int*>(lParam);
  int n = 0;
  // wParam is the number of ints the caller's array holds, so collecting stops there even if more
  // items are selected.
  for (int k = 0; k < s.items->Count() && n < int(wParam); ++k)
    if ((*s.items)[k].selected) out[n++] = k;
  return n;
}

LRESULT OnSelItemRange(HWND hwnd, ListBox& s, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (!Multi(s)) return LB_ERR;
  // LB_SELITEMRANGE packs both ends into lParam and the on/off flag into wParam. LB_SELITEMRANGEEX
  // uses one parameter for each end and lets their order carry the flag: 2 and 5 select items 2 to
  // 5, while 5 and 2 deselect them.
  int a = msg == LB_SELITEMRANGE ? LOWORD(lParam) : int(wParam);
  int b = msg == LB_SELITEMRANGE ? HIWORD(lParam) : int(lParam);
  bool on = msg == LB_SELITEMRANGE ? wParam != 0 : a <= b;
  // The ends may come in either order, and indexes outside the list are skipped rather than
  // refused.
  for (int k = std::min(a, b); k <= std::max(a, b); ++k)
    if (s.items->Valid(k)) (*s.items)[k].selected = on;
  Refresh(hwnd, s);
  return 0;
}

LRESULT OnSetCaretIndex(HWND hwnd, ListBox& s, WPARAM wParam) {
  if (!s.items->Valid(int(wParam))) return LB_ERR;
  s.cur = int(wParam);
  EnsureVisible(hwnd, s, s.cur);
  Refresh(hwnd, s);
  return 0;
}

LRESULT OnSetAnchorIndex(ListBox& s, WPARAM wParam) {
  s.anchor = int(wParam);
  return 0;
}

// ---- Geometry

LRESULT OnSetTopIndex(HWND hwnd, ListBox& s, WPARAM wParam) {
  // Index 0 is accepted for an empty list as well, so resetting the scroll position does not fail
  // there.
  if (!s.items->Valid(int(wParam)) && !(wParam == 0 && s.items->Count() == 0)) return LB_ERR;
  // Refresh may lower this: with 10 items and 4 rows, a request for 8 ends up as 6.
  s.top = int(wParam);
  Refresh(hwnd, s);
  return 0;
}

LRESULT OnSetItemHeight(HWND hwnd, ListBox& s, LPARAM lParam) {
  if (LOWORD(lParam) == 0 || LOWORD(lParam) > 255) return LB_ERR;
  s.itemHeight = LOWORD(lParam);
  Refresh(hwnd, s);
  return 0;
}

LRESULT OnGetItemRect(HWND hwnd, ListBox& s, WPARAM wParam, LPARAM lParam) {
  // Index 0 gets an answer even in an empty list: the place where the first item would be.
  if (!s.items->Valid(int(wParam)) && !(wParam == 0)) return LB_ERR;
  *reinterpret_cast<RECT*>(lParam) = ItemRect(hwnd, s, int(wParam));
  return 1;
}

LRESULT OnItemFromPoint(HWND hwnd, ListBox& s, LPARAM lParam) {
  int y = short(HIWORD(lParam));
  int n = s.items->Count();
  if (n == 0) return MAKELONG(0, 1);
  // The low word answers the nearest item and the high word tells whether the point missed. With
  // top 2, 16-pixel rows and y 40 the row is 2 + 2 = 4; in a list of 4 items that answers index 3
  // with the flag 1.
  int i = s.top + std::max(0, y) / ItemHeight(hwnd, s);
  RECT rc;
  GetClientRect(hwnd, &rc);
  short x = short(LOWORD(lParam));
  bool outside = y < 0 || y >= rc.bottom || x < 0 || x >= rc.right || i >= n;
  return MAKELONG(std::min(i, n - 1), outside ? 1 : 0);
}

LRESULT ListBoxMessage(HWND hwnd, ListBox* s, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_NCCREATE: return OnNcCreate(hwnd, *s, wParam, lParam);
    case WM_CREATE: return OnCreate(hwnd, *s);
    case WM_PAINT: return OnPaint(hwnd, *s);
    // Paint fills the whole item area itself, so erasing first would only add flicker.
    case WM_ERASEBKGND: return 1;
    case WM_SIZE: return OnSize(hwnd, *s, wParam, lParam);
    case WM_SETREDRAW: return OnSetRedraw(hwnd, *s, wParam);
    case WM_SETFONT: return OnSetFont(hwnd, *s, wParam, lParam);
    // Asks the dialog's keyboard handling to leave arrow keys and characters to the list instead
    // of using them to move the focus.
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS: return OnFocus(hwnd, *s, true);
    case WM_KILLFOCUS: return OnFocus(hwnd, *s, false);
    case WM_SETTINGCHANGE: return OnSettingChange(hwnd, *s, wParam, lParam);
    case WM_VSCROLL: return OnVScroll(hwnd, *s, wParam);
    case WM_KEYDOWN: return OnKeyDown(hwnd, *s, wParam);
    case WM_LBUTTONDOWN: return OnButtonDown(hwnd, *s, msg, wParam, lParam);
    case WM_LBUTTONDBLCLK: return OnButtonDown(hwnd, *s, msg, wParam, lParam);
    case WM_MOUSEMOVE: return OnMouseMove(hwnd, *s, lParam);
    case WM_LBUTTONUP: return OnButtonUp(hwnd, *s, lParam);
    case LB_ADDSTRING: return OnAddString(hwnd, *s, msg, wParam, lParam);
    case LB_INSERTSTRING: return OnAddString(hwnd, *s, msg, wParam, lParam);
    case LB_DELETESTRING: return OnDeleteString(hwnd, *s, wParam);
    case LB_RESETCONTENT: return OnResetContent(hwnd, *s);
    case LB_GETCOUNT: return s->items->Count();
    case LB_GETTEXT: return s->items->ItemTextOut(wParam, lParam);
    case LB_GETTEXTLEN: return s->items->TextLengthOut(wParam);
    case LB_GETITEMDATA: return s->items->DataOut(wParam);
    case LB_SETITEMDATA: return s->items->SetData(wParam, lParam);
    case LB_FINDSTRING: return s->items->FindOut(wParam, lParam, false);
    case LB_FINDSTRINGEXACT: return s->items->FindOut(wParam, lParam, true);
    case LB_SELECTSTRING: return OnSelectString(hwnd, *s, wParam, lParam);
    case LB_SETCURSEL: return OnSetCurSel(hwnd, *s, wParam);
    case LB_GETCURSEL: return s->items->Valid(s->cur) ? s->cur : LB_ERR;
    case LB_SETSEL: return OnSetSel(hwnd, *s, wParam, lParam);
    case LB_GETSEL: return OnGetSel(*s, wParam);
    case LB_GETSELCOUNT: return OnGetSelCount(*s);
    case LB_GETSELITEMS: return OnGetSelItems(*s, wParam, lParam);
    case LB_SELITEMRANGE: return OnSelItemRange(hwnd, *s, msg, wParam, lParam);
    case LB_SELITEMRANGEEX: return OnSelItemRange(hwnd, *s, msg, wParam, lParam);
    case LB_SETCARETINDEX: return OnSetCaretIndex(hwnd, *s, wParam);
    // Having no caret is reported as item 0, unlike LB_GETCURSEL, which answers LB_ERR.
    case LB_GETCARETINDEX: return s->cur < 0 ? 0 : s->cur;
    case LB_SETANCHORINDEX: return OnSetAnchorIndex(*s, wParam);
    case LB_GETANCHORINDEX: return s->anchor;
    case LB_GETTOPINDEX: return s->top;
    case LB_SETTOPINDEX: return OnSetTopIndex(hwnd, *s, wParam);
    case LB_GETITEMHEIGHT: return ItemHeight(hwnd, *s);
    case LB_SETITEMHEIGHT: return OnSetItemHeight(hwnd, *s, lParam);
    case LB_GETITEMRECT: return OnGetItemRect(hwnd, *s, wParam, lParam);
    case LB_ITEMFROMPOINT: return OnItemFromPoint(hwnd, *s, lParam);
    // Nothing is reserved, as the item vector grows by itself; the answer is just the current
    // count plus the number asked for.
    case LB_INITSTORAGE: return s->items->Count() + int(wParam);
    default: return kTrace.Default(hwnd, msg, wParam, lParam);
  }
}

}  // namespace

void AttachDropList(HWND list, ListItems* items, int itemHeight, std::function<void(int)> done) {
  ListBox* s = StateOf<ListBox>(list);
  if (!s) return;
  // The items are borrowed, not copied: they must outlive the list's use of them, and whoever
  // changes them directly has to have the list refreshed.
  s->items = items;
  s->itemHeight = itemHeight;
  s->dropList = true;
  s->done = std::move(done);
  // Comes last because the scroll range and row count depend on the items and height just set.
  Refresh(list, *s);
}

int DropListIndex(HWND list) {
  ListBox* s = StateOf<ListBox>(list);
  return s ? s->cur : -1;
}

// Moves the highlight without calling done, so the list stays open; an index out of range removes
// the highlight.
void SetDropListIndex(HWND list, int index) {
  ListBox* s = StateOf<ListBox>(list);
  if (!s) return;
  if (s->items->Valid(index)) {
    EnsureVisible(list, *s, index);
    s->cur = index;
  } else {
    s->cur = -1;
  }
  Refresh(list, *s);
}

void RegisterListBoxClass() {
  // CS_DBLCLKS is what makes the window receive WM_LBUTTONDBLCLK, and so what makes LBN_DBLCLK
  // possible.
  RegisterControl(WC_LISTBOX, ControlProc<ListBox, kTrace, ListBoxMessage>, CS_DBLCLKS);
}

}  // namespace gwes
