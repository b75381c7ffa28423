// The few window-system calls of helpers that otherwise need none, kept in
// one file so the window and shell headers never meet in one unit.
#pragma once

// Ends the main dialog as its Cancel button would.
void PostCancelToMainWindow();
// Tells the Today screen to read its items again.
void NotifyTodayScreen();
