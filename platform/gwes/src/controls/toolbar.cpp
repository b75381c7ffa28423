// The tool bar ("ToolbarWindow32"): buttons with images from bitmaps or an
// image list, states, check groups, separators, and WM_COMMAND to the
// parent when a button is tapped. Image strips added as bitmaps take light
// grey (192, 192, 192) as their transparent colour.
#include <QPainter>

#include <algorithm>
#include <cstring>

// Any use of the common controls keeps their class registration in the program.
#include "gwes/commctrl.h"
#include "controls/control_util.h"
#include "controls/toolbar_state.h"
#include "gwes/controls.h"
#include "gwes/gdi_qt.h"
#include "gwes/menu.h"
#include "imagelist/imagelist_qt.h"
#include "wince/rsrc.h"

namespace gwes {
namespace {

constexpr int kSeparatorWidth = 6;

HIMAGELIST Images(const Toolbar& s) { return s.set ? s.set : s.own; }

int IndexOf(const Toolbar& s, int id) {
  for (size_t i = 0; i < s.buttons.size(); ++i)
    if (s.buttons[i].b.idCommand == id) return int(i);
  return -1;
}

std::u16string ButtonText(const Toolbar& s, const TBBUTTON& b) {
  if (b.iString == 0 || b.iString == -1) return {};
  if (b.iString > 0 && b.iString < 0x10000) {
    size_t i = size_t(b.iString);
    return i < s.strings.size() ? s.strings[i] : std::u16string();
  }
  return std::u16string(reinterpret_cast<const WCHAR*>(b.iString));
}

int TextWidth(HWND hwnd, const std::u16string& text) {
  HDC dc = GetDC(hwnd);
  HGDIOBJ old = SelectObject(dc, ControlFont(hwnd));
  std::u16string shown = text;
  shown.erase(std::remove(shown.begin(), shown.end(), u'&'), shown.end());
  SIZE sz{};
  GetTextExtentPoint32W(dc, shown.c_str(), int(shown.size()), &sz);
  SelectObject(dc, old);
  ReleaseDC(hwnd, dc);
  return sz.cx;
}

void Layout(HWND hwnd, Toolbar& s) {
  RECT rc;
  GetClientRect(hwnd, &rc);
  int x = s.indent;
  int top = std::max(0, int(rc.bottom - s.buttonH) / 2);
  for (ToolButton& tb : s.buttons) {
    if (tb.b.fsState & TBSTATE_HIDDEN) {
      tb.rect = RECT{x, top, x, top};
      continue;
    }
    int w;
    if (tb.b.fsStyle & TBSTYLE_SEP) w = tb.cx ? tb.cx : (tb.b.iBitmap > 0 ? tb.b.iBitmap : kSeparatorWidth);
    else if (tb.cx) w = tb.cx;
    else if (!tb.text.empty() && (tb.b.iBitmap == I_IMAGENONE || !Images(s))) w = TextWidth(hwnd, tb.text) + 12;
    else w = s.buttonW;
    tb.rect = RECT{x, top, x + w, top + s.buttonH};
    x += w;
  }
  InvalidateRect(hwnd, nullptr, TRUE);
}

// Draws an image, greyed and faded when the button is disabled.
void DrawImage(QPainter& p, HIMAGELIST images, int index, const QRect& cell, bool enabled) {
  QImage img = ImageListPicture(images, index);
  if (img.isNull()) return;
  if (!enabled) {
    QImage grey = img.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < grey.height(); ++y)
      for (int x = 0; x < grey.width(); ++x) {
        QRgb c = grey.pixel(x, y);
        int g = 128 + qGray(c) / 2;
        grey.setPixel(x, y, qRgba(g, g, g, qAlpha(c) / 2));
      }
    img = grey;
  }
  p.drawImage(cell.x() + (cell.width() - img.width()) / 2, cell.y() + (cell.height() - img.height()) / 2, img);
}

void Paint(HWND hwnd, Toolbar& s) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  RECT rc;
  GetClientRect(hwnd, &rc);
  FillSolid(dc, rc, s.commandBar ? RGB(0xD6, 0xDB, 0xE4) : kFaceColor);
  if (s.commandBar) {
    RECT line{0, 0, rc.right, 1};
    FillSolid(dc, line, RGB(0x8A, 0x94, 0xA6));
  }
  HGDIOBJ old = SelectObject(dc, ControlFont(hwnd));
  for (size_t i = 0; i < s.buttons.size(); ++i) {
    ToolButton& tb = s.buttons[i];
    if (tb.b.fsState & TBSTATE_HIDDEN) continue;
    RECT r = tb.rect;
    if (tb.b.fsStyle & TBSTYLE_SEP) {
      if (!tb.cx) {
        RECT line{(r.left + r.right) / 2, r.top + 3, (r.left + r.right) / 2 + 1, r.bottom - 3};
        FillSolid(dc, line, RGB(0x9A, 0xA2, 0xB0));
      }
      continue;
    }
    bool enabled = (tb.b.fsState & TBSTATE_ENABLED) != 0;
    bool down = (tb.b.fsState & (TBSTATE_PRESSED | TBSTATE_CHECKED)) != 0 || int(i) == s.pressed;
    if (down && enabled) {
      FillSolid(dc, r, (tb.b.fsState & TBSTATE_CHECKED) && int(i) != s.pressed ? RGB(0xEE, 0xF2, 0xF8)
                                                                             : RGB(0xA8, 0xB4, 0xC8));
      FrameSolid(dc, r, RGB(0x5A, 0x66, 0x7A));
    }
    bool hasImage = Images(s) && tb.b.iBitmap >= 0 && tb.b.iBitmap < ImageList_GetImageCount(Images(s));
    if (hasImage) {
      QPainter* p = gdi::PainterOf(dc);
      if (p) {
        QRect cell(r.left + (down ? 1 : 0), r.top + (down ? 1 : 0), r.right - r.left, r.bottom - r.top);
        DrawImage(*p, Images(s), tb.b.iBitmap, cell, enabled);
      }
    } else if (!tb.text.empty()) {
      RECT t = r;
      if (down) OffsetRect(&t, 1, 1);
      DrawTextIn(dc, tb.text, t, DT_CENTER | DT_VCENTER | DT_SINGLELINE, enabled ? kTextColor : kGrayTextColor);
    }
  }
  SelectObject(dc, old);
  EndPaint(hwnd, &ps);
}

