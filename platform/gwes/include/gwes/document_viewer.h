// The device's document viewer: what ShellExecuteEx "open" shows. An HTML or
// plain-text file, read in the device's code page, fills the screen below
// the navigation bar, scrolls, and goes with its Close button. It is
// modeless: the request returns as soon as the viewer is shown.
#pragma once

#include <string>

#include "gwes/winuser.h"

namespace gwes {

// Installs the viewer with wince::SetShellOpenHandler. EnsureApplication
// installs it outside test mode; in tests requests are only recorded
// unless a test installs it (or a handler of its own).
void InstallDocumentViewer();

// Shows the file (a device path) in a new viewer window; false, with nothing
// shown, when the verb is not "open" or the file cannot be read.
bool OpenDocument(const std::u16string& path, const std::u16string& verb);

// The viewer's window class; its view has kDocumentViewId, its Close button
// IDOK.
extern const WCHAR kDocumentViewerClass[];
constexpr int kDocumentViewId = 100;

}  // namespace gwes
