// What the Employee page's check screens share: their command bar and skin,
// and emptying a local list so that its next download fetches it whole.
#pragma once

#include "app/frame/base_dlg.h"
#include "store/table.h"

void SetUpCheckScreen(CBaseDlg& dialog, UINT nToolbarId, UINT nExitCommand, UINT nPortraitId, UINT nLandscapeId);
// Deletes the table's database and creates it anew, empty and open.
void RecreateTable(CTable& table);
