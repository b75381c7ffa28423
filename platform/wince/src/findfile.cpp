// FindFirstFileW / FindNextFileW: the matches are gathered when the search
// starts and handed out one by one.
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "files_internal.h"
#include "wince/codepage.h"
#include "wince/errors.h"
#include "wince/files.h"
#include "wince/handle.h"

namespace wince {
namespace {

// Lists device files by plain name or wildcard. FindFirstFileW resolves the path, turns the host
// file or the matching folder entries into WIN32_FIND_DATAW records and stores them in a
// FindObject, whose handle the other two calls take. FindNextFileW copies stored records without
// going back to the disk, so changes made to the folder after the search began do not show.
// FindClose frees the object through the shared handle table.
class FindObject final : public KernelObject {
 public:
  std::vector<WIN32_FIND_DATAW> matches;
  size_t next = 0;
};

// Wildcard match without regard to case; '*' any run, '?' one character.
bool Matches(const std::u16string& pattern, const std::u16string& name, size_t p = 0, size_t n = 0) {
  while (p < pattern.size()) {
    if (pattern[p] == u'*') {
      while (p < pattern.size() && pattern[p] == u'*') ++p;
      if (p == pattern.size()) return true;
      // Tries each split of the rest of the name: for "*.txt" and "a.txt", ".txt" is first held
      // against "a.txt" and fails, then against ".txt" and fits.
      for (size_t i = n; i <= name.size(); ++i)
        if (Matches(pattern, name, p, i)) return true;
      return false;
    }
    // The comparison is exact, so the caller must fold both strings first. '?' needs a character
    // to stand for: "a?" does not match "a".
    if (n == name.size() || (pattern[p] != u'?' && pattern[p] != name[n])) return false;
    ++p;
    ++n;
  }
  return n == name.size();
}

bool FillEntry(const std::string& host, const std::u16string& name, const std::u16string& key, bool program_file,
               WIN32_FIND_DATAW& data) {
  struct stat st;
  // An entry that stat cannot reach, or whose name leaves no room for the terminator in cFileName,
  // is left out without ending the search.
  if (stat(host.c_str(), &st) != 0 || name.size() >= MAX_PATH) return false;
  std::memset(&data, 0, sizeof data);
  DWORD attributes = program_file ? 0 : StoredAttributes(key);
  if (S_ISDIR(st.st_mode)) attributes |= FILE_ATTRIBUTE_DIRECTORY;
  // FILE_ATTRIBUTE_NORMAL stands for "no other attribute", so it is never combined with another
  // one.
  data.dwFileAttributes = attributes ? attributes : FILE_ATTRIBUTE_NORMAL;
  // struct stat has no portable creation time, so the last write time is given for both.
  data.ftCreationTime = ToFileTime(st.st_mtim);
  data.ftLastAccessTime = ToFileTime(st.st_atim);
  data.ftLastWriteTime = ToFileTime(st.st_mtim);
  if (!S_ISDIR(st.st_mode)) {
    // The size is split into 32-bit halves: 0x140000000 bytes give high 1 and low 0x40000000.
    // Directories keep the zeros from memset.
    data.nFileSizeHigh = static_cast<DWORD>(static_cast<ULONGLONG>(st.st_size) >> 32);
    data.nFileSizeLow = static_cast<DWORD>(st.st_size);
  }
  std::memcpy(data.cFileName, name.c_str(), (name.size() + 1) * sizeof(WCHAR));
  return true;
}

}  // namespace
}  // namespace wince

HANDLE FindFirstFileW(LPCWSTR lpFileName, LPWIN32_FIND_DATAW lpFindFileData) {
  if (!lpFindFileData) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  wince::ResolvedPath path;
  if (!wince::ResolvePath(lpFileName, path, true)) return INVALID_HANDLE_VALUE;
  if (path.device == u"\\") {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  size_t slash = path.device.rfind(u'\\');
  std::u16string pattern = path.device.substr(slash + 1);
  // "\docs\*.txt" gives "\docs", and "\*.txt" gives an empty key, which is how the root is
  // recognized below.
  std::u16string folder_key = path.key.substr(0, path.key.rfind(u'\\'));
  std::string folder = path.host.substr(0, path.host.rfind('/'));
  auto* find = new wince::FindObject;

  if (pattern.find_first_of(u"*?") == std::u16string::npos) {
    // A plain name: the file itself, which may be one of the program folder.
    WIN32_FIND_DATAW data;
    if (wince::FillEntry(path.host, pattern, path.key, path.program_file, data)) find->matches.push_back(data);
  } else {
    if (DIR* dir = opendir(folder.c_str())) {
      // "*.*" has to list names without a dot too, which a literal match would miss.
      std::u16string folded_pattern = wince::FoldCase(pattern == u"*.*" ? u"*" : pattern);
      bool at_root = folder_key.empty();
      while (dirent* entry = readdir(dir)) {
        std::string host_name = entry->d_name;
        if (host_name == "." || host_name == ".." || (at_root && wince::IsHiddenRootName(host_name))) continue;
        std::u16string name = wince::FromUtf8(host_name);
        std::u16string folded = wince::FoldCase(name);
        if (!wince::Matches(folded_pattern, folded)) continue;
        WIN32_FIND_DATAW data;
        if (wince::FillEntry(folder + "/" + host_name, name, folder_key + u"\\" + folded, false, data))
          find->matches.push_back(data);
      }
      closedir(dir);
    } else {
      delete find;
      SetLastError(ERROR_PATH_NOT_FOUND);
      return INVALID_HANDLE_VALUE;
    }
    // readdir gives no fixed order. Sorting by UTF-16 code unit makes the result repeatable, with
    // "B" before "a".
    std::sort(find->matches.begin(), find->matches.end(), [](const WIN32_FIND_DATAW& a, const WIN32_FIND_DATAW& b) {
      return std::u16string_view(a.cFileName) < std::u16string_view(b.cFileName);
    });
  }
  if (find->matches.empty()) {
    delete find;
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  *lpFindFileData = find->matches[0];
  find->next = 1;
  // From here the handle table owns the object; the failure paths above had to delete it
  // themselves.
  return wince::RegisterHandle(find);
}

BOOL FindNextFileW(HANDLE hFindFile, LPWIN32_FIND_DATAW lpFindFileData) {
  auto* find = wince::LookupHandleAs<wince::FindObject>(hFindFile);
  if (!find || !lpFindFileData) {
    SetLastError(find ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // The index stays at the end, so further calls keep giving ERROR_NO_MORE_FILES until the handle
  // is closed.
  if (find->next >= find->matches.size()) {
    SetLastError(ERROR_NO_MORE_FILES);
    return FALSE;
  }
  *lpFindFileData = find->matches[find->next++];
  return TRUE;
}

BOOL FindClose(HANDLE hFindFile) {
  // CloseHandle takes whatever kind of object the table holds, so the check for a search handle is
  // made here.
  if (!wince::LookupHandleAs<wince::FindObject>(hFindFile)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return CloseHandle(hFindFile);
}
