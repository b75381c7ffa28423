// CTime::GetCurrentTime on the device clock.
#include "mfc/ctime.h"

#include "wince/systime.h"

CTime CTime::GetCurrentTime() { return CTime(wince::DeviceNow()); }
