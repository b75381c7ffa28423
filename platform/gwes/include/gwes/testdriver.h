// The test driver: taps, keys, typed text and commands into the device
// screen, finding windows, scripted modal dialogs, timers, and screenshots.
// All calls are made on the user-interface thread.
#pragma once

#include "gwes/winuser.h"

#include <functional>
#include <string>
#include <vector>

namespace gwes::test {

// Taps (stylus down and up) at a point of the screen, or at the centre of a
// window (a control found by id in `parent`), and runs the messages that
// follow. Double taps send the platform's double-click message.
void Tap(POINT screenPoint);
void Tap(HWND window);
void Tap(HWND parent, int controlId);
void DoubleTap(HWND window);
// Stylus down on the centre of a window, held there until the window has
// taken the stylus-down (a window that waits for a tap-and-hold sees one),
// then up.
void TapAndHold(HWND window);
// Stylus down, moves and up by hand.
void StylusDown(POINT screenPoint);
void StylusMove(POINT screenPoint);
void StylusUp(POINT screenPoint);

// A key press (down, the character it makes, up) to the focus window.
void Key(UINT virtualKey, bool shift = false, bool control = false);
// Types text, one character at a time, to the focus window.
void Type(const std::u16string& text);
void Type(const char* utf8);

// Sends WM_COMMAND (id, BN_CLICKED, control if any) to a window and runs the
// messages that follow.
void Command(HWND window, int id);

// Runs pending messages, paints and due timers of the user-interface thread
// until nothing is left (or `maxMs` has passed).
void Pump(int maxMs = 1000);
// Runs messages for `ms` milliseconds, so that timers fire.
void RunFor(int ms);
// Runs messages until `done` returns true or `timeoutMs` passes; false on
// time-out.
bool RunUntil(const std::function<bool()>& done, int timeoutMs = 5000);

// Finding windows. A dialog is found by the template id it was made from.
HWND FindDialog(int templateId);
HWND FindByClass(const std::u16string& className, HWND parent = nullptr);
HWND FindByCaption(const std::u16string& caption, HWND parent = nullptr);
HWND FindControl(HWND parent, int controlId);
// The top-most modal window (dialog or box) now running, or null.
HWND ActiveModal();
std::u16string WindowText(HWND window);

// Scripted modal dialogs. When a dialog made from `templateId` becomes modal,
// `action` runs inside its modal loop (after WM_INITDIALOG and the first
// paint) with the dialog's window. Each script is used once, in the order
// given. A modal dialog that nothing was scripted for, or that is still open
// a while after its action returned, is ended with IDCANCEL and reported as
// a failure.
void OnModal(int templateId, std::function<void(HWND dialog)> action);
// The same for the message boxes the presenter shows (by caption, empty =
// any box).
void OnMessageBox(const std::u16string& caption, std::function<void(HWND box)> action);
void ClearScripts();
// How long an unscripted modal window may run (default 2000 ms).
void SetModalTimeout(int ms);

// Failures seen by the driver (unscripted modal windows, time-outs). A test
// installs a handler (gwes/testdriver_gtest.h installs one that adds a test
// failure); without one they are printed and collected, and the program
// ends with a failing exit status unless ClearFailures is called.
void SetFailureHandler(std::function<void(const std::string&)> handler);
std::vector<std::string> Failures();
void ClearFailures();

// The layout check of a dialog as the screen shows it now: every visible
// control lies inside its dialog's client area and the work area; no two
// visible sibling controls overlap, unless the lower one is laid under the
// others (WS_EX_TRANSPARENT, see gwes/layout_texts.h); the text of every
// static and button, and every text a self-drawn control reports
// (WM_GETLAYOUTTEXTS: a grid's column titles), fits its box in its font,
// and lies inside what the control shows unless the control scrolls it into
// view. Each fault names the dialog template, the control id and what is
// wrong.
std::vector<std::string> LayoutFaults(HWND dialog);
// Reports each layout fault of the dialog as a driver failure.
void CheckLayout(HWND dialog);
// The window the screen shows on top (the dialog a screen test looks at),
// or null.
HWND ScreenDialog();

// The turn check: what each control of a dialog (and of the dialogs inside
// it) shows that a turn of the screen must leave as it is: the text of
// buttons, statics, edits and combo boxes, selections, check states, the
// first line or row shown and scroll positions (one past the end of a
// range that shrank is held at its end). A label or button that showed the
// text of the template the dialog was laid out by may show the text of the
// template it is laid out by now.
struct ControlValue {
  std::string what;     // "text", "selection", ...
  std::string shown;    // the value as the fault reports it
  bool scroll = false;  // where the content is scrolled to
  int position = 0;     // a scroll bar's position ...
  int bar = -1;         // ... of this bar (SB_VERT, SB_HORZ, SB_CTL), or -1
};
struct ControlState {
  HWND window = nullptr;
  int id = 0;
  std::string cls;
  std::vector<ControlValue> values;
};
struct ControlStates {
  WORD layoutTemplate = 0;  // the template the dialog was laid out by
  std::vector<ControlState> controls;
};
ControlStates ReadControlStates(HWND dialog);
// Each value that differs now from `before`, naming the dialog template,
// the control id and both values; `when` ends each fault ("after the turn
// to landscape"). Scroll positions are compared only with `scrollToo`: in
// the other orientation a control may scroll to keep its current row in
// view, and turned back it is where it was.
std::vector<std::string> ControlStateChanges(HWND dialog, const ControlStates& before, const std::string& when,
                                             bool scrollToo = true);

// Grabs the device screen to a PNG file named `name` + ".png" in
// $BQ_SCREENSHOT_DIR (default "screenshots" in the working folder); returns
// the path, empty on failure. The window on top gets the layout check
// first, so that every screen a test pictures is checked as it is seen.
std::string Screenshot(const std::string& name);
// Pictures the screen in portrait (`name` + "_portrait") and in landscape
// (`name` + "_landscape"), checking the layout in each, and turns the
// screen back to the orientation it had. The window on top gets the turn
// check after each turn (scroll positions after the turn back only): every
// change is a failure.
void ScreenshotsInBothOrientations(const std::string& name);
// The device screen as an image, for checks on pixels.
struct ScreenImage {
  int width = 0;
  int height = 0;
  std::vector<DWORD> pixels;  // COLORREF values, row by row
  COLORREF At(int x, int y) const { return pixels[size_t(y) * width + x]; }
};
ScreenImage GrabScreen();

}  // namespace gwes::test
