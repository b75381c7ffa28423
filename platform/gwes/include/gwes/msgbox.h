// The device-styled message box that the window system presents for
// MessageBoxW (wince/msgbox.h).
#pragma once

#include "wince/msgbox.h"

namespace gwes {

// Installs the presenter with wince::SetMessageBoxPresenter. The box is a
// modal window on the user-interface thread; asked for on another thread, it
// is created and run there while the asking thread waits. In test mode
// (wince::TestMode(), or after SetMessageBoxesAnswered(true)) a box is not
// shown: the scripted answer or the default button answers and the box is
// recorded in the transcript. EnsureApplication installs it.
void InstallMessageBoxPresenter();

// In test mode boxes answer themselves; a test that wants to see and drive a
// real box (for example through the test driver) turns this off.
void SetMessageBoxesAnswered(bool answered);
bool MessageBoxesAnswered();

// Class name of the box's window ("MessageBox"): the test driver finds it by
// this name; its buttons have the ids of the answers (IDOK, IDYES, ...).
extern const WCHAR kMessageBoxClass[];

}  // namespace gwes
