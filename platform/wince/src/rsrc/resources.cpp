// The resource tables of the loaded modules and the calls that search them.
#include "wince/rsrc.h"

#include <dlfcn.h>
#include <sys/auxv.h>

#include <cstring>
#include <mutex>
#include <vector>

#include "wince/errors.h"

namespace wince {
namespace {

// Keeps a process-wide list of the resource tables that modules register, and answers the Win32
// resource calls from it. A ResourceTable adds its table on construction and removes it on
// destruction; Find walks the list under the same lock and returns a pointer into the module's own
// entry array. That pointer, cast to HRSRC, is what LoadResource and SizeofResource turn back into
// an entry, so it is good only while the module stays loaded. LoadStringW goes through
// FindResourceW and then decodes the string block itself.
struct Registration {
  HMODULE module;
  const ResourceEntry* entries;
  std::size_t count;
};

std::mutex& TablesLock() {
  static std::mutex m;
  return m;
}

// Outlives static destruction: tables of modules unloaded late still find it.
std::vector<Registration>& Tables() {
  static auto* tables = new std::vector<Registration>;
  return *tables;
}

// Folds ASCII letters alone; accented letters that differ in case do not match.
WCHAR Upper(WCHAR c) { return (c >= u'a' && c <= u'z') ? WCHAR(c - u'a' + u'A') : c; }

// A name or type as the caller gave it: a number, or a text.
struct Key {
  // Decides which of the two fields below counts.
  bool is_id = false;
  WORD id = 0;
  LPCWSTR text = nullptr;
};

// The pointer value itself may be the number, so that test must come before name[0] is read. A
// text such as "#101" also becomes the number 101, and both forms find the same entry.
Key MakeKey(LPCWSTR name) {
  Key key;
  if (IS_INTRESOURCE(name)) {
    key.is_id = true;
    key.id = WORD(reinterpret_cast<ULONG_PTR>(name));
  } else if (name[0] == u'#') {
    unsigned value = 0;
    for (LPCWSTR p = name + 1; *p >= u'0' && *p <= u'9'; ++p) value = value * 10 + (*p - u'0');
    key.is_id = true;
    key.id = WORD(value);
  } else {
    key.text = name;
  }
  return key;
}

bool Matches(const Key& key, const WCHAR* text, WORD id) {
  // An entry that has a text is not found by number, whatever its id field holds.
  if (key.is_id) return !text && id == key.id;
  if (!text) return false;
  const WCHAR* a = key.text;
  const WCHAR* b = text;
  while (*a && Upper(*a) == Upper(*b)) ++a, ++b;
  // Both texts must end together, or "ICON" would match "ICONS".
  return *a == 0 && *b == 0;
}

const ResourceEntry* Find(HMODULE module, LPCWSTR name, LPCWSTR type, bool any_language,
                          WORD language) {
  if (!name || !type) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // A null module stands for the program itself.
  if (!module) module = ProgramModule();
  Key name_key = MakeKey(name);
  Key type_key = MakeKey(type);
  bool type_seen = false;
  const ResourceEntry* fallback = nullptr;
  std::lock_guard<std::mutex> lock(TablesLock());
  for (const Registration& r : Tables()) {
    if (r.module != module) continue;
    for (std::size_t i = 0; i < r.count; ++i) {
      const ResourceEntry& e = r.entries[i];
      if (!Matches(type_key, e.type_name, e.type_id)) continue;
      type_seen = true;
      if (!Matches(name_key, e.name, e.name_id)) continue;
      // The pointer leads into the module's array, not into the vector, so later registrations do
      // not move it.
      if (any_language || e.language == language) return &e;
      // The first entry in another language is kept in reserve: with entries for languages 7 and
      // 9, a request for 12 gets the one for 7.
      if (!fallback) fallback = &e;
    }
  }
  if (fallback) return fallback;
  // The name error is given only if some entry had the wanted type.
  SetLastError(type_seen ? ERROR_RESOURCE_NAME_NOT_FOUND : ERROR_RESOURCE_TYPE_NOT_FOUND);
  return nullptr;
}

}  // namespace

HMODULE ModuleFromAddress(const void* address) {
  Dl_info info;
  if (!address || dladdr(address, &info) == 0) return nullptr;
  return static_cast<HMODULE>(info.dli_fbase);
}

HMODULE ProgramModule() {
  // The program's headers lie in its first loaded segment.
  static HMODULE program =
      ModuleFromAddress(reinterpret_cast<const void*>(getauxval(AT_PHDR)));
  return program;
}

// The module is derived from the address of the entries, so the array must lie in the module's
// image for lookups by module to find it.
ResourceTable::ResourceTable(const ResourceEntry* entries, std::size_t count)
    : entries_(entries), count_(count), module_(ModuleFromAddress(entries)) {
  std::lock_guard<std::mutex> lock(TablesLock());
  Tables().push_back({module_, entries_, count_});
}

ResourceTable::~ResourceTable() {
  std::lock_guard<std::mutex> lock(TablesLock());
  auto& tables = Tables();
  for (auto it = tables.begin(); it != tables.end(); ++it) {
    if (it->entries == entries_) {
      tables.erase(it);
      // The erase invalidates the iterator, so the loop must end here.
      break;
    }
  }
}

}  // namespace wince

