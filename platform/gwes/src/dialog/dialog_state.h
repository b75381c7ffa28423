// What the dialog manager keeps for each dialog window.
#pragma once

#include "gwes/dialogs.h"

namespace gwes {

struct DialogState {
  LONG_PTR longs[3] = {0, 0, 0};  // DWL_MSGRESULT, DWL_DLGPROC, DWL_USER
  bool ended = false;
  INT_PTR result = 0;
  bool modal = false;
  WORD templateId = 0;
  WORD layoutTemplateId = 0;  // 0: the layout of templateId
  HFONT font = nullptr;
  bool ownsFont = false;
  double unitX = 27.0 / 16.0;  // pixels per horizontal dialog unit
  double unitY = 55.0 / 32.0;  // pixels per vertical dialog unit
  int defId = 0;
  HWND savedFocus = nullptr;
};

// Dialog units for the dialog font's point size. The device's dialogs use
// "System" 8; these units make its full-screen templates (142 x 156 and
// 184 x 106 units) fill the work area of 240 x 268 and 320 x 188 pixels.
void SetUnitsForFont(DialogState* state, int pointSize);

int MapUnitsX(const DialogState* state, int units);
int MapUnitsY(const DialogState* state, int units);

}  // namespace gwes
