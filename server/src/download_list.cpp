// The list download: one local list (or one list's share of a shared table)
// filled page by page in the order of the full names, with a mark after
// every stored record so that an interrupted download resumes behind it.
#include "app/appdata.h"
#include "app/settings_store.h"
#include "server/call_executor.h"
#include "server/logon.h"
#include "server/name_value_mapping.h"
#include "server/sync_progress_dlg.h"
#include "wince/device.h"

#include "soapH.h"

namespace {

const WORD kFullNameProp = 0x51;
const int kPageSize = 100;
const TCHAR kDownloadSection[] = u"download";

}  // namespace

int CDownloadProgressDlg::DownloadList() {
  CAppData& app = *GetAppData();
  CTable* table = m_pCurTable;
  CRecord* layout = m_pCurLayout;
  SetStatusText(CString(u"Downloading ") + m_strCurDisplayName);
  if (!EnsureLoggedOn(app, FALSE)) return 0;
  // A list task never runs without its table and layout.
  if (table == nullptr || layout == nullptr) return 0;

  BOOL hasRows = FALSE;
  if (m_wCurTypeProp != 0) {
    CRecord probe(*layout);
    hasRows = table->FindByString(&probe, m_wCurTypeProp, m_strCurDisplayName, TRUE) != 0;
  } else {
    table->Open(0);
    hasRows = table->GetDatabase().GetRecordCount() > 0;
  }

  CString markName;
  markName.Format(u"lastIDItem%s%d", static_cast<LPCTSTR>(m_strCurLocation), m_nCurCommand);
  CString lastName;
  if (hasRows) lastName = CSettingsStore::GetString(kDownloadSection, markName, u"");

  int running = 0;
  if (hasRows && lastName.IsEmpty()) {
    // A fresh start: the list's old rows go first.
    if (m_wCurTypeProp != 0) {
      table->DeleteWhereString(m_wCurTypeProp, m_strCurDisplayName);
      table->Open(0);
      running = table->GetDatabase().GetRecordCount();
    } else {
      table->Delete();
      table->Create();
      table->Open(0);
      running = 0;
    }
  } else {
    running = table->HasRows();
  }
  table->OpenFirst(kFullNameProp);

  CString sentName = lastName;
  for (;;) {
    SystemIdleTimerReset();
    CServerCall call;
    call.request.command = m_nCurCommand;
    call.request.companyName = m_strCurLocation.IsEmpty() ? app.m_strDefaultCompany : m_strCurLocation;
    call.request.strPara1 = lastName;
    call.request.intPara1 = kPageSize;
    if (!ExecuteCall(app, call, FALSE)) return call.status;

    const ns1__ParaList* reply = call.replyMessage;
    const int n = reply != nullptr ? reply->__sizeconfsPara1 : 0;
    CString text;
    text.Format(u"Updating [%d] -- [%d]", running, running + n);
    SetStatusText(text);
    running += n;

    const ns1__ConfigList* names = n > 0 ? reply->confsPara1[0] : nullptr;
    for (int i = 0; i < n; ++i) {
      const ns1__ConfigList* entry = reply->confsPara1[i];
      if (entry == nullptr) continue;
      NameValuesToRecord(entry, layout, names != nullptr ? names : entry);
      if (m_wCurTypeProp != 0) layout->SetStringValue(layout->FindField(m_wCurTypeProp), m_strCurDisplayName);
      if (!table->AddRecord(layout)) {
        SetStatusText(u"Updating local database error!");
        return 0;
      }
      // Only a name can be resumed from: a record without one keeps the
      // mark on the record before it.
      CString fullName = layout->GetStringValue(kFullNameProp);
      if (!fullName.IsEmpty()) {
        lastName = fullName;
        CSettingsStore::WriteString(kDownloadSection, markName, lastName);
      }
    }

    if (n < kPageSize) {
      text.Format(u"Download finish: %d items", running);
      SetStatusText(text);
      CSettingsStore::DeleteEntry(kDownloadSection, markName);
      return 1;
    }
    // A full page that gives no new name to go on from would make the
    // server start again from the same place, for ever.
    if (lastName.IsEmpty() || lastName == sentName) {
      SetStatusText(u"Download stopped: the server's list gives no name to go on from");
      return 0;
    }
    sentName = lastName;
  }
}
