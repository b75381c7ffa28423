// The handheld program: its one application object, built before main; the
// services wired before the framework's entry runs.
#include "app/frame/client_app.h"
#include "wince/device.h"

#include "wiring.h"

CClientApp theApp;

int main(int argc, char** argv) {
  WireProgram(Services());
  if (wince::TestMode()) ReportUnwiredServices();
  return AfxWinMain(argc, argv, "[fromserver | AppRunAfterSync]");
}
