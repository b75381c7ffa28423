// The sample dialog as a program: shows it in the device screen in a window
// on the host (headless under the offscreen platform).
//   gwes_sample [--landscape] [--scale N]
#include <cstdlib>
#include <cstring>

#include "sample_dialog.h"

int main(int argc, char** argv) {
  bool landscape = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--landscape") == 0) landscape = true;
    else if (std::strcmp(argv[i], "--scale") == 0 && i + 1 < argc) gwes::SetScreenScale(std::atoi(argv[++i]));
  }
  gwes::EnsureApplication();
  gwes::ShowDeviceScreen();
  if (landscape) {
    DEVMODEW dm{};
    dm.dmSize = sizeof dm;
    dm.dmFields = DM_DISPLAYORIENTATION;
    dm.dmDisplayOrientation = DMDO_90;
    ChangeDisplaySettingsEx(nullptr, &dm, nullptr, 0, nullptr);
  }
  sample::SampleState state;
  return sample::RunSample(&state) == IDOK ? 0 : 1;
}
