// How an in-place editor ends: it tells its owner (the grid) the row,
// column, final text and the key that ended the edit, then closes itself.
#pragma once

#include "gridctrl/GridNotify.h"
#include "mfc/wnd.h"

// Sends GVN_ENDLABELEDIT to the editor's owner, then closes the editor's
// window (which deletes an editor that deletes itself on destruction).
void SendEndLabelEdit(CWnd* pEditor, int nRow, int nColumn, const CString& text, UINT nLastChar);
