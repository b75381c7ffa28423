// The grid's item record, its notification records and codes, cell state
// bits and the other constants shared by the grid, its cells and editors.
#pragma once

#include "gwes/winuser.h"
#include "mfc/cstring.h"

// Notification codes (WM_NOTIFY). The grid uses the list view's numbers.
#ifndef LVN_FIRST
#define LVN_FIRST (0U - 100U)
#endif
#ifndef LVN_ITEMCHANGING
#define LVN_ITEMCHANGING (LVN_FIRST - 0)
#define LVN_ITEMCHANGED (LVN_FIRST - 1)
#endif
#ifndef LVN_BEGINLABELEDIT
#define LVN_BEGINLABELEDITW (LVN_FIRST - 75)
#define LVN_ENDLABELEDITW (LVN_FIRST - 76)
#define LVN_BEGINLABELEDIT LVN_BEGINLABELEDITW
#define LVN_ENDLABELEDIT LVN_ENDLABELEDITW
#endif
#define GVN_SELCHANGING LVN_ITEMCHANGING       // -100
#define GVN_SELCHANGED LVN_ITEMCHANGED         // -101: the user moved the focus cell (tap or key)
#define GVN_BEGINLABELEDIT LVN_BEGINLABELEDIT  // -175: before an edit; a negative answer cancels it
#define GVN_ENDLABELEDIT LVN_ENDLABELEDIT      // -176: an edit ended (editor to grid, grid to parent)

// Cell state bits
#define GVIS_FOCUSED 0x0001
#define GVIS_SELECTED 0x0002
#define GVIS_DROPHILITED 0x0004
#define GVIS_READONLY 0x0008
#define GVIS_FIXED 0x0010
#define GVIS_FIXEDROW 0x0020
#define GVIS_FIXEDCOL 0x0040
#define GVIS_MODIFIED 0x0080

// Which members of a GV_ITEM are meant
#define GVIF_TEXT 0x0001
#define GVIF_IMAGE 0x0002
#define GVIF_PARAM 0x0004
#define GVIF_STATE 0x0008
#define GVIF_BKCLR 0x0010
#define GVIF_FGCLR 0x0020
#define GVIF_FORMAT 0x0040
#define GVIF_MARGIN 0x0080

// What CGridCtrl::AutoSizeColumn measures
#define GVS_HEADER 0x0001  // the fixed rows
#define GVS_DATA 0x0002    // the other rows
#define GVS_BOTH (GVS_HEADER | GVS_DATA)

// The control id of an in-place editor inside the grid.
#define IDC_INPLACE_CONTROL 8

// One cell's values. Row and column come first so that every record that
// holds a GV_ITEM after its NMHDR also reads as an NM_GRIDVIEW.
struct GV_ITEM {
  int row = -1;
  int col = -1;
  UINT mask = 0;
  UINT nState = 0;
  UINT nFormat = 0;
  int iImage = -1;
  COLORREF crBkClr = 0;
  COLORREF crFgClr = 0;
  LPARAM lParam = 0;
  UINT nMargin = 0;
  CString strText;
};

// The record of every grid notification: the cell's row, column and text,
// and in lParam the key that ended an in-place edit (0 otherwise).
struct GV_DISPINFO {
  NMHDR hdr;
  GV_ITEM item;
};

// The short view of the same record: header, row and column.
struct NM_GRIDVIEW {
  NMHDR hdr;
  int iRow;
  int iColumn;
};
