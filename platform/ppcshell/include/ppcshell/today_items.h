// The Today items the device registry lists under the shell's Today key,
// as the program's installation writes them.
#pragma once

#include <string>
#include <vector>

#include "wince/types.h"

namespace ppcshell {

// HKEY_LOCAL_MACHINE key whose subkeys are the Today items.
constexpr const char16_t* kTodayItemsKey = u"SOFTWARE\\Microsoft\\Today\\Items";
// The item kind of a library of its own ("Type").
constexpr DWORD kCustomItemType = 4;

struct TodayItemEntry {
  std::u16string name;  // the subkey's name
  std::u16string dll;   // "DLL"
  DWORD type = 0;       // "Type"
  DWORD enabled = 0;    // "Enabled"
  DWORD order = 0;      // "Order"
  DWORD options = 0;    // "Options": the item offers an options dialog
  DWORD flags = 0;      // "Flags": handed to the item

  bool operator==(const TodayItemEntry&) const = default;
};

// Every item of the Today key, in the order of their "Order" values (then
// by name); empty when the key is missing.
std::vector<TodayItemEntry> ReadTodayItems();

// The device path of an item's library: a bare file name is looked for in
// "\Windows", where the shell itself lives.
std::u16string TodayItemLibraryPath(const std::u16string& dll);

}  // namespace ppcshell
