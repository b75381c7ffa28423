// "deskserver cradle --device DIR [--port PORT]": what the desktop side of
// the docking cradle does for a handheld.
#pragma once

int RunCradleCommand(int argc, char** argv);
