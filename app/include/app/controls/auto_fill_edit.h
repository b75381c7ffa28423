// CAutoFillEdit: an edit box that completes what is typed from one of the
// local lists. After each character it looks the text up (nearest name),
// shows that name with the added part selected, and posts
// UWM_SELECTION_DONE with the typed text to its parent (high word 0).
#pragma once

#include "app/controls/selection_done.h"
#include "mfc/controls.h"

// Which list completes the text (CAutoFillEdit::m_nLookupMode). Any other
// value (the grid uses -1) means no completion.
enum AutoFillLookup {
  kLookupNone = 0,
  kLookupProducts = 1,
  kLookupCustomers = 2,
  kLookupVendors = 3,
  kLookupStaff = 4,
  kLookupPayrollItems = 5,
  kLookupProductsToo = 6,
  kLookupAccounts = 7,
};

class CAutoFillEdit : public CEdit {
  DECLARE_DYNAMIC(CAutoFillEdit)
 public:
  CAutoFillEdit() = default;

  // When the candidate begins with the typed text (ignoring case), shows it
  // with its own letters and selects the part after the typed text.
  void ShowCompletion(LPCTSTR pszCandidate, LPCTSTR pszTyped);

  int m_nLookupMode = kLookupNone;
  CString m_strNotified;  // the text last posted with UWM_SELECTION_DONE
  // The completion's own text changes must not start another completion.
  BOOL m_bCompleting = FALSE;

 protected:
  afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
  // The completion after a character has been typed.
  void CompleteTypedText();
  DECLARE_MESSAGE_MAP()
};
