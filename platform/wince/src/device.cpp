// The device folder: choosing it, laying a new one out, its identity and the
// device controls (KernelIoControl).
#include "wince/device.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <sstream>

#include "device_state.h"
#include "wince/errors.h"

namespace wince {

namespace {

// An identity is the 10 preset bytes followed by the 16 platform bytes, 26 in all. LayOut replaces
// a stored identity of another length, and KernelIoControl splits it at a 10 of its own, which has
// to match this one.
constexpr size_t kPresetIdBytes = 10;
constexpr size_t kPlatformIdBytes = 16;

// Folders every new device has, in creation order.
const char* const kLayout[] = {"Windows", "Windows/Start Menu", "Windows/Start Menu/Programs", "Temp",
                               "My Documents", "Program Files", ".device"};

// The lock guards the other fields. It is not recursive, so a function here must let go of it
// before calling another that takes it, as DefaultFolder does through TestMode.
struct DeviceState {
  std::mutex lock;
  std::string folder;  // empty until the first device is opened
  std::function<void()> soft_reset;
  int test_mode = -1;  // -1: not decided, read from the environment
  unsigned generation = 0;
};

DeviceState& State() {
  static auto* state = new DeviceState;  // outlives static destruction
  return *state;
}

// Makes one level only, so the parent must exist. A folder already there counts as made, also
// through a symbolic link since stat follows it; a plain file of that name is a failure.
bool MakeFolder(const std::string& path) {
  if (mkdir(path.c_str(), 0700) == 0) return true;
  if (errno != EEXIST) return false;
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Creates every missing folder of an absolute path, owner-only.
bool MakeFolders(const std::string& path) {
  // Starting at 1 skips the root slash. For "/a/b" the cuts fall at 2 and 4, making "/a" and then
  // "/a/b".
  for (size_t pos = 1; pos <= path.size(); ++pos) {
    if (pos == path.size() || path[pos] == '/') {
      if (!MakeFolder(path.substr(0, pos))) return false;
    }
  }
  return true;
}

// The test-mode device of a process that opened none of its own goes with
// the process; a forked child that exits leaves its parent's alone.
const std::string& ProcessTestFolder() {
  static const std::string* folder = [] {
    const char* tmp = std::getenv("TMPDIR");
    auto* made = new std::string(std::string(tmp && *tmp ? tmp : "/tmp") + "/bqppc-test-" + std::to_string(getpid()));
    static const pid_t owner = getpid();
    std::atexit([] {
      std::error_code ignored;
      if (getpid() == owner) std::filesystem::remove_all(ProcessTestFolder(), ignored);
    });
    return made;  // outlives every exit handler
  }();
  return *folder;
}

// The first setting that is not empty wins, and BQ_DEVICE wins even in test mode. The result may
// be relative, so callers pass it through Absolute.
std::string DefaultFolder() {
  if (const char* dir = std::getenv("BQ_DEVICE"); dir && *dir) return dir;
  // A test that opened no device of its own must never touch the user's.
  if (TestMode()) return ProcessTestFolder() + "/device";
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) return std::string(data) + "/bqppc/device";
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : ".") + "/.local/share/bqppc/device";
}

// Trailing slashes go, so that "/a/" and "/a" are one device to OpenDevice, which compares the
// text. Dots and symbolic links are not resolved: two spellings of one folder count as two
// devices.
std::string Absolute(const std::string& path) {
  std::string result = path;
  if (result.empty() || result[0] != '/') {
    char cwd[4096];
    if (getcwd(cwd, sizeof cwd)) result = std::string(cwd) + "/" + result;
  }
  while (result.size() > 1 && result.back() == '/') result.pop_back();
  return result;
}

// Makes the identity bytes of a new device.
std::string NewDeviceId() {
  std::random_device source;
  std::string bytes(kPresetIdBytes + kPlatformIdBytes, '\0');
  for (char& b : bytes) b = static_cast<char>(source() & 0xFF);
  return bytes;
}

std::string ToHex(const std::string& bytes) {
  static const char digits[] = "0123456789ABCDEF";
  std::string hex;
  // The bytes are taken as unsigned, as a negative char would index outside the digits. 0x3F gives
  // "3F".
  for (unsigned char b : bytes) {
    hex.push_back(digits[b >> 4]);
    hex.push_back(digits[b & 15]);
  }
  return hex;
}

std::string FromHex(const std::string& hex) {
  std::string bytes;
  // Only whole pairs are read, which drops the newline LayOut writes at the end: 52 digits and a
  // newline give 26 bytes.
  for (size_t i = 0; i + 1 < hex.size(); i += 2) {
    bytes.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  }
  return bytes;
}

bool LayOut(const std::string& folder) {
  struct stat st;
  // Asked before MakeFolders, after which every folder would look old. st is filled only when the
  // folder was already there.
  bool is_new = stat(folder.c_str(), &st) != 0;
  if (!MakeFolders(folder)) return false;
  if (is_new) {
    // mkdir's mode is cut by the umask; this sets the full owner rights whatever the umask is.
    chmod(folder.c_str(), 0700);
  } else if ((st.st_mode & 077) != 0 && chmod(folder.c_str(), st.st_mode & 0700) == 0) {
    // A device found open to others is closed to them, and that is said.
    std::fprintf(stderr, "device folder %s was open to others; it is now the owner's only\n", folder.c_str());
  }
  // MakeFolder makes no parents, so kLayout must name each folder before those inside it.
  for (const char* sub : kLayout) {
    if (!MakeFolder(folder + "/" + sub)) return false;
  }
  std::string id_file = folder + "/.device/deviceid";
  std::string hex;
  // A valid identity is kept for good; one that is absent or of the wrong length is replaced, and
  // the device then has a new identity.
  if (!ReadStateFile(id_file, hex) || FromHex(hex).size() != kPresetIdBytes + kPlatformIdBytes) {
    if (!WriteStateFile(id_file, ToHex(NewDeviceId()) + "\n")) return false;
  }
  return true;
}

// Reads errno, so it must run before any other call can change it.
void SetErrnoError() {
  SetLastError(errno == ENOSPC ? ERROR_DISK_FULL : errno == EACCES ? ERROR_ACCESS_DENIED : ERROR_PATH_NOT_FOUND);
}

}  // namespace

