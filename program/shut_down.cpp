#include "shut_down.h"

#include "app/appdata.h"
#include "gwes/screen.h"
#include "wince/device.h"

#include <cstdlib>

void EndProgram(int nCode) {
  if (CAppData* app = GetAppData()) app->ShutDown();
  // Nothing writes after this: the static destructors find the settings
  // saved and the tables closed.
  wince::CloseObjectStore();
  std::exit(nCode);
}

void CloseProgram() {
  static bool closing = false;
  if (closing) return;  // asked again while the program ends
  closing = true;
  // The window's question comes while the screens are still there; the
  // tables close only once no worker can be using them.
  if (CAppData* app = GetAppData()) app->EndTimeTracking();
  gwes::DestroyProgramWindows();
  EndProgram(gwes::CloseExitStatus());
}
