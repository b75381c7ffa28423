// Internal: device path resolution and the table of files in use, shared by
// the file, find, library and process code.
#pragma once

#include <sys/types.h>

#include <string>

#include "wince/types.h"

namespace wince {

struct ResolvedPath {
  std::string host;        // host path
  std::u16string device;   // "\A\B" with the case found on disk ("\" for the root)
  std::u16string key;      // the device path folded to lower case, for the attribute table
  bool program_file = false;  // a program or library of the program's host folder
};

// Resolves a device path; on failure sets the last error and returns false.
// With allow_wildcards, the last part may hold '*' and '?'.
bool ResolvePath(LPCWSTR device_path, ResolvedPath& out, bool allow_wildcards = false);

// The host file a name of the program's folder stands for ("X.exe" -> X,
// "X.dll" -> libX.so), found without looking at the device.
bool ProgramFolderFile(const std::u16string& name, std::string& host);

// Case folding used for every name comparison of the device file system.
std::u16string FoldCase(std::u16string_view text);

// True when a root-level name is the device's own bookkeeping.
bool IsHiddenRootName(const std::string& name);

// Sets the last error from errno after a failed host call.
void SetErrorFromErrno(int error, DWORD fallback);

// Files in use: open file handles and loaded libraries. A file in use cannot
// be deleted, moved or replaced.
bool FileInUse(const std::string& host_path);
void MarkFileInUse(const std::string& host_path, bool in_use);

// FILETIME of a host time stamp.
FILETIME ToFileTime(const struct timespec& ts);

// Attribute table of the current device (everything but "directory").
DWORD StoredAttributes(const std::u16string& key);
bool StoreAttributes(const std::u16string& key, DWORD attributes);
void ForgetAttributes(const std::u16string& key);  // the key and everything below it
void MoveAttributes(const std::u16string& from_key, const std::u16string& to_key);

}  // namespace wince
