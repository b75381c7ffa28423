// The handheld program: its one application object, built before main; the
// services wired before the framework's entry runs.
#include "gwes/screen.h"
#include "wince/device.h"

#include "shut_down.h"
#include "wiring.h"

CProgramApp theApp;

int main(int argc, char** argv) {
  WireProgram(Services());
  gwes::SetCloseHandler(&CloseProgram);
  if (wince::TestMode()) ReportUnwiredServices();
  return AfxWinMain(argc, argv, "[fromserver | AppRunAfterSync]");
}
