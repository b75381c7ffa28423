// The "STATIC" class: text, icons, bitmaps, rectangles and frames.
#include "controls/control_trace.h"
#include "controls/control_util.h"
#include "window/window.h"

namespace gwes {
namespace {

const ControlTrace kTrace("static", "STM_");

struct StaticState {
  HANDLE image = nullptr;
  UINT imageType = IMAGE_BITMAP;
};

void Paint(HWND h, StaticState* s, HDC dc) {
  RECT rc;
  GetClientRect(h, &rc);
  DWORD style = DWORD(GetWindowLongW(h, GWL_STYLE));
  UINT type = style & SS_TYPEMASK;
  switch (type) {
    case SS_BLACKRECT:
    case SS_GRAYRECT:
    case SS_WHITERECT: {
      int stock = type == SS_BLACKRECT ? BLACK_BRUSH : type == SS_GRAYRECT ? GRAY_BRUSH : WHITE_BRUSH;
      FillRect(dc, &rc, static_cast<HBRUSH>(GetStockObject(stock)));
      return;
    }
    case SS_BLACKFRAME:
    case SS_GRAYFRAME:
    case SS_WHITEFRAME: {
      int stock = type == SS_BLACKFRAME ? BLACK_BRUSH : type == SS_GRAYFRAME ? GRAY_BRUSH : WHITE_BRUSH;
      FrameRect(dc, &rc, static_cast<HBRUSH>(GetStockObject(stock)));
      return;
    }
    case SS_ETCHEDHORZ:
    case SS_ETCHEDVERT:
    case SS_ETCHEDFRAME:
      DrawEdge(dc, &rc, EDGE_ETCHED,
               type == SS_ETCHEDHORZ ? BF_TOP : type == SS_ETCHEDVERT ? BF_LEFT : BF_RECT);
      return;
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
  HBRUSH bg = ParentColorBrush(h, dc, WM_CTLCOLORSTATIC);
  if (bg) FillRect(dc, &rc, bg);
  if (type == SS_ICON) {
    if (s->image) {
      int x = 0, y = 0;
      if (style & SS_CENTERIMAGE) {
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
  if (style & SS_CENTERIMAGE) fmt = (fmt & ~DT_WORDBREAK) | DT_SINGLELINE | DT_VCENTER;
  if (style & SS_ENDELLIPSIS) fmt |= DT_END_ELLIPSIS;
  SetBkMode(dc, TRANSPARENT);
  if (!IsWindowEnabled(h)) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  DrawTextW(dc, text.c_str(), int(text.size()), &rc, fmt);
  SelectObject(dc, oldFont);
}

HANDLE SetImage(HWND h, StaticState* s, UINT type, HANDLE image) {
  HANDLE old = s->image;
  s->image = image;
  s->imageType = type;
  InvalidateRect(h, nullptr, TRUE);
  return old;
}

LRESULT CALLBACK StaticProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  kTrace.Message(h, msg, wp, lp);
  auto* s = StateOf<StaticState>(h);
  switch (msg) {
    case WM_NCCREATE: {
      auto* st = new StaticState;
      SetWindowLongPtrW(h, 0, reinterpret_cast<LONG_PTR>(st));
      auto* cs = reinterpret_cast<CREATESTRUCTW*>(lp);
      UINT type = cs ? UINT(cs->style) & SS_TYPEMASK : 0;
      if (cs && (type == SS_ICON || type == SS_BITMAP) && cs->lpszName) {
        LPCWSTR name = IsOrdinalTitle(cs->lpszName) ? MAKEINTRESOURCE(cs->lpszName[1]) : cs->lpszName;
        if (name && (IS_INTRESOURCE(name) || *name)) {
          st->imageType = type == SS_ICON ? IMAGE_ICON : IMAGE_BITMAP;
          st->image = LoadImageW(cs->hInstance, name, st->imageType, 0, 0, 0);
        }
        return TRUE;
      }
      return kTrace.Default(h, msg, wp, lp);
    }
    case WM_NCDESTROY:
      delete s;
      SetWindowLongPtrW(h, 0, 0);
      return 0;
    default:
      break;
  }
  if (!s) return kTrace.Default(h, msg, wp, lp);
  switch (msg) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(h, &ps);
      Paint(h, s, dc);
      EndPaint(h, &ps);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;
    case WM_NCHITTEST:
      return (GetWindowLongW(h, GWL_STYLE) & SS_NOTIFY) ? HTCLIENT : HTTRANSPARENT;
    case WM_GETDLGCODE:
      return DLGC_STATIC;
    case WM_LBUTTONDOWN:
      if (GetWindowLongW(h, GWL_STYLE) & SS_NOTIFY) NotifyParent(h, STN_CLICKED);
      return 0;
    case WM_LBUTTONDBLCLK:
      if (GetWindowLongW(h, GWL_STYLE) & SS_NOTIFY) NotifyParent(h, STN_DBLCLK);
      return 0;
    case WM_ENABLE:
      InvalidateRect(h, nullptr, TRUE);
      if (GetWindowLongW(h, GWL_STYLE) & SS_NOTIFY) NotifyParent(h, wp ? STN_ENABLE : STN_DISABLE);
      return 0;
    case WM_SETTEXT: {
      LRESULT r = DefWindowProcW(h, msg, wp, lp);
      InvalidateRect(h, nullptr, TRUE);
      return r;
    }
    case STM_SETICON:
      return reinterpret_cast<LRESULT>(SetImage(h, s, IMAGE_ICON, reinterpret_cast<HANDLE>(wp)));
    case STM_GETICON:
      return s->imageType == IMAGE_ICON ? reinterpret_cast<LRESULT>(s->image) : 0;
    case STM_SETIMAGE:
      return reinterpret_cast<LRESULT>(SetImage(h, s, UINT(wp), reinterpret_cast<HANDLE>(lp)));
    case STM_GETIMAGE:
      return UINT(wp) == s->imageType ? reinterpret_cast<LRESULT>(s->image) : 0;
    default:
      return kTrace.Default(h, msg, wp, lp);
  }
}

}  // namespace

void RegisterStaticClass() {
  WNDCLASSW wc{};
  wc.style = CS_DBLCLKS | CS_PARENTDC;
  wc.lpfnWndProc = StaticProc;
  wc.cbWndExtra = sizeof(LONG_PTR);
  wc.lpszClassName = WC_STATIC;
  RegisterControlClass(wc);
}

}  // namespace gwes
