// Libraries over dlopen: finding them by device name, DllMain, ordinals,
// and module handles that are load addresses.
#include "wince/library.h"

#include <dlfcn.h>
#include <link.h>
#include <sys/auxv.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <map>
#include <mutex>
#include <string>

#include "device_state.h"
#include "files_internal.h"
#include "wince/codepage.h"
#include "wince/device.h"
#include "wince/errors.h"
#include "wince/files.h"

namespace wince {
namespace {

// Gives host shared objects the Win32 module interface. LoadLibraryW turns a device name into a
// host file, opens it with dlopen and records it in one table keyed by load address, which serves
// as the HMODULE. The other calls find modules through that table under its lock, while the
// running program is recognized by its own load address and has no entry. DllMain runs on the
// first load and on the last FreeLibrary. Loads and frees must therefore balance for a library to
// be released.
typedef BOOL (*DllMainProc)(HINSTANCE, DWORD, LPVOID);

struct Module {
  // The table holds one dlopen reference per module, however high the count below goes.
  void* handle = nullptr;
  // Calls of LoadLibraryW not yet matched by FreeLibrary.
  int references = 0;
  std::string host_path;
  std::u16string device_path;  // what GetModuleFileName answers
  bool on_device = false;      // a file of the device folder, kept in use while loaded
};

struct ModuleTable {
  // Recursive because DllMain runs with the lock held and may call back into these functions on
  // the same thread.
  std::recursive_mutex lock;
  std::map<HMODULE, Module> modules;
};

ModuleTable& Modules() {
  // Never deleted, so libraries can still be freed or looked up while static objects are being
  // destroyed.
  static auto* table = new ModuleTable;
  return *table;
}

bool IsFile(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Without a '/', rfind gives npos, and npos + 1 wraps to 0, so the whole string is returned.
std::string BaseName(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// "libX.so" -> "X.dll"; any other file keeps its name.
std::u16string DllName(const std::string& host_file) {
  std::string name = BaseName(host_file);
  // The length test demands at least one character between "lib" and ".so"; "lib.so" itself keeps
  // its name.
  if (name.size() > 6 && name.compare(0, 3, "lib") == 0 && name.compare(name.size() - 3, 3, ".so") == 0)
    name = name.substr(3, name.size() - 6) + ".dll";
  return FromUtf8(name);
}

// Finds the file a library name stands for; sets where it was found.
bool FindLibrary(LPCWSTR name, Module& module) {
  std::u16string text(name);
  // A bare name is looked for in the program's folder and then in \Windows. A name with a
  // separator is taken as a path, and gets no ".dll" added.
  if (text.find_first_of(u"\\/") == std::u16string::npos) {
    if (text.find(u'.') == std::u16string::npos) text += u".dll";
    std::u16string program_name = ProgramFolder() + u"\\" + text;
    // Before any device exists (a library loaded at static start) only the
    // program's own folder is searched, so that no device is made for it.
    if (!DeviceFolderExists()) {
      if (!ProgramFolderFile(text, module.host_path)) return false;
      module.device_path = program_name;
      return true;
    }
    ResolvedPath in_program;
    // Only a match from the program's host folder counts here; anything else goes on to \Windows.
    if (ResolvePath(program_name.c_str(), in_program) && in_program.program_file) {
      module.host_path = in_program.host;
      module.device_path = in_program.device;
      return true;
    }
    text = u"\\Windows\\" + text;
  }
  ResolvedPath path;
  if (ResolvePath(text.c_str(), path) && IsFile(path.host)) {
    module.host_path = path.host;
    module.device_path = path.device;
    module.on_device = !path.program_file;
    return true;
  }
  std::string host = ToUtf8(text);
  // Last resort: an absolute host path. Its device path is made up from the file name,
  // "/a/libX.so" becoming X.dll in the program's folder, so that GetModuleHandleW can find the
  // module by that name.
  if (!host.empty() && host[0] == '/' && IsFile(host)) {
    module.host_path = host;
    module.device_path = ProgramFolder() + u"\\" + DllName(host);
    return true;
  }
  return false;
}

HMODULE BaseOf(const void* address) {
  Dl_info info;
  // dladdr finds the loaded object that contains the address; an address outside all of them gives
  // null.
  if (!address || !dladdr(address, &info)) return nullptr;
  return static_cast<HMODULE>(info.dli_fbase);
}

// AT_PHDR is the address of the main program's headers in memory, so this finds the program even
// when called from code inside a library.
HMODULE ProgramModule() { return BaseOf(reinterpret_cast<const void*>(getauxval(AT_PHDR))); }

// A symbol of the module itself, not of a library it depends on.
void* OwnSymbol(HMODULE module, void* handle, const char* name) {
  void* symbol = dlsym(handle, name);
  // dlsym also searches the dependencies. Without this test, a library that has no DllMain could
  // run the one of a library it links to.
  return symbol && BaseOf(symbol) == module ? symbol : nullptr;
}

std::u16string ProgramDevicePath() {
  std::string exe = "program";
  char path[4096];
  ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  // readlink writes no terminator, so the length comes from n. If it fails, the name stays
  // "program".
  if (n > 0) exe = BaseName(std::string(path, static_cast<size_t>(n)));
  return ProgramFolder() + u"\\" + FromUtf8(exe) + u".exe";
}

}  // namespace

// ModuleFromAddress itself is defined with the resource tables (rsrc),
// which key resources by it; BaseOf above answers the same.

}  // namespace wince

using namespace wince;

HMODULE LoadLibraryW(LPCWSTR lpLibFileName) {
  if (!lpLibFileName || !*lpLibFileName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  Module found;
  if (!FindLibrary(lpLibFileName, found)) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  ModuleTable& table = Modules();
  std::lock_guard<std::recursive_mutex> guard(table.lock);
  // RTLD_NOW makes missing symbols fail here and not at a later call; RTLD_LOCAL keeps the
  // library's symbols from resolving those of libraries loaded afterwards.
  void* handle = dlopen(found.host_path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    SetLastError(ERROR_BAD_EXE_FORMAT);
    return nullptr;
  }
  // The load address: where the library's first mapping starts, found the
  // way ModuleFromAddress finds it, from an address inside the library.
  HMODULE module = nullptr;
  struct link_map* map = nullptr;
  // l_ld points to the library's dynamic section, which lies inside its mapping.
  if (dlinfo(handle, RTLD_DI_LINKMAP, &map) == 0 && map) module = BaseOf(map->l_ld);
  if (!module) {
    dlclose(handle);
    SetLastError(ERROR_BAD_EXE_FORMAT);
    return nullptr;
  }
  auto it = table.modules.find(module);
  // Different names can lead to the same library. They meet here at the same load address, and
  // DllMain is not run again.
  if (it != table.modules.end()) {
    ++it->second.references;
    dlclose(handle);  // the table already holds one reference
    return module;
  }
  if (auto entry = reinterpret_cast<DllMainProc>(OwnSymbol(module, handle, "DllMain"))) {
    // The module enters the table only after DllMain accepts, so a refusal has just the dlopen to
    // undo.
    if (!entry(reinterpret_cast<HINSTANCE>(module), DLL_PROCESS_ATTACH, nullptr)) {
      dlclose(handle);
      SetLastError(ERROR_DLL_INIT_FAILED);
      return nullptr;
    }
  }
  found.handle = handle;
  found.references = 1;
  if (found.on_device) MarkFileInUse(found.host_path, true);
  table.modules[module] = found;
  return module;
}

BOOL FreeLibrary(HMODULE hLibModule) {
  ModuleTable& table = Modules();
  std::lock_guard<std::recursive_mutex> guard(table.lock);
  auto it = table.modules.find(hLibModule);
  if (it == table.modules.end()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (--it->second.references > 0) return TRUE;
  // Copied because erase destroys the entry, while its handle and path are still needed. During
  // the detach call the module is already gone from the table.
  Module module = it->second;
  table.modules.erase(it);
  if (auto entry = reinterpret_cast<DllMainProc>(OwnSymbol(hLibModule, module.handle, "DllMain")))
    entry(reinterpret_cast<HINSTANCE>(hLibModule), DLL_PROCESS_DETACH, nullptr);
  if (module.on_device) MarkFileInUse(module.host_path, false);
  // Comes last, since the code of DllMain may be unmapped by it.
  dlclose(module.handle);
  return TRUE;
}

FARPROC GetProcAddressA(HMODULE hModule, LPCSTR lpProcName) {
  ModuleTable& table = Modules();
  std::lock_guard<std::recursive_mutex> guard(table.lock);
  void* handle = nullptr;
  auto it = table.modules.find(hModule);
  if (it != table.modules.end()) {
    handle = it->second.handle;
  } else if (hModule && hModule == ProgramModule()) {
    // Opened on first use and kept for the life of the process.
    static void* program = dlopen(nullptr, RTLD_NOW);  // the program's own exports
    handle = program;
  }
  if (!handle || !lpProcName) {
    SetLastError(handle ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
    return nullptr;
  }
  const char* name = lpProcName;
  // A pointer value below 0x10000 is an ordinal, not an address. It is translated to a name
  // through the module's own bq_ordinal_table, which ends at an entry with a null name. A module
  // without that table ends in ERROR_PROC_NOT_FOUND.
  if (IS_INTRESOURCE(lpProcName)) {
    WORD ordinal = static_cast<WORD>(reinterpret_cast<ULONG_PTR>(lpProcName));
    name = nullptr;
    auto* entries = static_cast<const BqOrdinalEntry*>(OwnSymbol(hModule, handle, "bq_ordinal_table"));
    for (const BqOrdinalEntry* e = entries; e && e->name; ++e) {
      if (e->ordinal == ordinal) {
        name = e->name;
        break;
      }
    }
  }
  void* symbol = name ? OwnSymbol(hModule, handle, name) : nullptr;
  if (!symbol) {
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
  }
  return reinterpret_cast<FARPROC>(symbol);
}

FARPROC GetProcAddressW(HMODULE hModule, LPCWSTR lpProcName) {
  // Null and ordinals are passed on unchanged; converting them would read memory at that small
  // address.
  if (!lpProcName || IS_INTRESOURCE(lpProcName))
    return GetProcAddressA(hModule, reinterpret_cast<LPCSTR>(lpProcName));
  std::string name = ToAnsi(lpProcName);
  return GetProcAddressA(hModule, name.c_str());
}

// Adds no reference, so the handle is valid only as long as someone else keeps the library loaded.
HMODULE GetModuleHandleW(LPCWSTR lpModuleName) {
  if (!lpModuleName) return ProgramModule();
  std::u16string wanted = FoldCase(lpModuleName);
  if (wanted.find(u'.') == std::u16string::npos) wanted += u".dll";
  ModuleTable& table = Modules();
  std::lock_guard<std::recursive_mutex> guard(table.lock);
  for (const auto& [module, entry] : table.modules) {
    std::u16string path = FoldCase(entry.device_path);
    std::u16string file = path.substr(path.rfind(u'\\') + 1);
    if (wanted == file || wanted == path) return module;
  }
  // The program is matched by file name with its ".exe"; a name without a dot has already become
  // ".dll" above.
  if (wanted == FoldCase(ProgramDevicePath().substr(ProgramDevicePath().rfind(u'\\') + 1))) return ProgramModule();
  SetLastError(ERROR_MOD_NOT_FOUND);
  return nullptr;
}

DWORD GetModuleFileNameW(HMODULE hModule, LPWSTR lpFilename, DWORD nSize) {
  std::u16string path;
  if (!hModule || hModule == ProgramModule()) {
    path = ProgramDevicePath();
  } else {
    ModuleTable& table = Modules();
    std::lock_guard<std::recursive_mutex> guard(table.lock);
    auto it = table.modules.find(hModule);
    if (it == table.modules.end()) {
      SetLastError(ERROR_MOD_NOT_FOUND);
      return 0;
    }
    path = it->second.device_path;
  }
  if (!lpFilename || nSize == 0) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  DWORD length = static_cast<DWORD>(path.size());
  // A path of 20 characters fits with nSize 21. With nSize 20, 19 characters and a terminator are
  // written and 20 is returned, so a result equal to nSize means the path was cut.
  if (length + 1 > nSize) {
    std::memcpy(lpFilename, path.data(), (nSize - 1) * sizeof(WCHAR));
    lpFilename[nSize - 1] = 0;
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return nSize;
  }
  std::memcpy(lpFilename, path.c_str(), (length + 1) * sizeof(WCHAR));
  return length;
}
