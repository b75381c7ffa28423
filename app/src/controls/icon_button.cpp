/*
 * Draws a push button or check box with up to three icons, a caption and hover colours.
 * PreSubclassWindow turns the control into an owner-drawn one and keeps its former kind in
 * members; from then on OnClicked holds the check state, and OnSetStyle and OnGetDlgCode the
 * default mark. DrawItem copies the pressed, focus and disabled state of each draw request into
 * members, which ChooseIconSlot, OnDrawBackground and OnDrawBorder then read, so it must set them
 * first. Hover belongs to flat buttons: OnMouseMove starts it together with a timer, and
 * CancelHover ends both.
 */
#include "app/controls/icon_button.h"

#include "aygshell/aygshell.h"
#include "gwes/layout_texts.h"
#include "resources/resource.h"

IMPLEMENT_DYNAMIC(CIconButton, CButton)
IMPLEMENT_DYNAMIC(CIconButtonEx, CIconButton)
IMPLEMENT_DYNAMIC(CPresetIconButton, CIconButton)

BEGIN_MESSAGE_MAP(CIconButton, CButton)
  ON_WM_MOUSEMOVE()
  ON_CONTROL_REFLECT_EX(BN_CLICKED, OnClicked)
  ON_WM_ENABLE()
  ON_WM_GETDLGCODE()
  ON_WM_DESTROY()
  ON_WM_KILLFOCUS()
  ON_WM_ACTIVATE()
  ON_WM_CANCELMODE()
  ON_WM_LBUTTONDOWN()
  ON_MESSAGE(BM_SETSTYLE, OnSetStyle)
  ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
  ON_MESSAGE(WM_GETLAYOUTTEXTS, OnGetLayoutTexts)
END_MESSAGE_MAP()

namespace {

// A caption is often a name (a customer, a company): an "&" in it is shown,
// not taken for the mark of a shortcut key.
constexpr UINT kCaptionFormat = DT_WORDBREAK | DT_CENTER | DT_NOPREFIX;

// A button's kind is a number in the low bits of its style, so it is cut out and compared as a
// whole.
constexpr UINT kTypeBits = 0x1F;
// BS_CHECKBOX (2) and BS_AUTOCHECKBOX (3) both have this bit; BS_PUSHBUTTON (0) and
// BS_DEFPUSHBUTTON (1) do not.
constexpr UINT kCheckBoxBit = 0x2;
constexpr UINT kDefPushButton = 1;

}  // namespace

CIconButton::CIconButton() { SetDefaultColors(FALSE); }

CIconButton::~CIconButton() { DestroyIcons(); }

CIconButtonEx::CIconButtonEx() {
  SetIcon(IDI_CANCEL, 32, 32);
  SetFlatStyle(FALSE, TRUE);
}

CPresetIconButton::CPresetIconButton() {
  SetIcon(IDI_OK, 32, 32);
  SetFlatStyle(FALSE, TRUE);
}

// Each slot owns its handle, so one handle must not sit in two slots. The emptied slots let the
// destructor run after an earlier call without destroying anything twice.
void CIconButton::DestroyIcons() {
  for (IconSlot& slot : m_icons) {
    if (slot.hIcon != nullptr) ::DestroyIcon(slot.hIcon);
    slot = IconSlot();
  }
}

void CIconButton::SetIcon(UINT nIcon0, int cx0, int cy0, UINT nIcon1, int cx1, int cy1, UINT nIcon2, int cx2,
                          int cy2) {
  auto load = [](UINT id) -> HICON {
    // Id 0 stands for no icon and leaves its slot empty.
    if (id == 0) return nullptr;
    // Loaded at the resource's own size; the widths and heights given to SetIcon count only when
    // drawing. The icons are not shared ones, so DestroyIcons has to free them.
    return static_cast<HICON>(
        ::LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCE(id), IMAGE_ICON, 0, 0, LR_DEFAULTCOLOR));
  };
  SetIconHandles(load(nIcon0), cx0, cy0, load(nIcon1), cx1, cy1, load(nIcon2), cx2, cy2);
}

