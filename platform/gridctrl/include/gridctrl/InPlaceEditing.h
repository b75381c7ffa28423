// What the grid's in-place editors share: the movement keys, how the key
// that started an edit sets the first selection, and how an edit ends.
#pragma once

#include "gridctrl/GridNotify.h"
#include "mfc/carray.h"
#include "mfc/controls.h"

// Page up/down and the arrows: the keys that may end an edit and move on.
inline bool IsInPlaceMovementKey(UINT nChar) {
  return nChar == VK_PRIOR || nChar == VK_NEXT || nChar == VK_LEFT || nChar == VK_RIGHT || nChar == VK_UP ||
         nChar == VK_DOWN;
}

inline bool IsInPlaceControlDown() { return GetKeyState(VK_CONTROL) < 0; }

// Sets an in-place edit's selection for the key that started it: a tap or
// Return puts the caret after the text, Backspace does too and then deletes,
// the movement keys select everything, and any other key replaces the text
// with itself. The caret is then scrolled into view.
void SelectForFirstKey(CEdit& edit, int nInitLength, UINT nFirstChar);

// The width an in-place list needs to show its widest item in the font,
// with a blank either side and room for the scroll bar.
int MeasureDropWidth(CWnd& list, CFont* font, const CStringArray& items);

// Sends GVN_ENDLABELEDIT to the editor's owner, then closes the editor's
// window (which deletes an editor that deletes itself on destruction).
void SendEndLabelEdit(CWnd* pEditor, int nRow, int nColumn, const CString& text, UINT nLastChar);
