// The Employee centre page's screens: the lists each needs are offered for
// download first, then the screen opens.
#pragma once

class CAppData;

void RunEmployeeCheck(CAppData& app);
void RunPayrollItemCheck(CAppData& app);
void RunWeeklyTimesheet(CAppData& app);