// Takes over the handles, even those it does not keep. The old icons are destroyed first, so a
// handle the button already holds must not be passed in again.
int CIconButton::SetIconHandles(HICON hIcon0, int cx0, int cy0, HICON hIcon1, int cx1, int cy1, HICON hIcon2,
                                int cx2, int cy2) {
  DestroyIcons();
  if (hIcon0 != nullptr) {
    m_icons[0] = {hIcon0, cx0, cy0};
    if (hIcon1 != nullptr) m_icons[1] = {hIcon1, cx1, cy1};
    if (hIcon2 != nullptr) m_icons[2] = {hIcon2, cx2, cy2};
  } else {
    // Without icon 0 nothing is kept.
    if (hIcon1 != nullptr) ::DestroyIcon(hIcon1);
    if (hIcon2 != nullptr) ::DestroyIcon(hIcon2);
  }
  if (GetSafeHwnd() != nullptr) Invalidate(TRUE);
  return 0;
}

int CIconButton::SetFlatStyle(BOOL bFlat, BOOL bRepaint) {
  m_bIsFlat = bFlat;
  if (bRepaint && GetSafeHwnd() != nullptr) Invalidate(TRUE);
  return 0;
}

// Answers 3 and changes nothing when the index is out of range, otherwise 0.
int CIconButton::SetColor(int nIndex, COLORREF color, BOOL bRepaint) {
  if (nIndex < 0 || nIndex >= kColorCount) return 3;
  m_colors[nIndex] = color;
  if (bRepaint && GetSafeHwnd() != nullptr) Invalidate(TRUE);
  return 0;
}

// Copies the system colours as they are now; a later change of them shows only after another call.
int CIconButton::SetDefaultColors(BOOL bRepaint) {
  const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
  const COLORREF text = ::GetSysColor(COLOR_BTNTEXT);
  m_colors[kBackHover] = face;
  m_colors[kTextHover] = text;
  m_colors[kBackNormal] = face;
  m_colors[kTextNormal] = text;
  m_colors[kBackFocus] = face;
  m_colors[kTextFocus] = text;
  if (bRepaint && GetSafeHwnd() != nullptr) Invalidate(TRUE);
  return 0;
}

// The kind must be read before ModifyStyle overwrites it. BS_DEFPUSHBUTTON (1) ends as
// m_bIsDefault with kind 0, BS_AUTOCHECKBOX (3) as m_bIsCheckBox with kind 3.
void CIconButton::PreSubclassWindow() {
  const UINT style = GetStyle();
  m_nTypeStyle = style & kTypeBits;
  if (style & kCheckBoxBit) m_bIsCheckBox = TRUE;
  if (m_nTypeStyle == kDefPushButton) {
    m_bIsDefault = TRUE;
    m_nTypeStyle = 0;
  }
  ModifyStyle(kTypeBits, BS_OWNERDRAW, SWP_FRAMECHANGED);
  CButton::PreSubclassWindow();
}

LRESULT CIconButton::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // A double tap counts as a second tap.
  if (message == WM_LBUTTONDBLCLK) message = WM_LBUTTONDOWN;
  // An owner-drawn button answers a double click with BN_DOUBLECLICKED instead of a second press,
  // so the message number is changed on the way to it.
  return CButton::DefWindowProc(message, wParam, lParam);
}

// Slot 0 is the pressed, hovered or checked look, slot 1 the idle or unchecked one and slot 2 the
// disabled one. An empty slot falls back to 0: with only icons 0 and 1 set, a disabled button
// shows icon 0.
int CIconButton::ChooseIconSlot() const {
  auto orFirst = [this](int slot) { return m_icons[slot].hIcon != nullptr ? slot : 0; };
  if (m_bIsDisabled) return orFirst(2);
  if (m_bIsCheckBox) return m_bIsPressed ? 0 : orFirst(1);
  if (m_bIsPressed || m_bMouseOnButton) return 0;
  return orFirst(1);
}

