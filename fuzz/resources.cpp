// The readers of a module's resources: string tables, menu templates, icon
// groups with their images, and tool-bar resources. The first byte of the
// input chooses the kind; the rest is the resource's bytes.
#include "fuzz_support.h"

#include "gwes/commandbar.h"
#include "gwes/gdi.h"
#include "gwes/menu.h"
#include "gwes/winuser.h"
#include "wince/rsrc.h"

#include <iterator>
#include <vector>

namespace {

constexpr WORD kId = 1;

// The fuzz program's own resources, whose bytes each run replaces.
wince::ResourceEntry g_entries[] = {
    {nullptr, WORD(reinterpret_cast<ULONG_PTR>(RT_STRING)), nullptr, kId, 0x0409, nullptr, 0},
    {nullptr, WORD(reinterpret_cast<ULONG_PTR>(RT_MENU)), nullptr, kId, 0x0409, nullptr, 0},
    {nullptr, WORD(reinterpret_cast<ULONG_PTR>(RT_GROUP_ICON)), nullptr, kId, 0x0409, nullptr, 0},
    {nullptr, WORD(reinterpret_cast<ULONG_PTR>(RT_ICON)), nullptr, kId, 0x0409, nullptr, 0},
    {nullptr, WORD(reinterpret_cast<ULONG_PTR>(RT_TOOLBAR)), nullptr, kId, 0x0409, nullptr, 0},
};
const wince::ResourceTable g_table(g_entries, std::size(g_entries));

enum Kind { kStrings, kMenu, kIconGroup, kIcon, kToolbar };

// A module's resource always has bytes to point at, even when it has none.
const BYTE* DataOf(const std::vector<BYTE>& bytes) {
  static const BYTE kNone = 0;
  return bytes.empty() ? &kNone : bytes.data();
}

void Use(Kind kind, const std::vector<BYTE>& bytes) {
  for (auto& entry : g_entries) entry.data = nullptr, entry.size = 0;
  g_entries[kind].data = DataOf(bytes);
  g_entries[kind].size = DWORD(bytes.size());
}

void ReadStrings() {
  for (UINT id = 0; id < 16; ++id) {
    WCHAR buffer[64];
    LoadStringW(nullptr, id, buffer, int(std::size(buffer)));
    const WCHAR* text = nullptr;
    LoadStringW(nullptr, id, reinterpret_cast<LPWSTR>(&text), 0);
  }
}

void WalkMenu(HMENU menu, int depth) {
  int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    WCHAR text[64];
    GetMenuStringW(menu, UINT(i), text, int(std::size(text)), MF_BYPOSITION);
    GetMenuItemID(menu, i);
    if (HMENU sub = GetSubMenu(menu, i); sub != nullptr && depth < 64) WalkMenu(sub, depth + 1);
  }
}

void ReadMenu() {
  HMENU menu = LoadMenuW(nullptr, MAKEINTRESOURCE(kId));
  if (menu == nullptr) return;
  WalkMenu(menu, 0);
  DestroyMenu(menu);
}

void ReadIcon() {
  for (int size : {0, 16, 32}) {
    HICON icon = size == 0 ? LoadIconW(nullptr, MAKEINTRESOURCE(kId))
                           : static_cast<HICON>(LoadImageW(nullptr, MAKEINTRESOURCE(kId), IMAGE_ICON, size, size, 0));
    if (icon != nullptr) DestroyIcon(icon);
  }
}

void ReadToolbar() {
  HWND bar = CommandBar_Create(nullptr, nullptr, 1);
  if (bar == nullptr) return;
  CommandBar_LoadToolbar(bar, nullptr, kId, 0);
  DestroyWindow(bar);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const std::vector<BYTE> bytes(data + 1, data + size);
  switch (data[0] % 4) {
    case 0: Use(kStrings, bytes); ReadStrings(); break;
    case 1: Use(kMenu, bytes); ReadMenu(); break;
    case 2: {
      // An icon group of one image, followed by that image.
      static const BYTE kGroup[] = {0, 0, 1, 0, 1, 0, 32, 32, 0, 0, 1, 0, 32, 0, 0, 0, 0, 0, kId, 0};
      std::vector<BYTE> group(kGroup, kGroup + sizeof kGroup);
      for (auto& entry : g_entries) entry.data = nullptr, entry.size = 0;
      // The input holds the group's directory when it starts with its
      // reserved zero and type 1; else the image under a fixed group.
      size_t split = bytes.size() >= 6 && bytes[0] == 0 && bytes[1] == 0 && bytes[2] == 1 && bytes[3] == 0
                         ? std::min(bytes.size(), size_t(6 + 14 * (bytes[4] | bytes[5] << 8)))
                         : 0;
      std::vector<BYTE> dir = split ? std::vector<BYTE>(bytes.begin(), bytes.begin() + long(split)) : group;
      std::vector<BYTE> image(bytes.begin() + long(split), bytes.end());
      g_entries[kIconGroup].data = DataOf(dir);
      g_entries[kIconGroup].size = DWORD(dir.size());
      g_entries[kIcon].data = DataOf(image);
      g_entries[kIcon].size = DWORD(image.size());
      ReadIcon();
      break;
    }
    case 3: Use(kToolbar, bytes); ReadToolbar(); break;
  }
  return 0;
}