// On failure contents is left as it was. An empty file is a success with empty contents.
bool ReadStateFile(const std::string& path, std::string& contents) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream text;
  text << in.rdbuf();
  contents = text.str();
  return true;
}

bool WriteStateFile(const std::string& path, const std::string& contents) {
  if (path.empty()) return false;
  // Written beside and renamed over, so a full disk never leaves half a file.
  std::string temp = path + ".new";
  int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  const char* data = contents.data();
  size_t left = contents.size();
  while (left > 0) {
    ssize_t n = write(fd, data, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      // close and unlink may change errno, from which OpenDevice's caller gets its error code.
      int saved = errno;
      close(fd);
      unlink(temp.c_str());
      errno = saved;
      return false;
    }
    data += n;
    left -= static_cast<size_t>(n);
  }
  // The data must reach the disk before the rename, or a crash could leave the new name on an
  // incomplete file.
  if (fsync(fd) != 0 || close(fd) != 0) {
    unlink(temp.c_str());
    return false;
  }
  return rename(temp.c_str(), path.c_str()) == 0;
}

bool OpenDevice(const std::string& folder) {
  std::string chosen = Absolute(folder.empty() ? DefaultFolder() : folder);
  // Laid out before anything is switched, so a failure leaves the former device open. This also
  // restores missing folders of a device that is already open.
  if (!LayOut(chosen)) {
    SetErrnoError();
    return false;
  }
  {
    std::lock_guard<std::mutex> guard(State().lock);
    if (State().folder == chosen) return true;
  }
  // The store is closed while State still names the old folder, and without the lock, since a call
  // from there back into this state would otherwise deadlock.
  CloseObjectStore();
  {
    std::lock_guard<std::mutex> guard(State().lock);
    State().folder = chosen;
    ++State().generation;
  }
  return true;
}

// Opens the default device on first use. The result is empty if that fails.
const std::string& DeviceFolder() {
  {
    std::lock_guard<std::mutex> guard(State().lock);
    if (!State().folder.empty()) return State().folder;
  }
  OpenDevice(std::string());
  return State().folder;
}

unsigned DeviceGeneration() {
  std::lock_guard<std::mutex> guard(State().lock);
  return State().generation;
}