int CIconButton::OnDrawBackground(CDC* pDC, CRect* pRect) {
  COLORREF color = m_colors[kBackNormal];
  // Hover and press go before focus, so a focused button still changes under the pointer.
  if (m_bMouseOnButton || m_bIsPressed) color = m_colors[kBackHover];
  else if (m_bIsFocused) color = m_colors[kBackFocus];
  pDC->FillSolidRect(pRect, color);
  return 0;
}

int CIconButton::OnDrawBorder(CDC* pDC, CRect* pRect) {
  const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
  const COLORREF light = ::GetSysColor(COLOR_BTNHIGHLIGHT);
  // Swapping the light and dark edges makes the button look sunk. A flat button at rest gets no
  // edge.
  if (m_bIsPressed) pDC->Draw3dRect(pRect, shadow, light);
  else if (!m_bIsFlat || m_bMouseOnButton) pDC->Draw3dRect(pRect, light, shadow);
  return 0;
}

void CIconButton::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
  CDC* dc = CDC::FromHandle(lpDrawItemStruct->hDC);
  const UINT state = lpDrawItemStruct->itemState;
  // A checked box counts as pressed and stays sunk, but pushedDown leaves it out, so its icon and
  // caption do not shift.
  m_bIsPressed = (state & ODS_SELECTED) != 0 || (m_bIsCheckBox && m_nCheck != 0);
  m_bIsFocused = (state & ODS_FOCUS) != 0;
  m_bIsDisabled = (state & ODS_DISABLED) != 0;
  const bool pushedDown = m_bIsPressed && !m_bIsCheckBox;

  CRect rect(lpDrawItemStruct->rcItem);
  dc->SetBkMode(TRANSPARENT);
  if (!m_bIsFlat && (m_bIsFocused || m_bIsDefault)) {
    CBrush black(RGB(0, 0, 0));
    dc->FrameRect(&rect, &black);
    // The black frame takes one pixel on each side, and all that follows is drawn inside it.
    rect.DeflateRect(1, 1);
  }
  OnDrawBackground(dc, &rect);
  OnDrawBorder(dc, &rect);

  CString caption;
  GetWindowText(caption);
  if (caption.GetLength() > 256) caption = caption.Left(256);

  CRect captionRect(rect);
  const IconSlot& icon = m_icons[ChooseIconSlot()];
  if (icon.hIcon != nullptr) {
    int x = rect.left + 3;
    // An icon alone is centred. Beside a caption it stands 3 pixels in, and the caption's area
    // starts where it ends: a 16-pixel icon covers 3 to 19 and the caption has the rest from 19.
    if (caption.IsEmpty()) x = rect.left + (rect.Width() - icon.width) / 2;
    else captionRect.left += icon.width + 3;
    int y = rect.top + (rect.Height() - icon.height) / 2;
    if (pushedDown) {
      ++x;
      ++y;
    }
    ::DrawIconEx(dc->m_hDC, x, y, icon.hIcon, icon.width, icon.height, 0, nullptr, DI_NORMAL);
  }

  if (!caption.IsEmpty()) {
    if (pushedDown) captionRect.OffsetRect(1, 1);
    CRect measured(captionRect);
    // DT_CALCRECT only measures, wrapping at the width passed in. A text of 40 by 12 in an area of
    // 60 by 20 is then moved in by 10 and down by 4.
    dc->DrawText(caption, &measured, kCaptionFormat | DT_CALCRECT);
    const int dx = (captionRect.Width() - measured.Width()) / 2;
    const int dy = (captionRect.Height() - measured.Height()) / 2;
    CRect textRect(captionRect.left + dx, captionRect.top + dy, captionRect.left + dx + measured.Width(),
                   captionRect.top + dy + measured.Height());
    if (m_bIsDisabled) {
      // The light copy goes first, one pixel down and right, so that the dark text drawn over it
      // looks engraved.
      CRect embossed(textRect);
      embossed.OffsetRect(1, 1);
      dc->SetTextColor(::GetSysColor(COLOR_BTNHIGHLIGHT));
      dc->DrawText(caption, &embossed, kCaptionFormat);
      dc->SetTextColor(::GetSysColor(COLOR_BTNSHADOW));
      dc->DrawText(caption, &textRect, kCaptionFormat);
    } else {
      const bool hot = m_bMouseOnButton || m_bIsPressed;
      dc->SetTextColor(m_colors[hot ? kTextHover : kTextNormal]);
      dc->SetBkColor(m_colors[hot ? kBackHover : kBackNormal]);
      dc->DrawText(caption, &textRect, kCaptionFormat);
    }
  }

  if (!m_bIsFlat && m_bIsFocused) {
    CRect focus(rect);
    focus.DeflateRect(3, 3);
    dc->DrawFocusRect(&focus);
  }
}

