// The time tracking list's upload: the finished records go to the server,
// and those left here (timers still running, customers the server has not
// taken yet) are counted out to the user.
#include "app/appdata.h"
#include "banking/time_tracking_list_dlg.h"
#include "server/logon.h"
#include "server/upload_time_records.h"

void CTimeTrackingListDlg::UploadTimeTracking() {
  CAppData* app = GetAppData();
  if (!EnsureLoggedOn(*app, FALSE)) return;
  int waiting = 0;
  const int running = UploadFinishedTimeRecords(*app, &waiting);
  if (running > 0) {
    CString text;
    text.Format(u"There are %d running timer, please stop them and upload again!", running);
    ::MessageBoxW(GetSafeHwnd(), text, u"Time Tracking", MB_OK | MB_ICONINFORMATION);
  }
  if (waiting > 0) {
    CString text;
    text.Format(waiting == 1 ? u"%d time record waits for a customer made on this handheld to reach the server. It "
                               u"stays here and goes with a later upload."
                             : u"%d time records wait for customers made on this handheld to reach the server. They "
                               u"stay here and go with a later upload.",
                waiting);
    ::MessageBoxW(GetSafeHwnd(), text, u"Time Tracking", MB_OK | MB_ICONINFORMATION);
  }
  FillNameList();
}
