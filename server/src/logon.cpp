// Staff log-on with the device id and host address in the header, the
// server clock, the company information of the back end, and log-off.
#include "server/logon.h"

#include "app/appdata.h"
#include "app/running_time_records.h"
#include "app/services.h"
#include "app/settings_store.h"
#include "mfc/waitcursor.h"
#include "mfc/winapp.h"
#include "server/call_executor.h"
#include "server/name_value_mapping.h"
#include "wince/codepage.h"
#include "wince/device.h"
#include "wince/errors.h"
#include "wince/msgbox.h"
#include "wince/systime.h"

#include "soapH.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <mutex>
#include <random>
#include <vector>

namespace {

// The whole log-off exchange, connecting included, in seconds.
constexpr int kLogOffLimitSeconds = 5;

// Where the automatic log-on's identity is kept.
const TCHAR kIdentitySection[] = u"session";
const TCHAR kIdentityStaff[] = u"logonstaff";
const TCHAR kIdentityPassword[] = u"logonpassword";

// The single character with which the server asks for a newer client.
const TCHAR kUpgradeStatus[] = {6, 0};

std::mutex g_lock;
SYSTEMTIME g_serverClock{};

// Company names from the server become parts of registry value names (the
// download marks) and database choices, so only plain names are taken:
// no control characters, no path separators, not overly long.
bool IsPlainServerName(const CString& name) {
  if (name.GetLength() > 128) return false;
  for (int i = 0; i < name.GetLength(); ++i) {
    TCHAR c = name[i];
    if (c < 0x20 || c == 0x7f || c == u'\\' || c == u'/') return false;
  }
  return true;
}

// The default location as the list spells it. A default the list does not
// hold (none named, or another) would give every location the main product
// table, or the current one none: the first listed is taken instead.
CString ListedDefault(const CStringArray& companies, const CString& named) {
  if (companies.GetSize() == 0) return named;
  for (INT_PTR i = 0; i < companies.GetSize(); ++i)
    if (companies[i] == named) return named;
  for (INT_PTR i = 0; i < companies.GetSize(); ++i)
    if (companies[i].CompareNoCase(named) == 0) return companies[i];
  return companies[0];
}

CString Piece(const CString& text, int start, int count) {
  if (start >= text.GetLength()) return CString();
  return text.Mid(start, count);
}

// Cuts the text at the next separator (0: the rest) into a number of one
// to five digits; false for anything else.
bool CutField(std::u16string& rest, char16_t separator, int& value) {
  size_t at = separator != 0 ? rest.find(separator) : std::u16string::npos;
  std::u16string piece = at == std::u16string::npos ? rest : rest.substr(0, at);
  rest = at == std::u16string::npos ? std::u16string() : rest.substr(at + 1);
  if (piece.empty() || piece.size() > 5) return false;
  value = 0;
  for (char16_t c : piece) {
    if (c < u'0' || c > u'9') return false;
    value = value * 10 + (c - u'0');
  }
  return true;
}

CString FirstHostAddress(LPCTSTR pszHostName) {
  std::string name = wince::ToAnsi(std::u16string_view(pszHostName));
  struct hostent* entry = gethostbyname(name.c_str());
  if (entry == nullptr || entry->h_addrtype != AF_INET || entry->h_addr_list[0] == nullptr) return CString();
  char dotted[INET_ADDRSTRLEN] = {};
  inet_ntop(AF_INET, entry->h_addr_list[0], dotted, sizeof dotted);
  return CString(dotted);
}

}  // namespace

CString GetLogOnStaffId() { return CSettingsStore::GetString(kIdentitySection, kIdentityStaff, u""); }

CString GetLogOnPassword() { return CSettingsStore::GetString(kIdentitySection, kIdentityPassword, u""); }

void SetLogOnIdentity(LPCTSTR pszStaffId, LPCTSTR pszPassword) {
  CSettingsStore::WriteString(kIdentitySection, kIdentityStaff, pszStaffId);
  CSettingsStore::WriteString(kIdentitySection, kIdentityPassword, pszPassword);
}

