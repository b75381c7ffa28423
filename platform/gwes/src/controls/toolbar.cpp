// The tool bar ("ToolbarWindow32"): buttons with images from bitmaps or an
// image list, states, check groups, separators, and WM_COMMAND to the
// parent when a button is tapped. Image strips added as bitmaps take light
// grey (192, 192, 192) as their transparent colour.
#include <QPainter>

#include <algorithm>
#include <cstring>

// Any use of the common controls keeps their class registration in the program.
#include "gwes/commctrl.h"
#include "controls/control_trace.h"
#include "controls/control_util.h"
#include "controls/toolbar_state.h"
#include "gwes/controls.h"
#include "gwes/gdi_qt.h"
#include "gwes/menu.h"
#include "imagelist/imagelist_qt.h"
#include "wince/rsrc.h"

namespace gwes {
namespace {

// Holds a row of buttons per window, lays them out from left to right, paints them and turns taps
// into WM_COMMAND for the target window. Each button's rectangle is computed by Layout and then
// used by painting, hit testing and the rectangle queries, so a change to buttons, widths, indent
// or images has to end in Layout. A press marks the button in pressed and takes the capture; the
// release over the same button leads to Click, while a drop-down button opens its menu at the
// press. Messages name buttons partly by command id, through IndexOf, and partly by index.
constexpr int kSeparatorWidth = 6;

const ControlTrace kTrace("toolbar", "TB_");

// A list given by the program wins over the one built from added bitmaps; null when there is
// neither.
HIMAGELIST Images(const Toolbar& s) { return s.set ? s.set : s.own; }

// Gives the first match when ids repeat, and -1 for an unknown id, which callers must test before
// indexing.
int IndexOf(const Toolbar& s, int id) {
  for (size_t i = 0; i < s.buttons.size(); ++i)
    if (s.buttons[i].b.idCommand == id) return int(i);
  return -1;
}

// The field iString holds either an index or a pointer: values below 0x10000 look into the added
// strings, larger ones are read as text. 0 and -1 mean no text, and an index past the list gives
// an empty one.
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
  // The ampersand marks the access key and isn't drawn as a character, so it mustn't add to the
  // width.
  shown.erase(std::remove(shown.begin(), shown.end(), u'&'), shown.end());
  SIZE sz{};
  GetTextExtentPoint32W(dc, shown.c_str(), int(shown.size()), &sz);
  // The control's font goes out of the DC before the DC is released.
  SelectObject(dc, old);
  ReleaseDC(hwnd, dc);
  return sz.cx;
}

void Layout(HWND hwnd, Toolbar& s) {
  RECT rc;
  GetClientRect(hwnd, &rc);
  int x = s.indent;
  // Centres the buttons vertically: a bar 26 high with buttons of 22 starts them at 2. A bar lower
  // than its buttons starts them at 0.
  int top = std::max(0, int(rc.bottom - s.buttonH) / 2);
  for (ToolButton& tb : s.buttons) {
    if (tb.b.fsState & TBSTATE_HIDDEN) {
      // A hidden button gets an empty rectangle and takes no room, so the next one moves up to its
      // place.
      tb.rect = RECT{x, top, x, top};
      continue;
    }
    int w;
    // A width set through TB_SETBUTTONINFO comes first; for a separator iBitmap is next, as a
    // width rather than an image index, and then the default.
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
    // In this format pixel and setPixel work with plain colour and alpha values, as the mixing
    // below needs.
    QImage grey = img.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < grey.height(); ++y)
      for (int x = 0; x < grey.width(); ++x) {
        QRgb c = grey.pixel(x, y);
        // Lifts the grey into the upper half: black becomes 128, 200 becomes 228 and white stays
        // 255. Halving the alpha then lets the bar show through.
        int g = 128 + qGray(c) / 2;
        grey.setPixel(x, y, qRgba(g, g, g, qAlpha(c) / 2));
      }
    img = grey;
  }
  // The image keeps its size and is centred; it isn't scaled to the cell.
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
      // A separator with an explicit width is an empty gap; the others get a thin line in the
      // middle.
      if (!tb.cx) {
        RECT line{(r.left + r.right) / 2, r.top + 3, (r.left + r.right) / 2 + 1, r.bottom - 3};
        FillSolid(dc, line, RGB(0x9A, 0xA2, 0xB0));
      }
      continue;
    }
    bool enabled = (tb.b.fsState & TBSTATE_ENABLED) != 0;
    // A button looks down through its own state bits or while the stylus holds it.
    bool down = (tb.b.fsState & (TBSTATE_PRESSED | TBSTATE_CHECKED)) != 0 || int(i) == s.pressed;
    if (down && enabled) {
      // A checked button at rest is lighter than one being held, so both can be told apart.
      FillSolid(dc, r, (tb.b.fsState & TBSTATE_CHECKED) && int(i) != s.pressed ? RGB(0xEE, 0xF2, 0xF8)
                                                                             : RGB(0xA8, 0xB4, 0xC8));
      FrameSolid(dc, r, RGB(0x5A, 0x66, 0x7A));
    }
    // The index may be I_IMAGENONE or lie past the list; such a button falls back to its text.
    bool hasImage = Images(s) && tb.b.iBitmap >= 0 && tb.b.iBitmap < ImageList_GetImageCount(Images(s));
    if (hasImage) {
      QPainter* p = gdi::PainterOf(dc);
      if (p) {
        // Moving the content by one pixel makes the button look pressed in.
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
  // Hiding or showing moves the buttons after it, so it needs a new layout; for other bits
  // repainting this button is enough, and an unchanged state costs nothing.
  if ((old ^ st) & TBSTATE_HIDDEN) Layout(hwnd, s);
  else if (old != st) InvalidateRect(hwnd, &s.buttons[size_t(i)].rect, TRUE);
  return true;
}

ToolButton FromTbButton(const Toolbar& s, const TBBUTTON& b) {
  ToolButton tb;
  tb.b = b;
  // The text is looked up and copied now. Strings that a button names by index must therefore be
  // added before the button.
  tb.text = ButtonText(s, b);
  return tb;
}

// Returns the index of the first new image, which buttons use in iBitmap, or -1 when there is no
// bitmap to add.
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
    // With no module nID is itself a bitmap handle, which stays the caller's; one loaded from a
    // module is deleted below.
    bmp = reinterpret_cast<HBITMAP>(add->nID);
  } else {
    bmp = LoadBitmapW(add->hInst, MAKEINTRESOURCE(WORD(add->nID)));
    owned = true;
  }
  if (!bmp) return -1;
  BITMAP info{};
  GetObjectW(bmp, sizeof info, &info);
  // The strip's width divided by the count gives the image width: 160 pixels for 10 images make
  // 16. This has to come before ImageList_Create, which fixes the size of the images.
  if (count > 0 && info.bmWidth / count > 0) s.bitmapW = int(info.bmWidth / count);
  if (info.bmHeight > 0 && (!s.own || ImageList_GetImageCount(s.own) == 0)) s.bitmapH = int(info.bmHeight);
  if (!s.own) s.own = ImageList_Create(s.bitmapW, s.bitmapH, ILC_COLOR | ILC_MASK, count, 4);
  int first = ImageList_AddMasked(s.own, bmp, TB_TRANSPARENT_COLOR);
  // The image list keeps its own copy of the pixels, so the loaded bitmap can go.
  if (owned) DeleteObject(bmp);
  Layout(hwnd, s);
  return first;
}

