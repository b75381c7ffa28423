// Files of the device: handles over host file descriptors, sharing modes,
// and the whole-file operations (delete, copy, move, folders, attributes).
#include "wince/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "files_internal.h"
#include "wince/codepage.h"
#include "wince/errors.h"
#include "wince/handle.h"

namespace wince {
namespace {

// Implements the Win32 file calls on host file descriptors. A call resolves its device path first,
// then checks existence, kind, attributes and sharing, and touches the host last, so most refusals
// leave the disk unchanged. Open handles are FileObjects, each matched by an entry in a shared
// table keyed by host file identity, which CreateFileW, delete, copy and move consult. Attributes
// live in a separate table that is updated after the host operation has succeeded. This mask
// selects the attribute bits that are stored; the directory bit is taken from the host instead.
constexpr DWORD kStoredAttributes = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                    FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_TEMPORARY;

using FileId = std::pair<dev_t, ino_t>;

// `access` holds the GENERIC_READ and GENERIC_WRITE bits; `share` holds what this opener lets
// others do.
struct Opener {
  DWORD access;
  DWORD share;
};

// Who has which file open, for sharing checks. Loaded libraries count as
// readers that share reading only.
struct UseTable {
  std::mutex lock;
  // Keyed by device and inode number, so two paths that lead to the same file, such as hard links,
  // share their entries. Each handle has its own entry, even when one thread opens the file twice.
  std::multimap<FileId, Opener> openers;
};

UseTable& Uses() {
  static auto* table = new UseTable;
  return *table;
}

// stat follows links, as open does, so the identity is that of the file the contents come from.
// False means the file could not be examined, and `id` is then unchanged.
bool IdOf(const std::string& host, FileId& id) {
  struct stat st;
  if (stat(host.c_str(), &st) != 0) return false;
  id = {st.st_dev, st.st_ino};
  return true;
}

// Checks one direction: whether what `a` wants is allowed by what `b` shares. A reader fits beside
// an opener with FILE_SHARE_READ, but whether that opener's own writing suits the reader needs a
// second call with the arguments swapped.
bool Compatible(const Opener& a, const Opener& b) {
  if ((a.access & GENERIC_READ) && !(b.share & FILE_SHARE_READ)) return false;
  if ((a.access & GENERIC_WRITE) && !(b.share & FILE_SHARE_WRITE)) return false;
  return true;
}

// Registers an opener unless an earlier one forbids it.
bool AddOpener(const FileId& id, const Opener& opener) {
  UseTable& uses = Uses();
  // Check and insertion happen under one lock; otherwise two threads could both find the file free
  // and both register conflicting access.
  std::lock_guard<std::mutex> guard(uses.lock);
  auto range = uses.openers.equal_range(id);
  for (auto it = range.first; it != range.second; ++it) {
    if (!Compatible(opener, it->second) || !Compatible(it->second, opener)) return false;
  }
  uses.openers.emplace(id, opener);
  return true;
}

// Erases a single matching entry. Entries with equal access and share are interchangeable, so it
// does not matter which handle's entry goes, but each successful registration must be removed
// exactly once.
void RemoveOpener(const FileId& id, const Opener& opener) {
  UseTable& uses = Uses();
  std::lock_guard<std::mutex> guard(uses.lock);
  auto range = uses.openers.equal_range(id);
  for (auto it = range.first; it != range.second; ++it) {
    if (it->second.access == opener.access && it->second.share == opener.share) {
      uses.openers.erase(it);
      return;
    }
  }
}

// Owns the descriptor and the sharing entry made for it; both end with the object. Create one only
// after AddOpener has succeeded, or the destructor could remove an entry belonging to another
// handle.
class FileObject final : public KernelObject {
 public:
  FileObject(int fd, FileId id, Opener opener, bool write_through)
      : fd(fd), id(id), opener(opener), write_through(write_through) {}
  ~FileObject() override {
    // Closing comes first, so the file is not reported as free while this descriptor is still
    // open.
    close(fd);
    RemoveOpener(id, opener);
  }
  int fd;
  FileId id;
  Opener opener;
  bool write_through;
};

// Sets the error itself, so callers just return their own failure value on null.
FileObject* FileOf(HANDLE h) {
  auto* file = LookupHandleAs<FileObject>(h);
  if (!file) SetLastError(ERROR_INVALID_HANDLE);
  return file;
}

bool IsFolder(const std::string& host) {
  struct stat st;
  return stat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool PathExists(const std::string& host) {
  struct stat st;
  return stat(host.c_str(), &st) == 0;
}

// Expects a host path with a slash, as ResolvePath builds them: "/data/Temp/a.txt" gives
// "/data/Temp".
std::string ParentOf(const std::string& host) { return host.substr(0, host.rfind('/')); }

// The error for a name that is not there: its folder missing or just the file.
void SetNotFound(const std::string& host) {
  SetLastError(IsFolder(ParentOf(host)) ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND);
}

// write may accept fewer bytes than asked, so the loop goes on with the remainder and repeats
// calls interrupted by a signal. `error` is set only when false is returned; some bytes may have
// been written by then.
bool WriteAll(int fd, const char* data, size_t size, int& error) {
  while (size > 0) {
    ssize_t n = write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = errno;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

void SetWriteError(int error) {
  SetLastError(error == ENOSPC || error == EDQUOT || error == EFBIG ? ERROR_DISK_FULL : ERROR_WRITE_FAULT);
}

// Copies a host file to a temporary beside the target, then renames it over,
// so a failure leaves any previous target untouched.
bool CopyHostFile(const std::string& from, const std::string& to) {
  int in = open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) {
    SetErrorFromErrno(errno, ERROR_READ_FAULT);
    return false;
  }
  // The temporary must be in the target's own folder, because rename cannot cross file systems.
  // mkstemp replaces the X's in this string, so `temp` holds the real name afterwards.
  std::string temp = ParentOf(to) + "/.~copy-XXXXXX";
  int out = mkstemp(temp.data());
  if (out < 0) {
    SetErrorFromErrno(errno, ERROR_WRITE_FAULT);
    close(in);
    return false;
  }
  fchmod(out, 0600);
  char buffer[65536];
  bool ok = true;
  int error = 0;
  for (;;) {
    ssize_t n = read(in, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      SetLastError(ERROR_READ_FAULT);
      ok = false;
      break;
    }
    if (n == 0) break;
    if (!WriteAll(out, buffer, static_cast<size_t>(n), error)) {
      SetWriteError(error);
      ok = false;
      break;
    }
  }
  // The data must reach the disk before the rename; otherwise a crash could leave the target's
  // name on an incomplete file.
  if (ok && fsync(out) != 0) {
    SetWriteError(errno);
    ok = false;
  }
  close(in);
  // close can report a write error that came late. The `ok` test keeps an earlier error from being
  // replaced by this one.
  if (close(out) != 0 && ok) {
    SetWriteError(errno);
    ok = false;
  }
  if (ok && rename(temp.c_str(), to.c_str()) != 0) {
    SetErrorFromErrno(errno, ERROR_WRITE_FAULT);
    ok = false;
  }
  // After a successful rename the temporary name no longer exists, so it is removed on failure
  // alone.
  if (!ok) unlink(temp.c_str());
  return ok;
}

}  // namespace

// Knows the openers of this process, not those of other host programs. A missing file is not in
// use.
bool FileInUse(const std::string& host_path) {
  FileId id;
  if (!IdOf(host_path, id)) return false;
  UseTable& uses = Uses();
  std::lock_guard<std::mutex> guard(uses.lock);
  return uses.openers.count(id) > 0;
}

// Calls must come in pairs, and the path must still lead to the same file at the second one, since
// the identity is looked up anew. The entry is added without a sharing check, but it makes later
// opens for writing fail because it shares reading alone.
void MarkFileInUse(const std::string& host_path, bool in_use) {
  FileId id;
  if (!IdOf(host_path, id)) return;
  Opener loaded{GENERIC_READ, FILE_SHARE_READ};
  if (in_use) {
    UseTable& uses = Uses();
    std::lock_guard<std::mutex> guard(uses.lock);
    uses.openers.emplace(id, loaded);
  } else {
    RemoveOpener(id, loaded);
  }
}

}  // namespace wince

using wince::FileObject;
using wince::ResolvedPath;

// Opens or creates a file in a fixed order: disposition and permission checks, host open, sharing
// check, truncation, attributes, handle. Failure returns INVALID_HANDLE_VALUE, not null. The
// security attributes and template handle are ignored.
HANDLE CreateFileW(LPCWSTR lpFileName, DWORD dwDesiredAccess, DWORD dwShareMode, LPSECURITY_ATTRIBUTES,
                   DWORD dwCreationDisposition, DWORD dwFlagsAndAttributes, HANDLE) {
  ResolvedPath path;
  if (!wince::ResolvePath(lpFileName, path)) return INVALID_HANDLE_VALUE;
  bool writing = dwDesiredAccess & GENERIC_WRITE;
  bool exists = wince::PathExists(path.host);
  if (exists && wince::IsFolder(path.host)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return INVALID_HANDLE_VALUE;
  }
  bool truncate = false;
  switch (dwCreationDisposition) {
    case CREATE_NEW:
      if (exists) {
        SetLastError(ERROR_FILE_EXISTS);
        return INVALID_HANDLE_VALUE;
      }
      break;
    case CREATE_ALWAYS:
      // Truncation is only noted here. The file is emptied after the sharing check, so an open
      // that is refused does not destroy the contents.
      truncate = exists;
      break;
    case OPEN_EXISTING:
      if (!exists) {
        wince::SetNotFound(path.host);
        return INVALID_HANDLE_VALUE;
      }
      break;
    case OPEN_ALWAYS:
      break;
    case TRUNCATE_EXISTING:
      if (!exists) {
        wince::SetNotFound(path.host);
        return INVALID_HANDLE_VALUE;
      }
      if (!writing) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
      }
      truncate = true;
      break;
    default:
      SetLastError(ERROR_INVALID_PARAMETER);
      return INVALID_HANDLE_VALUE;
  }
  if (!exists && !wince::IsFolder(wince::ParentOf(path.host))) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  // Creating or emptying a file counts as a change even without GENERIC_WRITE, so a read-only file
  // can be opened for reading but not replaced with CREATE_ALWAYS.
  bool changes = writing || truncate || !exists;
  if (changes && (path.program_file || (exists && (wince::StoredAttributes(path.key) & FILE_ATTRIBUTE_READONLY)))) {
    SetLastError(ERROR_ACCESS_DENIED);
    return INVALID_HANDLE_VALUE;
  }

