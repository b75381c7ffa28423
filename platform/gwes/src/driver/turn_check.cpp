// The turn check of the test driver: what a dialog's controls show (text,
// selection, check state, scroll position) read before a turn of the screen
// and compared after it, so that a turn changes nothing the user or the
// program put on the screen.
#include "gwes/testdriver.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "controls/control_util.h"
#include "gwes/combobox.h"
#include "gwes/controls.h"
#include "gwes/datetime.h"
#include "gwes/dialogs.h"
#include "gwes/listbox.h"
#include "gwes/scrollbar.h"
#include "screen/device_screen.h"
#include "wince/rsrc.h"
#include "window/window.h"
#include "check_texts.h"

namespace gwes::test {
namespace {

// Walks a dialog's window tree, turns each control into a list of named, printed values, and holds
// two such lists against each other. ReadControlStates fills a list through ReadChildren,
// ReadControl and ReadScroll; the caller keeps it across the turn and passes it to
// ControlStateChanges, which reads the dialog again and returns a line for each fault. Controls
// are paired by window handle, so a control created anew under the same id counts as gone. A
// scroll position cut by a shorter range, or a title that the new layout template itself changes,
// is no fault.
bool IsClass(HWND w, const char16_t* name) { return EqualsNoCase(w->cls->name, name); }

bool IsCheckable(HWND w) {
  switch (w->style & BS_TYPEMASK) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE:
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: return true;
    default: return false;
  }
}

// The furthest a bar can be scrolled with its range and page now.
int FurthestPosition(HWND w, int bar) {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_RANGE | SIF_PAGE;
  if (!GetScrollInfo(w, bar, &info)) return 0;
  // The last position still shows a full page: range 0 to 99 with page 10 gives 99 - 10 + 1 = 90.
  // A page of 0 counts as 1, giving 99, and a page longer than the range gives nMin.
  return std::max(info.nMin, info.nMax - std::max(1, int(info.nPage)) + 1);
}

void ReadScroll(HWND w, int bar, const char* what, std::vector<ControlValue>& out) {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL;
  if (!GetScrollInfo(w, bar, &info)) return;
  // The bar is kept beside the number so that ControlStateChanges can ask for that bar's limit
  // after the turn.
  out.push_back({what, Printf("%d", info.nPos), true, info.nPos, bar});
}

void ReadControl(HWND w, std::vector<ControlState>& out) {
  ControlState state{w, int(GetDlgCtrlID(w)), Utf8(w->cls->name), {}};
  auto& values = state.values;
  if (IsClass(w, WC_BUTTON)) {
    values.push_back({"text", Utf8(WindowTextOf(w))});
    if (IsCheckable(w)) values.push_back({"check state", Printf("%d", int(SendMessageW(w, BM_GETCHECK, 0, 0)))});
  } else if (IsClass(w, WC_STATIC)) {
    values.push_back({"text", Utf8(WindowTextOf(w))});
  } else if (IsClass(w, WC_EDIT)) {
    DWORD start = 0, end = 0;
    SendMessageW(w, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    values.push_back({"text", Utf8(WindowTextOf(w))});
    values.push_back({"selection", Printf("%lu-%lu", static_cast<unsigned long>(start), static_cast<unsigned long>(end))});
    // Marked as a scroll value but given no bar, so it is compared as printed and not capped to a
    // range.
    values.push_back({"first line shown", Printf("%d", int(SendMessageW(w, EM_GETFIRSTVISIBLELINE, 0, 0))), true});
  } else if (IsClass(w, WC_COMBOBOX)) {
    values.push_back({"text", Utf8(WindowTextOf(w))});
    values.push_back({"selection", Printf("%d", int(SendMessageW(w, CB_GETCURSEL, 0, 0)))});
  } else if (IsClass(w, WC_LISTBOX)) {
    values.push_back({"selection", Printf("%d", int(SendMessageW(w, LB_GETCURSEL, 0, 0)))});
    values.push_back({"first row shown", Printf("%d", int(SendMessageW(w, LB_GETTOPINDEX, 0, 0))), true});
  } else if (IsClass(w, WC_SCROLLBAR)) {
    ReadScroll(w, SB_CTL, "position", values);
  } else if (IsClass(w, DATETIMEPICK_CLASSW)) {
    SYSTEMTIME t{};
    const LRESULT kind = SendMessageW(w, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&t));
    values.push_back({"date", kind == GDT_VALID ? Printf("%04d-%02d-%02d %02d:%02d:%02d", t.wYear, t.wMonth, t.wDay,
                                                         t.wHour, t.wMinute, t.wSecond)
                                                  : std::string("none")});
  }
  // Any control that scrolls its content (a grid, a list) keeps its place.
  if (!IsClass(w, WC_SCROLLBAR)) {
    if (w->style & WS_VSCROLL) ReadScroll(w, SB_VERT, "vertical scroll position", values);
    if (w->style & WS_HSCROLL) ReadScroll(w, SB_HORZ, "horizontal scroll position", values);
  }
  // A control that yields no values is left out, so its disappearance is not reported either.
  if (!values.empty()) out.push_back(std::move(state));
}

void ReadChildren(HWND parent, std::vector<ControlState>& out) {
  for (HWND child : parent->children) {
    if (child->destroying) continue;
    ReadControl(child, out);
    // Descends only into child dialogs and control parents; the inner windows of other controls
    // are not listed on their own.
    if (child->dialog || (child->exStyle & WS_EX_CONTROLPARENT)) ReadChildren(child, out);
  }
}

WORD LayoutTemplateOf(HWND dialog) {
  const WORD shown = DialogLayoutTemplateId(dialog);
  return shown != 0 ? shown : DialogTemplateId(dialog);
}

// The text title a template gives a control, if any.
std::optional<std::string> TemplateText(WORD templateId, int controlId) {
  if (templateId == 0) return std::nullopt;
  HRSRC info = FindResourceW(nullptr, MAKEINTRESOURCE(templateId), RT_DIALOG);
  HGLOBAL handle = info != nullptr ? LoadResource(nullptr, info) : nullptr;
  const void* data = handle != nullptr ? LockResource(handle) : nullptr;
  DialogTemplate parsed;
  if (data == nullptr || !ParseDialogTemplate(data, SizeofResource(nullptr, info), &parsed)) return std::nullopt;
  // The id is narrowed to a signed 16-bit number to match the window's: 0xFFFF in the template
  // becomes -1, the usual id of static text.
  for (const DialogItem& item : parsed.items)
    if (int(short(item.id)) == controlId && item.title != nullptr) return Utf8(item.title);
  return std::nullopt;
}

}  // namespace