bool SetStateBits(HWND hwnd, Toolbar& s, int id, BYTE bits, bool on) {
  int i = IndexOf(s, id);
  if (i < 0) return false;
  BYTE& st = s.buttons[size_t(i)].b.fsState;
  BYTE old = st;
  st = on ? BYTE(st | bits) : BYTE(st & ~bits);
  if ((old ^ st) & TBSTATE_HIDDEN) Layout(hwnd, s);
  else if (old != st) InvalidateRect(hwnd, &s.buttons[size_t(i)].rect, TRUE);
  return true;
}

ToolButton FromTbButton(const Toolbar& s, const TBBUTTON& b) {
  ToolButton tb;
  tb.b = b;
  tb.text = ButtonText(s, b);
  return tb;
}

int AddBitmap(HWND hwnd, Toolbar& s, int count, const TBADDBITMAP* add) {
  if (!add) return -1;
  HBITMAP bmp = nullptr;
  bool owned = false;
  if (add->hInst == HINST_COMMCTRL) {
    // The system's standard images are not provided; reserve blank ones so
    // that indexes stay as the caller counts them.
    if (!s.own) s.own = ImageList_Create(s.bitmapW, s.bitmapH, ILC_COLOR | ILC_MASK, count, 4);
    int first = ImageList_GetImageCount(s.own);
    ImageList_SetImageCount(s.own, UINT(first + std::max(count, 0)));
    return first;
  }
  if (!add->hInst) {
    bmp = reinterpret_cast<HBITMAP>(add->nID);
  } else {
    bmp = LoadBitmapW(add->hInst, MAKEINTRESOURCE(WORD(add->nID)));
    owned = true;
  }
  if (!bmp) return -1;
  BITMAP info{};
  GetObjectW(bmp, sizeof info, &info);
  if (count > 0 && info.bmWidth / count > 0) s.bitmapW = int(info.bmWidth / count);
  if (info.bmHeight > 0 && (!s.own || ImageList_GetImageCount(s.own) == 0)) s.bitmapH = int(info.bmHeight);
  if (!s.own) s.own = ImageList_Create(s.bitmapW, s.bitmapH, ILC_COLOR | ILC_MASK, count, 4);
  int first = ImageList_AddMasked(s.own, bmp, TB_TRANSPARENT_COLOR);
  if (owned) DeleteObject(bmp);
  Layout(hwnd, s);
  return first;
}

