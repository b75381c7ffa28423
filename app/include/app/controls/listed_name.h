// A pick box names a record only by one of the names it lists: a name
// typed but not chosen is refused with a message naming the box's list, so
// that it is neither stored nor made into a record unseen.
#pragma once

#include "app/controls/auto_complete_combo.h"

// Says that the text is not in the list ("X" is not in the Location list.
// Choose one of its names.) under the dialog's caption, and gives the box
// the focus again.
void RefuseUnlistedName(CWnd& dialog, CWnd& box, const CString& shown, LPCTSTR pszList);

// TRUE when the box shows nothing (the name is emptied), the name it was
// handed or chose last, or one of its listed names matched without regard
// to case (the name and the box then take the listed spelling). Otherwise
// the text is refused as above and FALSE returned.
BOOL TakeListedName(CWnd& dialog, CAutoCompleteCombo& box, CString& name, LPCTSTR pszList);

// TRUE when one of the box's listed names matches the text without regard
// to case: the name and the box then take the listed spelling.
BOOL TakeMatchingListedName(CAutoCompleteCombo& box, const CString& shown, CString& name);
