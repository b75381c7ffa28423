// Staff log-on, the server session and log-off. EnsureLoggedOn is the one
// entry every server routine calls first; the session members live in the
// state object.
#pragma once

#include "mfc/cstring.h"
#include "store/layouts_lists.h"

#include <functional>

class CAppData;

// Logs on when no session is open (or when forced), applies the server's
// clock, reads the company information and uploads names added on the
// handheld. Returns the logged-on flag.
BOOL EnsureLoggedOn(CAppData& app, BOOL force);
// The log-on exchange; the staff record is valid when it succeeded.
CStaffRecord LogOn(CAppData& app, LPCTSTR pszStaffId, LPCTSTR pszPassword, BOOL setClock, BOOL flag2,
                   BOOL sendVersion);
CStaffRecord SendLogOnRequest(CAppData& app, LPCTSTR pszStaffId, LPCTSTR pszPassword, BOOL setClock, BOOL flag2,
                              BOOL sendVersion);
// Empty arguments take the state object's session text and staff id.
// Returns the reply's boolPara1.
BOOL LogOff(CAppData& app, LPCTSTR pszText, LPCTSTR pszSession, LPCTSTR pszStaffId);

CString GetDeviceIdText(CAppData& app);
CString GetHostAddressText(CAppData& app);
// The installer of the handheld program on the server.
CString GetClientDownloadUrl(CAppData& app);

// Applies a server "currentDateTime" to the server clock and to the
// device's clock; FALSE when the device refused the time.
BOOL ApplyServerClock(LPCTSTR pszDateTime);
// The last server time applied (year, month, day, hour, minute, second).
SYSTEMTIME GetServerClock();

// The session identity of the automatic log-on, kept in the device
// registry as texts; empty when none is set (or a value is not a text).
// The program holds none of its own. The password is never logged or shown.
CString GetLogOnStaffId();
CString GetLogOnPassword();
void SetLogOnIdentity(LPCTSTR pszStaffId, LPCTSTR pszPassword);

// The log-on takes the choice among several host addresses and the upload
// of names added on the handheld from the services "ChooseServerAddress"
// and "UploadNewNames".
