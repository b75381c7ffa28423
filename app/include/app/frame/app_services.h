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
  // Downloads the items of every company at once, each behind its own
  // progress dialog; nonzero on success.
  int (*pfnDownloadItems)(CAppData& app) = nullptr;
  // A start by the desktop server on an empty item table: downloads the
  // missing lists without asking; nonzero on success.
  int (*pfnServerStartDownloads)(CAppData& app) = nullptr;
  // The full synchronisation with the server ("Synchronize with server";
  // run silently after a cradle synchronisation).
  void (*pfnActiveSyncRun)(CAppData& app) = nullptr;
  // The network auto-configuration of the first run (it writes
  // "firsttimeconfig" itself when it succeeds); nonzero on success.
  BOOL (*pfnAutoConfigNetwork)(CAppData& app) = nullptr;
  // "Config connection": the server configuration dialog, run modally.
  void (*pfnConfigConnection)(CAppData& app) = nullptr;
};

CAppServices& AppServices();
