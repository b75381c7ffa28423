// Set-up shared by the screens that show a table as a grid list.
#pragma once

#include "app/controls/icon_button.h"
#include "gridctrl/GridCtrl.h"
#include "mfc/imagelist.h"

#include <initializer_list>

// Empties the grid and gives it one fixed header row of these titles,
// no fixed column and an 18-pixel header; editing and selection are left
// to the caller.
void SetUpListGrid(CGridCtrl& grid, std::initializer_list<LPCTSTR> headers);

// Column widths of the deposit and bill payment lists: only the third column
// (the name) follows the grid's width.
void SizeDepositListColumns(CGridCtrl& grid);

// Sets the column widths, each at least as wide as its title in the grid's
// font; the column `stretch` takes the grid's width less `spare` and less
// what the others grew by, but no less than its title. Nothing is done
// before the grid exists or has these columns.
void SizeListColumns(CGridCtrl& grid, std::initializer_list<int> widths, int stretch, int spare);

// The read-only lists' selection: editing on (so that the cells' styles
// apply), list mode, one row and one column chosen at a time.
void SetListSelection(CGridCtrl& grid);

// Lists whose column 0 ticks one row at most (the tick glyphs' images 2 and
// 3, item data 1 and 0).
void SetRowTick(CGridCtrl& grid, int row, BOOL ticked);
// The first ticked data row from `fromRow` down; -1 for none.
int FirstTickedRow(CGridCtrl& grid, int fromRow = 1);
// The local id kept in column 1 of the first ticked row from `fromRow`
// down, that row in *pRow; -1 for none.
int TickedRowId(CGridCtrl& grid, int fromRow = 1, int* pRow = nullptr);
// Appends a read-only row to a tick list of documents: its tick, the date
// (the document's local id kept in its cell), the name and the amount.
int AddTickListRow(CGridCtrl& grid, BOOL ticked, const CString& date, short sLocalId, const CString& name,
                   const CString& amount);
// A read-only tick list: the tick glyphs as the grid's images, one header
// row of these titles, the read-only lists' selection.
void SetUpTickList(CGridCtrl& grid, CImageList& marks, std::initializer_list<LPCTSTR> headers);
// A tap on a cell: in column 0 of a data row it unticks a ticked row, or
// ticks an unticked one in place of the row ticked before; elsewhere nothing.
void TapTickColumn(CGridCtrl& grid, int row, int col);

// The list screens' Detail button: the magnifier icon (IDI_FIND), 16 by 16,
// raised, in the dialog's font.
void SetUpDetailButton(CIconButton& button, CWnd& dialog);
