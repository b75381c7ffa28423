// CreateProcessW over posix_spawn, for the programs of the program folder.
#include "wince/process.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <thread>

#include "files_internal.h"
#include "waitable.h"
#include "wince/codepage.h"
#include "wince/device.h"
#include "wince/errors.h"
#include "wince/files.h"
#include "wince/threads.h"
#include "wince/trace.h"

extern char** environ;

namespace wince {
namespace {

const TraceChannel kProcessTrace("process");

// Shared by the waiter thread and the objects behind both handles, so it lives until the last of
// them lets go, even when the caller closes its handles while the child runs.
struct ProcessState {
  std::shared_ptr<SignalState> signal = std::make_shared<SignalState>();
  DWORD exit_code = STILL_ACTIVE;  // written once, before the signal is set
};

class ProcessObject : public WaitableObject {
 public:
  // In the initializer list the name means the parameter, and the base is built before the member,
  // so the signal is read before the pointer is moved away.
  explicit ProcessObject(std::shared_ptr<ProcessState> process)
      : WaitableObject(process->signal), process(std::move(process)) {}
  std::shared_ptr<ProcessState> process;
};

// The host program a device program name stands for, if it is one of the
// program folder.
bool ProgramOf(LPCWSTR name, std::string& host) {
  std::u16string text(name);
  // A bare name is looked up in the program folder; a name with a separator of either kind is
  // resolved as given.
  if (text.find_first_of(u"\\/") == std::u16string::npos) text = ProgramFolder() + u"\\" + text;
  ResolvedPath path;
  if (!ResolvePath(text.c_str(), path)) return false;
  if (!path.program_file || access(path.host.c_str(), X_OK) != 0) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return false;
  }
  host = path.host;
  return true;
}

// This process's environment with the device folder and test mode set.
std::vector<std::string> ChildEnvironment() {
  std::vector<std::string> env;
  for (char** e = environ; e && *e; ++e) {
    // Inherited entries are dropped so that the child sees one value for each name; with test mode
    // off, BQ_TEST_MODE is absent altogether.
    if (std::strncmp(*e, "BQ_DEVICE=", 10) == 0 || std::strncmp(*e, "BQ_TEST_MODE=", 13) == 0) continue;
    env.emplace_back(*e);
  }
  env.push_back("BQ_DEVICE=" + DeviceFolder());
  if (TestMode()) env.push_back("BQ_TEST_MODE=1");
  return env;
}

}  // namespace

// Splits at blanks and tabs outside quotes. A quote may open in the middle of an argument, and one
// left open runs to the end of the line.
std::vector<std::u16string> SplitCommandLine(const std::u16string& line) {
  std::vector<std::u16string> args;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == u' ' || line[i] == u'\t')) ++i;
    if (i >= line.size()) break;
    std::u16string arg;
    bool quoted = false;
    while (i < line.size() && (quoted || (line[i] != u' ' && line[i] != u'\t'))) {
      if (line[i] == u'\\') {
        size_t slashes = 0;
        while (i < line.size() && line[i] == u'\\') ++slashes, ++i;
        // Backslashes are special only before a quote. Three and a quote give one backslash and a
        // literal quote; two and a quote give one backslash, and the quote is left for the next
        // round to toggle quoting.
        if (i < line.size() && line[i] == u'"') {
          arg.append(slashes / 2, u'\\');
          if (slashes % 2) {
            arg.push_back(u'"');
            ++i;
          }
        } else {
          // Not before a quote, so a path such as C:\a\b keeps its backslashes.
          arg.append(slashes, u'\\');
        }
      } else if (line[i] == u'"') {
        quoted = !quoted;
        ++i;
      } else {
        arg.push_back(line[i++]);
      }
    }
    // Pushed even when empty, so a pair of quotes alone yields an empty argument.
    args.push_back(arg);
  }
  return args;
}

}  // namespace wince

