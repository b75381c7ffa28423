// Menu objects: creation, items by command or position, check and enable
// states, and menus built from MENU templates.
#include <algorithm>
#include <cstring>
#include <mutex>
#include <unordered_set>

// Any use of the common controls keeps their class registration in the program.
#include "gwes/commctrl.h"
#include "menu/menu_object.h"
#include "wince/errors.h"
#include "wince/rsrc.h"

namespace gwes {
namespace {

// Keeps menus as trees of items and checks every handle against a set of live menus before using
// it. NewMenu puts a menu into that set and DestroyTree takes it out, both under this lock, while
// MenuOf turns a handle into its object or null. Most calls go through Locate, which finds an item
// by position in one menu or by command anywhere below it, and then change the item in place.
// Templates are read level by level into the same objects. The lock guards only the set, not the
// items of a menu.
std::mutex& MenusLock() {
  static auto* m = new std::mutex;
  return *m;
}
// Created on the heap and never freed, like the lock, so both can still be used by code that runs
// while the program exits.
std::unordered_set<HMENU>& LiveMenus() {
  static auto* s = new std::unordered_set<HMENU>;
  return *s;
}

// The handle is the object's address; MenuOf accepts it only because it is entered in the live set
// here.
HMENU NewMenu(bool popup) {
  auto* m = new HMENU__;
  m->popup = popup;
  std::lock_guard<std::mutex> lock(MenusLock());
  LiveMenus().insert(m);
  return m;
}

// Finds an item by position in `menu` or by command anywhere below it.
bool Locate(HMENU menu, UINT item, UINT flags, HMENU* owner, int* index) {
  HMENU__* m = MenuOf(menu);
  if (!m) return false;
  // A position counts in this menu only; submenus are not searched.
  if (flags & MF_BYPOSITION) {
    if (item >= m->items.size()) return false;
    *owner = menu;
    *index = int(item);
    return true;
  }
  for (size_t i = 0; i < m->items.size(); ++i) {
    const MenuItem& it = m->items[i];
    // Popups and separators never match a command, even if their id has the same value.
    if (!(it.flags & MF_POPUP) && !(it.flags & MF_SEPARATOR) && it.id == item) {
      *owner = menu;
      *index = int(i);
      return true;
    }
  }
  // Submenus are searched after the whole level, so an item in this menu wins over one with the
  // same command further down.
  for (const MenuItem& it : m->items)
    if (it.sub && Locate(it.sub, item, flags, owner, index)) return true;
  return false;
}

// The pointer leads into the owner's item vector, so it must not be kept across an insertion or
// removal there.
MenuItem* ItemAt(HMENU menu, UINT item, UINT flags) {
  HMENU owner = nullptr;
  int index = -1;
  if (!Locate(menu, item, flags, &owner, &index)) return nullptr;
  return &MenuOf(owner)->items[size_t(index)];
}

MenuItem MakeItem(UINT flags, UINT_PTR idNew, LPCWSTR text) {
  MenuItem it;
  // Only flags that describe the item are stored; lookup flags such as MF_BYPOSITION come in the
  // same argument and are dropped here.
  it.flags = flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_SEPARATOR | MF_POPUP | MFT_RADIOCHECK | MF_DEFAULT |
                      MF_MENUBARBREAK | MF_MENUBREAK | MF_RIGHTJUSTIFY | MF_OWNERDRAW | MF_BITMAP);
  if (flags & MF_POPUP) {
    // For a popup the id argument carries the submenu's handle. The submenu is marked as a popup
    // even if CreateMenu made it.
    it.sub = reinterpret_cast<HMENU>(idNew);
    if (HMENU__* sub = MenuOf(it.sub)) sub->popup = true;
  } else {
    it.id = UINT(idNew);
  }
  // For owner-drawn and bitmap items the text argument is a value of the caller's and is stored as
  // it is, without being read as a string.
  if (flags & (MF_OWNERDRAW | MF_BITMAP)) it.data = reinterpret_cast<ULONG_PTR>(text);
  else if (text && !(flags & MF_SEPARATOR)) it.text = text;
  return it;
}

// Destroys a menu and everything below it. A submenu that is already gone is no longer in the live
// set, so MenuOf gives null and it is skipped.
void DestroyTree(HMENU menu) {
  HMENU__* m = MenuOf(menu);
  if (!m) return;
  {
    // The lock is held for the erase only: the recursion calls MenuOf, which takes the same
    // non-recursive mutex.
    std::lock_guard<std::mutex> lock(MenusLock());
    LiveMenus().erase(menu);
  }
  for (MenuItem& it : m->items)
    if (it.sub) DestroyTree(it.sub);
  delete m;
}

// Reads one level of a template; false when malformed.
bool ReadLevel(const BYTE*& p, const BYTE* end, HMENU menu) {
  // Each item is a flags word, a command word (absent for popups) and null-terminated UTF-16 text,
  // with MF_END on the last item of a level. `p` is a reference, so after a nested level the
  // caller goes on right behind it.
  for (;;) {
    if (p + 2 > end) return false;
    WORD flags;
    // Copied byte by byte, as the template need not be aligned for words.
    std::memcpy(&flags, p, 2);
    p += 2;
    WORD id = 0;
    if (!(flags & MF_POPUP)) {
      if (p + 2 > end) return false;
      std::memcpy(&id, p, 2);
      p += 2;
    }
    std::u16string text;
    for (;;) {
      if (p + 2 > end) return false;
      char16_t c;
      std::memcpy(&c, p, 2);
      p += 2;
      if (!c) break;
      text.push_back(c);
    }
    bool last = (flags & MF_END) != 0;
    // MF_END only marks the end of a level in the template and is not kept as an item state.
    flags &= ~UINT(MF_END);
    MenuItem it;
    it.flags = flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_POPUP | MF_MENUBARBREAK | MF_MENUBREAK | 0x4000);
    it.text = text;
    it.id = id;
    // A template has no separator flag of its own here; an item with neither command nor text is
    // taken as one.
    if (!(flags & MF_POPUP) && id == 0 && text.empty()) it.flags |= MF_SEPARATOR;
    if (flags & MF_POPUP) {
      it.sub = NewMenu(true);
      // The submenu is attached before it is read, so that when reading fails, destroying the top
      // menu frees it too.
      MenuOf(menu)->items.push_back(it);
      if (!ReadLevel(p, end, it.sub)) return false;
    } else {
      MenuOf(menu)->items.push_back(it);
    }
    if (last) return true;
  }
}

}  // namespace

