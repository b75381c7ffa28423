// The named services of the program and the report of those left unwired.
#include "app/services.h"

#include "wince/device.h"
#include "wince/trace.h"

#include <cstdio>

namespace {

// BQ_TRACE=services: which screen opener a centre-page zone found, or none.
constexpr wince::TraceChannel kTrace("services");

const char* PageName(CenterPage page) {
  switch (page) {
    case CenterPage::Company: return "Company";
    case CenterPage::Customer: return "Customer";
    case CenterPage::Employee: return "Employee";
    case CenterPage::Inventory: return "Inventory";
    case CenterPage::Vendor: return "Vendor";
  }
  return "?";
}

}  // namespace

namespace services_detail {

// Silent outside test mode, so there an unwired call shows only in what the caller gets back.
void ReportUnwiredCall(const char* pszName) {
  if (wince::TestMode()) std::fprintf(stderr, "service %s called but not wired\n", pszName);
}

}  // namespace services_detail

// The kind indexes both arrays, so one that is no transaction kind is dropped before it can write
// outside them. Wiring a kind again replaces both entries, and a null passed for one of them
// clears it.
void CDocumentScreens::Wire(int nKind, PFN_EDITHEADER editHeader, PFN_RUNLIST runList) {
  if (!IsTransactionKind(nKind)) return;
  m_editHeader[nKind] = editHeader;
  m_runList[nKind] = runList;
}

// Null stands for an unknown kind as well as an unwired one, so callers need a single test.
PFN_EDITHEADER CDocumentScreens::GetEditHeader(int nKind) const {
  return IsTransactionKind(nKind) ? m_editHeader[nKind] : nullptr;
}

PFN_RUNLIST CDocumentScreens::GetRunList(int nKind) const {
  return IsTransactionKind(nKind) ? m_runList[nKind] : nullptr;
}

// FALSE can come from the header function itself or from a kind without one; only the second is
// reported, for kind 3 as "EditHeader3".
BOOL CDocumentScreens::EditHeader(int nKind, CTransactionItemsDlg& screen) const {
  if (PFN_EDITHEADER edit = GetEditHeader(nKind)) return edit(screen);
  services_detail::ReportUnwiredCall(("EditHeader" + std::to_string(nKind)).c_str());
  return FALSE;
}

void CDocumentScreens::RunList(CAppData& app, int nKind) const {
  if (PFN_RUNLIST run = GetRunList(nKind)) {
    run(app, nKind);
    return;
  }
  services_detail::ReportUnwiredCall(("RunList" + std::to_string(nKind)).c_str());
}

// Looks up in two steps: the page and control id give a zone row, and the zone gives its opener.
// Either step may miss and yields null. If two lines share a zone, the first one wins.
PFN_OPENSCREEN CScreenOpeners::Find(CenterPage page, int nScreenId) const {
  const CenterZoneRow* zone = FindCenterZone(page, nScreenId);
  if (zone == nullptr) return nullptr;
  for (const ScreenOpener& line : m_lines)
    if (line.zone == zone->zone) return line.open;
  return nullptr;
}

// TRUE says that an opener was found and has run, not how its screen ended.
BOOL CScreenOpeners::Open(CenterPage page, int nScreenId, CAppData& app) const {
  PFN_OPENSCREEN open = Find(page, nScreenId);
  // The zone is looked up a second time only while tracing, to tell an id without a zone, shown as
  // "(none)", from a zone that has a caption but no opener.
  if (kTrace.On()) {
    const CenterZoneRow* zone = FindCenterZone(page, nScreenId);
    kTrace.Print("%s page, zone %d \"%s\": %s", PageName(page), nScreenId, zone ? zone->caption : "(none)",
                 open ? "opens its screen" : "no screen opener");
  }
  if (open == nullptr) return FALSE;
  open(app);
  return TRUE;
}

std::vector<std::string> ProgramServices::Unwired() const {
  std::vector<std::string> names;
  // Generic because the services differ in type; each needs only IsWired and Name.
  auto check = [&names](const auto& service) {
    if (!service.IsWired()) names.push_back(service.Name());
  };
  check(ensureLoggedOn);
  check(logOff);
  check(downloadItems);
  check(serverStartDownloads);
  check(activeSyncRun);
  check(autoConfigNetwork);
  check(configConnection);
  check(chooseFromList);
  check(chooseServerAddress);
  check(showTimeTracking);
  check(endTimeTracking);
  check(uploadNewNames);
  check(exitProcess);
  check(documentScreens.pickPurchaseOrder);
  // The kinds of the line-item screen, each with its header and list.
  for (int kind : {TXN_PURCHASE_ORDER, TXN_BILL, TXN_CARD_CHARGE, TXN_CHECK, TXN_INCOMING, TXN_OUTGOING}) {
    // The names are built as in EditHeader and RunList, so this list and the report of a failed
    // call read alike.
    if (documentScreens.GetEditHeader(kind) == nullptr) names.push_back("EditHeader" + std::to_string(kind));
    if (documentScreens.GetRunList(kind) == nullptr) names.push_back("RunList" + std::to_string(kind));
  }
  return names;
}

// Built on the first call, so code that wires services while other statics are still being set up
// finds it ready. All callers share this one object.
ProgramServices& Services() {
  static ProgramServices services;
  return services;
}

// Prints with or without test mode, unlike the report of a single call.
void ReportUnwiredServices() {
  for (const std::string& name : Services().Unwired()) std::fprintf(stderr, "service %s is not wired\n", name.c_str());
}
