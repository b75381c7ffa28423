// The Company centre page's screens: the lists each needs are offered for
// download first, then the screen opens.
#pragma once

class CAppData;

void RunChartOfAccounts(CAppData& app);
void RunCheckRegister(CAppData& app);