// Looks the handle up without touching what it points to, so a stale or foreign value gives null.
// The lock is released on return and does not keep the menu alive.
HMENU__* MenuOf(HMENU menu) {
  if (!menu) return nullptr;
  std::lock_guard<std::mutex> lock(MenusLock());
  return LiveMenus().count(menu) ? menu : nullptr;
}

}  // namespace gwes

using namespace gwes;

HMENU CreateMenu() { return NewMenu(false); }
HMENU CreatePopupMenu() { return NewMenu(true); }

// Submenus are destroyed along with the menu, so their handles stop working as well.
BOOL DestroyMenu(HMENU hMenu) {
  if (!MenuOf(hMenu)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  DestroyTree(hMenu);
  return TRUE;
}

BOOL IsMenu(HMENU hMenu) { return MenuOf(hMenu) != nullptr; }

BOOL InsertMenuW(HMENU hMenu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem, LPCWSTR lpNewItem) {
  HMENU__* m = MenuOf(hMenu);
  if (!m) return FALSE;
  HMENU owner = hMenu;
  int index = int(m->items.size());
  // Position -1 appends at once. Otherwise the new item goes before the one found, which for a
  // command may be in a submenu. An unknown command fails, while a position past the end appends.
  if (uPosition != UINT(-1) || !(uFlags & MF_BYPOSITION)) {
    if (!Locate(hMenu, uPosition, uFlags, &owner, &index)) {
      if (!(uFlags & MF_BYPOSITION)) return FALSE;
      owner = hMenu;
      index = int(m->items.size());
    }
  }
  auto& items = MenuOf(owner)->items;
  items.insert(items.begin() + index, MakeItem(uFlags, uIDNewItem, lpNewItem));
  return TRUE;
}

BOOL AppendMenuW(HMENU hMenu, UINT uFlags, UINT_PTR uIDNewItem, LPCWSTR lpNewItem) {
  HMENU__* m = MenuOf(hMenu);
  if (!m) return FALSE;
  m->items.push_back(MakeItem(uFlags, uIDNewItem, lpNewItem));
  return TRUE;
}

// Replaces the whole item, so states such as a check mark are lost unless `uFlags` repeats them.
BOOL ModifyMenuW(HMENU hMnu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem, LPCWSTR lpNewItem) {
  MenuItem* it = ItemAt(hMnu, uPosition, uFlags);
  if (!it) return FALSE;
  // Passing the same submenu again keeps it; a different one replaces and destroys the old.
  if (it->sub && it->sub != reinterpret_cast<HMENU>(uIDNewItem) && (uFlags & MF_POPUP)) DestroyTree(it->sub);
  *it = MakeItem(uFlags, uIDNewItem, lpNewItem);
  return TRUE;
}

// Takes an item out of whichever menu holds it; `destroy` decides whether its submenu goes too.
static BOOL TakeOut(HMENU hMenu, UINT uPosition, UINT uFlags, bool destroy) {
  HMENU owner = nullptr;
  int index = -1;
  if (!Locate(hMenu, uPosition, uFlags, &owner, &index)) return FALSE;
  auto& items = MenuOf(owner)->items;
  // Read before the erase, which destroys the item that holds it.
  HMENU sub = items[size_t(index)].sub;
  items.erase(items.begin() + index);
  if (destroy && sub) DestroyTree(sub);
  return TRUE;
}

// The submenu stays alive, and the caller can attach it elsewhere or must destroy it.
BOOL RemoveMenu(HMENU hMenu, UINT uPosition, UINT uFlags) { return TakeOut(hMenu, uPosition, uFlags, false); }
BOOL DeleteMenu(HMENU hMenu, UINT uPosition, UINT uFlags) { return TakeOut(hMenu, uPosition, uFlags, true); }

// Null stands for a bad menu or position and also for an item without a submenu.
HMENU GetSubMenu(HMENU hMenu, int nPos) {
  HMENU__* m = MenuOf(hMenu);
  if (!m || nPos < 0 || size_t(nPos) >= m->items.size()) return nullptr;
  return m->items[size_t(nPos)].sub;
}

int GetMenuItemCount(HMENU hMenu) {
  HMENU__* m = MenuOf(hMenu);
  return m ? int(m->items.size()) : -1;
}

// -1 stands for a bad position and also for an item that opens a submenu.
UINT GetMenuItemID(HMENU hMenu, int nPos) {
  HMENU__* m = MenuOf(hMenu);
  if (!m || nPos < 0 || size_t(nPos) >= m->items.size()) return UINT(-1);
  const MenuItem& it = m->items[size_t(nPos)];
  return it.sub ? UINT(-1) : it.id;
}

UINT GetMenuState(HMENU hMenu, UINT uId, UINT uFlags) {
  MenuItem* it = ItemAt(hMenu, uId, uFlags);
  if (!it) return UINT(-1);
  UINT state = it->flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_SEPARATOR | MF_POPUP | MF_DEFAULT);
  // The number of items in the submenu goes into the bits above the low byte: a popup with three
  // items gives 0x310, of which 0x10 is MF_POPUP.
  if (it->sub) state |= UINT(std::max(0, GetMenuItemCount(it->sub))) << 8;
  return state;
}