void Click(HWND hwnd, Toolbar& s, int i) {
  ToolButton& tb = s.buttons[size_t(i)];
  if (tb.b.fsStyle & TBSTYLE_CHECK) {
    if ((tb.b.fsStyle & TBSTYLE_GROUP) == TBSTYLE_GROUP) {
      // Check groups: the neighbours of the same group are released.
      for (int k = i - 1; k >= 0 && (s.buttons[size_t(k)].b.fsStyle & TBSTYLE_CHECKGROUP) == TBSTYLE_CHECKGROUP; --k)
        s.buttons[size_t(k)].b.fsState &= BYTE(~TBSTATE_CHECKED);
      for (size_t k = size_t(i) + 1;
           k < s.buttons.size() && (s.buttons[k].b.fsStyle & TBSTYLE_CHECKGROUP) == TBSTYLE_CHECKGROUP; ++k)
        s.buttons[k].b.fsState &= BYTE(~TBSTATE_CHECKED);
      tb.b.fsState |= TBSTATE_CHECKED;
    } else {
      tb.b.fsState ^= TBSTATE_CHECKED;
    }
    InvalidateRect(hwnd, nullptr, TRUE);
  }
  HWND target = ToolbarTarget(hwnd);
  if (target) SendMessageW(target, WM_COMMAND, MAKEWPARAM(WORD(tb.b.idCommand), BN_CLICKED), reinterpret_cast<LPARAM>(hwnd));
}

int HitButton(const Toolbar& s, POINT pt) {
  for (size_t i = 0; i < s.buttons.size(); ++i) {
    const ToolButton& tb = s.buttons[i];
    if (!(tb.b.fsState & TBSTATE_HIDDEN) && !(tb.b.fsStyle & TBSTYLE_SEP) && PtInRect(&tb.rect, pt)) return int(i);
  }
  return -1;
}

// Opens a drop-down button's menu (menu-bar buttons) above or below it.
void DropMenu(HWND hwnd, Toolbar& s, int i) {
  ToolButton& tb = s.buttons[size_t(i)];
  RECT r = tb.rect;
  MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT*>(&r), 2);
  s.pressed = i;
  InvalidateRect(hwnd, &tb.rect, TRUE);
  UpdateWindow(hwnd);
  HWND target = ToolbarTarget(hwnd);
  if (s.commandBar) {
    // The command bar's menus open above the whole bar.
    RECT wr;
    GetWindowRect(hwnd, &wr);
    r.top = wr.top;
    r.bottom = wr.bottom;
  }
  if (tb.menu) {
    TPMPARAMS tpm{sizeof tpm, r};
    HMENU menu = tb.menu;
    TrackPopupMenuEx(menu, TPM_LEFTALIGN | TPM_BOTTOMALIGN, r.left, r.top, target, &tpm);
  } else {
    NMTOOLBARW nm{};
    nm.iItem = tb.b.idCommand;
    nm.tbButton = tb.b;
    SendNotify(hwnd, &nm.hdr, TBN_DROPDOWN);
  }
  if (!IsWindow(hwnd)) return;
  if (Toolbar* st = ToolbarOf(hwnd)) st->pressed = -1;
  InvalidateRect(hwnd, nullptr, TRUE);
}

}  // namespace

Toolbar* ToolbarOf(HWND hwnd) { return StateOf<Toolbar>(hwnd); }

