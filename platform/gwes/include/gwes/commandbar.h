// The command bar: a tool bar with a menu bar, shown across the device
// screen's bottom menu-bar strip; the input panel button stays on top of its
// right end.
#pragma once

#include "gwes/toolbar.h"

// Creates the command bar of a window. It is a tool bar that belongs to
// hwndParent (GetParent answers it) and sends its commands there; it spans
// the bottom strip of the screen.
HWND CommandBar_Create(HINSTANCE hInst, HWND hwndParent, int idCmdBar);
// Puts the menu resource idMenu into the bar as drop-down buttons, one per
// top-level popup, before button iButton.
BOOL CommandBar_InsertMenubar(HWND hwndCB, HINSTANCE hInst, WORD idMenu, WORD iButton);
BOOL CommandBar_InsertMenubarEx(HWND hwndCB, HINSTANCE hInst, LPWSTR pszMenu, WORD iButton);
// Adds a bitmap of iNumImages images to the bar's images; first index.
int CommandBar_AddBitmap(HWND hwndCB, HINSTANCE hInst, int idBitmap, int iNumImages, int iImageWidth,
                         int iImageHeight);
BOOL CommandBar_AddButtons(HWND hwndCB, UINT uNumButtons, LPCTBBUTTON lpButtons);
BOOL CommandBar_InsertButton(HWND hwndCB, int iButton, LPCTBBUTTON lpButton);
// Loads a TOOLBAR resource's buttons into the bar (a 0 entry is a separator),
// the images numbered in order from firstImage.
BOOL CommandBar_LoadToolbar(HWND hwndCB, HINSTANCE hInst, UINT idToolbar, int firstImage);
int CommandBar_Height(HWND hwndCB);
BOOL CommandBar_Show(HWND hwndCB, BOOL fShow);
BOOL CommandBar_IsVisible(HWND hwndCB);
void CommandBar_Destroy(HWND hwndCB);
HMENU CommandBar_GetMenu(HWND hwndCB, int iButton);
BOOL CommandBar_DrawMenuBar(HWND hwndCB, int iButton);
BOOL CommandBar_AddAdornments(HWND hwndCB, DWORD dwFlags, DWORD dwReserved);

// The class of command-bar windows (a tool bar class of its own).
#define COMMANDBAR_CLASSW L_("CommandBar")
