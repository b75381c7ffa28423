// What a control that draws texts of its own tells the test driver's layout
// check: a grid its column titles, an owner-drawn button its caption. The
// check sends WM_GETLAYOUTTEXTS with a LAYOUTTEXTS in lParam; the control
// adds each text it shows and answers TRUE. Statics and buttons drawn by the
// window system need not answer: the check measures them itself.
//
// A control that the layout lays under its siblings (a background picture,
// a frame around a group) says so with the extended style
// WS_EX_TRANSPARENT: the check lets the controls above it overlap it.
#pragma once

#include <string>
#include <vector>

#include "gwes/winuser.h"

#define WM_GETLAYOUTTEXTS 0x03A0

struct LAYOUTTEXT {
  std::u16string what;  // which text, for the fault ("column 2 title")
  std::u16string text;
  RECT box{};           // where it is drawn, in the control's client coordinates
  RECT shown{};         // the part of the control the text can be seen in
  HFONT font = nullptr;
  UINT format = 0;      // the DrawText format it is drawn with
  bool scrolls = false;  // the control can scroll what lies outside `shown` into view
};

struct LAYOUTTEXTS {
  std::vector<LAYOUTTEXT> texts;
  // What the control itself knows is wrong with its look ("no icon").
  std::vector<std::u16string> faults;
};
