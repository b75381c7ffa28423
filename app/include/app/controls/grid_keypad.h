// The line grid of a document screen as its digit keypad and its buttons
// work it: one cell at a time is focused and edited in place; a key appends
// to that cell, Clear empties it, Qty moves to the last line's quantity.
// The keys change the editor's text, never the cell's: a cell holds what
// its line holds until an end of the edit takes the editor's text in.
// The invoice screen and the line-item screen share it.
#pragma once

#include <functional>
#include <utility>

#include "app/controls/grid_ctrl_ex.h"

struct GV_DISPINFO;

class CGridKeypad {
 public:
  // The screen's step that takes a cell's text into its line: TRUE when
  // taken, FALSE when refused (the screen has said why and waits in a cell).
  using TakeCell = std::function<BOOL(int nRow, int nCol)>;

  CGridKeypad(CGridCtrlEx& grid, TakeCell takeCell) : m_grid(grid), m_takeCell(std::move(takeCell)) {}

  // The grid's end of an edit. Closed quietly, or by a tap on a key that
  // goes on with the cell (bToCellKey: the focus has gone to it already),
  // it takes nothing: the cell keeps what its line holds and the key goes
  // on from the editor's text. Every other end takes the cell into its
  // line; a text refused stays in the editor opened again for it.
  void OnEndEdit(const GV_DISPINFO& info, BOOL bToCellKey, LRESULT* pResult);
  // E: the focus cell taken into its line, changed in its editor or not.
  void EnterFocusedCell();
  // Ends an open edit taking its cell into the line, as every end of an
  // edit does; FALSE when the cell was refused and is edited again.
  BOOL TakeEdit();

  // A change of the grid's size (a turn of the screen) ends an open edit
  // taking its cell into the line, as every end of an edit does, and then
  // edits the same cell again: the user goes on where they were, not in
  // the cell an E would have moved to. A cell refused stays in its editor.
  void TakeEditAcross(const std::function<void()>& resize);

  // The grid takes the focus, the cell becomes its focus cell and its
  // editor opens; an edit still open elsewhere is closed quietly first.
  void FocusAndEditCell(int nRow, int nCol);
  // Closes an open editor taking nothing from it (the keypad's own ends,
  // a line deleted).
  void EndEditQuietly();

  // The focused cell's text followed by the character, edited again.
  void AppendToFocusedCell(TCHAR ch);
  // The focused cell emptied, edited again.
  void ClearFocusedCell();
  // The cell of the column in the focused row emptied and edited; from the
  // blank row after the lines, the last line's (row 1 stays row 1).
  void EditColumnOfFocusedLine(int nCol);

  // The focused data cell's editor opened again (after the dialog's
  // activation gave the focus to its first control); FALSE when no data
  // cell is focused. A multiline cell, edited in a dialog of its own, only
  // takes the focus back to the grid.
  BOOL EditFocusedCell();
  // The open editor, if any, becomes the dialog's focus control, so that
  // its showing and every return to it give the focus back there.
  void KeepEditorAsDialogFocus(CWnd& dialog);

 private:
  // An editor that closed without its text being taken (quietly, or to a
  // keypad key that goes on with the cell) leaves that text here for the
  // next key; the cell keeps what its line has.
  void KeepEditorText(int nRow, int nCol, const CString& text);
  // The cell's editor opened showing the text in place of the cell's own.
  void EditShowing(int nRow, int nCol, const CString& text);
  // The resize of TakeEditAcross with a refused cell's editor open.
  void ReopenRefusedAcross(const std::function<void()>& resize);

  CGridCtrlEx& m_grid;
  TakeCell m_takeCell;
  BOOL m_bQuiet = FALSE;
  // Set when an end of edit took its cell in, and when it refused it.
  BOOL m_bEditEnded = FALSE;
  BOOL m_bEditRefused = FALSE;
  BOOL m_bKept = FALSE;
  CCellID m_keptCell;
  CString m_strKept;
};
