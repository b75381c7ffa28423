// The upload of customers and vendors created on the handheld: every name
// index entry is sent as a new customer (CMD_NEW_CUSTOMER) or vendor (CMD_NEW_VENDOR); the entries
// the server took are removed from the index.
#include "server/sync_new_components.h"

#include "app/appdata.h"
#include "server/call_executor.h"
#include "server/name_value_mapping.h"
#include "server/sync_progress_dlg.h"

#include <mutex>
#include <set>
#include <string>

namespace {

// The names the server refused under the current session. The upload runs
// after every session check, so a refused name would go again before each
// task of a run; it goes again only after the next log-on.
class CRefusedNames {
 public:
  BOOL Holds(const CString& session, LONG db, const CString& name) {
    std::lock_guard<std::mutex> hold(m_lock);
    if (session != m_session) return FALSE;
    return m_names.count(Key(db, name)) != 0;
  }
  void Add(const CString& session, LONG db, const CString& name) {
    std::lock_guard<std::mutex> hold(m_lock);
    if (session != m_session) {
      m_names.clear();
      m_session = session;
    }
    m_names.insert(Key(db, name));
  }

 private:
  static std::u16string Key(LONG db, const CString& name) {
    return std::u16string(1, static_cast<char16_t>(db)) + static_cast<LPCTSTR>(name);
  }
  std::mutex m_lock;
  CString m_session;
  std::set<std::u16string> m_names;
};

CRefusedNames& RefusedNames() {
  static CRefusedNames names;
  return names;
}

// Cuts the text at its first line feed: what comes before, and the rest
// from the line feed on, trimmed.
BOOL CutLine(CString& text, CString& line) {
  const int at = text.Find(u'\n');
  if (at < 0) {
    line = text;
    return FALSE;
  }
  line = text.Left(at);
  text = text.Mid(at);
  text.Trim();
  return TRUE;
}

// Sends one record; the fields of its four address lines are filled from
// its address first.
BOOL SendNew(CAppData& app, int command, CRecord& record, WORD addressProp, WORD add1Prop) {
  CString address = record.GetStringValue(addressProp);
  CString lines[4];
  SplitLines(address, lines[0], lines[1], lines[2], lines[3]);
  for (int i = 0; i < 4; ++i) record.SetStringValue(record.FindField(static_cast<WORD>(add1Prop + i)), lines[i]);
  CServerCall call;
  call.request.command = command;
  RecordToNameValues(&record, &call.request.confPara1);
  return ExecuteCall(app, call, FALSE);
}

}  // namespace

WORD NewNameProp(DWORD dwDbType) {
  if (dwDbType == CCustomerTable::kDbType) return CUSTOMER_NAME;
  if (dwDbType == CVendorTable::kDbType) return VENDOR_NAME;
  return 0;
}

void SplitLines(CString& text, CString& line1, CString& line2, CString& line3, CString& line4) {
  line1.Empty();
  line2.Empty();
  line3.Empty();
  line4.Empty();
  if (CutLine(text, line1) && CutLine(text, line2) && CutLine(text, line3)) line4 = text;
  line1.Trim();
  line2.Trim();
  line3.Trim();
  line4.Trim();
}

int CSyncRun::UploadNewComponents() {
  CAppData& app = *GetAppData();
  CNameIndexTable& index = app.m_nameIndexTable;
  SetStatusText(u"Uploading new components");
  const int n = index.HasRows();
  if (n == 0) return 1;
  SetProgressRange(n);

  // Entries sent and taken, or whose record is gone: both leave the index.
  CDWordArray done;
  BOOL failed = FALSE;
  for (int i = 0;; ++i) {
    if (!index.IsOpen()) index.Open(0);
    const int count = index.IsOpen() ? index.GetDatabase().GetRecordCount() : 0;
    if (i >= count) break;
    StepProgress();

    CNameIndexRecord entry;
    entry.ClearValues();
    if (!index.GetDatabase().SeekToIndex(static_cast<DWORD>(i)) || !index.ReadCurrent(&entry)) entry.ClearValues();
    const LONG db = entry.GetLongValue(NAMEINDEX_DB);
    const CString name = entry.GetStringValue(NAMEINDEX_FULLNAME);
    // Kept for the next log-on, and the index with it.
    if (RefusedNames().Holds(app.m_strSession, db, name)) {
      failed = TRUE;
      continue;
    }

    BOOL sent = FALSE, ok = FALSE;
    CString format;
    if (db == static_cast<LONG>(CCustomerTable::kDbType)) {
      CCustomerRecord customer;
      if (!app.m_customerTable.FindByString(&customer, CUSTOMER_NAME, name, TRUE)) {
        done.Add(static_cast<DWORD>(entry.GetLongValue(NAMEINDEX_INDEX)));
        continue;
      }
      format.Format(u"Creating new customer [%s]", static_cast<LPCTSTR>(name));
      SetStatusText(format);
      sent = TRUE;
      ok = SendNew(app, CMD_NEW_CUSTOMER, customer, CUSTOMER_ADDRESS, CUSTOMER_ADDRESS1);
      if (!ok) format.Format(u"Creating new customer [%s] fail", static_cast<LPCTSTR>(name));
    } else if (db == static_cast<LONG>(CVendorTable::kDbType)) {
      CVendorRecord vendor;
      if (!app.m_vendorTable.FindByString(&vendor, VENDOR_NAME, name, TRUE)) {
        done.Add(static_cast<DWORD>(entry.GetLongValue(NAMEINDEX_INDEX)));
        continue;
      }
      format.Format(u"Creating new vendor [%s]", static_cast<LPCTSTR>(name));
      SetStatusText(format);
      sent = TRUE;
      ok = SendNew(app, CMD_NEW_VENDOR, vendor, VENDOR_ADDRESS, VENDOR_ADDRESS1);
      if (!ok) format.Format(u"Creating new vendor [%s] fail", static_cast<LPCTSTR>(name));
    }
    if (sent && ok) done.Add(static_cast<DWORD>(entry.GetLongValue(NAMEINDEX_INDEX)));
    if (sent && !ok) {
      SetStatusText(format);
      failed = TRUE;
      // A session the server ended is no refusal of the name: the rest wait
      // with it for the next log-on, rather than each going with the
      // dropped session and each saying so.
      if (!app.m_bLoggedOn) break;
      RefusedNames().Add(app.m_strSession, db, name);
    }
  }
  StepProgress();

  if (!failed) {
    index.Delete();
    index.Create();
  } else {
    for (INT_PTR i = 0; i < done.GetSize(); ++i) index.DeleteWhereLong(NAMEINDEX_INDEX, static_cast<LONG>(done[i]));
  }
  return 1;
}
