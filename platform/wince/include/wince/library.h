// Libraries loaded by name and their exports.
//
// LoadLibraryW("X.dll") loads the host library libX.so from the program's
// folder, or else the device file "\Windows\X.dll" (a copy of such a
// library); a name with a backslash is a device path ("\Windows\X.dll", or
// "\Program Files\Brookmere\X.dll" for the program folder), and a host path
// beginning with '/' is taken as it is when no device file has that name.
//
// A library's conventions:
//  - exports are C functions with default visibility (BQ_DLLEXPORT);
//  - its entry point, when it has one, is the C function
//      BQ_DLLEXPORT BOOL DllMain(HINSTANCE hInstance, DWORD reason, LPVOID reserved);
//    called with DLL_PROCESS_ATTACH when it is first loaded (FALSE refuses
//    the load: ERROR_DLL_INIT_FAILED) and with DLL_PROCESS_DETACH when the
//    last FreeLibrary lets it go;
//  - exports by ordinal are listed once in the library with
//      BQ_EXPORT_ORDINALS({240, "InitializeCustomItem"}, {241, "CustomItemOptionsDlgProc"});
//    GetProcAddress(module, MAKEINTRESOURCE(240)) then finds the named C function.
//
// An HMODULE / HINSTANCE is the module's load address, so code anywhere in a
// module finds its own with ModuleFromAddress and resources can be keyed by
// module. A library that links this layer statically should be loaded by a
// program that exports its symbols, so that both share one set of state.
#pragma once

#include "wince/types.h"

#define DLL_PROCESS_DETACH 0
#define DLL_PROCESS_ATTACH 1
#define DLL_THREAD_ATTACH 2
#define DLL_THREAD_DETACH 3

#define BQ_DLLEXPORT extern "C" __attribute__((visibility("default")))

// Cast to the export's own type before calling.
typedef void(WINAPI* FARPROC)();

struct BqOrdinalEntry {
  WORD ordinal;
  const char* name;
};

#define BQ_EXPORT_ORDINALS(...)                                               \
  extern "C" __attribute__((visibility("default"), used)) const ::BqOrdinalEntry \
      bq_ordinal_table[] = {__VA_ARGS__, {0, nullptr}}

HMODULE LoadLibraryW(LPCWSTR lpLibFileName);
BOOL FreeLibrary(HMODULE hLibModule);
// By name, or by ordinal when lpProcName is MAKEINTRESOURCE(n).
FARPROC GetProcAddressW(HMODULE hModule, LPCWSTR lpProcName);
FARPROC GetProcAddressA(HMODULE hModule, LPCSTR lpProcName);
// NULL gives the program; a name gives a loaded library ("X.dll").
HMODULE GetModuleHandleW(LPCWSTR lpModuleName);

#define LoadLibrary LoadLibraryW
#define GetProcAddress GetProcAddressW
#define GetModuleHandle GetModuleHandleW

namespace wince {

// The module whose code or data holds the address (the program for
// anything linked into it); NULL when no module does.
HINSTANCE ModuleFromAddress(const void* address);

}  // namespace wince