// Settles the check state first and sends WM_COMMAND last, so a handler that asks for the state
// gets the new one. Nothing is read from the button after the message, since the handler may
// change the buttons or destroy the bar.
void Click(HWND hwnd, Toolbar& s, int i) {
  ToolButton& tb = s.buttons[size_t(i)];
  if (tb.b.fsStyle & TBSTYLE_CHECK) {
    // A group is an unbroken run of check-group buttons; a separator or any other button ends it
    // in either direction. The tapped button ends up checked even if it was before, so a group
    // can't be emptied by a tap.
    if ((tb.b.fsStyle & TBSTYLE_GROUP) == TBSTYLE_GROUP) {
      // Check groups: the neighbours of the same group are released.
      for (int k = i - 1; k >= 0 && (s.buttons[size_t(k)].b.fsStyle & TBSTYLE_CHECKGROUP) == TBSTYLE_CHECKGROUP; --k)
        s.buttons[size_t(k)].b.fsState &= BYTE(~TBSTATE_CHECKED);
      for (size_t k = size_t(i) + 1;
           k < s.buttons.size() && (s.buttons[k].b.fsStyle & TBSTYLE_CHECKGROUP) == TBSTYLE_CHECKGROUP; ++k)
        s.buttons[k].b.fsState &= BYTE(~TBSTATE_CHECKED);
      tb.b.fsState |= TBSTATE_CHECKED;
    } else {
      // A check button outside a group simply flips.
      tb.b.fsState ^= TBSTATE_CHECKED;
    }
    InvalidateRect(hwnd, nullptr, TRUE);
  }
  HWND target = ToolbarTarget(hwnd);
  // The command id is cut to 16 bits to fit beside the notification code.
  if (target) SendMessageW(target, WM_COMMAND, MAKEWPARAM(WORD(tb.b.idCommand), BN_CLICKED), reinterpret_cast<LPARAM>(hwnd));
}