void LayoutToolbar(HWND hwnd) {
  if (Toolbar* s = ToolbarOf(hwnd)) Layout(hwnd, *s);
}

HWND ToolbarTarget(HWND hwnd) {
  Toolbar* s = ToolbarOf(hwnd);
  if (s && s->notify && IsWindow(s->notify)) return s->notify;
  return GetParent(hwnd);
}

LRESULT CALLBACK ToolbarProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  Toolbar* s = ToolbarOf(hwnd);
  if (!s && msg != WM_NCCREATE) return DefWindowProcW(hwnd, msg, wParam, lParam);
  switch (msg) {
    case WM_NCCREATE:
      SetState(hwnd, new Toolbar);
      break;
    case WM_NCDESTROY:
      if (s->own) ImageList_Destroy(s->own);
      for (ToolButton& tb : s->buttons)
        if (tb.menu && !s->menuBar) DestroyMenu(tb.menu);
      if (s->menuBar) DestroyMenu(s->menuBar);
      delete s;
      SetState<Toolbar>(hwnd, nullptr);
      break;
    case WM_SIZE:
      Layout(hwnd, *s);
      break;
    case WM_PAINT:
      Paint(hwnd, *s);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      POINT pt{short(LOWORD(lParam)), short(HIWORD(lParam))};
      int i = HitButton(*s, pt);
      if (i < 0 || !(s->buttons[size_t(i)].b.fsState & TBSTATE_ENABLED)) return 0;
      if (s->buttons[size_t(i)].b.fsStyle & TBSTYLE_DROPDOWN) {
        DropMenu(hwnd, *s, i);
        return 0;
      }
      s->pressed = i;
      SetCapture(hwnd);
      InvalidateRect(hwnd, &s->buttons[size_t(i)].rect, TRUE);
      return 0;
    }
    case WM_LBUTTONUP: {
      if (s->pressed < 0) return 0;
      int i = s->pressed;
      s->pressed = -1;
      ReleaseCapture();
      InvalidateRect(hwnd, nullptr, TRUE);
      POINT pt{short(LOWORD(lParam)), short(HIWORD(lParam))};
      if (size_t(i) < s->buttons.size() && PtInRect(&s->buttons[size_t(i)].rect, pt) &&
          (s->buttons[size_t(i)].b.fsState & TBSTATE_ENABLED))
        Click(hwnd, *s, i);
      return 0;
    }
    case WM_CAPTURECHANGED:
      if (s->pressed >= 0 && !(s->buttons.size() > size_t(s->pressed) &&
                               (s->buttons[size_t(s->pressed)].b.fsStyle & TBSTYLE_DROPDOWN))) {
        s->pressed = -1;
        InvalidateRect(hwnd, nullptr, TRUE);
      }
      return 0;

    case TB_BUTTONSTRUCTSIZE:
      return 0;
    case TB_ADDBITMAP:
      return AddBitmap(hwnd, *s, int(wParam), reinterpret_cast<const TBADDBITMAP*>(lParam));
    case TB_ADDBUTTONSW: {
      auto* b = reinterpret_cast<const TBBUTTON*>(lParam);
      if (!b) return FALSE;
      for (UINT k = 0; k < UINT(wParam); ++k) s->buttons.push_back(FromTbButton(*s, b[k]));
      Layout(hwnd, *s);
      return TRUE;
    }
    case TB_INSERTBUTTONW: {
      auto* b = reinterpret_cast<const TBBUTTON*>(lParam);
      if (!b) return FALSE;
      size_t at = std::min(size_t(std::max<WPARAM>(wParam, 0)), s->buttons.size());
      s->buttons.insert(s->buttons.begin() + long(at), FromTbButton(*s, *b));
      Layout(hwnd, *s);
      return TRUE;
    }
    case TB_DELETEBUTTON:
      if (wParam >= s->buttons.size()) return FALSE;
      s->buttons.erase(s->buttons.begin() + long(wParam));
      Layout(hwnd, *s);
      return TRUE;
    case TB_GETBUTTON:
      if (wParam >= s->buttons.size() || !lParam) return FALSE;
      *reinterpret_cast<TBBUTTON*>(lParam) = s->buttons[wParam].b;
      return TRUE;
    case TB_BUTTONCOUNT:
      return LRESULT(s->buttons.size());
    case TB_COMMANDTOINDEX:
      return IndexOf(*s, int(wParam));
    case TB_ENABLEBUTTON:
      return SetStateBits(hwnd, *s, int(wParam), TBSTATE_ENABLED, LOWORD(lParam) != 0);
    case TB_CHECKBUTTON:
      return SetStateBits(hwnd, *s, int(wParam), TBSTATE_CHECKED, LOWORD(lParam) != 0);
    case TB_PRESSBUTTON:
      return SetStateBits(hwnd, *s, int(wParam), TBSTATE_PRESSED, LOWORD(lParam) != 0);
    case TB_HIDEBUTTON:
      return SetStateBits(hwnd, *s, int(wParam), TBSTATE_HIDDEN, LOWORD(lParam) != 0);
    case TB_INDETERMINATE:
      return SetStateBits(hwnd, *s, int(wParam), TBSTATE_INDETERMINATE, LOWORD(lParam) != 0);
    case TB_ISBUTTONENABLED:
    case TB_ISBUTTONCHECKED:
    case TB_ISBUTTONPRESSED:
    case TB_ISBUTTONHIDDEN: {
      int i = IndexOf(*s, int(wParam));
      if (i < 0) return FALSE;
      BYTE bit = msg == TB_ISBUTTONENABLED   ? TBSTATE_ENABLED
                 : msg == TB_ISBUTTONCHECKED ? TBSTATE_CHECKED
                 : msg == TB_ISBUTTONPRESSED ? TBSTATE_PRESSED
                                             : TBSTATE_HIDDEN;
      return (s->buttons[size_t(i)].b.fsState & bit) != 0;
    }
    case TB_SETSTATE: {
      int i = IndexOf(*s, int(wParam));
      if (i < 0) return FALSE;
      BYTE old = s->buttons[size_t(i)].b.fsState;
      s->buttons[size_t(i)].b.fsState = BYTE(LOWORD(lParam));
      if ((old ^ BYTE(LOWORD(lParam))) & TBSTATE_HIDDEN) Layout(hwnd, *s);
      else InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    }
    case TB_GETSTATE: {
      int i = IndexOf(*s, int(wParam));
      return i < 0 ? -1 : s->buttons[size_t(i)].b.fsState;
    }
    case TB_GETITEMRECT:
    case TB_GETRECT: {
      int i = msg == TB_GETRECT ? IndexOf(*s, int(wParam)) : int(wParam);
      if (i < 0 || size_t(i) >= s->buttons.size() || !lParam) return FALSE;
      *reinterpret_cast<RECT*>(lParam) = s->buttons[size_t(i)].rect;
      return TRUE;
    }
    case TB_SETBUTTONSIZE:
      s->buttonW = std::max(1, int(LOWORD(lParam)));
      s->buttonH = std::max(1, int(HIWORD(lParam)));
      Layout(hwnd, *s);
      return TRUE;
    case TB_GETBUTTONSIZE:
      return MAKELONG(WORD(s->buttonW), WORD(s->buttonH));
    case TB_SETBUTTONWIDTH:
      return TRUE;
    case TB_SETBITMAPSIZE:
      s->bitmapW = std::max(1, int(LOWORD(lParam)));
      s->bitmapH = std::max(1, int(HIWORD(lParam)));
      return TRUE;
    case TB_SETIMAGELIST: {
      HIMAGELIST old = s->set;
      s->set = reinterpret_cast<HIMAGELIST>(lParam);
      Layout(hwnd, *s);
      return reinterpret_cast<LRESULT>(old);
    }
    case TB_GETIMAGELIST:
      return reinterpret_cast<LRESULT>(Images(*s));
    case TB_SETDISABLEDIMAGELIST:
      return 0;
    case TB_SETINDENT:
      s->indent = int(wParam);
      Layout(hwnd, *s);
      return TRUE;
    case TB_SETPARENT: {
      HWND old = ToolbarTarget(hwnd);
      s->notify = reinterpret_cast<HWND>(wParam);
      return reinterpret_cast<LRESULT>(old);
    }
    case TB_SETSTYLE:
      SetWindowLongW(hwnd, GWL_STYLE, LONG((GetWindowLongW(hwnd, GWL_STYLE) & 0xFFFF0000) | (lParam & 0xFFFF)));
      return 0;
    case TB_GETSTYLE:
      return GetWindowLongW(hwnd, GWL_STYLE) & 0xFFFF;
    case TB_AUTOSIZE:
      Layout(hwnd, *s);
      return 0;
    case TB_ADDSTRINGW: {
      int first = int(s->strings.size());
      if (wParam) {
        WCHAR buf[256];
        int n = LoadStringW(reinterpret_cast<HINSTANCE>(wParam), UINT(lParam), buf, 256);
        if (n <= 0) return -1;
        s->strings.emplace_back(buf, size_t(n));
        return first;
      }
      for (auto* p = reinterpret_cast<const WCHAR*>(lParam); p && *p;) {
        std::u16string one(p);
        s->strings.push_back(one);
        p += one.size() + 1;
      }
      return first;
    }
    case TB_GETBUTTONTEXTW: {
      int i = IndexOf(*s, int(wParam));
      if (i < 0) return -1;
      return CopyOut(s->buttons[size_t(i)].text, lParam);
    }
    case TB_SETBUTTONINFOW:
    case TB_GETBUTTONINFOW: {
      auto* info = reinterpret_cast<TBBUTTONINFOW*>(lParam);
      if (!info) return msg == TB_SETBUTTONINFOW ? FALSE : -1;
      int i = (info->dwMask & TBIF_BYINDEX) ? int(wParam) : IndexOf(*s, int(wParam));
      if (i < 0 || size_t(i) >= s->buttons.size()) return msg == TB_SETBUTTONINFOW ? FALSE : -1;
      ToolButton& tb = s->buttons[size_t(i)];
      if (msg == TB_GETBUTTONINFOW) {
        if (info->dwMask & TBIF_COMMAND) info->idCommand = tb.b.idCommand;
        if (info->dwMask & TBIF_IMAGE) info->iImage = tb.b.iBitmap;
        if (info->dwMask & TBIF_STATE) info->fsState = tb.b.fsState;
        if (info->dwMask & TBIF_STYLE) info->fsStyle = tb.b.fsStyle;
        if (info->dwMask & TBIF_LPARAM) info->lParam = tb.b.dwData;
        if (info->dwMask & TBIF_SIZE) info->cx = WORD(tb.rect.right - tb.rect.left);
        if ((info->dwMask & TBIF_TEXT) && info->pszText && info->cchText > 0) {
          size_t n = std::min(tb.text.size(), size_t(info->cchText - 1));
          std::copy(tb.text.begin(), tb.text.begin() + long(n), info->pszText);
          info->pszText[n] = 0;
        }
        return i;
      }
      if (info->dwMask & TBIF_COMMAND) tb.b.idCommand = info->idCommand;
      if (info->dwMask & TBIF_IMAGE) tb.b.iBitmap = info->iImage;
      if (info->dwMask & TBIF_STATE) tb.b.fsState = info->fsState;
      if (info->dwMask & TBIF_STYLE) tb.b.fsStyle = info->fsStyle;
      if (info->dwMask & TBIF_LPARAM) tb.b.dwData = info->lParam;
      if (info->dwMask & TBIF_SIZE) tb.cx = info->cx;
      if ((info->dwMask & TBIF_TEXT) && info->pszText) tb.text = info->pszText;
      Layout(hwnd, *s);
      return TRUE;
    }
    default:
      break;
  }
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

void RegisterToolbarClass() {
  WNDCLASSW wc{};
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = ToolbarProc;
  wc.cbWndExtra = sizeof(void*);
  wc.lpszClassName = TOOLBARCLASSNAMEW;
  RegisterControlClass(wc);
}

}  // namespace gwes
