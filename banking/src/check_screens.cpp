/*
 * Sets up a check screen's toolbar, labels and picture, and replaces a table with a new, empty
 * one.
 */
#include "banking/check_screens.h"

#include "resources/resource.h"

void SetUpCheckScreen(CBaseDlg& dialog, UINT nToolbarId, UINT nExitCommand, UINT nPortraitId, UINT nLandscapeId) {
  dialog.InitScreen(nToolbarId, IDB_CHECK_CUSTOMER_TOOLBAR, nExitCommand, nPortraitId, nLandscapeId);
  for (UINT id : {1013u, 1117u, 1118u, 1120u, 1121u}) dialog.m_skin.RegisterControl(&dialog, id);
  dialog.m_skin.SetControlImage(&dialog, IDC_EMPCHK_PICTURE, IDB_DETAIL_PICTURE);
}

void RecreateTable(CTable& table) {
  table.Delete();
  // Open runs only on a table that Create has made.
  if (table.Create()) table.Open(0);
}
