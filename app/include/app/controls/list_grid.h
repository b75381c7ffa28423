// Set-up shared by the screens that show a table as a grid list.
#pragma once

#include "app/controls/icon_button.h"
#include "gridctrl/GridCtrl.h"

#include <initializer_list>

// Empties the grid and gives it one fixed header row of these titles,
// no fixed column and an 18-pixel header; editing and selection are left
// to the caller.
void SetUpListGrid(CGridCtrl& grid, std::initializer_list<LPCTSTR> headers);

// Sets the column widths, each at least as wide as its title in the grid's
// font; the column `stretch` takes the grid's width less `spare` and less
// what the others grew by, but no less than its title. Nothing is done
// before the grid exists or has these columns.
void SizeListColumns(CGridCtrl& grid, std::initializer_list<int> widths, int stretch, int spare);

// The list screens' Detail button: the magnifier icon (IDI_FIND), 16 by 16,
// raised, in the dialog's font.
void SetUpDetailButton(CIconButton& button, CWnd& dialog);
