#include "shut_down.h"

#include "one_copy.h"

#include "app/appdata.h"
#include "gwes/screen.h"
#include "server/sync_run.h"
#include "wince/device.h"

#include <cstdlib>

namespace {

// As long as a progress dialog gives its worker to finish the exchange and
// the rows it is at.
constexpr DWORD kWorkerEndLimitMs = 10000;

}  // namespace

void EndOnceWorkersEnd(int nCode) {
  if (CSyncRun::WaitForEveryWorker(kWorkerEndLimitMs)) return;
  CAppData* app = GetAppData();
  // The settings are written through the store, which takes writes from
  // both threads; the tables and the store stay open for the worker.
  if (app != nullptr && app->SettingsLoaded()) app->SaveLoadSettings(TRUE);
  std::_Exit(nCode);
}

void EndProgram(int nCode) {
  EndOnceWorkersEnd(nCode);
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

BOOL CProgramApp::InitInstance() {
  if (!HoldDeviceForThisCopy()) return FALSE;
  return CClientApp::InitInstance();
}

int CProgramApp::ExitInstance() {
  EndOnceWorkersEnd(0);
  return CClientApp::ExitInstance();
}
