// The programs of the Start menu: the shortcuts in
// "\Windows\Start Menu\Programs".
#pragma once

#include <string>
#include <vector>

namespace ppcshell {

struct StartMenuProgram {
  std::u16string name;      // the shortcut's file name without ".lnk"
  std::u16string shortcut;  // its device path
};

// Sorted by name.
std::vector<StartMenuProgram> ListStartMenuPrograms();

// Starts the target of a shortcut (one pair of enclosing quotes is taken
// off); false when the shortcut cannot be read or the program not started.
bool StartShortcut(const std::u16string& shortcut);

}  // namespace ppcshell