int HitButton(const Toolbar& s, POINT pt) {
  for (size_t i = 0; i < s.buttons.size(); ++i) {
    const ToolButton& tb = s.buttons[i];
    // Hidden buttons and separators can't be hit. Disabled ones can, and callers test for that
    // themselves.
    if (!(tb.b.fsState & TBSTATE_HIDDEN) && !(tb.b.fsStyle & TBSTYLE_SEP) && PtInRect(&tb.rect, pt)) return int(i);
  }
  return -1;
}

// Opens a drop-down button's menu (menu-bar buttons) above or below it.
void DropMenu(HWND hwnd, Toolbar& s, int i) {
  ToolButton& tb = s.buttons[size_t(i)];
  RECT r = tb.rect;
  // A RECT is two points in memory, so both corners are turned into screen coordinates in one
  // call, as the menu needs.
  MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT*>(&r), 2);
  s.pressed = i;
  InvalidateRect(hwnd, &tb.rect, TRUE);
  // Paints the pressed look at once, because the menu runs its own loop before this function goes
  // on.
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
    // The rectangle is the area the menu should keep clear: the button, or with a command bar its
    // full height.
    TPMPARAMS tpm{sizeof tpm, r};
    HMENU menu = tb.menu;
    TrackPopupMenuEx(menu, TPM_LEFTALIGN | TPM_BOTTOMALIGN, r.left, r.top, target, &tpm);
  } else {
    // A button without a menu leaves it to the program, which can show its own in answer to
    // TBN_DROPDOWN.
    NMTOOLBARW nm{};
    nm.iItem = tb.b.idCommand;
    nm.tbButton = tb.b;
    SendNotify(hwnd, &nm.hdr, TBN_DROPDOWN);
  }
  // The menu or the notification may have destroyed the bar or changed its buttons. The state is
  // therefore fetched again by handle, and s and tb aren't used from here on.
  if (!IsWindow(hwnd)) return;
  if (Toolbar* st = ToolbarOf(hwnd)) st->pressed = -1;
  InvalidateRect(hwnd, nullptr, TRUE);
}

}  // namespace

Toolbar* ToolbarOf(HWND hwnd) { return StateOf<Toolbar>(hwnd); }

