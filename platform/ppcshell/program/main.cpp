// The device shell's Today screen as a program of its own.
//   ppcshell [--device DIR] [--scale N]
#include <cstdio>

#include "gwes/gwes.h"
#include "gwes/program_arguments.h"
#include "ppcshell/today_screen.h"
#include "wince/device.h"

// Sets up the device folder, scale and device screen, then creates the Today window and pumps
// messages until the quit message. Closing the host window posts that message, GetMessageW returns
// 0 and the loop ends; leaving main then destroys the TodayScreen, which releases its window and
// items.
int main(int argc, char** argv) {
  gwes::ProgramArguments args;
  if (int status = gwes::ParseProgramArguments(argc, argv, "", args); status >= 0) return status;
  if (!args.device.empty() && !wince::OpenDevice(args.device)) {
    std::fprintf(stderr, "cannot open the device folder %s\n", args.device.c_str());
    return 1;
  }
  if (args.scale > 0) gwes::SetScreenScale(args.scale);
  gwes::EnsureApplication();
  gwes::ShowDeviceScreen();
  ppcshell::TodayScreen today;
  if (!today.Create()) {
    std::fprintf(stderr, "cannot create the Today screen\n");
    return 1;
  }
  gwes::SetCloseHandler([] { PostQuitMessage(0); });
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return 0;
}
