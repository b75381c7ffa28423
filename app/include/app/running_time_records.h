// The running time records across a setting of the device clock.
#pragma once

class CAppData;

// Moves the LastTime of every running time record by the seconds the
// device clock was just set on (or back by), so that the time since then
// stays the time worked: a setting of the clock is no work.
void MoveRunningTimeRecords(CAppData& app, long long seconds);