HRSRC FindResourceW(HMODULE hModule, LPCWSTR lpName, LPCWSTR lpType) {
  return reinterpret_cast<HRSRC>(
      const_cast<wince::ResourceEntry*>(wince::Find(hModule, lpName, lpType, true, 0)));
}

// Language 0 accepts any entry; another value is a preference, since Find falls back to a
// different language.
HRSRC FindResourceExW(HMODULE hModule, LPCWSTR lpType, LPCWSTR lpName, WORD wLanguage) {
  return reinterpret_cast<HRSRC>(const_cast<wince::ResourceEntry*>(
      wince::Find(hModule, lpName, lpType, wLanguage == 0, wLanguage)));
}

HGLOBAL LoadResource(HMODULE, HRSRC hResInfo) {
  if (!hResInfo) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  auto* entry = reinterpret_cast<const wince::ResourceEntry*>(hResInfo);
  return const_cast<BYTE*>(entry->data);
}

LPVOID LockResource(HGLOBAL hResData) { return hResData; }

DWORD SizeofResource(HMODULE, HRSRC hResInfo) {
  if (!hResInfo) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  return reinterpret_cast<const wince::ResourceEntry*>(hResInfo)->size;
}

// Resources live in the module's image, so there is nothing to free.
BOOL FreeResource(HGLOBAL) { return FALSE; }

int LoadStringW(HINSTANCE hInstance, UINT uID, LPWSTR lpBuffer, int cchBufferMax) {
  if (!lpBuffer) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // Strings are kept in blocks of 16: block n holds ids (n - 1) * 16 to n * 16 - 1,
  // each as a character count and its characters; the count of a string
  // includes the zero that ends it.
  const WCHAR* text = nullptr;
  int length = 0;
  // Id 37 lies in block (37 >> 4) + 1 = 3, at position 37 & 15 = 5, so five strings are stepped
  // over first.
  HRSRC found = FindResourceW(hInstance, MAKEINTRESOURCE((uID >> 4) + 1), RT_STRING);
  if (found) {
    auto* entry = reinterpret_cast<const wince::ResourceEntry*>(found);
    const BYTE* p = entry->data;
    const BYTE* end = p + entry->size;
    for (UINT i = 0; i <= (uID & 15) && p + 2 <= end; ++i) {
      WORD count;
      // Copied bytewise, because the strings before it may leave the count unaligned.
      std::memcpy(&count, p, 2);
      p += 2;
      // A count that runs past the end of the block ends the search, and the string is reported as
      // not found.
      if (p + count * 2 > end) break;
      if (i == (uID & 15) && count > 0) {
        text = reinterpret_cast<const WCHAR*>(p);
        length = count;
        if (text[length - 1] == 0) --length;
      }
      p += count * 2;
    }
  }
  // With size 0, lpBuffer is taken as the address of a pointer, which receives the text in place;
  // the caller must use the returned length.
  if (cchBufferMax == 0) {
    *reinterpret_cast<const WCHAR**>(lpBuffer) = text;
    if (!text) SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return length;
  }
  if (!text) {
    lpBuffer[0] = 0;
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return 0;
  }
  // One place is kept for the zero: 12 characters into a buffer of 10 copy 9.
  int copied = length < cchBufferMax - 1 ? length : cchBufferMax - 1;
  std::memcpy(lpBuffer, text, copied * sizeof(WCHAR));
  lpBuffer[copied] = 0;
  return copied;
}
