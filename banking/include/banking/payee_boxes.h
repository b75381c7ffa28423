// What the Company page's entry screens share: the payee box with its four
// sections and taking a box's name only when it was chosen from the box.
#pragma once

#include "app/controls/auto_complete_combo.h"

// Customers, vendors, employees and other names, each under its heading.
void FillPayeeBox(CAutoCompleteCombo& box);
// TRUE when the box shows the name chosen last, or nothing (the name is
// then emptied). A text typed but not chosen from the box is refused with a
// message naming the box, so that it is neither stored nor dropped unseen.
BOOL TakeChosenName(CWnd& dialog, CAutoCompleteCombo& box, CString& name, LPCTSTR pszWhat);