void CIconButton::OnMouseMove(UINT nFlags, CPoint point) {
  Default();
  if (!m_bIsFlat) return;
  POINT screen = point;
  ClientToScreen(&screen);
  // While the mouse is captured, moves arrive from outside the button too, so the window under the
  // pointer is looked up.
  HWND under = ::WindowFromPoint(screen);
  // A press that began elsewhere and is dragged in starts no hover.
  if ((nFlags & MK_LBUTTON) && !m_bMouseOnButton) return;
  if (under == m_hWnd && !m_bMouseOnButton) {
    m_bMouseOnButton = TRUE;
    Invalidate(TRUE);
    m_nHoverTimer = ::SetTimer(m_hWnd, kHoverTimerId, kHoverPeriodMs, &CIconButton::HoverTimerProc);
  }
}

// A timer callback has only the window handle, so it posts WM_MOUSELEAVE and leaves the change of
// state to OnMouseLeave. The timer goes on until CancelHover kills it.
void CALLBACK CIconButton::HoverTimerProc(HWND hWnd, UINT, UINT_PTR, DWORD) {
  POINT cursor;
  if (!::GetCursorPos(&cursor)) return;
  ::ScreenToClient(hWnd, &cursor);
  RECT client;
  ::GetClientRect(hWnd, &client);
  if (!::PtInRect(&client, cursor)) ::PostMessageW(hWnd, WM_MOUSELEAVE, 0, 0);
}

// Several messages can end the same hover; once the timer and flag are cleared, a further call
// changes nothing.
void CIconButton::CancelHover() {
  if (!m_bIsFlat) return;
  if (m_nHoverTimer != 0 && GetSafeHwnd() != nullptr) ::KillTimer(m_hWnd, m_nHoverTimer);
  m_nHoverTimer = 0;
  if (m_bMouseOnButton) {
    m_bMouseOnButton = FALSE;
    if (GetSafeHwnd() != nullptr) Invalidate(TRUE);
  }
}

LRESULT CIconButton::OnMouseLeave(WPARAM, LPARAM) {
  CancelHover();
  return 0;
}

void CIconButton::OnKillFocus(CWnd* pNewWnd) {
  (void)pNewWnd;
  Default();
  CancelHover();
}

void CIconButton::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized) {
  (void)pWndOther;
  (void)bMinimized;
  Default();
  if (nState == WA_INACTIVE) CancelHover();
}

// Windows sends this when a dialog or message box opens, and the hover look should not stay behind
// it.
void CIconButton::OnCancelMode() {
  Default();
  CancelHover();
}

