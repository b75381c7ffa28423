#include "banking/check_screens.h"

#include "app/appdata.h"
#include "resources/resource.h"

void SetUpCheckScreen(CBaseDlg& dialog, UINT nToolbarId, UINT nExitCommand, UINT nPortraitId, UINT nLandscapeId) {
  dialog.m_nMenuBarId = GetAppData()->GetToolMenuId();
  dialog.m_nToolbarId = nToolbarId;
  dialog.m_nRightButtonId = nExitCommand;
  dialog.SetToolbarBitmap(IDB_CHECK_CUSTOMER_TOOLBAR);
  dialog.m_skin.m_nPortraitId = nPortraitId;
  dialog.m_skin.m_nLandscapeId = nLandscapeId;
  dialog.CBaseDlg::OnInitDialog();
  for (UINT id : {1013u, 1117u, 1118u, 1120u, 1121u}) dialog.m_skin.RegisterControl(&dialog, id);
  dialog.m_skin.SetControlImage(&dialog, IDC_EMPCHK_PICTURE, IDB_DETAIL_PICTURE);
}

void RecreateTable(CTable& table) {
  table.Delete();
  if (table.Create()) table.Open(0);
}
