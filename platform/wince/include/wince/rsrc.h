// Module resources: finding, loading and the per-module resource tables.
//
// Every module (the program, each shared library, each test program) links
// one generated table of its resources, made by the resource compiler. The
// table registers itself from a static initialiser under the module that
// holds it, so FindResource(module, ...) finds that module's own resources.
#pragma once

#include <cstddef>

#include "wince/types.h"

// Predefined resource types.
#define RT_CURSOR MAKEINTRESOURCE(1)
#define RT_BITMAP MAKEINTRESOURCE(2)
#define RT_ICON MAKEINTRESOURCE(3)
#define RT_MENU MAKEINTRESOURCE(4)
#define RT_DIALOG MAKEINTRESOURCE(5)
#define RT_STRING MAKEINTRESOURCE(6)
#define RT_FONTDIR MAKEINTRESOURCE(7)
#define RT_FONT MAKEINTRESOURCE(8)
#define RT_ACCELERATOR MAKEINTRESOURCE(9)
#define RT_RCDATA MAKEINTRESOURCE(10)
#define RT_MESSAGETABLE MAKEINTRESOURCE(11)
#define RT_GROUP_CURSOR MAKEINTRESOURCE(12)
#define RT_GROUP_ICON MAKEINTRESOURCE(14)
#define RT_VERSION MAKEINTRESOURCE(16)
#define RT_DLGINIT MAKEINTRESOURCE(240)
#define RT_TOOLBAR MAKEINTRESOURCE(241)

#ifndef ERROR_RESOURCE_DATA_NOT_FOUND
#define ERROR_RESOURCE_DATA_NOT_FOUND 1812L
#define ERROR_RESOURCE_TYPE_NOT_FOUND 1813L
#define ERROR_RESOURCE_NAME_NOT_FOUND 1814L
#endif

// A NULL module means the program's own module. Names and types are either
// integer ids (MAKEINTRESOURCE), "#123" texts, or names compared without
// regard to case.
HRSRC FindResourceW(HMODULE hModule, LPCWSTR lpName, LPCWSTR lpType);
HRSRC FindResourceExW(HMODULE hModule, LPCWSTR lpType, LPCWSTR lpName, WORD wLanguage);
#define FindResource FindResourceW
// The returned handle is the address of the resource's bytes, which stay
// valid while the module is loaded.
HGLOBAL LoadResource(HMODULE hModule, HRSRC hResInfo);
LPVOID LockResource(HGLOBAL hResData);
DWORD SizeofResource(HMODULE hModule, HRSRC hResInfo);
BOOL FreeResource(HGLOBAL hResData);

// Copies string uID into lpBuffer (at most cchBufferMax - 1 characters and a
// terminating zero) and returns its length. With cchBufferMax 0, lpBuffer
// receives a read-only pointer to the zero-terminated string in the module.
int LoadStringW(HINSTANCE hInstance, UINT uID, LPWSTR lpBuffer, int cchBufferMax);
#define LoadString LoadStringW

namespace wince {

// The module (its load base address) that holds the given code or data
// address; NULL when the address lies in no loaded module.
HMODULE ModuleFromAddress(const void* address);
// The program's own module, which a NULL module handle stands for.
HMODULE ProgramModule();

// One resource of a generated table. A name or type given by number has a
// null text; a name given as text is stored in capitals.
struct ResourceEntry {
  const WCHAR* type_name;
  WORD type_id;
  const WCHAR* name;
  WORD name_id;
  WORD language;
  const BYTE* data;
  DWORD size;
};

// The static registration of one generated table: registers the entries
// under the module that holds them, and withdraws them when the module is
// unloaded.
class ResourceTable {
 public:
  ResourceTable(const ResourceEntry* entries, std::size_t count);
  ~ResourceTable();
  ResourceTable(const ResourceTable&) = delete;
  ResourceTable& operator=(const ResourceTable&) = delete;

 private:
  const ResourceEntry* entries_;
  std::size_t count_;
  HMODULE module_;
};

}  // namespace wince
