// The item box of the Inventory page's check screens: filled from the
// current company's items and focused with its whole text chosen.
#pragma once

#include "app/controls/auto_complete_combo.h"

// The current company's items, or only its inventory parts and assemblies.
void FillItemBox(CAutoCompleteCombo& box, BOOL bInventoryOnly);

// Fills the box again with the text in it kept; `text` takes that text.
void RefillItemBox(CAutoCompleteCombo& box, BOOL bInventoryOnly, CString& text);

// Focuses the box with its text chosen, so that typing replaces it.
void FocusItemBox(CAutoCompleteCombo& box);
