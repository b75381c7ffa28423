// The "BUTTON" class: push and default push buttons, check boxes, radio
// buttons, group boxes and owner-drawn buttons.
#include "controls/control_trace.h"
#include "controls/control_util.h"
#include "window/window.h"

namespace gwes {
namespace {

// Messages that the class does not handle itself leave through this object's Default.
const ControlTrace kTrace("button", "BM_");

// Per-window state. pushed is how the button looks, tracking says that a mouse press is under way,
// and the two can differ: dragging off the button clears pushed but keeps tracking, and the space
// bar sets pushed without tracking.
struct ButtonState {
  UINT check = BST_UNCHECKED;
  bool pushed = false;
  bool focused = false;
  bool tracking = false;
  HANDLE image = nullptr;
};

// Read from the style at each call and not cached, because BM_SETSTYLE can change the type of a
// living button.
UINT Type(HWND h) { return UINT(GetWindowLongW(h, GWL_STYLE) & BS_TYPEMASK); }

bool IsCheckType(UINT t) {
  return t == BS_CHECKBOX || t == BS_AUTOCHECKBOX || t == BS_3STATE || t == BS_AUTO3STATE;
}
bool IsRadioType(UINT t) { return t == BS_RADIOBUTTON || t == BS_AUTORADIOBUTTON; }

void Redraw(HWND h) { InvalidateRect(h, nullptr, TRUE); }

// Unchecks the other auto radio buttons of this button's group.
void UncheckGroup(HWND h) {
  HWND parent = GetParent(h);
  if (!parent) return;
  const auto& list = parent->children;
  // Finds this button's place among its siblings, then widens it to the group: back to the nearest
  // WS_GROUP or the first child, forward to just before the next WS_GROUP. With WS_GROUP on
  // children 0 and 2 of four, button 1 gets first = 0 and last = 2, so children 0 and 1 are
  // visited.
  int at = -1, n = int(list.size());
  for (int i = 0; i < n; ++i)
    if (list[size_t(i)] == h) at = i;
  if (at < 0) return;
  int first = at;
  while (first > 0 && !(list[size_t(first)]->style & WS_GROUP)) --first;
  int last = at + 1;
  while (last < n && !(list[size_t(last)]->style & WS_GROUP)) ++last;
  for (int i = first; i < last; ++i) {
    HWND o = list[size_t(i)];
    // Asking for the dialog code finds radio buttons without knowing the sibling's class. Both
    // radio types answer with DLGC_RADIOBUTTON, so plain ones in the group are cleared as well.
    if (o != h && (SendMessageW(o, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON)) SendMessageW(o, BM_SETCHECK, 0, 0);
  }
}

// Auto types change their own check before the parent hears of the click, so a BN_CLICKED handler
// that asks BM_GETCHECK sees the new value. Other types leave the check to the parent.
void Click(HWND h, ButtonState* s) {
  switch (Type(h)) {
    case BS_AUTOCHECKBOX: SendMessageW(h, BM_SETCHECK, s->check ? BST_UNCHECKED : BST_CHECKED, 0); break;
    // Cycles 0, 1, 2 and back to 0: unchecked, checked, indeterminate.
    case BS_AUTO3STATE: SendMessageW(h, BM_SETCHECK, (s->check + 1) % 3, 0); break;
    case BS_AUTORADIOBUTTON:
      SendMessageW(h, BM_SETCHECK, BST_CHECKED, 0);
      UncheckGroup(h);
      break;
    default: break;
  }
  // Keep this last: the parent's handler may destroy the button, and nothing after it here or in
  // the callers touches the window or its state.
  NotifyParent(h, BN_CLICKED);
}

void DrawCaption(HWND h, HDC dc, RECT rc, UINT format) {
  std::u16string text = WindowTextOf(h);
  if (text.empty()) return;
  SetBkMode(dc, TRANSPARENT);
  // Comes after the caller's own colour choice, so grey wins on a disabled button.
  if (!IsWindowEnabled(h)) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  DrawTextW(dc, text.c_str(), int(text.size()), &rc, format);
}

void Paint(HWND h, ButtonState* s, HDC dc) {
  RECT rc;
  GetClientRect(h, &rc);
  DWORD style = DWORD(GetWindowLongW(h, GWL_STYLE));
  UINT type = style & BS_TYPEMASK;
  HGDIOBJ oldFont = SelectObject(dc, ControlFont(h));
  if (type == BS_OWNERDRAW) {
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_BUTTON;
    dis.CtlID = UINT(GetDlgCtrlID(h));
    dis.itemAction = ODA_DRAWENTIRE;
    dis.itemState = (s->pushed ? ODS_SELECTED : 0) | (s->focused ? ODS_FOCUS : 0) |
                    (IsWindowEnabled(h) ? 0 : ODS_DISABLED);
    dis.hwndItem = h;
    dis.hDC = dc;
    dis.rcItem = rc;
    // The call returns after the parent has drawn, so a record on the stack is good enough.
    SendMessageW(GetParent(h), WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
  } else if (type == BS_GROUPBOX) {
    HBRUSH bg = ParentColorBrush(h, dc, WM_CTLCOLORSTATIC);
    std::u16string text = WindowTextOf(h);
    SIZE ext{0, 0};
    GetTextExtentPoint32W(dc, text.c_str(), int(text.size()), &ext);
    // The frame's top edge runs through the middle of the caption: text 16 high starts the frame 8
    // down.
    int top = ext.cy ? ext.cy / 2 : 0;
    RECT frame{rc.left, rc.top + top, rc.right, rc.bottom};
    FrameRect(dc, &frame, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    if (!text.empty()) {
      // Paints out the frame line behind the caption. For text 40 wide the label spans 44, from
      // left + 6 to left + 50; moving its left edge by 2 leaves a margin of 2 on both sides.
      RECT label{rc.left + 6, rc.top, rc.left + 10 + ext.cx, rc.top + ext.cy};
      if (bg) FillRect(dc, &label, bg);
      label.left += 2;
      DrawCaption(h, dc, label, DT_LEFT | DT_SINGLELINE | DT_TOP);
    }
  } else if (IsCheckType(type) || IsRadioType(type)) {
    HBRUSH bg = ParentColorBrush(h, dc, WM_CTLCOLORSTATIC);
    if (bg) FillRect(dc, &rc, bg);
    int box = 12;
    bool left = (style & BS_LEFTTEXT) == 0;
    int bx = left ? rc.left : rc.right - box;
    // Centres the 12-pixel box: in a button 20 high it starts 4 below the top.
    int by = rc.top + ((rc.bottom - rc.top) - box) / 2;
    RECT b{bx, by, bx + box, by + box};
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(s->pushed ? LTGRAY_BRUSH : WHITE_BRUSH));
    if (IsRadioType(type)) {
      Ellipse(dc, b.left, b.top, b.right, b.bottom);
      if (s->check) {
        // The handle returned here is not needed: oldBrush still holds the brush that was in the
        // DC at the start, and that is the one put back.
        SelectObject(dc, GetStockObject(BLACK_BRUSH));
        Ellipse(dc, b.left + 3, b.top + 3, b.right - 3, b.bottom - 3);
      }
    } else {
      Rectangle(dc, b.left, b.top, b.right, b.bottom);
      if (s->check == BST_CHECKED) {
        POINT tick[3] = {{b.left + 2, b.top + 5}, {b.left + 5, b.top + 8}, {b.left + 9, b.top + 2}};
        Polyline(dc, tick, 3);
        // The same stroke one pixel lower, to make the tick thicker.
        POINT tick2[3] = {{b.left + 2, b.top + 6}, {b.left + 5, b.top + 9}, {b.left + 9, b.top + 3}};
        Polyline(dc, tick2, 3);
      } else if (s->check == BST_INDETERMINATE) {
        RECT in{b.left + 3, b.top + 3, b.right - 3, b.bottom - 3};
        FillRect(dc, &in, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
      }
    }
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    RECT text = left ? RECT{b.right + 4, rc.top, rc.right, rc.bottom} : RECT{rc.left, rc.top, b.left - 4, rc.bottom};
    UINT fmt = DT_VCENTER | ((style & BS_MULTILINE) ? DT_WORDBREAK : DT_SINGLELINE);
    DrawCaption(h, dc, text, fmt | (left ? DT_LEFT : DT_RIGHT));
    if (s->focused) {
      RECT f = text;
      InflateRect(&f, 1, -1);
      DrawFocusRect(dc, &f);
    }
  } else {
    // Push buttons: a framed face, inverted while pushed.
    ParentColorBrush(h, dc, WM_CTLCOLORBTN);
    bool def = type == BS_DEFPUSHBUTTON;
    // The border is what remains of this black fill once the face is laid over it, inset by 1, or
    // by 2 for the default button.
    FillRect(dc, &rc, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    RECT face = rc;
    InflateRect(&face, def ? -2 : -1, def ? -2 : -1);
    FillRect(dc, &face, s->pushed ? static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)) : GetSysColorBrush(COLOR_BTNFACE));
    // Set after the parent was asked, so on push buttons this replaces a text colour the parent
    // chose.
    SetTextColor(dc, s->pushed ? RGB(255, 255, 255) : GetSysColor(COLOR_BTNTEXT));
    if (s->image && (style & (BS_ICON | BS_BITMAP))) {
      if (style & BS_ICON) {
        int iw = 16, ih = 16;
        DrawIconEx(dc, (rc.right - iw) / 2, (rc.bottom - ih) / 2, static_cast<HICON>(s->image), 0, 0, 0, nullptr,
                   DI_NORMAL);
      } else {
        BITMAP bm{};
        GetObjectW(s->image, sizeof bm, &bm);
        HDC mem = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(mem, s->image);
        BitBlt(dc, (rc.right - bm.bmWidth) / 2, (rc.bottom - bm.bmHeight) / 2, bm.bmWidth, bm.bmHeight, mem, 0, 0,
               SRCCOPY);
        // A bitmap can be in just one DC at a time, and a DC should not be deleted with it still
        // selected, so the old one goes back first.
        SelectObject(mem, old);
        DeleteDC(mem);
      }
    } else {
      UINT fmt = DT_CENTER | DT_VCENTER | ((style & BS_MULTILINE) ? DT_WORDBREAK : DT_SINGLELINE);
      DrawCaption(h, dc, face, fmt);
    }
    if (s->focused && !s->pushed) {
      RECT f = face;
      InflateRect(&f, -2, -2);
      DrawFocusRect(dc, &f);
    }
  }
  SelectObject(dc, oldFont);
}

// ---- Message handlers -------------------------------------------------------

LRESULT OnNcCreate(HWND h, ButtonState* s, WPARAM wp, LPARAM lp) {
  auto* cs = reinterpret_cast<CREATESTRUCTW*>(lp);
  if (!cs || !IsOrdinalTitle(cs->lpszName)) return kTrace.Default(h, WM_NCCREATE, wp, lp);
  // An icon or bitmap button's title names its picture.
  auto id = MAKEINTRESOURCE(cs->lpszName[1]);
  if (cs->style & BS_ICON) s->image = LoadImageW(cs->hInstance, id, IMAGE_ICON, 0, 0, 0);
  else if (cs->style & BS_BITMAP) s->image = LoadImageW(cs->hInstance, id, IMAGE_BITMAP, 0, 0, 0);
  // Skips the default handling, so the 0xFFFF marker is not passed on as a caption; TRUE lets the
  // creation go on.
  return TRUE;
}

// Tells the dialog manager how to treat the button: the default and undefault codes let it move
// the default mark between push buttons, and DLGC_RADIOBUTTON is also what UncheckGroup looks for.
LRESULT OnGetDlgCode(HWND h) {
  switch (Type(h)) {
    case BS_DEFPUSHBUTTON: return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    case BS_PUSHBUTTON:
    case BS_OWNERDRAW:
    case BS_USERBUTTON: return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: return DLGC_BUTTON | DLGC_RADIOBUTTON;
    case BS_GROUPBOX: return DLGC_STATIC;
    default: return DLGC_BUTTON;
  }
}

bool Notifies(HWND h) { return (GetWindowLongW(h, GWL_STYLE) & BS_NOTIFY) != 0; }

// A double click sends its extra notice to the parent if BS_NOTIFY is set and then continues as an
// ordinary press, so quick repeated taps each count as a click.
LRESULT OnButtonDown(HWND h, ButtonState* s, UINT msg) {
  if (Type(h) == BS_GROUPBOX) return 0;
  if (msg == WM_LBUTTONDBLCLK && Notifies(h)) NotifyParent(h, BN_DOUBLECLICKED);
  SetCapture(h);
  s->tracking = true;
  if (GetFocus() != h) SetFocus(h);
  SendMessageW(h, BM_SETSTATE, TRUE, 0);
  return 0;
}

bool Inside(HWND h, LPARAM lp) {
  RECT rc;
  GetClientRect(h, &rc);
  // The casts to short restore the sign: x = -5 arrives as 65531 in the low word, and would
  // otherwise seem far to the right. Such positions occur while the mouse is captured.
  POINT p{short(LOWORD(lp)), short(HIWORD(lp))};
  return PtInRect(&rc, p);
}

LRESULT OnMouseMove(HWND h, ButtonState* s, LPARAM lp) {
  if (!s->tracking) return 0;
  bool inside = Inside(h, lp);
  if (inside != s->pushed) SendMessageW(h, BM_SETSTATE, inside, 0);
  return 0;
}

LRESULT OnButtonUp(HWND h, ButtonState* s, LPARAM lp) {
  if (!s->tracking) return 0;
  // Cleared before ReleaseCapture, because that call brings WM_CAPTURECHANGED and OnCaptureChanged
  // would take a still tracked press for a cancelled one.
  s->tracking = false;
  bool inside = Inside(h, lp);
  if (GetCapture() == h) ReleaseCapture();
  SendMessageW(h, BM_SETSTATE, FALSE, 0);
  // The messages sent above may have led to the window's destruction, so it is checked before the
  // state is used again.
  if (inside && IsLive(h)) Click(h, s);
  return 0;
}

// Another window took the capture, so the press is dropped without a click. lParam names the new
// holder; the button itself is no reason to cancel.
LRESULT OnCaptureChanged(HWND h, ButtonState* s, LPARAM lp) {
  if (!s->tracking || reinterpret_cast<HWND>(lp) == h) return 0;
  s->tracking = false;
  if (s->pushed) SendMessageW(h, BM_SETSTATE, FALSE, 0);
  return 0;
}

// Key repeat sends this many times, but OnSetState ignores a state that is already set, so the
// button is not redrawn each time.
LRESULT OnKeyDown(HWND h, WPARAM wp) {
  if (wp == VK_SPACE && Type(h) != BS_GROUPBOX) SendMessageW(h, BM_SETSTATE, TRUE, 0);
  return 0;
}

LRESULT OnKeyUp(HWND h, ButtonState* s, WPARAM wp) {
  // Requires that the press began here: a space released after the focus moved in from elsewhere
  // finds pushed false and does not click.
  if (wp != VK_SPACE || !s->pushed) return 0;
  SendMessageW(h, BM_SETSTATE, FALSE, 0);
  Click(h, s);
  return 0;
}

LRESULT OnFocus(HWND h, ButtonState* s, bool focused) {
  s->focused = focused;
  // Losing the focus drops a press held with the space bar, so the later key release does not
  // become a click.
  if (!focused) s->pushed = false;
  Redraw(h);
  if (Notifies(h)) NotifyParent(h, focused ? BN_SETFOCUS : BN_KILLFOCUS);
  return 0;
}

LRESULT OnEnable(HWND h) {
  Redraw(h);
  return 0;
}

LRESULT OnSetText(HWND h, WPARAM wp, LPARAM lp) {
  // The default handling stores the text first, so that the repaint picks up the new caption.
  LRESULT r = DefWindowProcW(h, WM_SETTEXT, wp, lp);
  Redraw(h);
  return r;
}

bool Checkable(HWND h) { return IsCheckType(Type(h)) || IsRadioType(Type(h)); }

LRESULT OnSetCheck(HWND h, ButtonState* s, WPARAM wp) {
  if (!Checkable(h)) return 0;
  UINT type = Type(h);
  UINT v = UINT(wp) & 3;
  // Two-state types have no indeterminate look, so a request for 2 on a plain check box is stored
  // as 1.
  if (type != BS_3STATE && type != BS_AUTO3STATE && v == BST_INDETERMINATE) v = BST_CHECKED;
  if (v == s->check) return 0;
  s->check = v;
  Redraw(h);
  return 0;
}

LRESULT OnSetState(HWND h, ButtonState* s, WPARAM wp) {
  bool p = wp != 0;
  if (p == s->pushed) return 0;
  s->pushed = p;
  Redraw(h);
  // Paints at once: a click handler may run for long before the queue gets round to WM_PAINT, and
  // the press or release would not show.
  UpdateWindow(h);
  return 0;
}

LRESULT OnSetStyle(HWND h, WPARAM wp, LPARAM lp) {
  DWORD style = DWORD(GetWindowLongW(h, GWL_STYLE));
  // Replaces just the type bits; the rest of the new value is ignored and the window's other
  // styles survive.
  style = (style & ~BS_TYPEMASK) | (DWORD(wp) & BS_TYPEMASK);
  SetWindowLongW(h, GWL_STYLE, LONG(style));
  if (LOWORD(lp)) Redraw(h);
  return 0;
}

// A tap in the middle of the button.
LRESULT OnClick(HWND h) {
  RECT rc;
  GetClientRect(h, &rc);
  LPARAM at = MAKELPARAM(rc.right / 2, rc.bottom / 2);
  // Going through the mouse messages gives the same focus change, capture, notices and check
  // handling as a real tap. The point lies inside the client area, so the release counts as a
  // click.
  SendMessageW(h, WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageW(h, WM_LBUTTONUP, 0, at);
  return 0;
}

LRESULT OnSetImage(HWND h, ButtonState* s, LPARAM lp) {
  HANDLE old = s->image;
  s->image = reinterpret_cast<HANDLE>(lp);
  Redraw(h);
  return reinterpret_cast<LRESULT>(old);
}

LRESULT ButtonMessage(HWND h, ButtonState* s, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_NCCREATE: return OnNcCreate(h, s, wp, lp);
    case WM_NCDESTROY: return 0;
    case WM_PAINT: return PaintControl(h, s, Paint);
    // Claims the erasing as done, since Paint fills the areas it needs itself; a separate erase
    // would flicker.
    case WM_ERASEBKGND: return 1;
    case WM_NCHITTEST: return Type(h) == BS_GROUPBOX ? HTTRANSPARENT : HTCLIENT;
    case WM_GETDLGCODE: return OnGetDlgCode(h);
    case WM_LBUTTONDOWN: return OnButtonDown(h, s, msg);
    case WM_LBUTTONDBLCLK: return OnButtonDown(h, s, msg);
    case WM_MOUSEMOVE: return OnMouseMove(h, s, lp);
    case WM_LBUTTONUP: return OnButtonUp(h, s, lp);
    case WM_CAPTURECHANGED: return OnCaptureChanged(h, s, lp);
    case WM_KEYDOWN: return OnKeyDown(h, wp);
    case WM_KEYUP: return OnKeyUp(h, s, wp);
    // Swallowed because the space bar is handled by the key-down and key-up messages.
    case WM_CHAR: return 0;
    case WM_SETFOCUS: return OnFocus(h, s, true);
    case WM_KILLFOCUS: return OnFocus(h, s, false);
    case WM_ENABLE: return OnEnable(h);
    case WM_SETTEXT: return OnSetText(h, wp, lp);
    case BM_GETCHECK: return Checkable(h) ? s->check : 0;
    case BM_SETCHECK: return OnSetCheck(h, s, wp);
    // The check value sits in the low bits with the flags above it: checked and focused gives 1 |
    // 8 = 9.
    case BM_GETSTATE: return s->check | (s->pushed ? BST_PUSHED : 0) | (s->focused ? BST_FOCUS : 0);
    case BM_SETSTATE: return OnSetState(h, s, wp);
    case BM_SETSTYLE: return OnSetStyle(h, wp, lp);
    case BM_CLICK: return OnClick(h);
    case BM_GETIMAGE: return reinterpret_cast<LRESULT>(s->image);
    case BM_SETIMAGE: return OnSetImage(h, s, lp);
    default: return kTrace.Default(h, msg, wp, lp);
  }
}

}  // namespace

void RegisterButtonClass() {
  // CS_DBLCLKS is what makes WM_LBUTTONDBLCLK arrive for OnButtonDown.
  RegisterControl(WC_BUTTON, ControlProc<ButtonState, kTrace, ButtonMessage>, CS_DBLCLKS | CS_PARENTDC);
}

}  // namespace gwes
