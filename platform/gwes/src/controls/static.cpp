// The "STATIC" class: text, icons, bitmaps, rectangles and frames.
#include "controls/control_trace.h"
#include "controls/control_util.h"
#include "window/window.h"

namespace gwes {
namespace {

// Paints labels, pictures, filled or framed rectangles and etched lines, chosen by the type bits
// of the window style, which Paint reads afresh each time. The state holds only the picture and
// its kind; text stays with the window itself. A picture comes from the window's title at
// WM_NCCREATE or later through the STM_ messages, and SetImage, the text change and WM_ENABLE
// invalidate the window to bring the change to Paint. Clicks and enabling are reported to the
// parent only under SS_NOTIFY.
struct StaticState {
  HANDLE image = nullptr;
  UINT imageType = IMAGE_BITMAP;
};

const ControlTrace kTrace("static", "STM_");

// The stock brush of a filled or framed rectangle's shade.
HBRUSH ShadeBrush(UINT type) {
  int stock = type == SS_BLACKRECT || type == SS_BLACKFRAME ? BLACK_BRUSH
              : type == SS_GRAYRECT || type == SS_GRAYFRAME ? GRAY_BRUSH
                                                            : WHITE_BRUSH;
  // Stock objects belong to the system, so callers don't delete the brush.
  return static_cast<HBRUSH>(GetStockObject(stock));
}

void Paint(HWND h, StaticState* s, HDC dc) {
  RECT rc;
  GetClientRect(h, &rc);
  DWORD style = DWORD(GetWindowLongW(h, GWL_STYLE));
  UINT type = style & SS_TYPEMASK;
  switch (type) {
    case SS_BLACKRECT:
    case SS_GRAYRECT:
    case SS_WHITERECT:
      FillRect(dc, &rc, ShadeBrush(type));
      return;
    case SS_BLACKFRAME:
    case SS_GRAYFRAME:
    case SS_WHITEFRAME:
      FrameRect(dc, &rc, ShadeBrush(type));
      return;
    case SS_ETCHEDHORZ:
    case SS_ETCHEDVERT:
    case SS_ETCHEDFRAME:
      // The horizontal and vertical kinds draw a single edge, at the top or left of the window,
      // rather than a whole frame.
      DrawEdge(dc, &rc, EDGE_ETCHED,
               type == SS_ETCHEDHORZ ? BF_TOP : type == SS_ETCHEDVERT ? BF_LEFT : BF_RECT);
      return;
    // The parent draws everything, background included, before WM_DRAWITEM returns; the DC is
    // valid only for that long.
    case SS_OWNERDRAW: {
      DRAWITEMSTRUCT dis{};
      dis.CtlType = ODT_STATIC;
      dis.CtlID = UINT(GetDlgCtrlID(h));
      dis.itemAction = ODA_DRAWENTIRE;
      dis.itemState = IsWindowEnabled(h) ? 0 : ODS_DISABLED;
      dis.hwndItem = h;
      dis.hDC = dc;
      dis.rcItem = rc;
      SendMessageW(GetParent(h), WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
      return;
    }
    default:
      break;
  }
  // Text and pictures get their background here, since WM_ERASEBKGND erases nothing. The parent
  // may also set text colours in the DC while it answers.
  HBRUSH bg = ParentColorBrush(h, dc, WM_CTLCOLORSTATIC);
  if (bg) FillRect(dc, &rc, bg);
  if (type == SS_ICON) {
    if (s->image) {
      int x = 0, y = 0;
      if (style & SS_CENTERIMAGE) {
        // Centring counts the icon as 32 by 32: a window of 50 by 50 puts it at 9, 9.
        x = (rc.right - 32) / 2;
        y = (rc.bottom - 32) / 2;
      }
      DrawIconEx(dc, x, y, static_cast<HICON>(s->image), 0, 0, 0, nullptr, DI_NORMAL);
    }
    return;
  }
  if (type == SS_BITMAP) {
    if (s->image) {
      BITMAP bm{};
      GetObjectW(s->image, sizeof bm, &bm);
      int x = 0, y = 0;
      if (style & SS_CENTERIMAGE) {
        x = (rc.right - bm.bmWidth) / 2;
        y = (rc.bottom - bm.bmHeight) / 2;
      }
      HDC mem = CreateCompatibleDC(dc);
      HGDIOBJ old = SelectObject(mem, s->image);
      BitBlt(dc, x, y, bm.bmWidth, bm.bmHeight, mem, 0, 0, SRCCOPY);
      // A bitmap can be selected into only one DC at a time, so it is taken out before the memory
      // DC goes.
      SelectObject(mem, old);
      DeleteDC(mem);
    }
    return;
  }
  std::u16string text = WindowTextOf(h);
  if (text.empty()) return;
  HGDIOBJ oldFont = SelectObject(dc, ControlFont(h));
  UINT fmt = (style & SS_NOPREFIX) ? DT_NOPREFIX : 0;
  if (type == SS_CENTER) fmt |= DT_CENTER | DT_WORDBREAK;
  else if (type == SS_RIGHT) fmt |= DT_RIGHT | DT_WORDBREAK;
  else if (type == SS_SIMPLE || type == SS_LEFTNOWORDWRAP) fmt |= DT_LEFT | DT_SINGLELINE;
  else fmt |= DT_LEFT | DT_WORDBREAK;
  // DrawTextW centres vertically only for a single line, so word wrapping is dropped here.
  if (style & SS_CENTERIMAGE) fmt = (fmt & ~DT_WORDBREAK) | DT_SINGLELINE | DT_VCENTER;
  if (style & SS_ENDELLIPSIS) fmt |= DT_END_ELLIPSIS;
  SetBkMode(dc, TRANSPARENT);
  // Set after the parent's answer, so that grey wins over the parent's text colour.
  if (!IsWindowEnabled(h)) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  DrawTextW(dc, text.c_str(), int(text.size()), &rc, fmt);
  SelectObject(dc, oldFont);
}

// The previous handle goes back to the caller undestroyed. The type is only remembered for
// ImageOf; whether Paint draws an icon or a bitmap depends on the window style.
HANDLE SetImage(HWND h, StaticState* s, UINT type, HANDLE image) {
  HANDLE old = s->image;
  s->image = image;
  s->imageType = type;
  InvalidateRect(h, nullptr, TRUE);
  return old;
}

// ---- Message handlers -------------------------------------------------------

LRESULT OnNcCreate(HWND h, StaticState* s, WPARAM wp, LPARAM lp) {
  auto* cs = reinterpret_cast<CREATESTRUCTW*>(lp);
  UINT type = cs ? UINT(cs->style) & SS_TYPEMASK : 0;
  if (!cs || (type != SS_ICON && type != SS_BITMAP) || !cs->lpszName) return kTrace.Default(h, WM_NCCREATE, wp, lp);
  // A picture's title names the picture.
  LPCWSTR name = IsOrdinalTitle(cs->lpszName) ? MAKEINTRESOURCE(cs->lpszName[1]) : cs->lpszName;
  // A resource id isn't a readable pointer, so it is recognised before the first character is
  // looked at. An ordinal of 0 or an empty name loads nothing.
  if (name && (IS_INTRESOURCE(name) || *name)) {
    s->imageType = type == SS_ICON ? IMAGE_ICON : IMAGE_BITMAP;
    s->image = LoadImageW(cs->hInstance, name, s->imageType, 0, 0, 0);
  }
  return TRUE;
}

bool Notifies(HWND h) { return (GetWindowLongW(h, GWL_STYLE) & SS_NOTIFY) != 0; }

LRESULT NotifyIfAsked(HWND h, UINT code) {
  if (Notifies(h)) NotifyParent(h, code);
  return 0;
}

LRESULT OnEnable(HWND h, WPARAM wp) {
  InvalidateRect(h, nullptr, TRUE);
  return NotifyIfAsked(h, wp ? STN_ENABLE : STN_DISABLE);
}

LRESULT OnSetText(HWND h, WPARAM wp, LPARAM lp) {
  // The default handling stores the text first; the repaint then reads the new one.
  LRESULT r = DefWindowProcW(h, WM_SETTEXT, wp, lp);
  InvalidateRect(h, nullptr, TRUE);
  return r;
}

LRESULT ImageOf(const StaticState* s, UINT type) {
  // A picture of the other kind is answered with 0, so a caller doesn't take an icon for a bitmap.
  return type == s->imageType ? reinterpret_cast<LRESULT>(s->image) : 0;
}

LRESULT StaticMessage(HWND h, StaticState* s, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_NCCREATE: return OnNcCreate(h, s, wp, lp);
    case WM_NCDESTROY: return 0;
    case WM_PAINT: return PaintControl(h, s, Paint);
    case WM_ERASEBKGND: return 1;
    // Without SS_NOTIFY the mouse passes through to the window below, so a label doesn't block
    // what it covers.
    case WM_NCHITTEST: return Notifies(h) ? HTCLIENT : HTTRANSPARENT;
    case WM_GETDLGCODE: return DLGC_STATIC;
    case WM_LBUTTONDOWN: return NotifyIfAsked(h, STN_CLICKED);
    case WM_LBUTTONDBLCLK: return NotifyIfAsked(h, STN_DBLCLK);
    case WM_ENABLE: return OnEnable(h, wp);
    case WM_SETTEXT: return OnSetText(h, wp, lp);
    case STM_SETICON: return reinterpret_cast<LRESULT>(SetImage(h, s, IMAGE_ICON, reinterpret_cast<HANDLE>(wp)));
    case STM_GETICON: return ImageOf(s, IMAGE_ICON);
    case STM_SETIMAGE: return reinterpret_cast<LRESULT>(SetImage(h, s, UINT(wp), reinterpret_cast<HANDLE>(lp)));
    case STM_GETIMAGE: return ImageOf(s, UINT(wp));
    default: return kTrace.Default(h, msg, wp, lp);
  }
}

}  // namespace

void RegisterStaticClass() {
  // CS_DBLCLKS is what makes WM_LBUTTONDBLCLK, and with it STN_DBLCLK, arrive.
  RegisterControl(WC_STATIC, ControlProc<StaticState, kTrace, StaticMessage>, CS_DBLCLKS | CS_PARENTDC);
}

}  // namespace gwes