// Returns the length without the terminator. With no buffer that is the full length; "Open" into a
// buffer of 3 stores "Op" and returns 2.
int GetMenuStringW(HMENU hMenu, UINT uIDItem, LPWSTR lpString, int cchMax, UINT flags) {
  MenuItem* it = ItemAt(hMenu, uIDItem, flags);
  if (!it) return 0;
  int n = int(it->text.size());
  if (!lpString || cchMax <= 0) return n;
  n = std::min(n, cchMax - 1);
  std::copy(it->text.begin(), it->text.begin() + n, lpString);
  lpString[n] = 0;
  return n;
}

// `uCheck` says both how to find the item and its new state. The result is the earlier state, or
// -1 when there is no such item.
DWORD CheckMenuItem(HMENU hmenu, UINT uIDCheckItem, UINT uCheck) {
  MenuItem* it = ItemAt(hmenu, uIDCheckItem, uCheck);
  if (!it) return DWORD(-1);
  DWORD old = it->flags & MF_CHECKED;
  it->flags = (it->flags & ~UINT(MF_CHECKED)) | (uCheck & MF_CHECKED);
  return old;
}

BOOL EnableMenuItem(HMENU hMenu, UINT uIDEnableItem, UINT uEnable) {
  MenuItem* it = ItemAt(hMenu, uIDEnableItem, uEnable);
  if (!it) return -1;
  BOOL old = BOOL(it->flags & (MF_GRAYED | MF_DISABLED));
  // Both bits are replaced together; MF_ENABLED is zero, so leaving them out enables the item.
  it->flags = (it->flags & ~UINT(MF_GRAYED | MF_DISABLED)) | (uEnable & (MF_GRAYED | MF_DISABLED));
  return old;
}

