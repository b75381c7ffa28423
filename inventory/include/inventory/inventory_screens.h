// The inventory screens as the centre pages' zones open them: the lists
// they need first, then the screen.
#pragma once

class CAppData;

void RunStockCheck(CAppData& app);
void RunInventoryCheck(CAppData& app);
void RunItemCheck(CAppData& app);
void RunInventoryReport(CAppData& app);
