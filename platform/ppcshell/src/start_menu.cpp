// The Start menu's programs and starting them through their shortcuts.
#include "ppcshell/start_menu.h"

#include <algorithm>

#include "wince/files.h"
#include "wince/handle.h"
#include "wince/process.h"

namespace ppcshell {
namespace {

// Lists the shortcut files of one fixed folder and starts the program a shortcut points to, with
// no state kept between the calls.
constexpr const char16_t* kProgramsFolder = u"\\Windows\\Start Menu\\Programs";

bool IsQuote(char16_t c) { return c == u'"' || c == u'\''; }

}  // namespace

std::vector<StartMenuProgram> ListStartMenuPrograms() {
  std::vector<StartMenuProgram> programs;
  WIN32_FIND_DATAW found = {};
  const std::u16string pattern = std::u16string(kProgramsFolder) + u"\\*.lnk";
  HANDLE find = FindFirstFileW(pattern.c_str(), &found);
  if (find == INVALID_HANDLE_VALUE) return programs;
  do {
    // In a do-while loop, continue goes to the FindNextFileW condition, so the search still
    // advances.
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    std::u16string name = found.cFileName;
    // The search pattern guarantees the four characters removed: "Notes.lnk" gives "Notes".
    programs.push_back({name.substr(0, name.size() - 4), std::u16string(kProgramsFolder) + u"\\" + name});
  } while (FindNextFileW(find, &found));
  FindClose(find);
  std::sort(programs.begin(), programs.end(),
            [](const StartMenuProgram& a, const StartMenuProgram& b) { return a.name < b.name; });
  return programs;
}

bool StartShortcut(const std::u16string& shortcut) {
  WCHAR target[MAX_PATH] = {0};
  if (!SHGetShortcutTarget(shortcut.c_str(), target, MAX_PATH)) return false;
  std::u16string path = target;
  // Each end is tested on its own, and the emptiness checks keep front and back from being called
  // on an empty string.
  if (!path.empty() && IsQuote(path.front())) path.erase(0, 1);
  if (!path.empty() && IsQuote(path.back())) path.pop_back();
  PROCESS_INFORMATION info = {};
  if (!CreateProcessW(path.c_str(), nullptr, nullptr, nullptr, FALSE, 0, nullptr, nullptr, nullptr, &info))
    return false;
  // Closing these handles does not end the started program.
  CloseHandle(info.hThread);
  CloseHandle(info.hProcess);
  return true;
}

}  // namespace ppcshell