// Checks one item of a range and unchecks the others. The result tells whether `check` was met in
// the range. Only MF_CHECKED is cleared, so an item that was once chosen keeps its radio mark
// type.
BOOL CheckMenuRadioItem(HMENU hmenu, UINT first, UINT last, UINT check, UINT flags) {
  bool found = false;
  if (flags & MF_BYPOSITION) {
    HMENU__* m = MenuOf(hmenu);
    if (!m) return FALSE;
    for (UINT i = first; i <= last && i < m->items.size(); ++i) {
      MenuItem& it = m->items[i];
      bool on = i == check;
      found |= on;
      it.flags = (it.flags & ~UINT(MF_CHECKED)) | (on ? MF_CHECKED | MFT_RADIOCHECK : 0);
    }
    return found;
  }
  for (UINT id = first; id <= last; ++id) {
    MenuItem* it = ItemAt(hmenu, id, MF_BYCOMMAND);
    // Commands in the range need not all exist; gaps are passed over.
    if (!it) continue;
    bool on = id == check;
    found |= on;
    it->flags = (it->flags & ~UINT(MF_CHECKED)) | (on ? MF_CHECKED | MFT_RADIOCHECK : 0);
    if (id == UINT(-1)) break;
  }
  return found;
}

// Fills in only the fields that `fMask` asks for.
BOOL GetMenuItemInfoW(HMENU hmenu, UINT item, BOOL fByPosition, LPMENUITEMINFOW mii) {
  MenuItem* it = ItemAt(hmenu, item, fByPosition ? MF_BYPOSITION : MF_BYCOMMAND);
  if (!it || !mii) return FALSE;
  if (mii->fMask & MIIM_STATE) mii->fState = it->flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_DEFAULT);
  if (mii->fMask & MIIM_ID) mii->wID = it->id;
  if (mii->fMask & MIIM_SUBMENU) mii->hSubMenu = it->sub;
  if (mii->fMask & MIIM_DATA) mii->dwItemData = it->data;
  if (mii->fMask & MIIM_TYPE) {
    mii->fType = it->flags & (MF_SEPARATOR | MFT_RADIOCHECK | MF_OWNERDRAW | MF_BITMAP);
    if (mii->dwTypeData && mii->cch > 0) {
      UINT n = std::min<UINT>(UINT(it->text.size()), mii->cch - 1);
      std::copy(it->text.begin(), it->text.begin() + n, mii->dwTypeData);
      mii->dwTypeData[n] = 0;
    }
    // Reports the full length even when the text was cut, so a caller can ask with a null buffer
    // first and then supply one of `cch` + 1.
    mii->cch = UINT(it->text.size());
  }
  return TRUE;
}

// Changes only what `fMask` names and leaves the rest of the item alone.
BOOL SetMenuItemInfoW(HMENU hmenu, UINT item, BOOL fByPosition, LPCMENUITEMINFOW mii) {
  MenuItem* it = ItemAt(hmenu, item, fByPosition ? MF_BYPOSITION : MF_BYCOMMAND);
  if (!it || !mii) return FALSE;
  if (mii->fMask & MIIM_STATE)
    it->flags = (it->flags & ~UINT(MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_DEFAULT)) |
                (mii->fState & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_DEFAULT));
  if (mii->fMask & MIIM_ID) it->id = mii->wID;
  if (mii->fMask & MIIM_SUBMENU) {
    it->sub = mii->hSubMenu;
    // MF_POPUP must follow the submenu, since Locate and GetMenuState read the flag.
    it->flags = (it->flags & ~UINT(MF_POPUP)) | (it->sub ? MF_POPUP : 0);
  }
  if (mii->fMask & MIIM_DATA) it->data = mii->dwItemData;
  if (mii->fMask & MIIM_TYPE) {
    it->flags = (it->flags & ~UINT(MF_SEPARATOR | MFT_RADIOCHECK)) | (mii->fType & (MF_SEPARATOR | MFT_RADIOCHECK));
    // The text is read up to its null character and `cch` is not used. A separator, or a call
    // without text, leaves the item's text empty.
    it->text = mii->dwTypeData && !(mii->fType & MF_SEPARATOR) ? std::u16string(mii->dwTypeData) : std::u16string();
  }
  return TRUE;
}

