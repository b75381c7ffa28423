#include "app/controls/auto_fill_edit.h"

#include "app/appdata.h"
#include "app/controls/prop_text.h"

IMPLEMENT_DYNAMIC(CAutoFillEdit, CEdit)

BEGIN_MESSAGE_MAP(CAutoFillEdit, CEdit)
  ON_WM_CHAR()
END_MESSAGE_MAP()

namespace {

// The nearest row's full name of the list that the mode names; FALSE when
// the mode has no list or nothing was found.
BOOL LookUpFullName(int nMode, LPCTSTR pszText, CString& strName) {
  CAppData* app = GetAppData();
  if (app == nullptr) return FALSE;
  auto take = [&strName](const CRecord& record) {
    if (!record.m_bValid) return FALSE;
    strName = record.GetStringValue(LIST_FULLNAME);
    return TRUE;
  };
  switch (nMode) {
    case kLookupProducts:
    case kLookupProductsToo: return take(app->FindProduct(pszText, FALSE));
    case kLookupCustomers: return take(app->FindCustomer(pszText, FALSE));
    case kLookupVendors: return take(app->FindVendor(pszText, FALSE));
    case kLookupStaff: return take(app->FindStaff(pszText, FALSE));
    case kLookupPayrollItems: return take(app->FindPayrollItem(pszText, FALSE));
    case kLookupAccounts: return take(app->FindAccount(pszText, FALSE));
    default: return FALSE;
  }
}

}  // namespace

void CAutoFillEdit::ShowCompletion(LPCTSTR pszCandidate, LPCTSTR pszTyped) {
  const CString candidate(pszCandidate);
  const CString typed(pszTyped);
  if (!BeginsWithNoCase(candidate, typed)) return;
  SetSel(-1, 0);
  SetWindowText(candidate);
  SetSel(typed.GetLength(), candidate.GetLength());
  SendMessage(EM_SCROLLCARET);
}

void CAutoFillEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
  (void)nRepCnt;
  (void)nFlags;
  // A shown completion goes first, so that Backspace removes one typed
  // character and not the completion.
  if (nChar == VK_BACK) ReplaceSel(u"", FALSE);
  Default();
  CompleteTypedText();
}

void CAutoFillEdit::CompleteTypedText() {
  if (m_bCompleting) return;
  m_bCompleting = TRUE;
  CString typed;
  GetWindowText(typed);
  CString name;
  if (!typed.IsEmpty() && LookUpFullName(m_nLookupMode, typed, name)) {
    ShowCompletion(name, typed);
    m_strNotified = typed;
    PostSelectionDone(this, m_strNotified, FALSE);
  }
  m_bCompleting = FALSE;
}