  // With neither access bit the descriptor is opened for reading, yet ReadFile and WriteFile
  // refuse the handle because they test the recorded access.
  int mode = writing ? ((dwDesiredAccess & GENERIC_READ) ? O_RDWR : O_WRONLY) : O_RDONLY;
  // O_EXCL guards the gap since the existence check: if someone else creates the file meanwhile,
  // open fails with EEXIST instead of silently taking that file over.
  int fd = open(path.host.c_str(), mode | O_CLOEXEC | (exists ? 0 : O_CREAT | O_EXCL), 0600);
  if (fd < 0) {
    wince::SetErrorFromErrno(errno, ERROR_CANTOPEN);
    return INVALID_HANDLE_VALUE;
  }
  struct stat st;
  fstat(fd, &st);
  // Taken from the descriptor rather than the path, so the entry names the file really opened even
  // if the path has been renamed since.
  wince::FileId id{st.st_dev, st.st_ino};
  wince::Opener opener{dwDesiredAccess & (GENERIC_READ | GENERIC_WRITE), dwShareMode};
  // No FileObject exists yet, so from here until it is built each failure path must close the
  // descriptor itself, and after this point also remove the opener.
  if (!wince::AddOpener(id, opener)) {
    close(fd);
    SetLastError(ERROR_SHARING_VIOLATION);
    return INVALID_HANDLE_VALUE;
  }
  if (truncate && S_ISREG(st.st_mode) && ftruncate(fd, 0) != 0) {
    // errno is saved first because close may overwrite it.
    int error = errno;
    close(fd);
    wince::RemoveOpener(id, opener);
    wince::SetErrorFromErrno(error, ERROR_WRITE_FAULT);
    return INVALID_HANDLE_VALUE;
  }
  // A new or replaced file takes the attributes passed in, and 0 erases an entry left from before.
  // Opening or truncating an existing file keeps its attributes.
  if (!exists || dwCreationDisposition == CREATE_ALWAYS) {
    wince::StoreAttributes(path.key, dwFlagsAndAttributes & wince::kStoredAttributes);
  }
  auto* file = new FileObject(fd, id, opener, dwFlagsAndAttributes & FILE_FLAG_WRITE_THROUGH);
  HANDLE h = wince::RegisterHandle(file);
  // The code is set on success too: CREATE_ALWAYS and OPEN_ALWAYS return a valid handle together
  // with ERROR_ALREADY_EXISTS when the file was there, which is how callers tell opening from
  // creating.
  SetLastError(exists && (dwCreationDisposition == CREATE_ALWAYS || dwCreationDisposition == OPEN_ALWAYS)
                   ? ERROR_ALREADY_EXISTS
                   : ERROR_SUCCESS);
  return h;
}

// Reads until the buffer is full or the file ends. The end of the file is no error: with 10 bytes
// left, a request for 100 returns TRUE with a count of 10, and the next one TRUE with 0. The
// overlapped argument is ignored.
BOOL ReadFile(HANDLE hFile, LPVOID lpBuffer, DWORD nNumberOfBytesToRead, LPDWORD lpNumberOfBytesRead,
              LPOVERLAPPED) {
  // Cleared before any check, so a failed call reports no bytes.
  if (lpNumberOfBytesRead) *lpNumberOfBytesRead = 0;
  FileObject* file = wince::FileOf(hFile);
  if (!file) return FALSE;
  if (!(file->opener.access & GENERIC_READ)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  if (!lpBuffer && nNumberOfBytesToRead) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  auto* out = static_cast<char*>(lpBuffer);
  DWORD total = 0;
  while (total < nNumberOfBytesToRead) {
    ssize_t n = read(file->fd, out + total, nNumberOfBytesToRead - total);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      SetLastError(ERROR_READ_FAULT);
      return FALSE;
    }
    if (n == 0) break;
    total += static_cast<DWORD>(n);
  }
  if (lpNumberOfBytesRead) *lpNumberOfBytesRead = total;
  return TRUE;
}

// Success means the full count was written; a partial write is turned into a failure with a count
// of 0. The overlapped argument is ignored.
BOOL WriteFile(HANDLE hFile, LPCVOID lpBuffer, DWORD nNumberOfBytesToWrite, LPDWORD lpNumberOfBytesWritten,
               LPOVERLAPPED) {
  if (lpNumberOfBytesWritten) *lpNumberOfBytesWritten = 0;
  FileObject* file = wince::FileOf(hFile);
  if (!file) return FALSE;
  if (!(file->opener.access & GENERIC_WRITE)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  if (!lpBuffer && nNumberOfBytesToWrite) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  struct stat st;
  // Size and position are noted before writing for use on failure. If a file of 100 bytes takes 20
  // of 50 appended bytes and the disk fills up, it is cut back to 100 and the position returns to
  // 100.
  off_t old_size = fstat(file->fd, &st) == 0 ? st.st_size : 0;
  off_t old_position = lseek(file->fd, 0, SEEK_CUR);
  int error = 0;
  bool ok = wince::WriteAll(file->fd, static_cast<const char*>(lpBuffer), nNumberOfBytesToWrite, error);
  // For write-through handles the call returns after the data is flushed. EINVAL means the
  // descriptor does not support fsync, as with some special files, and is not treated as a
  // failure.
  if (ok && file->write_through && fsync(file->fd) != 0 && errno != EINVAL) {
    error = errno;
    ok = false;
  }
  if (!ok) {
    // Take back what this call appended, so the file is as it was.
    if (S_ISREG(st.st_mode)) {
      int undone = ftruncate(file->fd, old_size);
      (void)undone;  // best effort; the write's own error is what is reported
    }
    if (old_position >= 0) lseek(file->fd, old_position, SEEK_SET);
    wince::SetWriteError(error);
    return FALSE;
  }
  if (lpNumberOfBytesWritten) *lpNumberOfBytesWritten = nNumberOfBytesToWrite;
  return TRUE;
}

// Works out the target position itself instead of passing the move to lseek, so that a negative
// result gets its own error code. Moving past the end is allowed and does not change the file's
// size until something is written or SetEndOfFile is called.
DWORD SetFilePointer(HANDLE hFile, LONG lDistanceToMove, PLONG lpDistanceToMoveHigh, DWORD dwMoveMethod) {
  FileObject* file = wince::FileOf(hFile);
  if (!file) return INVALID_SET_FILE_POINTER;
  // With a high part, both halves form one signed 64-bit distance: high -1 and low -10 mean -10.
  // The low half is cast to DWORD first, or its sign would spill into the high half. Without a
  // high part the distance is a signed 32-bit value.
  LONGLONG distance = lpDistanceToMoveHigh
                          ? static_cast<LONGLONG>((static_cast<ULONGLONG>(static_cast<DWORD>(*lpDistanceToMoveHigh)) << 32) |
                                                  static_cast<DWORD>(lDistanceToMove))
                          : lDistanceToMove;
  // An unknown method falls through to SEEK_END here but is rejected just below, before any seek
  // is made.
  int whence = dwMoveMethod == FILE_BEGIN ? SEEK_SET : dwMoveMethod == FILE_CURRENT ? SEEK_CUR : SEEK_END;
  if (dwMoveMethod > FILE_END) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_SET_FILE_POINTER;
  }
  off_t base = whence == SEEK_SET ? 0 : lseek(file->fd, 0, whence);
  // At position 5 a move of -10 gives -5 and fails here, with the position unchanged.
  if (base + distance < 0) {
    SetLastError(ERROR_NEGATIVE_SEEK);
    return INVALID_SET_FILE_POINTER;
  }
  off_t position = lseek(file->fd, base + distance, SEEK_SET);
  if (position < 0) {
    SetLastError(ERROR_SEEK);
    return INVALID_SET_FILE_POINTER;
  }
  // The high half is returned through the pointer that brought the high distance in, so the
  // caller's value is overwritten.
  if (lpDistanceToMoveHigh) *lpDistanceToMoveHigh = static_cast<LONG>(static_cast<ULONGLONG>(position) >> 32);
  SetLastError(ERROR_SUCCESS);  // a position whose low part is 0xFFFFFFFF is no failure
  return static_cast<DWORD>(position);
}

// A size of 0x100000005 gives high 1 and low 5. A low part of 0xFFFFFFFF can be a real size, so
// the last error is reset on success and callers must check it to tell this from failure.
DWORD GetFileSize(HANDLE hFile, LPDWORD lpFileSizeHigh) {
  FileObject* file = wince::FileOf(hFile);
  if (!file) return INVALID_FILE_SIZE;
  struct stat st;
  if (fstat(file->fd, &st) != 0) {
    SetLastError(ERROR_READ_FAULT);
    return INVALID_FILE_SIZE;
  }
  if (lpFileSizeHigh) *lpFileSizeHigh = static_cast<DWORD>(static_cast<ULONGLONG>(st.st_size) >> 32);
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(st.st_size);
}

// Makes the current position the file's end, cutting the file or extending it with zeros. Callers
// position the handle with SetFilePointer first.
BOOL SetEndOfFile(HANDLE hFile) {
  FileObject* file = wince::FileOf(hFile);
  if (!file) return FALSE;
  if (!(file->opener.access & GENERIC_WRITE)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  off_t position = lseek(file->fd, 0, SEEK_CUR);
  if (position < 0 || ftruncate(file->fd, position) != 0) {
    wince::SetWriteError(errno);
    return FALSE;
  }
  return TRUE;
}

// Needs no write access. EINVAL is let pass for descriptors that cannot be synchronised, as in
// WriteFile.
BOOL FlushFileBuffers(HANDLE hFile) {
  FileObject* file = wince::FileOf(hFile);
  if (!file) return FALSE;
  if (fsync(file->fd) != 0 && errno != EINVAL) {
    wince::SetWriteError(errno);
    return FALSE;
  }
  return TRUE;
}

BOOL GetFileTime(HANDLE hFile, LPFILETIME lpCreationTime, LPFILETIME lpLastAccessTime, LPFILETIME lpLastWriteTime) {
  FileObject* file = wince::FileOf(hFile);
  if (!file) return FALSE;
  struct stat st;
  if (fstat(file->fd, &st) != 0) {
    SetLastError(ERROR_READ_FAULT);
    return FALSE;
  }
  // struct stat carries no creation time, so the last write time stands in for it.
  // GetFileAttributesExW does the same, which keeps the two calls consistent.
  if (lpCreationTime) *lpCreationTime = wince::ToFileTime(st.st_mtim);
  if (lpLastAccessTime) *lpLastAccessTime = wince::ToFileTime(st.st_atim);
  if (lpLastWriteTime) *lpLastWriteTime = wince::ToFileTime(st.st_mtim);
  return TRUE;
}

// Refuses folders, program files, read-only files and files with an open handle or a loaded
// library. The host would let an open file be unlinked, so the sharing rule has to be enforced
// here.
BOOL DeleteFileW(LPCWSTR lpFileName) {
  ResolvedPath path;
  if (!wince::ResolvePath(lpFileName, path)) return FALSE;
  struct stat st;
  // lstat looks at the entry itself, which is also what unlink removes: for a symbolic link that
  // is the link, not its target.
  if (lstat(path.host.c_str(), &st) != 0) {
    wince::SetNotFound(path.host);
    return FALSE;
  }
  if (S_ISDIR(st.st_mode) || path.program_file || (wince::StoredAttributes(path.key) & FILE_ATTRIBUTE_READONLY)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  if (wince::FileInUse(path.host)) {
    SetLastError(ERROR_SHARING_VIOLATION);
    return FALSE;
  }
  if (unlink(path.host.c_str()) != 0) {
    wince::SetErrorFromErrno(errno, ERROR_ACCESS_DENIED);
    return FALSE;
  }
  wince::ForgetAttributes(path.key);
  return TRUE;
}

// Program files may be copied from but not over. An existing target is replaced only if
// bFailIfExists is false and the target is a file that is neither read-only nor in use.
BOOL CopyFileW(LPCWSTR lpExistingFileName, LPCWSTR lpNewFileName, BOOL bFailIfExists) {
  ResolvedPath from, to;
  if (!wince::ResolvePath(lpExistingFileName, from) || !wince::ResolvePath(lpNewFileName, to)) return FALSE;
  if (!wince::PathExists(from.host)) {
    wince::SetNotFound(from.host);
    return FALSE;
  }
  if (wince::IsFolder(from.host) || to.program_file) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  // Resolved paths carry the on-disk spelling, so a copy onto the same name in other capitals is
  // caught here as well.
  if (from.host == to.host) {
    SetLastError(ERROR_SHARING_VIOLATION);
    return FALSE;
  }
  if (!wince::IsFolder(wince::ParentOf(to.host))) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  if (wince::PathExists(to.host)) {
    if (bFailIfExists) {
      SetLastError(ERROR_FILE_EXISTS);
      return FALSE;
    }
    if (wince::IsFolder(to.host) || (wince::StoredAttributes(to.key) & FILE_ATTRIBUTE_READONLY)) {
      SetLastError(ERROR_ACCESS_DENIED);
      return FALSE;
    }
    // The copy replaces the target by rename, so a handle still open on it would go on working
    // with the old, now nameless file.
    if (wince::FileInUse(to.host)) {
      SetLastError(ERROR_SHARING_VIOLATION);
      return FALSE;
    }
  }
  if (!wince::CopyHostFile(from.host, to.host)) return FALSE;
  // A program file has no attributes of its own on the device, so its copy starts with none.
  // Storing 0 also clears what the replaced target had.
  wince::StoreAttributes(to.key, from.program_file ? 0 : wince::StoredAttributes(from.key));
  return TRUE;
}

// Moves a file or folder, and does not replace an existing target. Files can move between host
// file systems by copying; folders cannot.
BOOL MoveFileW(LPCWSTR lpExistingFileName, LPCWSTR lpNewFileName) {
  ResolvedPath from, to;
  if (!wince::ResolvePath(lpExistingFileName, from) || !wince::ResolvePath(lpNewFileName, to)) return FALSE;
  struct stat st;
  if (lstat(from.host.c_str(), &st) != 0) {
    wince::SetNotFound(from.host);
    return FALSE;
  }
  if (from.program_file || to.program_file || from.device == u"\\") {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  // ResolvePath finds the existing entry for both names, so "\a.txt" to "\A.txt" arrives here with
  // equal host paths. The wanted spelling must therefore come from the caller's own text.
  // Attribute keys are folded and need no change.
  if (to.host == from.host) {
    // The same name in other capitals: only the spelling changes.
    std::u16string wanted(lpNewFileName);
    while (!wanted.empty() && (wanted.back() == u'\\' || wanted.back() == u'/')) wanted.pop_back();
    wanted = wanted.substr(wanted.find_last_of(u"\\/") == std::u16string::npos ? 0 : wanted.find_last_of(u"\\/") + 1);
    std::string respelled = wince::ParentOf(from.host) + "/" + wince::ToUtf8(wanted);
    if (respelled != from.host && rename(from.host.c_str(), respelled.c_str()) != 0) {
      wince::SetErrorFromErrno(errno, ERROR_ACCESS_DENIED);
      return FALSE;
    }
    return TRUE;
  }
  if (wince::PathExists(to.host)) {
    SetLastError(ERROR_ALREADY_EXISTS);
    return FALSE;
  }
  if (!wince::IsFolder(wince::ParentOf(to.host))) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  if (wince::FileInUse(from.host)) {
    SetLastError(ERROR_SHARING_VIOLATION);
    return FALSE;
  }
  // The added backslash limits the match to real descendants: "\a" cannot move to "\a\b", but it
  // can move to "\ab".
  if (S_ISDIR(st.st_mode) && to.key.compare(0, from.key.size() + 1, from.key + u"\\") == 0) {
    SetLastError(ERROR_ACCESS_DENIED);  // into itself
    return FALSE;
  }
  if (rename(from.host.c_str(), to.host.c_str()) != 0) {
    // EXDEV means the two paths lie on different file systems, where rename cannot work. A single
    // file is then copied and the source removed once the copy is complete.
    if (errno != EXDEV || S_ISDIR(st.st_mode)) {
      wince::SetErrorFromErrno(errno, ERROR_ACCESS_DENIED);
      return FALSE;
    }
    if (!wince::CopyHostFile(from.host, to.host)) return FALSE;
    unlink(from.host.c_str());
  }
  // For a folder this carries the attributes of everything inside it as well.
  wince::MoveAttributes(from.key, to.key);
  return TRUE;
}

BOOL CreateDirectoryW(LPCWSTR lpPathName, LPSECURITY_ATTRIBUTES) {
  ResolvedPath path;
  if (!wince::ResolvePath(lpPathName, path)) return FALSE;
  if (path.program_file || wince::PathExists(path.host)) {
    SetLastError(ERROR_ALREADY_EXISTS);
    return FALSE;
  }
  if (mkdir(path.host.c_str(), 0700) != 0) {
    // For mkdir, ENOENT means the parent folder is missing, so the general mapping to "file not
    // found" would mislead.
    if (errno == ENOENT)
      SetLastError(ERROR_PATH_NOT_FOUND);
    else
      wince::SetErrorFromErrno(errno, ERROR_CANNOT_MAKE);
    return FALSE;
  }
  // Drops attributes left under this name by something that was removed without passing through
  // this code.
  wince::ForgetAttributes(path.key);
  return TRUE;
}

BOOL RemoveDirectoryW(LPCWSTR lpPathName) {
  ResolvedPath path;
  if (!wince::ResolvePath(lpPathName, path)) return FALSE;
  if (path.device == u"\\") {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  if (!wince::PathExists(path.host)) {
    wince::SetNotFound(path.host);
    return FALSE;
  }
  // The existence test comes first, so a missing name and a plain file get different errors.
  if (!wince::IsFolder(path.host)) {
    SetLastError(ERROR_DIRECTORY);
    return FALSE;
  }
  if (rmdir(path.host.c_str()) != 0) {
    // A host may report a folder that still has entries as either EEXIST or ENOTEMPTY. Both are
    // folded into one, since EEXIST would otherwise come out as "already exists".
    wince::SetErrorFromErrno(errno == EEXIST ? ENOTEMPTY : errno, ERROR_ACCESS_DENIED);
    return FALSE;
  }
  wince::ForgetAttributes(path.key);
  return TRUE;
}

// INVALID_FILE_ATTRIBUTES signals failure, with the last error left by the call below.
DWORD GetFileAttributesW(LPCWSTR lpFileName) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExW(lpFileName, GetFileExInfoStandard, &data)) return INVALID_FILE_ATTRIBUTES;
  return data.dwFileAttributes;
}

BOOL GetFileAttributesExW(LPCWSTR lpFileName, GET_FILEEX_INFO_LEVELS fInfoLevelId, LPVOID lpFileInformation) {
  if (fInfoLevelId != GetFileExInfoStandard || !lpFileInformation) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  ResolvedPath path;
  if (!wince::ResolvePath(lpFileName, path)) return FALSE;
  struct stat st;
  if (stat(path.host.c_str(), &st) != 0) {
    wince::SetNotFound(path.host);
    return FALSE;
  }
  auto* data = static_cast<WIN32_FILE_ATTRIBUTE_DATA*>(lpFileInformation);
  // Stored bits and the host's folder bit are combined. FILE_ATTRIBUTE_NORMAL is used only when
  // nothing else is set, so a plain file reports NORMAL and a hidden folder reports HIDDEN with
  // DIRECTORY.
  DWORD attributes = path.program_file ? 0 : wince::StoredAttributes(path.key);
  if (S_ISDIR(st.st_mode)) attributes |= FILE_ATTRIBUTE_DIRECTORY;
  data->dwFileAttributes = attributes ? attributes : FILE_ATTRIBUTE_NORMAL;
  data->ftCreationTime = wince::ToFileTime(st.st_mtim);
  data->ftLastAccessTime = wince::ToFileTime(st.st_atim);
  data->ftLastWriteTime = wince::ToFileTime(st.st_mtim);
  // Folders report size 0 rather than the host's own figure for the directory.
  ULONGLONG size = S_ISDIR(st.st_mode) ? 0 : static_cast<ULONGLONG>(st.st_size);
  data->nFileSizeHigh = static_cast<DWORD>(size >> 32);
  data->nFileSizeLow = static_cast<DWORD>(size);
  return TRUE;
}

BOOL SetFileAttributesW(LPCWSTR lpFileName, DWORD dwFileAttributes) {
  ResolvedPath path;
  if (!wince::ResolvePath(lpFileName, path)) return FALSE;
  if (!wince::PathExists(path.host)) {
    wince::SetNotFound(path.host);
    return FALSE;
  }
  if (path.program_file || path.device == u"\\") {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  // Bits outside the mask are dropped without an error. FILE_ATTRIBUTE_NORMAL is one of them, so
  // setting it alone stores 0 and erases the entry, which clears the attributes.
  if (!wince::StoreAttributes(path.key, dwFileAttributes & wince::kStoredAttributes)) {
    SetLastError(ERROR_WRITE_FAULT);
    return FALSE;
  }
  return TRUE;
}

DWORD GetTempPathW(DWORD nBufferLength, LPWSTR lpBuffer) {
  static const char16_t kTemp[] = u"\\Temp\\";
  // The array has seven units with its final zero, so `length` is 6. A missing or short buffer
  // gets 7, the size to allocate, and success returns 6, the characters copied without the zero; a
  // result larger than the buffer length means nothing was written.
  constexpr DWORD length = sizeof kTemp / sizeof kTemp[0] - 1;
  if (!lpBuffer || nBufferLength < length + 1) return length + 1;
  // sizeof counts bytes and includes the final zero, so the copied path is terminated.
  std::memcpy(lpBuffer, kTemp, sizeof kTemp);
  return length;
}