BOOL InsertMenuItemW(HMENU hmenu, UINT item, BOOL fByPosition, LPCMENUITEMINFOW mii) {
  if (!MenuOf(hmenu) || !mii) return FALSE;
  UINT flags = MF_STRING | (fByPosition ? MF_BYPOSITION : MF_BYCOMMAND);
  // Inserts an empty item and fills it through SetMenuItemInfoW below, so both calls treat the
  // fields alike.
  if (!InsertMenuW(hmenu, item, flags, 0, u"")) return FALSE;
  HMENU owner = hmenu;
  int index = 0;
  if (fByPosition) {
    // A position past the end was appended: asking for 9 in a menu that had three items puts the
    // new one at index 3.
    index = std::min<int>(int(item), GetMenuItemCount(hmenu) - 1);
  } else {
    // The new item stands before the item that had the command.
    Locate(hmenu, item, MF_BYCOMMAND, &owner, &index);
    --index;
  }
  return SetMenuItemInfoW(owner, UINT(index), TRUE, mii);
}

// Builds a menu from a template of `size` bytes (0: not known).
static HMENU BuildMenu(const void* data, size_t size) {
  if (!data) return nullptr;
  auto* p = static_cast<const BYTE*>(data);
  const BYTE* end = size ? p + size : p + (size_t(1) << 20);
  if (size && size < 4) return nullptr;
  WORD headerSize;
  std::memcpy(&headerSize, p + 2, 2);
  // The second word of the template gives the bytes between the four-byte header and the first
  // item: 0 starts the items at byte 4, 4 at byte 8.
  p += 4 + headerSize;
  HMENU menu = NewMenu(false);
  if (p >= end || !ReadLevel(p, end, menu)) {
    // Frees what was read before the error, including the submenus already attached.
    DestroyTree(menu);
    SetLastError(ERROR_INVALID_DATA);
    return nullptr;
  }
  return menu;
}

HMENU LoadMenuIndirectW(const void* lpMenuTemplate) { return BuildMenu(lpMenuTemplate, 0); }

HMENU LoadMenuW(HINSTANCE hInstance, LPCWSTR lpMenuName) {
  HRSRC res = FindResourceW(reinterpret_cast<HMODULE>(hInstance), lpMenuName, RT_MENU);
  if (!res) return nullptr;
  HGLOBAL data = LoadResource(reinterpret_cast<HMODULE>(hInstance), res);
  // A size of 0 would read the template unchecked; a resource has a size.
  DWORD size = SizeofResource(reinterpret_cast<HMODULE>(hInstance), res);
  if (size == 0) {
    SetLastError(ERROR_INVALID_DATA);
    return nullptr;
  }
  return BuildMenu(LockResource(data), size);
}

// Runs the menu and then either returns the chosen command, with TPM_RETURNCMD, or posts it to the
// window as WM_COMMAND. Without that flag the result is TRUE even when nothing was chosen.
BOOL TrackPopupMenuEx(HMENU hMenu, UINT uFlags, int x, int y, HWND hwnd, LPTPMPARAMS lptpm) {
  if (!MenuOf(hMenu) || !IsWindow(hwnd)) return FALSE;
  UINT cmd = RunPopupMenu(hMenu, uFlags, x, y, hwnd, lptpm ? &lptpm->rcExclude : nullptr);
  if (uFlags & TPM_RETURNCMD) return BOOL(cmd);
  // The window is checked again because it may have been destroyed while the menu was open.
  if (cmd && IsWindow(hwnd)) PostMessageW(hwnd, WM_COMMAND, MAKEWPARAM(WORD(cmd), 0), 0);
  return TRUE;
}

// The reserved number and the rectangle are ignored, so no area is kept free of the menu.
BOOL TrackPopupMenu(HMENU hMenu, UINT uFlags, int x, int y, int, HWND hWnd, const RECT*) {
  return TrackPopupMenuEx(hMenu, uFlags, x, y, hWnd, nullptr);
}
