// The program's end, however it comes: Exit from the menu, the device
// window closed, or SIGTERM.
#pragma once

// The program's own shut-down (the time task, the settings, the tables),
// then the object store closed with its journal folded into its file, then
// the process ends with the code.
void EndProgram(int nCode);

// What closing the device window or SIGTERM runs on the user-interface
// thread: the time tracking window ends, the program's windows go (a run's
// worker with its dialog), and the program ends with the close's status.
void CloseProgram();
