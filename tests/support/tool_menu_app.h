// The program's application object as far as the Tool menu goes: the
// screens pass the menu's synchronisation, configuration and location
// change on to it, and it runs them as the program does.
#pragma once

#include "app/appdata.h"
#include "app/dialogs/system_config_dlg.h"
#include "app/services.h"
#include "mfc/winapp.h"
#include "resources/resource.h"

namespace test_support {

// What the Tool menu's run does: it sends what waits when `upload`, and
// brings down the documents of the one kind named, if any.
inline void ToolMenuRuns(CAppData& app, bool upload, BOOL CAppData::*download = nullptr) {
  app.m_bActiveSyncUpload = upload ? TRUE : FALSE;
  app.m_bActiveSyncDownload = TRUE;
  if (download != nullptr) app.*download = TRUE;
}

class ToolMenuApp : public CWinApp {
 public:
  ToolMenuApp() : CWinApp(nullptr) {}

  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override {
    if (nCode == CN_COMMAND && pHandlerInfo == nullptr) {
      switch (nID) {
        case ID_SYNCHRONIZE: Services().activeSyncRun(*GetAppData()); return TRUE;
        case ID_CHANGE_LOCATION: GetAppData()->ChooseLocation(); return TRUE;
        case ID_CONFIG: {
          CSystemConfigDlg config(nullptr);
          config.DoModal();
          return TRUE;
        }
        default: break;
      }
    }
    return CWinApp::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
  }
};

}  // namespace test_support
