// The server link's operations that the application's start-up, shut-down
// and "&Tool" commands use. The server link sits above the application
// core, so the program fills these in when it starts; one left empty makes
// its step do nothing.
#pragma once

#include "wince/types.h"

class CAppData;

struct CAppServices {
  // Logs on (forced or when no session is open); the logged-on flag.
  BOOL (*pfnEnsureLoggedOn)(CAppData& app, BOOL bForce) = nullptr;
  // Logs off the current session and staff (empty arguments).
  BOOL (*pfnLogOff)(CAppData& app, LPCTSTR pszText, LPCTSTR pszSession, LPCTSTR pszStaffId) = nullptr;
};

CAppServices& AppServices();
