// Turning the device screen in the tests that lay windows out in both
// orientations.
#pragma once

#include "gwes/screen.h"

namespace test_support {

// Sets the screen's orientation (DMDO_0 portrait, DMDO_90 landscape, ...);
// the window system's answer, DISP_CHANGE_SUCCESSFUL when it turned.
inline LONG Rotate(DWORD orientation) {
  DEVMODE dm = {};
  dm.dmSize = sizeof dm;
  dm.dmFields = DM_DISPLAYORIENTATION;
  dm.dmDisplayOrientation = orientation;
  return ChangeDisplaySettingsEx(nullptr, &dm, nullptr, CDS_RESET, nullptr);
}

}  // namespace test_support
