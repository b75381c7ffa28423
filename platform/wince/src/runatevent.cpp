// Run-at-event registrations of the device, and firing an event.
#include <mutex>
#include <sstream>

#include "device_state.h"
#include "files_internal.h"
#include "wince/codepage.h"
#include "wince/device.h"
#include "wince/errors.h"
#include "wince/handle.h"
#include "wince/process.h"

namespace wince {
namespace {

// Keeps a list of programs to start on device events in a state file, and starts them when an
// event fires. Each line of the file holds an event number, a tab and the program's path in UTF-8.
// Load and Save do not lock, so their callers hold RegistrationLock; CeRunAppAtEvent holds it from
// reading to writing, so that two changes in this process cannot lose one another. FireEvent works
// on a copy of the list taken under the lock.
std::mutex& RegistrationLock() {
  static std::mutex m;
  return m;
}

std::vector<RunAtEventRegistration> Load() {
  std::vector<RunAtEventRegistration> list;
  std::string text;
  // No readable file counts as no registrations.
  if (!ReadStateFile(DeviceStateFile("runatevent"), text)) return list;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    // The first tab separates the fields, so a later tab remains part of the program's path.
    size_t tab = line.find('\t');
    if (tab == std::string::npos) continue;
    try {
      // std::stol throws on a field that is empty or does not start with a number, which leads to
      // the skip below.
      list.push_back({FromUtf8(line.substr(tab + 1)), static_cast<LONG>(std::stol(line.substr(0, tab)))});
    } catch (...) {
      // a damaged line is skipped; the others still count
    }
  }
  return list;
}

bool Save(const std::vector<RunAtEventRegistration>& list) {
  std::ostringstream text;
  for (const auto& r : list) text << r.event << '\t' << ToUtf8(r.program) << '\n';
  return WriteStateFile(DeviceStateFile("runatevent"), text.str());
}

// The command line the device passes for each event.
const char16_t* EventCommandLine(LONG event) {
  switch (event) {
    case NOTIFICATION_EVENT_TIME_CHANGE: return u"AppRunAfterTimeChange";
    case NOTIFICATION_EVENT_SYNC_END: return APP_RUN_AFTER_SYNC;
    case NOTIFICATION_EVENT_ON_AC_POWER: return u"AppRunAtAcPowerOn";
    case NOTIFICATION_EVENT_OFF_AC_POWER: return u"AppRunAtAcPowerOff";
    case NOTIFICATION_EVENT_NET_CONNECT: return u"AppRunAtNetConnect";
    case NOTIFICATION_EVENT_NET_DISCONNECT: return u"AppRunAtNetDisconnect";
    case NOTIFICATION_EVENT_DEVICE_CHANGE: return u"AppRunDeviceChange";
    case NOTIFICATION_EVENT_IR_DISCOVERED: return u"AppRunAtIrDiscovery";
    case NOTIFICATION_EVENT_RS232_DETECTED: return u"AppRunAtRs232Detect";
    case NOTIFICATION_EVENT_RESTORE_END: return u"AppRunAfterRestore";
    case NOTIFICATION_EVENT_WAKEUP: return u"AppRunAfterWakeup";
    case NOTIFICATION_EVENT_TZ_CHANGE: return u"AppRunAfterTzChange";
    // An event without a case still starts its programs, with an empty command line.
    default: return u"";
  }
}

}  // namespace

std::vector<RunAtEventRegistration> RunAtEventRegistrations() {
  std::lock_guard<std::mutex> guard(RegistrationLock());
  return Load();
}

int FireEvent(LONG event) {
  int started = 0;
  // The lock is already released here, so other threads can change registrations while processes
  // start.
  for (const auto& r : RunAtEventRegistrations()) {
    if (r.event != event) continue;
    // CreateProcessW takes a writable command line, so each start gets its own string.
    std::u16string command_line = EventCommandLine(event);
    PROCESS_INFORMATION info;
    if (CreateProcessW(r.program.c_str(), command_line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                       nullptr, &info)) {
      // The programs run on unattended; both handles are closed at once, as nothing waits on them.
      CloseHandle(info.hThread);
      CloseHandle(info.hProcess);
      ++started;
    }
  }
  return started;
}

}  // namespace wince

BOOL CeRunAppAtEvent(LPCWSTR pwszAppName, LONG lWhichEvent) {
  if (!pwszAppName || !*pwszAppName || lWhichEvent < NOTIFICATION_EVENT_NONE ||
      lWhichEvent > NOTIFICATION_EVENT_TZ_CHANGE) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::u16string program(pwszAppName);
  // Programs are compared in folded case, but stored as the caller spelled them.
  std::u16string key = wince::FoldCase(program);
  std::lock_guard<std::mutex> guard(wince::RegistrationLock());
  auto list = wince::Load();
  std::vector<wince::RunAtEventRegistration> kept;
  bool present = false;
  for (const auto& r : list) {
    bool same_program = wince::FoldCase(r.program) == key;
    // NOTIFICATION_EVENT_NONE removes the program: if it is registered for a time change and for
    // wakeup, both entries go.
    if (same_program && lWhichEvent == NOTIFICATION_EVENT_NONE) continue;
    // Repeating a registration adds no second entry, so FireEvent does not start the program
    // twice.
    if (same_program && r.event == lWhichEvent) present = true;
    kept.push_back(r);
  }
  if (lWhichEvent != NOTIFICATION_EVENT_NONE && !present) kept.push_back({program, lWhichEvent});
  if (!wince::Save(kept)) {
    SetLastError(ERROR_WRITE_FAULT);
    return FALSE;
  }
  return TRUE;
}
