// UWM_SELECTION_DONE: what the auto-complete controls post to their parent
// when a name is chosen or completed.
//
//   wParam  a copy of the text: read it with TakeSelectionText, which
//           frees it, before the handler runs a message loop of its own.
//           The sender may be gone by the time the message is read, so it
//           never posts its own string. A copy the receiver does not take
//           is freed once the message has been read.
//   lParam  low word the control's id; high word 1 when the typed text
//           matched no name (the text is then what was typed), else 0.
//
// Copies still queued when the program ends are freed then.
#pragma once

#include "mfc/wnd.h"

#define UWM_SELECTION_DONE (WM_USER + 0x65)

// Posts UWM_SELECTION_DONE with a copy of the text to the control's parent.
// FALSE when there is no parent or the post failed (the copy is then freed).
BOOL PostSelectionDone(CWnd* pControl, const CString& text, BOOL bUnmatched);

// The text a UWM_SELECTION_DONE carries; frees the copy. A wParam that is
// not an outstanding copy (already taken, or not from PostSelectionDone)
// gives an empty text.
CString TakeSelectionText(WPARAM wParam);

// The number of posted copies not yet taken (for tests).
size_t PendingSelectionTexts();
