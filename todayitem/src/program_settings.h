// What the plug-in shares with the program: two DWORD values of its
// "config" settings and its Start-menu shortcut.
#pragma once

#include "wince/types.h"

// The value, or -1 when the settings key cannot be opened or the value read.
DWORD ReadConfigDword(LPCTSTR pszName);
// Writes nothing when the settings key does not exist (it is never created here).
void WriteConfigDword(LPCTSTR pszName, DWORD dwValue);
// Starts the program at the target of its Start-menu shortcut; does nothing
// when the shortcut cannot be read.
void LaunchApplication();
