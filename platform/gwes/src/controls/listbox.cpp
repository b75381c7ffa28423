// The list box ("LISTBOX"): items with data, single or multiple selection,
// sorted insertion, owner drawing, a vertical scroll bar, and the platform's
// find rules. Also serves as the combo box's drop-down list.
#include "controls/listbox.h"

#include <algorithm>

#include "controls/control_util.h"
#include "gwes/combobox.h"
#include "gwes/controls.h"
#include "gwes/dialogs.h"
#include "gwes/listbox.h"
#include "gwes/scrollbar.h"

namespace gwes {
namespace {

struct ListBox {
  ListItems own;
  ListItems* items = &own;
  DWORD style = 0;
  int cur = -1;     // selection (single) or caret (multiple)
  int anchor = -1;
  int top = 0;
  int itemHeight = 0;
  bool focused = false;
  bool redraw = true;
  bool tracking = false;
  // Drop-down list of a combo box
  bool dropList = false;
  std::function<void(int)> done;
};

bool Multi(const ListBox& s) { return (s.style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0; }
bool OwnerDraw(const ListBox& s) { return (s.style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0; }
bool HasStrings(const ListBox& s) { return !OwnerDraw(s) || (s.style & LBS_HASSTRINGS); }

int ItemHeight(HWND hwnd, ListBox& s) {
  if (s.itemHeight <= 0) s.itemHeight = LineHeight(hwnd) + 4;
  return s.itemHeight;
}

int ItemsWidth(HWND hwnd) {
  RECT rc;
  GetClientRect(hwnd, &rc);
  HWND bar = GetDlgItem(hwnd, 0xFFF1);
  if (bar && IsWindowVisible(bar)) rc.right -= GetSystemMetrics(SM_CXVSCROLL);
  return rc.right;
}

int VisibleRows(HWND hwnd, ListBox& s) {
  RECT rc;
  GetClientRect(hwnd, &rc);
  return std::max(1, int(rc.bottom) / ItemHeight(hwnd, s));
}

void Refresh(HWND hwnd, ListBox& s) {
  int rows = VisibleRows(hwnd, s);
  s.top = std::clamp(s.top, 0, std::max(0, s.items->Count() - rows));
  if (GetWindowLongW(hwnd, GWL_STYLE) & WS_VSCROLL) {
    SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, std::max(0, s.items->Count() - 1), UINT(rows),
                  s.top, 0};
    SetScrollInfo(hwnd, SB_VERT, &si, TRUE);
  }
  if (s.redraw) InvalidateRect(hwnd, nullptr, TRUE);
}

RECT ItemRect(HWND hwnd, ListBox& s, int i) {
  int h = ItemHeight(hwnd, s);
  int y = (i - s.top) * h;
  return RECT{0, y, ItemsWidth(hwnd), y + h};
}

void EnsureVisible(HWND hwnd, ListBox& s, int i) {
  if (!s.items->Valid(i)) return;
  int rows = VisibleRows(hwnd, s);
  if (i < s.top) s.top = i;
  else if (i >= s.top + rows) s.top = i - rows + 1;
}

void NotifyParent(HWND hwnd, const ListBox& s, UINT code) {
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
  int rows = VisibleRows(hwnd, s) + 1;
  for (int i = s.top; i < s.items->Count() && i < s.top + rows; ++i) {
    const ListItem& item = (*s.items)[i];
    bool sel = Multi(s) ? item.selected : i == s.cur;
    RECT r = ItemRect(hwnd, s, i);
    if (OwnerDraw(s) && parent && !s.dropList) {
      DRAWITEMSTRUCT dis{ODT_LISTBOX, UINT(GetDlgCtrlID(hwnd)), UINT(i), ODA_DRAWENTIRE,
                         UINT((sel ? ODS_SELECTED : 0) | (s.focused && i == s.cur ? ODS_FOCUS : 0) |
                              (enabled ? 0 : ODS_DISABLED)),
                         hwnd, dc, r, item.data};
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
  bool changed = s.cur != i;
  s.cur = i;
  Refresh(hwnd, s);
  return changed;
}

int IndexAt(HWND hwnd, ListBox& s, int y) {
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
    case SB_BOTTOM: s.top = s.items->Count(); break;
    default: return;
  }
  Refresh(hwnd, s);
}

LRESULT ItemOut(const ListBox& s, int i) { return s.items->Valid(i) ? LRESULT(i) : LB_ERR; }

void KeyDown(HWND hwnd, ListBox& s, UINT vk) {
  int n = s.items->Count();
  if (n == 0) return;
  int rows = VisibleRows(hwnd, s), i = s.cur;
  switch (vk) {
    case VK_UP: i = std::max(0, i - 1); break;
    case VK_DOWN: i = std::min(n - 1, i + 1); break;
    case VK_PRIOR: i = std::max(0, i - rows + 1); break;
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
  if (Select(hwnd, s, i) && !Multi(s)) NotifyParent(hwnd, s, LBN_SELCHANGE);
}

LRESULT CALLBACK ListBoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  ListBox* s = StateOf<ListBox>(hwnd);
  if (!s && msg != WM_NCCREATE) return DefWindowProcW(hwnd, msg, wParam, lParam);
  switch (msg) {
    case WM_NCCREATE: {
      auto* st = new ListBox;
      st->style = DWORD(reinterpret_cast<CREATESTRUCTW*>(lParam)->style);
      SetState(hwnd, st);
      break;
    }
    case WM_CREATE:
      if (OwnerDraw(*s) && GetParent(hwnd)) {
        MEASUREITEMSTRUCT mis{ODT_LISTBOX, UINT(GetDlgCtrlID(hwnd)), 0, 0, UINT(ItemHeight(hwnd, *s)), 0};
        SendMessageW(GetParent(hwnd), WM_MEASUREITEM, WPARAM(mis.CtlID), reinterpret_cast<LPARAM>(&mis));
        if (mis.itemHeight > 0) s->itemHeight = int(mis.itemHeight);
      }
      Refresh(hwnd, *s);
      return 0;
    case WM_NCDESTROY:
      delete s;
      SetState<ListBox>(hwnd, nullptr);
      break;
    case WM_PAINT:
      Paint(hwnd, *s);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_SIZE:
      Refresh(hwnd, *s);
      break;
    case WM_SETREDRAW:
      s->redraw = wParam != 0;
      if (s->redraw) Refresh(hwnd, *s);
      return 0;
    case WM_SETFONT:
      DefWindowProcW(hwnd, msg, wParam, lParam);
      if (!OwnerDraw(*s)) s->itemHeight = 0;
      Refresh(hwnd, *s);
      return 0;
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS:
      s->focused = true;
      InvalidateRect(hwnd, nullptr, FALSE);
      NotifyParent(hwnd, *s, LBN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      s->focused = false;
      InvalidateRect(hwnd, nullptr, FALSE);
      NotifyParent(hwnd, *s, LBN_KILLFOCUS);
      return 0;
    case WM_SETTINGCHANGE:
      // An open drop-down list closes when the screen turns.
      if (s->dropList) {
        auto done = s->done;
        if (done) done(-2);
        return 0;
      }
      break;
    case WM_VSCROLL:
      Scroll(hwnd, *s, LOWORD(wParam), short(HIWORD(wParam)));
      if (s->dropList && LOWORD(wParam) == SB_ENDSCROLL) SetCapture(hwnd);
      return 0;
    case WM_KEYDOWN:
      KeyDown(hwnd, *s, UINT(wParam));
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      int x = short(LOWORD(lParam)), y = short(HIWORD(lParam));
      if (!s->dropList && GetFocus() != hwnd) SetFocus(hwnd);
      RECT rc;
      GetClientRect(hwnd, &rc);
      int i = (x >= 0 && x < rc.right && y < rc.bottom) ? IndexAt(hwnd, *s, y) : -1;
      if (s->dropList) {
        bool inside = x >= 0 && y >= 0 && x < rc.right && y < rc.bottom;
        if (!inside) {
          // A tap outside the open list closes it without a choice.
          auto done = s->done;
          if (done) done(-1);
          return 0;
        }
        if (x >= ItemsWidth(hwnd)) {
          // The list's scroll bar: handed on, the list takes the stylus back
          // when the scroll ends.
          if (HWND bar = GetDlgItem(hwnd, 0xFFF1)) {
            RECT br;
            GetWindowRect(bar, &br);
            POINT pt{x, y};
            ClientToScreen(hwnd, &pt);
            SendMessageW(bar, msg, wParam, MAKELPARAM(pt.x - br.left, pt.y - br.top));
          }
          return 0;
        }
        s->tracking = true;
        SetCapture(hwnd);
        if (i >= 0) Select(hwnd, *s, i);
        return 0;
      }
      if (i < 0) return 0;
      if (Multi(*s)) {
        (*s->items)[i].selected = !(*s->items)[i].selected;
        s->cur = s->anchor = i;
        Refresh(hwnd, *s);
        NotifyParent(hwnd, *s, LBN_SELCHANGE);
      } else if (Select(hwnd, *s, i)) {
        NotifyParent(hwnd, *s, LBN_SELCHANGE);
      }
      if (msg == WM_LBUTTONDBLCLK) NotifyParent(hwnd, *s, LBN_DBLCLK);
      return 0;
    }
    case WM_MOUSEMOVE:
      if (s->dropList && s->tracking) {
        int i = IndexAt(hwnd, *s, short(HIWORD(lParam)));
        if (i >= 0) Select(hwnd, *s, i);
      }
      return 0;
    case WM_LBUTTONUP:
      if (s->dropList && s->tracking) {
        // Only a stroke that began in the list chooses; the lift that
        // follows the tap which opened the list does nothing.
        int x = short(LOWORD(lParam)), y = short(HIWORD(lParam));
        RECT rc;
        GetClientRect(hwnd, &rc);
        s->tracking = false;
        bool inside = x >= 0 && y >= 0 && x < ItemsWidth(hwnd) && y < rc.bottom;
        int i = inside ? IndexAt(hwnd, *s, y) : -1;
        if (i < 0) return 0;
        auto done = s->done;
        if (done) done(i);
      }
      return 0;

    // Items
    case LB_ADDSTRING:
    case LB_INSERTSTRING: {
      std::u16string text = HasStrings(*s) ? TextArg(lParam) : std::u16string();
      int i = msg == LB_ADDSTRING ? s->items->Add(text, (s->style & LBS_SORT) && HasStrings(*s))
                                  : s->items->Insert(int(wParam), text);
      if (i < 0) return LB_ERR;
      if (!HasStrings(*s)) (*s->items)[i].data = ULONG_PTR(lParam);
      if (s->cur >= i && !Multi(*s) && s->cur >= 0) ++s->cur;
      Refresh(hwnd, *s);
      return i;
    }
    case LB_DELETESTRING: {
      int i = int(wParam);
      if (!s->items->Remove(i)) return LB_ERR;
      if (s->cur == i) s->cur = Multi(*s) ? std::min(i, s->items->Count() - 1) : -1;
      else if (s->cur > i) --s->cur;
      Refresh(hwnd, *s);
      return s->items->Count();
    }
    case LB_RESETCONTENT:
      s->items->Clear();
      s->cur = s->anchor = -1;
      s->top = 0;
      Refresh(hwnd, *s);
      return 0;
    case LB_GETCOUNT:
      return s->items->Count();
    case LB_GETTEXT:
      return s->items->Valid(int(wParam)) ? CopyOut((*s->items)[int(wParam)].text, lParam) : LB_ERR;
    case LB_GETTEXTLEN:
      return s->items->Valid(int(wParam)) ? LRESULT((*s->items)[int(wParam)].text.size()) : LB_ERR;
    case LB_GETITEMDATA:
      return s->items->Valid(int(wParam)) ? LRESULT((*s->items)[int(wParam)].data) : LB_ERR;
    case LB_SETITEMDATA:
      if (!s->items->Valid(int(wParam))) return LB_ERR;
      (*s->items)[int(wParam)].data = ULONG_PTR(lParam);
      return LB_OKAY;
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT:
      return ItemOut(*s, s->items->Find(int(wParam), TextArg(lParam), msg == LB_FINDSTRINGEXACT));
    case LB_SELECTSTRING: {
      if (Multi(*s)) return LB_ERR;
      int i = s->items->Find(int(wParam), TextArg(lParam), false);
      if (i < 0) return LB_ERR;
      Select(hwnd, *s, i);
      return i;
    }

    // Selection
    case LB_SETCURSEL:
      if (Multi(*s)) return LB_ERR;
      if (!s->items->Valid(int(wParam))) {
        s->cur = -1;
        Refresh(hwnd, *s);
        return int(wParam) == -1 ? 0 : LB_ERR;
      }
      Select(hwnd, *s, int(wParam));
      return s->cur;
    case LB_GETCURSEL:
      return s->items->Valid(s->cur) ? s->cur : LB_ERR;
    case LB_SETSEL: {
      if (!Multi(*s)) return LB_ERR;
      int i = int(lParam);
      if (i == -1) {
        for (int k = 0; k < s->items->Count(); ++k) (*s->items)[k].selected = wParam != 0;
      } else if (s->items->Valid(i)) {
        (*s->items)[i].selected = wParam != 0;
        s->cur = i;
      } else {
        return LB_ERR;
      }
      Refresh(hwnd, *s);
      return 0;
    }
    case LB_GETSEL:
      if (!s->items->Valid(int(wParam))) return LB_ERR;
      return Multi(*s) ? (*s->items)[int(wParam)].selected : int(wParam) == s->cur;
    case LB_GETSELCOUNT: {
      if (!Multi(*s)) return LB_ERR;
      int n = 0;
      for (int k = 0; k < s->items->Count(); ++k) n += (*s->items)[k].selected;
      return n;
    }
    case LB_GETSELITEMS: {
      if (!Multi(*s)) return LB_ERR;
      auto* out = reinterpret_cast<int*>(lParam);
      int n = 0;
      for (int k = 0; k < s->items->Count() && n < int(wParam); ++k)
        if ((*s->items)[k].selected) out[n++] = k;
      return n;
    }
    case LB_SELITEMRANGE:
    case LB_SELITEMRANGEEX: {
      if (!Multi(*s)) return LB_ERR;
      int a = msg == LB_SELITEMRANGE ? LOWORD(lParam) : int(wParam);
      int b = msg == LB_SELITEMRANGE ? HIWORD(lParam) : int(lParam);
      bool on = msg == LB_SELITEMRANGE ? wParam != 0 : a <= b;
      for (int k = std::min(a, b); k <= std::max(a, b); ++k)
        if (s->items->Valid(k)) (*s->items)[k].selected = on;
      Refresh(hwnd, *s);
      return 0;
    }
    case LB_SETCARETINDEX:
      if (!s->items->Valid(int(wParam))) return LB_ERR;
      s->cur = int(wParam);
      EnsureVisible(hwnd, *s, s->cur);
      Refresh(hwnd, *s);
      return 0;
    case LB_GETCARETINDEX:
      return s->cur < 0 ? 0 : s->cur;
    case LB_SETANCHORINDEX:
      s->anchor = int(wParam);
      return 0;
    case LB_GETANCHORINDEX:
      return s->anchor;

    // Geometry
    case LB_GETTOPINDEX:
      return s->top;
    case LB_SETTOPINDEX:
      if (!s->items->Valid(int(wParam)) && !(wParam == 0 && s->items->Count() == 0)) return LB_ERR;
      s->top = int(wParam);
      Refresh(hwnd, *s);
      return 0;
    case LB_GETITEMHEIGHT:
      return ItemHeight(hwnd, *s);
    case LB_SETITEMHEIGHT:
      if (LOWORD(lParam) == 0 || LOWORD(lParam) > 255) return LB_ERR;
      s->itemHeight = LOWORD(lParam);
      Refresh(hwnd, *s);
      return 0;
    case LB_GETITEMRECT: {
      if (!s->items->Valid(int(wParam)) && !(wParam == 0)) return LB_ERR;
      *reinterpret_cast<RECT*>(lParam) = ItemRect(hwnd, *s, int(wParam));
      return 1;
    }
    case LB_ITEMFROMPOINT: {
      int y = short(HIWORD(lParam));
      int n = s->items->Count();
      if (n == 0) return MAKELONG(0, 1);
      int i = s->top + std::max(0, y) / ItemHeight(hwnd, *s);
      RECT rc;
      GetClientRect(hwnd, &rc);
      short x = short(LOWORD(lParam));
      bool outside = y < 0 || y >= rc.bottom || x < 0 || x >= rc.right || i >= n;
      return MAKELONG(std::min(i, n - 1), outside ? 1 : 0);
    }
    case LB_INITSTORAGE:
      return s->items->Count() + int(wParam);
    default:
      break;
  }
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

}  // namespace

void AttachDropList(HWND list, ListItems* items, int itemHeight, std::function<void(int)> done) {
  ListBox* s = StateOf<ListBox>(list);
  if (!s) return;
  s->items = items;
  s->itemHeight = itemHeight;
  s->dropList = true;
  s->done = std::move(done);
  Refresh(list, *s);
}

int DropListIndex(HWND list) {
  ListBox* s = StateOf<ListBox>(list);
  return s ? s->cur : -1;
}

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
  WNDCLASSW wc{};
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = ListBoxProc;
  wc.cbWndExtra = sizeof(void*);
  wc.lpszClassName = WC_LISTBOX;
  RegisterControlClass(wc);
}

}  // namespace gwes
