// The time tracking list's upload: the finished records go to the server,
// and the timers still running are counted out to the user.
#include "app/appdata.h"
#include "banking/time_tracking_list_dlg.h"
#include "server/logon.h"
#include "server/upload_time_records.h"

void CTimeTrackingListDlg::UploadTimeTracking() {
  CAppData* app = GetAppData();
  if (!EnsureLoggedOn(*app, FALSE)) return;
  const int running = UploadFinishedTimeRecords(*app);
  if (running > 0) {
    CString text;
    text.Format(u"There are %d running timer, please stop them and upload again!", running);
    ::MessageBoxW(GetSafeHwnd(), text, u"Time Tracking", MB_OK | MB_ICONINFORMATION);
  }
  FillNameList();
}
