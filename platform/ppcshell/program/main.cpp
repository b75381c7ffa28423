// The device shell's Today screen as a program of its own.
//   ppcshell [--device DIR] [--scale N]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "gwes/gwes.h"
#include "ppcshell/today_screen.h"
#include "wince/device.h"

int main(int argc, char** argv) {
  std::string device;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--device") == 0 && i + 1 < argc) {
      device = argv[++i];
    } else if (std::strcmp(argv[i], "--scale") == 0 && i + 1 < argc) {
      gwes::SetScreenScale(std::atoi(argv[++i]));
    } else {
      std::fprintf(stderr, "usage: ppcshell [--device DIR] [--scale N]\n");
      return 2;
    }
  }
  if (!device.empty() && !wince::OpenDevice(device)) {
    std::fprintf(stderr, "cannot open the device folder %s\n", device.c_str());
    return 1;
  }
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
