// The one way a lower layer of the program reaches a higher one: named
// services. The application core, the server link and the screen libraries
// stand bottom up; where a lower one must call into a higher one (the main
// dialog starting a synchronisation, the log-on choosing among a host's
// addresses, a centre page opening a screen) it calls a service here. The
// program wires every service in one place when it starts, and each test
// fixture wires what it needs the same way.
//
// A service that nothing wired does nothing and answers zero; in test mode
// such a call is reported on standard error, and the program's start lists
// every service it left unwired.
#pragma once

#include "app/transaction_kind.h"
#include "mfc/collections.h"
#include "mfc/cstring.h"
#include "resources/center_zones.h"

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

class CAppData;
class CTransactionItemsDlg;

namespace services_detail {
void ReportUnwiredCall(const char* pszName);
}

template <class Signature>
class Service;

template <class R, class... Args>
class Service<R(Args...)> {
 public:
  using Function = R (*)(Args...);

  explicit Service(const char* pszName) : m_pszName(pszName) {}

  void Wire(Function function) { m_function = function; }
  bool IsWired() const { return m_function != nullptr; }
  const char* Name() const { return m_pszName; }

  template <class... CallArgs>
  R operator()(CallArgs&&... args) const {
    if (m_function != nullptr) return m_function(std::forward<CallArgs>(args)...);
    services_detail::ReportUnwiredCall(m_pszName);
    if constexpr (!std::is_void_v<R>) return R();
  }

 private:
  const char* m_pszName;
  Function m_function = nullptr;
};

// The line-item screen's way to the header dialog and the list screen of its
// document's kind, which the libraries of those screens wire beside them.
// The header re-edit hands the screen's document to the header dialog and,
// when the dialog ends with OK, takes the header back into it: TRUE then.
typedef BOOL (*PFN_EDITHEADER)(CTransactionItemsDlg& screen);
// Runs the kind's list screen modally.
typedef void (*PFN_RUNLIST)(CAppData& app, int nKind);

class CDocumentScreens {
 public:
  void Wire(int nKind, PFN_EDITHEADER editHeader, PFN_RUNLIST runList);
  PFN_EDITHEADER GetEditHeader(int nKind) const;
  PFN_RUNLIST GetRunList(int nKind) const;
  // Calls the kind's function; an unwired one is reported and answers FALSE.
  BOOL EditHeader(int nKind, CTransactionItemsDlg& screen) const;
  void RunList(CAppData& app, int nKind) const;

  // The purchase order list as a picker (a bill received against an order):
  // (current local id or 0, chosen local id out); TRUE when one was chosen.
  Service<BOOL(CAppData&, int nCurrentId, int& nChosenId)> pickPurchaseOrder{"PickPurchaseOrder"};

 private:
  PFN_EDITHEADER m_editHeader[kTransactionKindCount] = {};
  PFN_RUNLIST m_runList[kTransactionKindCount] = {};
};

// Opens one screen of a centre page, with the lists it needs first.
typedef void (*PFN_OPENSCREEN)(CAppData& app);

// One line of a screen library's table: which centre-page zone opens what.
struct ScreenOpener {
  CenterZone zone;
  PFN_OPENSCREEN open;
};

// The table through which the centre pages' zones open their screens. Each
// screen library adds its own table; a zone without a line opens nothing.
class CScreenOpeners {
 public:
  template <size_t N>
  void Add(const ScreenOpener (&table)[N]) {
    for (const ScreenOpener& line : table) m_lines.push_back(line);
  }
  PFN_OPENSCREEN Find(CenterPage page, int nScreenId) const;
  // FALSE when no screen is behind the zone.
  BOOL Open(CenterPage page, int nScreenId, CAppData& app) const;
  void Clear() { m_lines.clear(); }

 private:
  std::vector<ScreenOpener> m_lines;
};

struct ProgramServices {
  // ---- The server link, for the application's start, end and "&Tool" menu.
  // Logs on (forced or when no session is open); the logged-on flag.
  Service<BOOL(CAppData&, BOOL bForce)> ensureLoggedOn{"EnsureLoggedOn"};
  // Logs off the current session and staff (empty arguments).
  Service<BOOL(CAppData&, LPCTSTR pszText, LPCTSTR pszSession, LPCTSTR pszStaffId)> logOff{"LogOff"};
  // Downloads the items of every company at once, each behind its own
  // progress dialog; nonzero on success.
  Service<int(CAppData&)> downloadItems{"DownloadItems"};
  // A start by the desktop server on an empty item table: downloads the
  // missing lists without asking, then offers the open documents.
  Service<int(CAppData&)> serverStartDownloads{"ServerStartDownloads"};
  // The full synchronisation ("Synchronize with server"; run silently
  // after a cradle synchronisation).
  // TRUE when the run did all its work.
  Service<BOOL(CAppData&)> activeSyncRun{"ActiveSyncRun"};
  // The network auto-configuration (first run, and a call that finds no
  // server); it writes "firsttimeconfig" itself; nonzero on success.
  Service<BOOL(CAppData&)> autoConfigNetwork{"AutoConfigNetwork"};
  // "Config connection": the server configuration dialog, run modally.
  Service<void(CAppData&)> configConnection{"ConfigConnection"};

  // ---- Screens that the lower layers show.
  // A pick-one list: (title, entries, preselected, chosen out); TRUE when
  // confirmed. "Change location" chooses the company with it.
  Service<BOOL(LPCTSTR pszTitle, const CStringArray& entries, LPCTSTR pszCurrent, CString& strChosen)>
      chooseFromList{"ChooseFromList"};
  // The log-on's choice among a host name's addresses.
  Service<CString(CAppData&, LPCTSTR pszHostName)> chooseServerAddress{"ChooseServerAddress"};
  // The time-tracking window: made on first use, then shown again (command
  // 32891 of the Employee page).
  Service<void(CAppData&)> showTimeTracking{"ShowTimeTracking"};
  // The time-tracking window's end of the program: asks about an unsaved
  // running task and destroys the window.
  Service<void(CAppData*)> endTimeTracking{"EndTimeTracking"};

  // ---- Synchronisation.
  // After each log-on: names added on the handheld go up.
  Service<void(CAppData&)> uploadNewNames{"UploadNewNames"};

  // ---- The process.
  // Ends the process at once with the code (the main dialog's Exit).
  Service<void(int nCode)> exitProcess{"ExitProcess"};

  // ---- The centre pages' screens.
  CScreenOpeners screenOpeners;
  // The header dialogs and lists behind the line-item screen.
  CDocumentScreens documentScreens;

  // Names of what nothing wired.
  std::vector<std::string> Unwired() const;
};

// The services of this run.
ProgramServices& Services();

// Writes a line to standard error for every unwired service (the program
// does so at start in test mode).
void ReportUnwiredServices();
