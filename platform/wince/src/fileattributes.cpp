// The device's attribute table: hidden, read-only and the other attributes a
// host file system does not keep, by folded device path.
#include <map>
#include <mutex>
#include <sstream>

#include "device_state.h"
#include "files_internal.h"
#include "wince/codepage.h"
#include "wince/device.h"
#include "wince/files.h"

namespace wince {
namespace {

// Keeps the attributes in a map in memory that mirrors one bookkeeping file of the current device.
// The functions below take the table's lock, let Load refresh the map if the device has changed,
// and then read or edit it; edits are written back whole by Save. Load and Save rely on the caller
// holding the lock.
struct AttributeTable {
  std::mutex lock;
  unsigned generation = ~0u;  // the device the entries belong to
  std::map<std::u16string, DWORD> entries;
};

AttributeTable& Table() {
  static auto* table = new AttributeTable;
  return *table;
}

// Loads the current device's table when the device changed; lock held.
void Load(AttributeTable& table) {
  unsigned generation = DeviceGeneration();
  if (table.generation == generation) return;
  table.entries.clear();
  // Recorded before the read, so a device without an attribute file gets an empty table and is not
  // read again at each call.
  table.generation = generation;
  std::string text;
  if (!ReadStateFile(DeviceStateFile("attributes"), text)) return;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    // A line is a hexadecimal value, a tab and the key: "3", tab, "\temp\a.txt" marks that file
    // read-only (1) and hidden (2).
    size_t tab = line.find('\t');
    if (tab == std::string::npos) continue;
    table.entries[FromUtf8(line.substr(tab + 1))] = static_cast<DWORD>(std::stoul(line.substr(0, tab), nullptr, 16));
  }
}

bool Save(const AttributeTable& table) {
  std::ostringstream text;
  for (const auto& [key, attributes] : table.entries) text << std::hex << attributes << '\t' << ToUtf8(key) << '\n';
  return WriteStateFile(DeviceStateFile("attributes"), text.str());
}

// The backslash check keeps siblings apart: "\temp\a" is below "\temp", but "\temp2" is not.
bool IsAtOrBelow(const std::u16string& key, const std::u16string& base) {
  return key == base || (key.size() > base.size() && key.compare(0, base.size(), base) == 0 && key[base.size()] == u'\\');
}

}  // namespace

// Files without an entry report 0, so the table holds just files with attributes set.
DWORD StoredAttributes(const std::u16string& key) {
  AttributeTable& table = Table();
  std::lock_guard<std::mutex> guard(table.lock);
  Load(table);
  auto it = table.entries.find(key);
  return it == table.entries.end() ? 0 : it->second;
}

bool StoreAttributes(const std::u16string& key, DWORD attributes) {
  AttributeTable& table = Table();
  std::lock_guard<std::mutex> guard(table.lock);
  Load(table);
  // The copy lets a failed write be undone, so memory does not claim attributes the file never
  // got.
  auto before = table.entries;
  if (attributes)
    table.entries[key] = attributes;
  else
    table.entries.erase(key);
  if (Save(table)) return true;
  table.entries = std::move(before);
  return false;
}

// Covers a folder's contents as well, so a later file of the same name does not inherit old
// attributes.
void ForgetAttributes(const std::u16string& key) {
  AttributeTable& table = Table();
  std::lock_guard<std::mutex> guard(table.lock);
  Load(table);
  bool changed = false;
  for (auto it = table.entries.begin(); it != table.entries.end();) {
    if (IsAtOrBelow(it->first, key)) {
      it = table.entries.erase(it);
      changed = true;
    } else {
      ++it;
    }
  }
  if (changed) Save(table);
}

void MoveAttributes(const std::u16string& from_key, const std::u16string& to_key) {
  AttributeTable& table = Table();
  std::lock_guard<std::mutex> guard(table.lock);
  Load(table);
  // Renamed entries are gathered apart so the loop cannot meet them again. Moving "\a" to "\b"
  // turns "\a\x" into "\b\x".
  std::map<std::u16string, DWORD> moved;
  for (auto it = table.entries.begin(); it != table.entries.end();) {
    if (IsAtOrBelow(it->first, from_key)) {
      moved[to_key + it->first.substr(from_key.size())] = it->second;
      it = table.entries.erase(it);
    } else {
      ++it;
    }
  }
  if (moved.empty()) return;
  table.entries.merge(moved);
  Save(table);
}

}  // namespace wince
