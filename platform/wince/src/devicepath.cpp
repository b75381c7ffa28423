// Device paths to host paths: the device folder, the program folder, case.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <vector>

#include "files_internal.h"
#include "wince/codepage.h"
#include "wince/device.h"
#include "wince/errors.h"
#include "wince/files.h"

namespace wince {

namespace {

// Turns device paths, written with backslashes and compared without regard to case, into paths on
// the host. ResolvePath splits and checks the path, then walks it part by part below the device
// folder, taking the spelling found on disk and building the host path, the device path and a
// folded key together. A program or library missing from the device's program folder is looked up
// beside the running executable instead. The program folder's name is shared state behind one
// mutex, read as a copy through ProgramFolder. Failures are reported through the last-error code,
// which SetErrorFromErrno derives from errno for the file calls.
std::mutex& ProgramFolderLock() {
  static std::mutex m;
  return m;
}

// The string is allocated once and not destroyed, so it stays usable while static objects are torn
// down at exit. Hold ProgramFolderLock while using the reference.
std::u16string& ProgramFolderPath() {
  static auto* path = new std::u16string(u"\\Program Files\\Brookmere");
  return *path;
}

// lstat does not follow links, so a symbolic link whose target is gone still counts as an existing
// entry.
bool Exists(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
}

// The entry of `folder` whose name equals `name` without regard to case.
bool FindFolded(const std::string& folder, const std::string& name, std::string& found) {
  // A folder that cannot be opened counts as holding no match. If several entries differ in case
  // alone, the first one readdir returns wins, so callers try the exact spelling before coming
  // here.
  DIR* dir = opendir(folder.c_str());
  if (!dir) return false;
  std::u16string wanted = FoldCase(FromUtf8(name));
  bool ok = false;
  while (dirent* entry = readdir(dir)) {
    if (FoldCase(FromUtf8(entry->d_name)) == wanted) {
      found = entry->d_name;
      ok = true;
      break;
    }
  }
  closedir(dir);
  return ok;
}

// Backslash and slash are absent from the list because ResolvePath has already taken them as
// separators.
bool IsBadNameChar(char16_t c, bool allow_wildcards) {
  if (c < 32) return true;
  switch (c) {
    case u'<': case u'>': case u':': case u'"': case u'|':
      return true;
    case u'*': case u'?':
      return !allow_wildcards;
    default:
      return false;
  }
}

// The strict size comparison demands at least one character before the suffix, so a bare ".exe" is
// no program name. The caller folds the text first; the suffix must be given in lower case.
bool EndsWithFolded(const std::u16string& folded, std::u16string_view suffix) {
  return folded.size() > suffix.size() && folded.compare(folded.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

// Maps a program name to its host build: "Viewer.exe" becomes "Viewer" and "Codec.dll" becomes
// "libCodec.so", tried first as spelt and then without regard to case. `host` is written when the
// function returns true and otherwise left alone.
bool ProgramFolderFile(const std::u16string& name, std::string& host) {
  std::u16string folded = FoldCase(name);
  // For a name shorter than four characters the count wraps to a huge value and substr returns the
  // whole name; such a name then fails both suffix tests below.
  std::string stem = ToUtf8(name.substr(0, name.size() - 4));
  std::string file;
  if (EndsWithFolded(folded, u".exe")) {
    file = stem;
  } else if (EndsWithFolded(folded, u".dll")) {
    file = "lib" + stem + ".so";
  } else {
    return false;
  }
  std::string folder = ProgramHostFolder();
  std::string found;
  if (Exists(folder + "/" + file)) {
    host = folder + "/" + file;
    return true;
  }
  if (FindFolded(folder, file, found)) {
    host = folder + "/" + found;
    return true;
  }
  return false;
}

// Folds A-Z and the Latin-1 capitals by adding 32, so 0xC9 becomes 0xE9. 0xD7 is the
// multiplication sign inside that range and has no lower case. Letters outside these ranges keep
// their case, and stored attribute keys depend on this exact rule.
std::u16string FoldCase(std::u16string_view text) {
  std::u16string out(text);
  for (char16_t& c : out) {
    if ((c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) c = static_cast<char16_t>(c + 32);
  }
  return out;
}

// Hides dot names, the object store's own file and the companion files SQLite keeps beside a
// database. With a store named "store.db", "store.db-wal" is hidden but "store.db2" is not,
// because the rest must match a listed suffix exactly.
bool IsHiddenRootName(const std::string& name) {
  if (!name.empty() && name[0] == '.') return true;
  std::string store = ObjectStorePath();
  size_t slash = store.rfind('/');
  std::string base = slash == std::string::npos ? store : store.substr(slash + 1);
  if (base.empty() || name.compare(0, base.size(), base) != 0) return false;
  std::string rest = name.substr(base.size());
  return rest.empty() || rest == "-wal" || rest == "-shm" || rest == "-journal";
}

// ENOENT always becomes "file not found" here; callers that must tell a missing folder from a
// missing file check that themselves. `fallback` covers errno values without a case.
void SetErrorFromErrno(int error, DWORD fallback) {
  switch (error) {
    case ENOENT: SetLastError(ERROR_FILE_NOT_FOUND); break;
    case ENOTDIR: SetLastError(ERROR_PATH_NOT_FOUND); break;
    case EACCES: case EPERM: case EISDIR: SetLastError(ERROR_ACCESS_DENIED); break;
    case EEXIST: SetLastError(ERROR_ALREADY_EXISTS); break;
    case ENOSPC: case EDQUOT: case EFBIG: SetLastError(ERROR_DISK_FULL); break;
    case ENAMETOOLONG: SetLastError(ERROR_FILENAME_EXCED_RANGE); break;
    case EMFILE: case ENFILE: SetLastError(ERROR_TOO_MANY_OPEN_FILES); break;
    case ENOTEMPTY: SetLastError(ERROR_DIR_NOT_EMPTY); break;
    case EROFS: SetLastError(ERROR_WRITE_PROTECT); break;
    case ENOMEM: SetLastError(ERROR_NOT_ENOUGH_MEMORY); break;
    default: SetLastError(fallback); break;
  }
}

FILETIME ToFileTime(const struct timespec& ts) {
  // 100-nanosecond intervals since 1 January 1601.
  ULONGLONG ticks = (static_cast<ULONGLONG>(ts.tv_sec) + 11644473600ULL) * 10000000ULL + ts.tv_nsec / 100;
  FILETIME ft;
  ft.dwLowDateTime = static_cast<DWORD>(ticks);
  ft.dwHighDateTime = static_cast<DWORD>(ticks >> 32);
  return ft;
}

// Fills `out` with the host path, the device path in its on-disk spelling and the folded key. A
// path whose last parts do not exist still resolves, since callers also need names for files to be
// created; existence is theirs to check.
bool ResolvePath(LPCWSTR device_path, ResolvedPath& out, bool allow_wildcards) {
  if (!device_path || !*device_path) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return false;
  }
  // Split into parts; "." and empty parts vanish, ".." goes up but not past the root.
  std::vector<std::u16string> parts;
  std::u16string part;
  for (const char16_t* p = device_path;; ++p) {
    if (*p == 0 || *p == u'\\' || *p == u'/') {
      // Trailing spaces and dots are dropped from a part, so "a.txt. " names the same file as
      // "a.txt". The exact parts "." and ".." are spared because they steer the walk.
      while (!part.empty() && (part.back() == u' ' || (part.back() == u'.' && part != u"." && part != u"..")))
        part.pop_back();
      if (part == u"..") {
        if (!parts.empty()) parts.pop_back();
      } else if (!part.empty() && part != u".") {
        parts.push_back(part);
      }
      part.clear();
      if (*p == 0) break;
      continue;
    }
    if (IsBadNameChar(*p, allow_wildcards)) {
      SetLastError(ERROR_INVALID_NAME);
      return false;
    }
    part.push_back(*p);
  }
  // Wildcards can pass the character check above, but they are accepted in the last part alone:
  // "\Temp\*.txt" is fine and "\T*\a.txt" is refused.
  for (size_t i = 0; i + 1 < parts.size(); ++i) {
    if (parts[i].find_first_of(u"*?") != std::u16string::npos) {
      SetLastError(ERROR_INVALID_NAME);
      return false;
    }
  }
  // Parts are never empty here, so reading the first character is valid. This refuses dot names at
  // the root before the disk is consulted.
  if (!parts.empty() && parts[0][0] == u'.') {
    SetLastError(ERROR_ACCESS_DENIED);
    return false;
  }

  out = ResolvedPath();
  out.host = DeviceFolder();
  if (out.host.empty()) {  // no device could be opened: never fall back to the host's root
    SetLastError(ERROR_PATH_NOT_FOUND);
    return false;
  }
  // Once a part is missing, nothing below it can exist, so the remaining parts are appended as
  // typed without further look-ups.
  bool exists = true;
  for (size_t i = 0; i < parts.size(); ++i) {
    std::string name = ToUtf8(parts[i]);
    if (exists && !Exists(out.host + "/" + name)) {
      std::string found;
      if (FindFolded(out.host, name, found)) {
        name = found;
      } else {
        exists = false;
      }
    }
    // The test runs after the look-up, so a hidden file asked for in other capitals is recognised
    // by its on-disk name. It concerns the root folder alone; deeper folders may hold such names.
    if (i == 0 && IsHiddenRootName(name)) {
      SetLastError(ERROR_ACCESS_DENIED);
      return false;
    }
    out.host += "/" + name;
    out.device += u"\\" + FromUtf8(name);
  }
  if (out.device.empty()) out.device = u"\\";
  out.key = FoldCase(out.device);

  // A program or library of the program folder, when the device has no file of that name.
  if (!exists && parts.size() >= 2) {
    std::u16string parent = out.key.substr(0, out.key.rfind(u'\\'));
    std::u16string program_folder = FoldCase(ProgramFolder());
    std::string host;
    if (parent == program_folder && ProgramFolderFile(parts.back(), host)) {
      out.host = host;
      out.program_file = true;
    }
  }
  return true;
}

// An empty string means failure, with the reason left in the last-error code.
std::string HostPath(LPCWSTR devicePath) {
  ResolvedPath resolved;
  if (!ResolvePath(devicePath, resolved)) return {};
  return resolved.host;
}

std::string HostPath(const std::u16string& devicePath) { return HostPath(devicePath.c_str()); }

std::u16string ProgramFolder() {
  std::lock_guard<std::mutex> guard(ProgramFolderLock());
  return ProgramFolderPath();
}

// Trailing backslashes are removed because ResolvePath compares this text with a parent path that
// has none. The size check keeps a lone "\" intact.
void SetProgramFolder(const std::u16string& devicePath) {
  std::lock_guard<std::mutex> guard(ProgramFolderLock());
  ProgramFolderPath() = devicePath;
  while (ProgramFolderPath().size() > 1 && ProgramFolderPath().back() == u'\\') ProgramFolderPath().pop_back();
}

std::string ProgramHostFolder() {
  static const std::string folder = [] {
    char path[4096];
    // readlink does not end its result with a zero, so the string is built from the returned
    // length. The folder is worked out once, at the first call, and reused.
    ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return std::string(".");
    std::string exe(path, static_cast<size_t>(n));
    return exe.substr(0, exe.rfind('/'));
  }();
  return folder;
}

}  // namespace wince
