// The layout check of the test driver: a dialog's visible controls lie
// inside it and the work area, siblings do not overlap unless one of them
// is laid under the others, and every text fits the box it is drawn in, in
// the font it is drawn with.
#include "gwes/testdriver.h"

#include <cstdio>

#include "gwes/controls.h"
#include "gwes/dialogs.h"
#include "gwes/gdi.h"
#include "gwes/layout_texts.h"
#include "gwes/msgbox.h"
#include "screen/device_screen.h"
#include "window/window.h"
#include "check_texts.h"

namespace gwes::test {
namespace {

// The room the window system's own controls leave around their texts.
constexpr int kCheckBoxRoom = 12 + 4;  // the box and the gap after it
constexpr int kGroupLabelRoom = 10;   // the label's indent and its padding
constexpr UINT kEllipses = DT_END_ELLIPSIS | DT_WORD_ELLIPSIS | DT_PATH_ELLIPSIS;

int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }

bool Inside(const RECT& inner, const RECT& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

bool Overlap(const RECT& a, const RECT& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

std::string Describe(const RECT& r) { return Printf("(%ld,%ld)-(%ld,%ld)", r.left, r.top, r.right, r.bottom); }

RECT ScreenRectOf(HWND w) {
  RECT r{};
  GetWindowRect(w, &r);
  return r;
}

RECT ClientOnScreen(HWND w) {
  RECT r{};
  GetClientRect(w, &r);
  POINT origin{0, 0};
  ClientToScreen(w, &origin);
  OffsetRect(&r, origin.x, origin.y);
  return r;
}

bool LiesUnder(HWND w) { return (GetWindowLongW(w, GWL_EXSTYLE) & WS_EX_TRANSPARENT) != 0; }

// The screen less the shell's bars that are shown: a full-screen dialog
// that hid the navigation bar may use its strip.
RECT UsableArea() {
  RECT area = ScreenRect();
  const RECT work = WorkAreaRect();
  if (NavigationBarVisible()) area.top = work.top;
  if (SipButtonVisible()) area.bottom = work.bottom;
  return area;
}

std::string ControlName(HWND control) {
  return Printf("control %d (%s \"%s\")", int(GetDlgCtrlID(control)), Utf8(control->cls->name).c_str(),
                Utf8(control->text).c_str());
}

class Checker {
 public:
  explicit Checker(HWND dialog) : m_dialog(dialog), m_name(DialogName(dialog)) {}

  std::vector<std::string> Run() {
    const RECT work = UsableArea();
    if (!Inside(ScreenRectOf(m_dialog), work))
      Fault(m_name + ": the dialog " + Describe(ScreenRectOf(m_dialog)) + " leaves the work area " + Describe(work));
    const bool showsCaption = IsTopLevel(m_dialog) && !EqualsNoCase(m_dialog->cls->name, kMessageBoxClass);
    if (showsCaption && NavigationBarVisible() && !NavigationTitleFits(m_dialog->text))
      Fault(m_name + ": the caption \"" + Utf8(m_dialog->text) + "\" is cut in the navigation bar");
    CheckChildren(m_dialog);
    return m_faults;
  }

 private:
  void Fault(const std::string& what) { m_faults.push_back(what); }
  void Fault(HWND control, const std::string& what) { Fault(m_name + ": " + ControlName(control) + ": " + what); }

  void CheckChildren(HWND parent) {
    std::vector<HWND> shown;
    for (HWND child : parent->children)
      if (!child->destroying && (child->style & WS_VISIBLE) && Width(child->rect) > 0 && Height(child->rect) > 0)
        shown.push_back(child);
    const RECT area = ClientOnScreen(parent);
    const RECT work = UsableArea();
    for (size_t i = 0; i < shown.size(); ++i) {
      HWND control = shown[i];
      const RECT r = ScreenRectOf(control);
      if (!Inside(r, area)) Fault(control, Describe(r) + " leaves its dialog's client area " + Describe(area));
      else if (!Inside(r, work)) Fault(control, Describe(r) + " leaves the work area " + Describe(work));
      // Only a control laid under the others may be overlapped, and only by
      // what lies wholly on it.
      for (size_t j = i + 1; j < shown.size(); ++j) {
        HWND other = shown[j];
        const RECT o = ScreenRectOf(other);
        if (!Overlap(r, o) || (LiesUnder(other) && Inside(r, o)) || (LiesUnder(control) && Inside(o, r))) continue;
        Fault(control, Describe(r) + " overlaps " + ControlName(other) + " " + Describe(o));
      }
      CheckTexts(control);
      if (control->dialog || (control->exStyle & WS_EX_CONTROLPARENT)) CheckChildren(control);
    }
  }

  void CheckTexts(HWND control) {
    LAYOUTTEXTS drawn;
    if (SendMessageW(control, WM_GETLAYOUTTEXTS, 0, reinterpret_cast<LPARAM>(&drawn))) {
      for (const LAYOUTTEXT& t : drawn.texts) CheckDrawnText(control, t);
      for (const std::u16string& fault : drawn.faults) Fault(control, Utf8(fault));
      return;
    }
    if (EqualsNoCase(control->cls->name, WC_STATIC)) CheckStatic(control);
    else if (EqualsNoCase(control->cls->name, WC_BUTTON)) CheckButton(control);
  }

  void CheckStatic(HWND control) {
    const UINT type = control->style & SS_TYPEMASK;
    if (type == SS_ICON || type == SS_BITMAP) {
      const WPARAM kind = type == SS_ICON ? IMAGE_ICON : IMAGE_BITMAP;
      // A bitmap may come as the brush the dialog gives the static; an icon
      // only as the static's own.
      if (!SendMessageW(control, STM_GETIMAGE, kind, 0) && (type == SS_ICON || !ParentPaintsIt(control)))
        Fault(control, "a picture static without its picture");
      return;
    }
    if (type != SS_LEFT && type != SS_CENTER && type != SS_RIGHT && type != SS_SIMPLE && type != SS_LEFTNOWORDWRAP)
      return;
    UINT format = (control->style & SS_NOPREFIX) ? DT_NOPREFIX : 0;
    if (type == SS_SIMPLE || type == SS_LEFTNOWORDWRAP || (control->style & SS_CENTERIMAGE)) format |= DT_SINGLELINE;
    else format |= DT_WORDBREAK;
    RECT box{};
    GetClientRect(control, &box);
    CheckFit(control, u"its text", control->text, box, FontOf(control), format);
  }

  void CheckButton(HWND control) {
    const UINT type = control->style & BS_TYPEMASK;
    if (type == BS_OWNERDRAW) return;
    if (control->style & (BS_ICON | BS_BITMAP)) {
      const WPARAM kind = (control->style & BS_ICON) ? IMAGE_ICON : IMAGE_BITMAP;
      if (!SendMessageW(control, BM_GETIMAGE, kind, 0))
        Fault(control, "a picture button without its picture shows its text instead");
      return;
    }
    RECT box{};
    GetClientRect(control, &box);
    const UINT format = (control->style & BS_MULTILINE) ? DT_WORDBREAK : DT_SINGLELINE;
    switch (type) {
      case BS_GROUPBOX:
        box.right -= kGroupLabelRoom;
        break;
      case BS_CHECKBOX:
      case BS_AUTOCHECKBOX:
      case BS_3STATE:
      case BS_AUTO3STATE:
      case BS_RADIOBUTTON:
      case BS_AUTORADIOBUTTON:
        if (control->style & BS_LEFTTEXT) box.right -= kCheckBoxRoom;
        else box.left += kCheckBoxRoom;
        break;
      default:  // push buttons: the frame, two pixels round a default one
        InflateRect(&box, type == BS_DEFPUSHBUTTON ? -2 : -1, type == BS_DEFPUSHBUTTON ? -2 : -1);
        break;
    }
    CheckFit(control, u"its caption", control->text, box, FontOf(control), format);
  }

  void CheckDrawnText(HWND control, const LAYOUTTEXT& t) {
    CheckFit(control, t.what, t.text, t.box, t.font ? t.font : FontOf(control), t.format);
    if (!t.scrolls && !Inside(t.box, t.shown))
      Fault(control, Printf("%s \"%s\" at %s is cut by the edge %s, and nothing scrolls it into view",
                            Utf8(t.what).c_str(), Utf8(t.text).c_str(), Describe(t.box).c_str(),
                            Describe(t.shown).c_str()));
  }

  // A picture a dialog shows through the brush it gives the static (the
  // program's skin does so).
  static bool ParentPaintsIt(HWND control) {
    HDC dc = GetDC(control);
    const LRESULT brush = SendMessageW(GetParent(control), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                       reinterpret_cast<LPARAM>(control));
    ReleaseDC(control, dc);
    return brush != 0;
  }

  static HFONT FontOf(HWND control) {
    auto font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
    return font ? font : static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
  }

  // Measures the text as it would be drawn whole (without the ellipsis that
  // would hide a cut) and compares it with its box.
  void CheckFit(HWND control, const std::u16string& what, const std::u16string& text, const RECT& box, HFONT font,
                UINT format) {
    if (text.empty()) return;
    HDC dc = GetDC(control);
    HGDIOBJ old = SelectObject(dc, font);
    RECT need{0, 0, Width(box), 0};
    DrawTextW(dc, text.c_str(), int(text.size()), &need, (format & ~kEllipses) | DT_CALCRECT);
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    if (Width(need) <= Width(box) && Height(need) <= Height(box)) return;
    Fault(control, Printf("%s \"%s\" needs %d x %d pixels in its font but has %d x %d", Utf8(what).c_str(),
                          Utf8(text).c_str(), Width(need), Height(need), Width(box), Height(box)));
  }

  HWND m_dialog;
  std::string m_name;
  std::vector<std::string> m_faults;
};

}  // namespace

std::vector<std::string> LayoutFaults(HWND dialog) {
  if (!IsLive(dialog)) return {"layout check of a window that does not exist"};
  Pump();
  return Checker(dialog).Run();
}

HWND ScreenDialog() {
  for (HWND top : TopLevelWindows())
    if (IsLive(top) && !top->destroying && top->dialog && (top->style & WS_VISIBLE) && !IsShellWindow(top))
      return top;
  return nullptr;
}

std::string DialogName(HWND dialog) {
  const WORD made = DialogTemplateId(dialog);
  const WORD shown = DialogLayoutTemplateId(dialog);
  std::string name = made ? Printf("dialog template %d", int(made)) : Printf("window \"%s\"", Utf8(dialog->text).c_str());
  if (shown && shown != made) name += Printf(" (laid out by template %d)", int(shown));
  name += IsLandscape() ? " in landscape" : " in portrait";
  return name;
}

}  // namespace gwes::test
