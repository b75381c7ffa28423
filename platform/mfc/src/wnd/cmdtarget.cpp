// Message-map search and command dispatch.
#include "mfc/cmdtarget.h"

#include "mfc/winapp.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
  // The null handler marks the end of the entries, and the map's null base function ends the
  // search chain.
  static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr, nullptr}};
  static const AFX_MSGMAP map = {nullptr, &entries[0]};
  return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

// Searches the most derived map first, then its bases, so a derived entry hides a base one. The ID
// range includes both ends.
const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(UINT message, UINT nCode, UINT nID) const {
  for (const AFX_MSGMAP* map = GetMessageMap(); map != nullptr;
       map = map->pfnGetBaseMap != nullptr ? map->pfnGetBaseMap() : nullptr) {
    for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->pfn != nullptr; ++e) {
      // A registered message's number is known only at run time, so it is read through a pointer.
      // The zero test stops a still unset number from matching message 0.
      const bool messageMatches =
          e->nMessage == message ||
          (e->nMessage == AFX_REGISTERED_MESSAGE && e->pnRegistered != nullptr && *e->pnRegistered == message &&
           message != 0);
      if (messageMatches && e->nCode == nCode && nID >= e->nID && nID <= e->nLastID) return e;
    }
  }
  return nullptr;
}

BOOL AfxDispatchCmdMsg(CCmdTarget* pTarget, const AFX_MSGMAP_ENTRY* pEntry, UINT nID, void* pExtra,
                       LRESULT* pResult) {
  AFX_MSGCALL call;
  call.message = pEntry->nMessage;
  call.nID = nID;
  call.pExtra = pExtra;
  pEntry->pfn(pTarget, call);
  if (pResult != nullptr) *pResult = call.result;
  return call.handled;
}

// The high word of nCode may carry a message: 0x004E0005 searches for message 0x004E with code 5.
// A zero high word means WM_COMMAND.
BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  UINT nMsg = 0;
  UINT code = static_cast<UINT>(nCode);
  if (code != CN_UPDATE_COMMAND_UI) {
    nMsg = HIWORD(code);
    code = LOWORD(code);
  }
  if (nMsg == 0) nMsg = WM_COMMAND;
  const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(nMsg, code, nID);
  if (entry == nullptr) return FALSE;
  // With pHandlerInfo the call only reports who would handle the command; the handler does not
  // run.
  if (pHandlerInfo != nullptr) {
    pHandlerInfo->pTarget = this;
    pHandlerInfo->pEntry = entry;
    return TRUE;
  }
  return AfxDispatchCmdMsg(this, entry, nID, pExtra);
}

// Passes +1, and EndWaitCursor passes -1, so calls must be paired.
void CCmdTarget::BeginWaitCursor() {
  if (CWinApp* app = AfxGetApp()) app->DoWaitCursor(1);
}
void CCmdTarget::EndWaitCursor() {
  if (CWinApp* app = AfxGetApp()) app->DoWaitCursor(-1);
}
void CCmdTarget::RestoreWaitCursor() {
  if (CWinApp* app = AfxGetApp()) app->DoWaitCursor(0);
}