SYSTEMTIME GetServerClock() {
  std::lock_guard<std::mutex> lock(g_lock);
  return g_serverClock;
}

BOOL ApplyServerClock(LPCTSTR pszDateTime) {
  std::u16string rest = pszDateTime != nullptr ? std::u16string(pszDateTime) : std::u16string();
  SYSTEMTIME time{};
  int fields[6] = {};
  const char16_t separators[6] = {u'-', u'-', u' ', u':', u':', 0};
  for (int i = 0; i < 6; ++i)
    if (!CutField(rest, separators[i], fields[i])) return FALSE;
  time.wYear = static_cast<WORD>(fields[0]);
  time.wMonth = static_cast<WORD>(fields[1]);
  time.wDay = static_cast<WORD>(fields[2]);
  time.wHour = static_cast<WORD>(fields[3]);
  time.wMinute = static_cast<WORD>(fields[4]);
  time.wSecond = static_cast<WORD>(fields[5]);
  // The server's clock read a moment ago: one second more, added to the
  // time (12:00:59 becomes 12:01:00), not to the text.
  FILETIME instant{};
  if (!SystemTimeToFileTime(&time, &instant)) return FALSE;
  ULONGLONG ticks = (ULONGLONG{instant.dwHighDateTime} << 32 | instant.dwLowDateTime) + 10000000ULL;
  instant.dwLowDateTime = static_cast<DWORD>(ticks);
  instant.dwHighDateTime = static_cast<DWORD>(ticks >> 32);
  if (!FileTimeToSystemTime(&instant, &time)) return FALSE;
  {
    std::lock_guard<std::mutex> lock(g_lock);
    g_serverClock = time;
  }
  return SetLocalTime(&time);
}

CString GetClientDownloadUrl(CAppData& app) {
  return CString(u"http://") + app.m_strServerAddress + u":" + app.m_strServerPort + u"/wsp/bq-2003-emu.exe";
}

namespace {

// A handheld whose platform gives no device id logs on with an id of its
// own, made once and kept: without one the server could not tell a
// document sent again after a lost answer from a new one.
const TCHAR kOwnDeviceId[] = u"owndeviceid";

CString OwnDeviceIdText() {
  CString own = CSettingsStore::GetString(kIdentitySection, kOwnDeviceId);
  if (own.GetLength() == 32) return own;
  std::random_device source;
  own.Empty();
  for (int i = 0; i < 4; ++i) own.AppendFormat(u"%08X", static_cast<unsigned>(source()));
  if (!CSettingsStore::WriteString(kIdentitySection, kOwnDeviceId, own)) return CString();
  return own;
}

CString PlatformDeviceIdText() {
  std::vector<BYTE> buffer(256);
  DWORD returned = 0;
  BOOL done = KernelIoControl(IOCTL_HAL_GET_DEVICEID, nullptr, 0, buffer.data(),
                              static_cast<DWORD>(buffer.size()), &returned);
  if (!done && GetLastError() == ERROR_INSUFFICIENT_BUFFER) {
    DWORD needed = reinterpret_cast<DEVICE_ID*>(buffer.data())->dwSize;
    if (needed <= buffer.size()) return CString();
    buffer.assign(needed, 0);
    done = KernelIoControl(IOCTL_HAL_GET_DEVICEID, nullptr, 0, buffer.data(), needed, &returned);
  }
  if (!done) return CString();
  DWORD count = returned != 0 ? returned : reinterpret_cast<DEVICE_ID*>(buffer.data())->dwSize;
  if (count > buffer.size()) count = static_cast<DWORD>(buffer.size());
  CString hex;
  for (DWORD i = 0; i < count; ++i) hex.AppendFormat(u"%02X", static_cast<unsigned>(buffer[i]));
  return Piece(hex, 40, 16) + Piece(hex, 56, 4) + Piece(hex, 64, 12);
}

}  // namespace