ControlStates ReadControlStates(HWND dialog) {
  ControlStates states;
  if (!IsLive(dialog)) return states;
  Pump();
  states.layoutTemplate = LayoutTemplateOf(dialog);
  ReadChildren(dialog, states.controls);
  return states;
}

std::vector<std::string> ControlStateChanges(HWND dialog, const ControlStates& before, const std::string& when,
                                             bool scrollToo) {
  std::vector<std::string> faults;
  // A dialog that is gone by now yields no faults, so an empty result does not prove that it
  // survived.
  if (!IsLive(dialog)) return faults;
  const ControlStates after = ReadControlStates(dialog);
  const std::string name = DialogName(dialog);
  const bool relaidOut = after.layoutTemplate != before.layoutTemplate;
  for (const ControlState& was : before.controls) {
    auto now = std::find_if(after.controls.begin(), after.controls.end(),
                            [&](const ControlState& s) { return s.window == was.window; });
    if (now == after.controls.end()) {
      faults.push_back(Printf("%s: control %d (%s) is gone %s", name.c_str(), was.id, was.cls.c_str(), when.c_str()));
      continue;
    }
    for (const ControlValue& value : was.values) {
      if (value.scroll && !scrollToo) continue;
      auto same = std::find_if(now->values.begin(), now->values.end(),
                               [&](const ControlValue& v) { return v.what == value.what; });
      // A value that the second reading lacks, such as the position of a bar the control no longer
      // has, is passed over.
      if (same == now->values.end()) continue;
      std::string expected = value.shown;
      // A scroll position past the end of the new range is held at its end.
      if (value.bar >= 0) expected = Printf("%d", std::min(value.position, FurthestPosition(was.window, value.bar)));
      if (same->shown == expected) continue;
      // A new text is accepted only if the old one was exactly the old template's title and the
      // new one is exactly the new template's. A text set by the program fails the first test, and
      // a control without a title in either template fails too, since an empty optional equals no
      // string.
      if (relaidOut && value.what == "text" && TemplateText(before.layoutTemplate, was.id) == value.shown &&
          TemplateText(after.layoutTemplate, was.id) == same->shown)
        continue;
      // The message quotes the value read before the turn, not the capped one: if 90 was capped to
      // 80 and 70 is found, it says "90" became "70".
      faults.push_back(Printf("%s: control %d (%s): %s \"%s\" became \"%s\" %s", name.c_str(), was.id,
                              was.cls.c_str(), value.what.c_str(), value.shown.c_str(), same->shown.c_str(),
                              when.c_str()));
    }
  }
  return faults;
}

}  // namespace gwes::test