void LayoutToolbar(HWND hwnd) {
  if (Toolbar* s = ToolbarOf(hwnd)) Layout(hwnd, *s);
}

// A window set with TB_SETPARENT receives the commands as long as it exists; after that, or
// without one, the real parent does.
HWND ToolbarTarget(HWND hwnd) {
  Toolbar* s = ToolbarOf(hwnd);
  if (s && s->notify && IsWindow(s->notify)) return s->notify;
  return GetParent(hwnd);
}

namespace {

// ---- Message handlers -------------------------------------------------------

LRESULT OnNcDestroy(HWND hwnd, Toolbar& s, WPARAM wParam, LPARAM lParam) {
  // Only the list built from bitmaps is destroyed; one set by TB_SETIMAGELIST is left to the
  // program.
  if (s.own) ImageList_Destroy(s.own);
  for (ToolButton& tb : s.buttons)
    if (tb.menu && !s.menuBar) DestroyMenu(tb.menu);
  // DestroyMenu also destroys submenus, so with a menu bar the buttons' menus aren't destroyed one
  // by one above.
  if (s.menuBar) DestroyMenu(s.menuBar);
  return kTrace.Default(hwnd, WM_NCDESTROY, wParam, lParam);
}

LRESULT OnSize(HWND hwnd, Toolbar& s, WPARAM wParam, LPARAM lParam) {
  Layout(hwnd, s);
  return kTrace.Default(hwnd, WM_SIZE, wParam, lParam);
}

LRESULT OnPaint(HWND hwnd, Toolbar& s) {
  Paint(hwnd, s);
  return 0;
}

bool Enabled(const ToolButton& tb) { return (tb.b.fsState & TBSTATE_ENABLED) != 0; }

LRESULT OnButtonDown(HWND hwnd, Toolbar& s, LPARAM lParam) {
  // The casts to short keep the sign, since coordinates can be negative while the mouse is
  // captured.
  POINT pt{short(LOWORD(lParam)), short(HIWORD(lParam))};
  int i = HitButton(s, pt);
  if (i < 0 || !Enabled(s.buttons[size_t(i)])) return 0;
  // Drop-down buttons act on the press and take no capture, so no click follows on the release.
  if (s.buttons[size_t(i)].b.fsStyle & TBSTYLE_DROPDOWN) {
    DropMenu(hwnd, s, i);
    return 0;
  }
  s.pressed = i;
  SetCapture(hwnd);
  InvalidateRect(hwnd, &s.buttons[size_t(i)].rect, TRUE);
  return 0;
}

LRESULT OnButtonUp(HWND hwnd, Toolbar& s, LPARAM lParam) {
  if (s.pressed < 0) return 0;
  int i = s.pressed;
  // Reset before ReleaseCapture, whose WM_CAPTURECHANGED then finds nothing pressed and returns.
  // The index is kept in i for the test below.
  s.pressed = -1;
  ReleaseCapture();
  InvalidateRect(hwnd, nullptr, TRUE);
  POINT pt{short(LOWORD(lParam)), short(HIWORD(lParam))};
  // Sliding off the button before lifting cancels the tap. The bounds and the enabled state are
  // tested again because the buttons may have changed since the press.
  if (size_t(i) < s.buttons.size() && PtInRect(&s.buttons[size_t(i)].rect, pt) && Enabled(s.buttons[size_t(i)]))
    Click(hwnd, s, i);
  return 0;
}

LRESULT OnCaptureChanged(HWND hwnd, Toolbar& s) {
  // A drop-down button stays down while its menu is open.
  bool dropDown = size_t(s.pressed) < s.buttons.size() && (s.buttons[size_t(s.pressed)].b.fsStyle & TBSTYLE_DROPDOWN);
  if (s.pressed < 0 || dropDown) return 0;
  s.pressed = -1;
  InvalidateRect(hwnd, nullptr, TRUE);
  return 0;
}

// ---- Buttons

LRESULT OnAddButtons(HWND hwnd, Toolbar& s, WPARAM wParam, LPARAM lParam) {
  auto* b = reinterpret_cast<const TBBUTTON*>(lParam);
  if (!b) return FALSE;
  for (UINT k = 0; k < UINT(wParam); ++k) s.buttons.push_back(FromTbButton(s, b[k]));
  // One layout after the whole batch, rather than one per button.
  Layout(hwnd, s);
  return TRUE;
}

LRESULT OnInsertButton(HWND hwnd, Toolbar& s, WPARAM wParam, LPARAM lParam) {
  auto* b = reinterpret_cast<const TBBUTTON*>(lParam);
  if (!b) return FALSE;
  // A position past the end appends the button.
  size_t at = std::min(size_t(wParam), s.buttons.size());
  s.buttons.insert(s.buttons.begin() + long(at), FromTbButton(s, *b));
  Layout(hwnd, s);
  return TRUE;
}

LRESULT OnDeleteButton(HWND hwnd, Toolbar& s, WPARAM wParam) {
  if (wParam >= s.buttons.size()) return FALSE;
  s.buttons.erase(s.buttons.begin() + long(wParam));
  Layout(hwnd, s);
  return TRUE;
}

LRESULT OnGetButton(const Toolbar& s, WPARAM wParam, LPARAM lParam) {
  if (wParam >= s.buttons.size() || !lParam) return FALSE;
  *reinterpret_cast<TBBUTTON*>(lParam) = s.buttons[wParam].b;
  return TRUE;
}

LRESULT OnSetStateBit(HWND hwnd, Toolbar& s, BYTE bit, WPARAM wParam, LPARAM lParam) {
  // The new state is in the low word of lParam; the result tells whether the id was found, not
  // whether anything changed.
  return SetStateBits(hwnd, s, int(wParam), bit, LOWORD(lParam) != 0);
}

LRESULT OnIsState(const Toolbar& s, BYTE bit, WPARAM wParam) {
  int i = IndexOf(s, int(wParam));
  return i >= 0 && (s.buttons[size_t(i)].b.fsState & bit) != 0;
}

LRESULT OnSetState(HWND hwnd, Toolbar& s, WPARAM wParam, LPARAM lParam) {
  int i = IndexOf(s, int(wParam));
  if (i < 0) return FALSE;
  BYTE old = s.buttons[size_t(i)].b.fsState;
  // Replaces all state bits at once, so a caller that leaves out TBSTATE_ENABLED disables the
  // button.
  s.buttons[size_t(i)].b.fsState = BYTE(LOWORD(lParam));
  if ((old ^ BYTE(LOWORD(lParam))) & TBSTATE_HIDDEN) Layout(hwnd, s);
  else InvalidateRect(hwnd, nullptr, TRUE);
  return TRUE;
}

LRESULT OnGetState(const Toolbar& s, WPARAM wParam) {
  int i = IndexOf(s, int(wParam));
  // -1 marks an unknown id, as 0 is a valid state.
  return i < 0 ? -1 : s.buttons[size_t(i)].b.fsState;
}

// TB_GETITEMRECT takes an index, TB_GETRECT a command id.
LRESULT OnGetRect(const Toolbar& s, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Both ways end in an index, which is checked once below. A hidden button answers with its empty
  // rectangle.
  int i = msg == TB_GETRECT ? IndexOf(s, int(wParam)) : int(wParam);
  if (i < 0 || size_t(i) >= s.buttons.size() || !lParam) return FALSE;
  *reinterpret_cast<RECT*>(lParam) = s.buttons[size_t(i)].rect;
  return TRUE;
}

// ---- Sizes, images and the rest

LRESULT OnSetButtonSize(HWND hwnd, Toolbar& s, LPARAM lParam) {
  // At least one pixel each way, so a size of 0 can't make buttons vanish.
  s.buttonW = std::max(1, int(LOWORD(lParam)));
  s.buttonH = std::max(1, int(HIWORD(lParam)));
  Layout(hwnd, s);
  return TRUE;
}

LRESULT OnSetBitmapSize(Toolbar& s, LPARAM lParam) {
  // Serves image lists created later; a list that already exists keeps the size of its images.
  s.bitmapW = std::max(1, int(LOWORD(lParam)));
  s.bitmapH = std::max(1, int(HIWORD(lParam)));
  return TRUE;
}

LRESULT OnSetImageList(HWND hwnd, Toolbar& s, LPARAM lParam) {
  HIMAGELIST old = s.set;
  s.set = reinterpret_cast<HIMAGELIST>(lParam);
  // Whether a text button is measured by its text depends on there being a list, so widths can
  // change here. A null list returns the bar to its own images.
  Layout(hwnd, s);
  return reinterpret_cast<LRESULT>(old);
}

LRESULT OnSetIndent(HWND hwnd, Toolbar& s, WPARAM wParam) {
  s.indent = int(wParam);
  Layout(hwnd, s);
  return TRUE;
}

LRESULT OnSetParent(HWND hwnd, Toolbar& s, WPARAM wParam) {
  // Answers with the window that really received the commands, so it is the parent if none had
  // been set.
  HWND old = ToolbarTarget(hwnd);
  s.notify = reinterpret_cast<HWND>(wParam);
  return reinterpret_cast<LRESULT>(old);
}

LRESULT OnSetStyle(HWND hwnd, LPARAM lParam) {
  // Only the low 16 bits, the control's own styles, are replaced; the general window styles in the
  // high half stay.
  SetWindowLongW(hwnd, GWL_STYLE, LONG((GetWindowLongW(hwnd, GWL_STYLE) & 0xFFFF0000) | (lParam & 0xFFFF)));
  return 0;
}

LRESULT OnAutoSize(HWND hwnd, Toolbar& s) {
  Layout(hwnd, s);
  return 0;
}

// A string resource (wParam the module), or a list of strings each ended by
// a zero and the list by another.
LRESULT OnAddString(Toolbar& s, WPARAM wParam, LPARAM lParam) {
  // The result is the index of the first new string, for use in iString.
  int first = int(s.strings.size());
  if (wParam) {
    WCHAR buf[256];
    int n = LoadStringW(reinterpret_cast<HINSTANCE>(wParam), UINT(lParam), buf, 256);
    if (n <= 0) return -1;
    s.strings.emplace_back(buf, size_t(n));
    return first;
  }
  // Each turn steps over one string and its zero: after "Open" p moves by 5. An empty string ends
  // the list, and a null pointer adds nothing.
  for (auto* p = reinterpret_cast<const WCHAR*>(lParam); p && *p;) {
    std::u16string one(p);
    s.strings.push_back(one);
    p += one.size() + 1;
  }
  return first;
}

LRESULT OnGetButtonText(const Toolbar& s, WPARAM wParam, LPARAM lParam) {
  int i = IndexOf(s, int(wParam));
  return i < 0 ? -1 : CopyOut(s.buttons[size_t(i)].text, lParam);
}

// The button TBBUTTONINFO names: by index or by command id; -1 when none.
int ButtonOfInfo(const Toolbar& s, const TBBUTTONINFOW& info, WPARAM wParam) {
  int i = (info.dwMask & TBIF_BYINDEX) ? int(wParam) : IndexOf(s, int(wParam));
  // One bounds test covers both ways, so an index from the caller can't reach past the buttons.
  return i >= 0 && size_t(i) < s.buttons.size() ? i : -1;
}

LRESULT OnGetButtonInfo(Toolbar& s, WPARAM wParam, LPARAM lParam) {
  auto* info = reinterpret_cast<TBBUTTONINFOW*>(lParam);
  int i = info ? ButtonOfInfo(s, *info, wParam) : -1;
  if (i < 0) return -1;
  const ToolButton& tb = s.buttons[size_t(i)];
  if (info->dwMask & TBIF_COMMAND) info->idCommand = tb.b.idCommand;
  if (info->dwMask & TBIF_IMAGE) info->iImage = tb.b.iBitmap;
  if (info->dwMask & TBIF_STATE) info->fsState = tb.b.fsState;
  if (info->dwMask & TBIF_STYLE) info->fsStyle = tb.b.fsStyle;
  if (info->dwMask & TBIF_LPARAM) info->lParam = tb.b.dwData;
  // Reports the width from the last layout, not the requested cx, which may be 0 for automatic.
  if (info->dwMask & TBIF_SIZE) info->cx = WORD(tb.rect.right - tb.rect.left);
  if ((info->dwMask & TBIF_TEXT) && info->pszText && info->cchText > 0) {
    // Leaves room for the closing zero: a buffer of 5 receives "Opti" from "Options".
    size_t n = std::min(tb.text.size(), size_t(info->cchText - 1));
    std::copy(tb.text.begin(), tb.text.begin() + long(n), info->pszText);
    info->pszText[n] = 0;
  }
  return i;
}

// Changes only the fields named in the mask. A cx of 0 gives the button back its automatic width,
// and the text is copied, so the caller's buffer needn't outlive the call.
LRESULT OnSetButtonInfo(HWND hwnd, Toolbar& s, WPARAM wParam, LPARAM lParam) {
  auto* info = reinterpret_cast<const TBBUTTONINFOW*>(lParam);
  int i = info ? ButtonOfInfo(s, *info, wParam) : -1;
  if (i < 0) return FALSE;
  ToolButton& tb = s.buttons[size_t(i)];
  if (info->dwMask & TBIF_COMMAND) tb.b.idCommand = info->idCommand;
  if (info->dwMask & TBIF_IMAGE) tb.b.iBitmap = info->iImage;
  if (info->dwMask & TBIF_STATE) tb.b.fsState = info->fsState;
  if (info->dwMask & TBIF_STYLE) tb.b.fsStyle = info->fsStyle;
  if (info->dwMask & TBIF_LPARAM) tb.b.dwData = info->lParam;
  if (info->dwMask & TBIF_SIZE) tb.cx = info->cx;
  if ((info->dwMask & TBIF_TEXT) && info->pszText) tb.text = info->pszText;
  Layout(hwnd, s);
  return TRUE;
}

LRESULT ToolbarMessage(HWND hwnd, Toolbar* s, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_NCDESTROY: return OnNcDestroy(hwnd, *s, wParam, lParam);
    case WM_SIZE: return OnSize(hwnd, *s, wParam, lParam);
    case WM_PAINT: return OnPaint(hwnd, *s);
    case WM_ERASEBKGND: return 1;
    case WM_LBUTTONDOWN: return OnButtonDown(hwnd, *s, lParam);
    // The class asks for double clicks, so the second of two quick taps arrives as this message;
    // treating it as a press keeps it from being lost.
    case WM_LBUTTONDBLCLK: return OnButtonDown(hwnd, *s, lParam);
    case WM_LBUTTONUP: return OnButtonUp(hwnd, *s, lParam);
    case WM_CAPTURECHANGED: return OnCaptureChanged(hwnd, *s);
    case TB_BUTTONSTRUCTSIZE: return 0;
    case TB_ADDBITMAP: return AddBitmap(hwnd, *s, int(wParam), reinterpret_cast<const TBADDBITMAP*>(lParam));
    case TB_ADDBUTTONSW: return OnAddButtons(hwnd, *s, wParam, lParam);
    case TB_INSERTBUTTONW: return OnInsertButton(hwnd, *s, wParam, lParam);
    case TB_DELETEBUTTON: return OnDeleteButton(hwnd, *s, wParam);
    case TB_GETBUTTON: return OnGetButton(*s, wParam, lParam);
    case TB_BUTTONCOUNT: return LRESULT(s->buttons.size());
    case TB_COMMANDTOINDEX: return IndexOf(*s, int(wParam));
    case TB_ENABLEBUTTON: return OnSetStateBit(hwnd, *s, TBSTATE_ENABLED, wParam, lParam);
    case TB_CHECKBUTTON: return OnSetStateBit(hwnd, *s, TBSTATE_CHECKED, wParam, lParam);
    case TB_PRESSBUTTON: return OnSetStateBit(hwnd, *s, TBSTATE_PRESSED, wParam, lParam);
    case TB_HIDEBUTTON: return OnSetStateBit(hwnd, *s, TBSTATE_HIDDEN, wParam, lParam);
    case TB_INDETERMINATE: return OnSetStateBit(hwnd, *s, TBSTATE_INDETERMINATE, wParam, lParam);
    case TB_ISBUTTONENABLED: return OnIsState(*s, TBSTATE_ENABLED, wParam);
    case TB_ISBUTTONCHECKED: return OnIsState(*s, TBSTATE_CHECKED, wParam);
    case TB_ISBUTTONPRESSED: return OnIsState(*s, TBSTATE_PRESSED, wParam);
    case TB_ISBUTTONHIDDEN: return OnIsState(*s, TBSTATE_HIDDEN, wParam);
    case TB_SETSTATE: return OnSetState(hwnd, *s, wParam, lParam);
    case TB_GETSTATE: return OnGetState(*s, wParam);
    case TB_GETITEMRECT: return OnGetRect(*s, msg, wParam, lParam);
    case TB_GETRECT: return OnGetRect(*s, msg, wParam, lParam);
    case TB_SETBUTTONSIZE: return OnSetButtonSize(hwnd, *s, lParam);
    case TB_GETBUTTONSIZE: return MAKELONG(WORD(s->buttonW), WORD(s->buttonH));
    // Accepted without effect; widths come from TB_SETBUTTONSIZE, TB_SETBUTTONINFO or the text.
    case TB_SETBUTTONWIDTH: return TRUE;
    case TB_SETBITMAPSIZE: return OnSetBitmapSize(*s, lParam);
    case TB_SETIMAGELIST: return OnSetImageList(hwnd, *s, lParam);
    // Reports the list in use, which may be the one built from bitmaps.
    case TB_GETIMAGELIST: return reinterpret_cast<LRESULT>(Images(*s));
    case TB_SETDISABLEDIMAGELIST: return 0;
    case TB_SETINDENT: return OnSetIndent(hwnd, *s, wParam);
    case TB_SETPARENT: return OnSetParent(hwnd, *s, wParam);
    case TB_SETSTYLE: return OnSetStyle(hwnd, lParam);
    case TB_GETSTYLE: return GetWindowLongW(hwnd, GWL_STYLE) & 0xFFFF;
    case TB_AUTOSIZE: return OnAutoSize(hwnd, *s);
    case TB_ADDSTRINGW: return OnAddString(*s, wParam, lParam);
    case TB_GETBUTTONTEXTW: return OnGetButtonText(*s, wParam, lParam);
    case TB_SETBUTTONINFOW: return OnSetButtonInfo(hwnd, *s, wParam, lParam);
    case TB_GETBUTTONINFOW: return OnGetButtonInfo(*s, wParam, lParam);
    default: return kTrace.Default(hwnd, msg, wParam, lParam);
  }
}

}  // namespace

LRESULT CALLBACK ToolbarProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return RunControl(kTrace, ToolbarMessage, hwnd, msg, wParam, lParam);
}

void RegisterToolbarClass() {
  RegisterControl(TOOLBARCLASSNAMEW, ToolbarProc, CS_DBLCLKS);
}

}  // namespace gwes