// The application name is required and alone picks the program; the command line supplies only the
// arguments after it. The unnamed parameters are ignored.
BOOL CreateProcessW(LPCWSTR lpApplicationName, LPWSTR lpCommandLine, LPSECURITY_ATTRIBUTES, LPSECURITY_ATTRIBUTES,
                    BOOL, DWORD, LPVOID, LPCWSTR, LPSTARTUPINFOW, LPPROCESS_INFORMATION lpProcessInformation) {
  if (!lpApplicationName || !*lpApplicationName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::string program;
  if (!wince::ProgramOf(lpApplicationName, program)) return FALSE;
  // The program only: a command line may carry anything.
  wince::kProcessTrace.Print("start %s", program.c_str());

  std::vector<std::string> args{program};
  if (lpCommandLine)
    for (const auto& arg : wince::SplitCommandLine(lpCommandLine)) args.push_back(wince::ToUtf8(arg));
  std::vector<std::string> env = wince::ChildEnvironment();
  std::vector<char*> argv, envp;
  // argv and envp point into the strings of args and env, so neither vector may change or go away
  // before the spawn returns.
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  pid_t pid;
  // posix_spawn returns its error number instead of setting errno, hence the explicit argument
  // below.
  int error = posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), envp.data());
  if (error != 0) {
    wince::SetErrorFromErrno(error, ERROR_BAD_EXE_FORMAT);
    return FALSE;
  }
  auto process = std::make_shared<wince::ProcessState>();
  // Each child gets a detached thread that reaps it and publishes its result. It holds its own
  // reference to the state, so closed handles don't disturb it.
  std::thread([process, pid] {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A child ended by a signal has no exit status and reports this fixed code instead.
    process->exit_code = WIFEXITED(status) ? static_cast<DWORD>(WEXITSTATUS(status)) : 0xC0000005u;
    wince::Signal(process->signal, true);
  }).detach();

  // Process and thread handle are separate objects over one state: each is closed on its own, and
  // both are signaled when the child ends.
  HANDLE h_process = wince::RegisterHandle(new wince::ProcessObject(process));
  HANDLE h_thread = wince::RegisterHandle(new wince::ProcessObject(process));
  if (lpProcessInformation) {
    lpProcessInformation->hProcess = h_process;
    lpProcessInformation->hThread = h_thread;
    lpProcessInformation->dwProcessId = static_cast<DWORD>(pid);
    lpProcessInformation->dwThreadId = static_cast<DWORD>(pid);
  } else {
    // The caller has no way to learn these handles, so they are closed here; the child runs on and
    // is still reaped.
    CloseHandle(h_process);
    CloseHandle(h_thread);
  }
  return TRUE;
}

namespace wince {
namespace {

std::mutex& CommandLineLock() {
  static std::mutex m;
  return m;
}

// Made from the host's arguments on first use, unless set before.
std::u16string* command_line = nullptr;

// The file holds the arguments each ended by a NUL. The program app with the arguments -x and a b
// becomes: -x "a b". Empty arguments are quoted too, otherwise they would vanish from the line.
std::u16string HostArguments() {
  std::ifstream in("/proc/self/cmdline", std::ios::binary);
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::u16string line;
  size_t start = all.find('\0');  // skip the program itself
  // After the last argument start is the final NUL, start + 1 equals the size, and the loop ends.
  while (start != std::string::npos && start + 1 < all.size()) {
    size_t end = all.find('\0', start + 1);
    std::u16string arg = FromUtf8(all.substr(start + 1, end == std::string::npos ? end : end - start - 1));
    if (!line.empty()) line += u' ';
    line += arg.find_first_of(u" \t") == std::u16string::npos && !arg.empty() ? arg : u"\"" + arg + u"\"";
    start = end;
  }
  return line;
}

}  // namespace

// Replaces the string whose buffer GetCommandLineW hands out, so call it before anyone holds that
// pointer.
void SetCommandLine(const std::u16string& commandLine) {
  std::lock_guard<std::mutex> guard(CommandLineLock());
  if (!command_line) command_line = new std::u16string;
  *command_line = commandLine;
}

}  // namespace wince

// The result points into a string owned by this process; the caller must not free it.
LPWSTR GetCommandLineW() {
  std::lock_guard<std::mutex> guard(wince::CommandLineLock());
  if (!wince::command_line) wince::command_line = new std::u16string(wince::HostArguments());
  return wince::command_line->data();
}

// Accepts the thread handle from CreateProcessW as well, since both handles stand for a
// ProcessObject.
BOOL GetExitCodeProcess(HANDLE hProcess, LPDWORD lpExitCode) {
  auto* object = wince::LookupHandleAs<wince::ProcessObject>(hProcess);
  if (!object || !lpExitCode) {
    SetLastError(object ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // The code is written before the signal; a wait of 0 orders the read after it.
  *lpExitCode = WaitForSingleObject(hProcess, 0) == WAIT_OBJECT_0 ? object->process->exit_code : STILL_ACTIVE;
  return TRUE;
}