CString GetDeviceIdText(CAppData&) {
  const CString platform = PlatformDeviceIdText();
  return platform.IsEmpty() ? OwnDeviceIdText() : platform;
}

CString GetHostAddressText(CAppData& app) {
  char name[129] = {};
  if (gethostname(name, 128) != 0) return CString();
  CString hostName(wince::FromAnsi(name).c_str());
  // Without the discovery screens the host's first address is sent.
  if (!Services().chooseServerAddress.IsWired()) return FirstHostAddress(hostName);
  return Services().chooseServerAddress(app, hostName);
}

CStaffRecord LogOn(CAppData& app, LPCTSTR pszStaffId, LPCTSTR pszPassword, BOOL setClock, BOOL flag2,
                   BOOL sendVersion) {
  return SendLogOnRequest(app, pszStaffId, pszPassword, setClock, flag2, sendVersion);
}

CStaffRecord SendLogOnRequest(CAppData& app, LPCTSTR pszStaffId, LPCTSTR pszPassword, BOOL setClock, BOOL flag2,
                              BOOL sendVersion) {
  CStaffRecord staff;
  CString version;
  if (sendVersion) {
    int major = 0, minor = 0, build = 0;
    app.GetClientVersionText(major, minor, build);
    version.Format(u"v %d.%d.%d", major, minor, build);
  }

  BOOL askUpgrade = FALSE;
  {
    CServerCall call;
    call.proxy.SetHeaderToken(GetDeviceIdText(app));
    call.proxy.SetHeaderId(GetHostAddressText(app));
    call.request.command = CMD_LOG_ON;
    call.request.strPara1 = version;
    call.request.strPara2 = pszStaffId;
    call.request.strPara3 = pszPassword;
    call.request.boolPara1 = setClock;
    call.request.boolPara2 = flag2;
    if (ExecuteCall(app, call, FALSE)) {
      const ns1__ConfigList* list = call.replyMessage != nullptr ? call.replyMessage->confPara1 : nullptr;
      ValueFit fit = ValueFit::Fits;
      if (list != nullptr) NameValuesToRecord(list, &staff, nullptr, &fit);
      if (fit != ValueFit::Fits) {
        // No session is opened on a staff record that was not read whole.
        staff.m_bValid = FALSE;
        if (!app.m_bSilent)
          AfxMessageBox(u"The server's log-on reply has a value that does not fit its field.", MB_ICONEXCLAMATION);
      } else if (staff.GetStringValue(STAFF_ID).IsEmpty()) {
        staff.m_bValid = FALSE;
      } else if (setClock) {
        const long long before = wince::DeviceClockOffsetMs();
        if (ApplyServerClock(LookupNameValue(list, u"currentDateTime")))
          MoveRunningTimeRecords(app, std::llround((wince::DeviceClockOffsetMs() - before) / 1000.0));
      }
    } else if (call.reply.error1 && call.reply.status1 == kUpgradeStatus) {
      askUpgrade = TRUE;
    }
  }
  if (!askUpgrade) return staff;

  if (AfxMessageBox(u"\r\n upgrade ppc client now?", MB_YESNO | MB_ICONEXCLAMATION) == IDYES) {
    // The installer's address goes to the shell, which shows it; nothing
    // downloaded is run from here.
    app.ShellOpenDocument(GetClientDownloadUrl(app), TRUE, u"open");
    return staff;
  }
  return SendLogOnRequest(app, pszStaffId, pszPassword, setClock, flag2, FALSE);
}

