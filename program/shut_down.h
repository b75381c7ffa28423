// The program's end, however it comes: Exit from the menu, the device
// window closed, SIGTERM, or the framework's own end.
#pragma once

#include "app/frame/client_app.h"

// Waits a bounded time for synchronisation workers that outlived their
// dialogs and returns once none is left. One still running after that ends
// the process here with the code, with the settings saved but nothing that
// the worker may use closed or freed: as after a kill, every row it wrote
// is committed, and a document whose answer it still waits for is sent
// again by the next run.
void EndOnceWorkersEnd(int nCode);

// The program's own shut-down (the time task, the settings, the tables),
// then the object store closed with its journal folded into its file, then
// the process ends with the code.
void EndProgram(int nCode);

// What closing the device window or SIGTERM runs on the user-interface
// thread: the time tracking window ends, the program's windows go (a run's
// worker with its dialog), and the program ends with the close's status.
void CloseProgram();

// The application, which starts only as the device's one copy, and whose
// shut-down at the framework's end also waits for the workers first.
class CProgramApp : public CClientApp {
 public:
  BOOL InitInstance() override;
  int ExitInstance() override;
};