void CIconButton::OnEnable(BOOL bEnable) {
  Default();
  if (bEnable) return;
  // A disabled button cannot keep the focus: it moves on to the next tab
  // stop of the dialog, or to the dialog itself.
  if (CWnd* parent = GetParent()) {
    CWnd* next = parent->GetNextDlgTabItem(this);
    // The search can come round to this very button when the dialog has no other tab stop.
    if (next != nullptr && next->GetSafeHwnd() != m_hWnd) next->SetFocus();
    else parent->SetFocus();
  }
  CancelHover();
}

BOOL CIconButton::OnClicked() {
  if (m_bIsCheckBox) {
    // Flipped before the parent hears of the click, so its handler finds the new state.
    m_nCheck = m_nCheck ? 0 : 1;
    Invalidate(TRUE);
  }
  return FALSE;  // the parent hears of the click too
}

// The dialog manager asks this to learn which button is the default one, and an owner-drawn style
// no longer tells it.
UINT CIconButton::OnGetDlgCode() {
  const UINT code = static_cast<UINT>(Default());
  return code | (m_bIsDefault ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
}

// The dialog manager moves the default mark with this message. The kind it sends is noted and
// replaced: BS_DEFPUSHBUTTON sets m_bIsDefault and goes on as BS_OWNERDRAW, since otherwise
// DrawItem would no longer be called.
LRESULT CIconButton::OnSetStyle(WPARAM wParam, LPARAM lParam) {
  const UINT type = static_cast<UINT>(wParam) & kTypeBits;
  if (type == kDefPushButton) m_bIsDefault = TRUE;
  else if (type == 0) m_bIsDefault = FALSE;
  return DefWindowProc(BM_SETSTYLE, (wParam & ~static_cast<WPARAM>(kTypeBits)) | BS_OWNERDRAW, lParam);
}

void CIconButton::OnLButtonDown(UINT nFlags, CPoint point) {
  (void)nFlags;
  // Shows the press at once, because SHRecognizeGesture returns only when it has told a tap from a
  // hold.
  SendMessage(BM_SETSTATE, TRUE);
  // A tap held on the button tells the parent (NM_RECOGNIZEGESTURE).
  SHRGINFO gesture{sizeof(SHRGINFO), m_hWnd, point, SHRG_NOTIFYPARENT};
  ::SHRecognizeGesture(&gesture);
  Default();
}

void CIconButton::OnDestroy() {
  if (m_nHoverTimer != 0) ::KillTimer(m_hWnd, m_nHoverTimer);
  m_nHoverTimer = 0;
  CButton::OnDestroy();
}

// Puts what is wrong with the button into faults and its caption, with area, font and format, into
// texts. The offsets must follow those in DrawItem, or the answer describes another layout.
LRESULT CIconButton::OnGetLayoutTexts(WPARAM, LPARAM lParam) {
  auto* out = reinterpret_cast<LAYOUTTEXTS*>(lParam);
  if (out == nullptr) return FALSE;
  CRect rect;
  GetClientRect(&rect);
  // Drawn as in DrawItem, with the frame of a focused or default button.
  if (!m_bIsFlat) rect.DeflateRect(1, 1);
  const IconSlot& icon = m_icons[0];
  CString caption;
  GetWindowText(caption);
  CRect captionRect(rect);
  if (icon.hIcon == nullptr) {
    if (caption.IsEmpty()) out->faults.push_back(u"an icon button with neither icon nor caption");
  } else {
    // An icon that just fits is no fault: a button 34 wide that is not flat leaves 32 inside,
    // enough for a 32-pixel icon.
    if (icon.width > rect.Width() || icon.height > rect.Height())
      out->faults.push_back(u"its icon is larger than the button");
    if (!caption.IsEmpty()) captionRect.left += icon.width + 3;
  }
  if (!caption.IsEmpty()) {
    LAYOUTTEXT text;
    text.what = u"its caption";
    text.text = static_cast<LPCTSTR>(caption);
    text.box = captionRect;
    text.shown = rect;
    text.font = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
    text.format = kCaptionFormat;
    out->texts.push_back(text);
  }
  return TRUE;
}