// Gives the path without opening or creating a device, unlike DeviceStateFile. The lock is
// released before DefaultFolder, which may take it again in TestMode.
std::string DeviceStateFileIfAny(const std::string& name) {
  std::string folder;
  {
    std::lock_guard<std::mutex> guard(State().lock);
    folder = State().folder;
  }
  if (folder.empty()) folder = Absolute(DefaultFolder());
  return folder + "/.device/" + name;
}

bool DeviceFolderExists() {
  {
    std::lock_guard<std::mutex> guard(State().lock);
    if (!State().folder.empty()) return true;
  }
  struct stat st;
  return stat(Absolute(DefaultFolder()).c_str(), &st) == 0;
}

std::string DeviceStateFile(const std::string& name) {
  const std::string& folder = DeviceFolder();
  return folder.empty() ? std::string() : folder + "/.device/" + name;
}

// An unreadable file gives an empty result, which KernelIoControl reports as not supported.
std::string DeviceIdBytes() {
  std::string hex;
  ReadStateFile(DeviceStateFile("deviceid"), hex);
  return FromHex(hex);
}

bool TestMode() {
  std::lock_guard<std::mutex> guard(State().lock);
  if (State().test_mode < 0) {
    // Any value but empty or "0" turns it on: a stray spelling of the
    // setting errs toward the safe side.
    const char* env = std::getenv("BQ_TEST_MODE");
    State().test_mode = env && *env && std::strcmp(env, "0") != 0 ? 1 : 0;
  }
  return State().test_mode == 1;
}

// Overrides the environment, even after TestMode has read it. A device already open stays open.
void SetTestMode(bool on) {
  std::lock_guard<std::mutex> guard(State().lock);
  State().test_mode = on ? 1 : 0;
}

void SetSoftResetHandler(std::function<void()> handler) {
  std::lock_guard<std::mutex> guard(State().lock);
  State().soft_reset = std::move(handler);
}

}  // namespace wince

BOOL KernelIoControl(DWORD dwIoControlCode, LPVOID /*lpInBuf*/, DWORD /*nInBufSize*/, LPVOID lpOutBuf,
                     DWORD nOutBufSize, LPDWORD lpBytesReturned) {
  if (lpBytesReturned) *lpBytesReturned = 0;
  switch (dwIoControlCode) {
    case IOCTL_HAL_GET_DEVICEID: {
      std::string id = wince::DeviceIdBytes();
      if (id.empty()) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return FALSE;
      }
      DEVICE_ID header;
      header.dwPresetIDOffset = sizeof(DEVICE_ID);
      header.dwPresetIDBytes = 10;
      // With a 20-byte DEVICE_ID and 26 identity bytes, the preset part starts at 20, the platform
      // part at 30, and the whole takes 46.
      header.dwPlatformIDOffset = header.dwPresetIDOffset + header.dwPresetIDBytes;
      header.dwPlatformIDBytes = static_cast<DWORD>(id.size()) - header.dwPresetIDBytes;
      header.dwSize = static_cast<DWORD>(sizeof(DEVICE_ID) + id.size());
      if (!lpOutBuf || nOutBufSize < header.dwSize) {
        // A buffer too small for the whole but with room for a DWORD gets the needed size, so the
        // caller can ask again; lpBytesReturned stays 0.
        if (lpOutBuf && nOutBufSize >= sizeof(DWORD)) std::memcpy(lpOutBuf, &header.dwSize, sizeof(DWORD));
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
      }
      auto* out = static_cast<BYTE*>(lpOutBuf);
      std::memcpy(out, &header, sizeof header);
      std::memcpy(out + sizeof header, id.data(), id.size());
      if (lpBytesReturned) *lpBytesReturned = header.dwSize;
      return TRUE;
    }
    case IOCTL_HAL_REBOOT: {
      std::function<void()> handler;
      {
        std::lock_guard<std::mutex> guard(wince::State().lock);
        // Copied under the lock and called without it, so the handler may itself open a device or
        // set another handler.
        handler = wince::State().soft_reset;
      }
      if (handler) {
        handler();
        return TRUE;
      }
      wince::CloseObjectStore();
      // _exit runs no exit handlers and flushes no streams, so buffered output has to be written
      // here.
      std::fflush(nullptr);
      _exit(0);
    }
    default:
      SetLastError(ERROR_NOT_SUPPORTED);
      return FALSE;
  }
}

void SystemIdleTimerReset() {}