BOOL EnsureLoggedOn(CAppData& app, BOOL force) {
  // A session opened for another staff id than the one configured now is
  // not this staff's: what goes up under it would carry the other's name.
  const BOOL otherStaff = app.m_bLoggedOn && app.m_strStaffId.CompareNoCase(GetLogOnStaffId()) != 0;
  if (force || !app.m_bLoggedOn || otherStaff) {
    app.m_bLoggedOn = FALSE;
    if (GetLogOnStaffId().IsEmpty()) {
      AfxMessageBox(u"No staff identity is set for the log-on.", MB_ICONEXCLAMATION);
      return FALSE;
    }
    CStaffRecord staff;
    {
      CWaitCursor wait;
      staff = LogOn(app, GetLogOnStaffId(), GetLogOnPassword(), TRUE, FALSE, FALSE);
    }
    if (staff.m_bValid) {
      app.m_strStaffId = staff.GetStringValue(STAFF_ID);
      app.m_strStaffName = staff.GetStringValue(STAFF_NAME);
      app.m_strStaffPassword = staff.GetStringValue(STAFF_PASSWORD);
      app.m_strOutletName = staff.GetStringValue(STAFF_OUTLET);
      app.m_strSession = staff.GetStringValue(STAFF_SESSION);
      app.m_bWarehouse = staff.GetBoolValue(STAFF_WAREHOUSE);
      app.m_nUserType = staff.GetShortValue(STAFF_USER_TYPE);
      app.m_bLoggedOn = TRUE;

      CServerCall call;
      call.request.command = CMD_COMPANY_INFO;
      if (ExecuteCall(app, call, TRUE)) {
        const CNameValueList& info = call.reply.confPara1;
        auto value = [&](LPCTSTR name) { return LookupReplyValue(info, name); };
        app.m_strBackEndName = value(u"backendName");
        app.m_strCompanyName = value(u"CompanyName");
        app.m_strCompanyAddress = value(u"CompanyAddress") + u"\r\n" + value(u"CompanyAddress2") + u"\r\n" +
                                  value(u"CompanyAddress3") + u"\r\n" + value(u"CompanyAddress4") + u"\r\n" +
                                  value(u"city") + u", " + value(u"state") + u" " + value(u"postcode") + u" " +
                                  value(u"country");
        CString defaultCompany = value(u"defaultCompanyName");
        const CString oldDefault = app.m_strDefaultCompany;
        app.m_strDefaultCompany = IsPlainServerName(defaultCompany) ? defaultCompany : CString();
        app.m_companyList.RemoveAll();
        // A location the server no longer lists has no items to come: the
        // screens go back to the default one.
        bool listed = false;
        for (int i = 0; i < call.reply.keyPara1.idlist.GetSize(); ++i) {
          const CString& company = call.reply.keyPara1.idlist[i];
          if (!IsPlainServerName(company)) continue;
          app.m_companyList.Add(company);
          listed = listed || company == app.m_strCurrentCompany;
        }
        app.m_strDefaultCompany = ListedDefault(app.m_companyList, app.m_strDefaultCompany);
        app.TakeNewDefaultCompany(oldDefault);
        app.CloseCompanyTables();
        if (app.m_companyList.GetSize() <= 1 || !listed) app.m_strCurrentCompany = app.m_strDefaultCompany;
      }
    }
  }
  if (app.m_bLoggedOn) Services().uploadNewNames(app);
  return app.m_bLoggedOn;
}

BOOL LogOff(CAppData& app, LPCTSTR pszText, LPCTSTR pszSession, LPCTSTR pszStaffId) {
  auto orDefault = [](LPCTSTR text, const CString& fallback) {
    return text != nullptr && *text != 0 ? CString(text) : fallback;
  };
  CString staffId = orDefault(pszStaffId, app.m_strStaffId);
  CString session = orDefault(pszSession, app.m_strSession);
  CString text = orDefault(pszText, app.m_strSession);
  CServerCall call;
  // The log-off comes as the program ends, under the wait cursor: a server
  // that stopped answering must not hold the exit, and a lost log-off costs
  // nothing, as the next start opens a new session.
  call.proxy.LimitExchangeTime(kLogOffLimitSeconds);
  call.proxy.SetHeaderId(staffId);
  call.proxy.SetHeaderToken(session);
  call.request.command = CMD_LOG_OFF;
  call.request.strPara1 = text;
  ExecuteCall(app, call, TRUE);
  return call.reply.boolPara1;
}
