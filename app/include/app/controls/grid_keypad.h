// The line grid of a document screen as its digit keypad and its buttons
// work it: one cell at a time is focused and edited in place; a key appends
// to that cell, Clear empties it, Qty moves to the last line's quantity.
// The keys change the editor's text, never the cell's: a cell holds what
// its line holds until an end of the edit takes the editor's text in.
// The invoice screen and the line-item screen share it.
#pragma once

#include "app/controls/grid_ctrl_ex.h"

class CGridKeypad {
 public:
  explicit CGridKeypad(CGridCtrlEx& grid) : m_grid(grid) {}

  // The grid takes the focus, the cell becomes its focus cell and its
  // editor opens; an edit still open elsewhere is closed quietly first.
  void FocusAndEditCell(int nRow, int nCol);
  // Closes an open editor; while it closes, IsClosingQuietly is TRUE, so
  // that the screen builds no line from that end of edit.
  void EndEditQuietly();
  BOOL IsClosingQuietly() const { return m_bQuiet; }

  // An editor that closed without its text being taken (quietly, or to a
  // keypad key that goes on with the cell) leaves that text here for the
  // next key; the screen then keeps the cell as its line has it.
  void KeepEditorText(int nRow, int nCol, const CString& text);
  void ForgetEditorText() { m_bKept = FALSE; }

  // The focused cell's text followed by the character, edited again.
  void AppendToFocusedCell(TCHAR ch);
  // The focused cell emptied, edited again.
  void ClearFocusedCell();
  // The cell of the column in the focused row emptied and edited; from the
  // blank row after the lines, the last line's (row 1 stays row 1).
  void EditColumnOfFocusedLine(int nCol);

  // The focused data cell's editor opened again (after the dialog's
  // activation gave the focus to its first control); FALSE when no data
  // cell is focused.
  BOOL EditFocusedCell();
  // The open editor, if any, becomes the dialog's focus control, so that
  // its showing and every return to it give the focus back there.
  void KeepEditorAsDialogFocus(CWnd& dialog);

 private:
  // The cell's editor opened showing the text in place of the cell's own.
  void EditShowing(int nRow, int nCol, const CString& text);

  CGridCtrlEx& m_grid;
  BOOL m_bQuiet = FALSE;
  BOOL m_bKept = FALSE;
  CCellID m_keptCell;
  CString m_strKept;
};
