// Reading the Today key of the device registry.
#include "ppcshell/today_items.h"

#include <algorithm>

#include "wince/errors.h"
#include "wince/registry.h"

namespace ppcshell {
namespace {

// Reads each subkey of the Today key into a TodayItemEntry and sorts the result. A missing or
// wrongly typed value becomes 0 or an empty string, so an incomplete item is still listed and the
// caller decides whether to load it. The library path is worked out separately, from the stored
// DLL name.
DWORD ReadDword(HKEY key, LPCWSTR name) {
  DWORD value = 0, type = 0, size = sizeof value;
  if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) != ERROR_SUCCESS ||
      type != REG_DWORD)
    return 0;
  return value;
}

std::u16string ReadString(HKEY key, LPCWSTR name) {
  WCHAR buffer[MAX_PATH + 1] = {0};
  // The buffer has one element more than the size offered, which keeps the text terminated.
  DWORD type = 0, size = MAX_PATH * sizeof(WCHAR);
  if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size) != ERROR_SUCCESS ||
      type != REG_SZ)
    return std::u16string();
  return buffer;
}

}  // namespace

std::vector<TodayItemEntry> ReadTodayItems() {
  std::vector<TodayItemEntry> items;
  HKEY root = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kTodayItemsKey, 0, KEY_READ, &root) != ERROR_SUCCESS) return items;
  for (DWORD index = 0;; ++index) {
    WCHAR name[MAX_PATH + 1] = {0};
    // Set anew in each round, because the call overwrites it with the length of the name found.
    DWORD length = MAX_PATH;
    if (RegEnumKeyExW(root, index, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    HKEY key = nullptr;
    if (RegOpenKeyExW(root, name, 0, KEY_READ, &key) != ERROR_SUCCESS) continue;
    TodayItemEntry entry;
    entry.name = name;
    entry.dll = ReadString(key, u"DLL");
    entry.type = ReadDword(key, u"Type");
    entry.enabled = ReadDword(key, u"Enabled");
    entry.order = ReadDword(key, u"Order");
    entry.options = ReadDword(key, u"Options");
    entry.flags = ReadDword(key, u"Flags");
    RegCloseKey(key);
    items.push_back(entry);
  }
  RegCloseKey(root);
  // A fixed order lets two readings be compared element by element, whatever order the subkeys are
  // enumerated in.
  std::stable_sort(items.begin(), items.end(), [](const TodayItemEntry& a, const TodayItemEntry& b) {
    return a.order != b.order ? a.order < b.order : a.name < b.name;
  });
  return items;
}

std::u16string TodayItemLibraryPath(const std::u16string& dll) {
  // "clock.dll" becomes "\Windows\clock.dll"; a name with a slash of either kind is returned
  // unchanged.
  if (dll.find_first_of(u"\\/") != std::u16string::npos) return dll;
  return u"\\Windows\\" + dll;
}

}  // namespace ppcshell
