// The state object's time-tracking window, through the program's services:
// made once on first use and then only shown; at the end of the run an
// unsaved task is offered for saving before the window goes.
#pragma once

class CAppData;

void ShowTimeTrackingWindow(CAppData& app);
void EndTimeTrackingWindow(CAppData* app);
// The Employee page's time zone: the lists first, then command 32891 to the
// main window, which shows the window.
void RunTimeTracking(CAppData& app);
