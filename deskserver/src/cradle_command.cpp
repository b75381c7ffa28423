// The cradle link: the desktop marks the handheld as configured for it
// ("ppccableconfig", with the service port), then ends a synchronisation,
// which starts the programs registered for that event.
#include "cradle_command.h"

#include "wince/device.h"
#include "wince/errors.h"
#include "wince/process.h"
#include "wince/registry.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Checks the arguments, opens the device folder, writes the link settings into that device's
// registry and then, unless told not to, fires the event. The order matters: the registry calls
// follow a successful OpenDevice, and the event comes after the settings are stored, so that a
// program it starts can already read them. The exit code is 2 for bad arguments, 1 when the device
// or its registry fails, and 0 otherwise.
constexpr const char16_t* kConfigKey = u"Software\\Brookmere\\BQPPC\\config";

constexpr char kCradleUsage[] =
    "usage: deskserver cradle --device DIR [--port PORT] [--no-sync-end]\n"
    "  --device DIR   the handheld's device folder\n"
    "  --port PORT    the service port the handheld is to use over the cradle\n"
    "  --no-sync-end  marks the link only, without ending a synchronisation\n"
    "  --help         shows this and ends\n";

int CradleUsage(const std::string& message) {
  std::fprintf(stderr, "deskserver cradle: %s\n%s", message.c_str(), kCradleUsage);
  return 2;
}

// An empty port leaves any port value stored earlier as it is.
bool WriteConfig(const std::string& port) {
  HKEY key = nullptr;
  DWORD disposition = 0;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, kConfigKey, 0, nullptr, 0, 0, nullptr, &key, &disposition) != ERROR_SUCCESS)
    return false;
  DWORD configured = 1;
  bool ok = RegSetValueExW(key, u"ppccableconfig", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&configured),
                           sizeof configured) == ERROR_SUCCESS;
  if (ok && !port.empty()) {
    // Widening byte by byte suffices because the caller lets only digits through.
    std::u16string text(port.begin(), port.end());
    // The size is in bytes and takes in the closing null: "8080" gives (4 + 1) * 2 = 10.
    ok = RegSetValueExW(key, u"pcserverport", 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                        static_cast<DWORD>((text.size() + 1) * sizeof(char16_t))) == ERROR_SUCCESS;
  }
  RegCloseKey(key);
  return ok;
}

}  // namespace

int RunCradleCommand(int argc, char** argv) {
  std::string device;
  std::string port;
  bool syncEnd = true;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--help") {
      std::fputs(kCradleUsage, stdout);
      return 0;
    }
    // An option that comes last, without its value, falls through to the final branch and is
    // refused there.
    if (arg == "--device" && i + 1 < argc) {
      device = argv[++i];
    } else if (arg == "--port" && i + 1 < argc) {
      port = argv[++i];
      int number = std::atoi(port.c_str());
      // The digit test catches what atoi lets pass: "80x" reads as 80 but is refused.
      if (number <= 0 || number > 65535 || port.find_first_not_of("0123456789") != std::string::npos)
        return CradleUsage("not a port: " + port);
    } else if (arg == "--no-sync-end") {
      syncEnd = false;
    } else {
      return CradleUsage("unknown or incomplete argument " + arg);
    }
  }
  if (device.empty()) return CradleUsage("--device DIR is required");
  if (!wince::OpenDevice(device)) {
    std::fprintf(stderr, "deskserver cradle: cannot open the device %s\n", device.c_str());
    return 1;
  }
  if (!WriteConfig(port)) {
    std::fprintf(stderr, "deskserver cradle: cannot write the device's settings\n");
    return 1;
  }
  int started = syncEnd ? wince::FireEvent(NOTIFICATION_EVENT_SYNC_END) : 0;
  std::printf("cradle configured%s; %d program(s) started after the synchronisation\n",
              port.empty() ? "" : (" for port " + port).c_str(), started);
  return 0;
}
