/*
 * Completes what is typed in a combo box from a list of names and tells the parent the result. The
 * full names live in m_pItems and their groups in m_groups, index for index, while each shown line
 * carries that index as its item data. A key press first passes PreTranslateMessage, which records
 * whether it deletes, and OnEditUpdate then uses that when it looks for a match. A choice from the
 * list goes through OnSelEndOk and, for some names, on to the timer.
 */
#include "app/controls/auto_complete_combo.h"

#include "app/controls/prop_text.h"
#include "aygshell/aygshell.h"
#include "store/table.h"

IMPLEMENT_DYNAMIC(CAutoCompleteCombo, CComboBox)

BEGIN_MESSAGE_MAP(CAutoCompleteCombo, CComboBox)
  ON_CONTROL_REFLECT(CBN_EDITUPDATE, OnEditUpdate)
  ON_CONTROL_REFLECT(CBN_SELENDOK, OnSelEndOk)
  ON_CONTROL_REFLECT(CBN_SETFOCUS, OnSetFocus)
  ON_CONTROL_REFLECT(CBN_KILLFOCUS, OnKillFocus)
  ON_WM_TIMER()
END_MESSAGE_MAP()

namespace {

constexpr LPCTSTR kSingleGroup = u"single";

// A heading line ("--Vendor--", in no group) names nobody: never a match.
// Names of a group added without a heading carry no group either.
bool IsHeadingLine(const CString& name, const CString& group) {
  // At least four characters keep the two pairs of dashes apart: "---" is a name, "----" a
  // heading.
  return group.IsEmpty() && name.GetLength() >= 4 && name.Left(2) == u"--" && name.Right(2) == u"--";
}

}  // namespace

CAutoCompleteCombo::~CAutoCompleteCombo() {
  delete m_pItems;
  m_pItems = nullptr;
}

CStringArray* CAutoCompleteCombo::OwnedItems() {
  if (m_pItems == nullptr) m_pItems = new CStringArray;
  return m_pItems;
}

// Each line carries the index of its stored name, so that a choice maps
// to the name it shows wherever a sorted box put it.
void CAutoCompleteCombo::AddLine(const CString& text, int nItem) {
  if (GetSafeHwnd() == nullptr) return;
  const int line = AddString(text);
  if (line >= 0) SetItemData(line, static_cast<DWORD_PTR>(nItem));
}

// Gives -1 for no selection, a line out of range or item data that does not point into the names,
// so callers need only one test.
int CAutoCompleteCombo::ItemOfLine(int nLine) {
  if (m_pItems == nullptr || nLine < 0 || nLine >= GetCount()) return -1;
  const int item = static_cast<int>(GetItemData(nLine));
  return item >= 0 && item < m_pItems->GetSize() ? item : -1;
}

// m_groups grows by one per name here, so nFirst must equal its size on entry or names and groups
// drift apart.
void CAutoCompleteCombo::AddLines(int nFirst, LPCTSTR pszGroup) {
  for (int i = nFirst; i < m_pItems->GetSize(); ++i) {
    AddLine(IndentedName((*m_pItems)[i]), i);
    m_groups.Add(pszGroup);
  }
}

void CAutoCompleteCombo::SetItems(CStringArray* pItems) {
  Clear();
  if (pItems == nullptr) return;
  OwnedItems()->Copy(*pItems);
  AddLines(0, kSingleGroup);
}

void CAutoCompleteCombo::SetItemsWithHeading(CStringArray* pItems, LPCTSTR pszHeading) {
  CStringArray* items = OwnedItems();
  const CString heading(pszHeading);
  if (pszHeading != nullptr) {
    // A blank line parts this group from the one before it, and takes a slot in both arrays as a
    // name does.
    if (items->GetSize() > 0) {
      items->Add(u"");
      m_groups.Add(u"");
      AddLine(u"", items->GetSize() - 1);
    }
    const CString line = u"--" + heading + u"--";
    items->Add(line);
    m_groups.Add(u"");
    AddLine(line, items->GetSize() - 1);
  }
  if (pItems == nullptr) return;
  const int first = items->GetSize();
  for (int i = 0; i < pItems->GetSize(); ++i) items->Add((*pItems)[i]);
  AddLines(first, heading);
}

void CAutoCompleteCombo::FillFromTable(CTable* pTable, WORD wPropId, WORD wFilterPropId, const CStringArray& words) {
  Clear();
  CStringArray* items = OwnedItems();
  m_recordIds.RemoveAll();
  if (pTable != nullptr && pTable->OpenFirst(wPropId)) {
    CCeDBDatabase& db = pTable->GetDatabase();
    const BOOL autoSeek = db.GetAutoSeekNext();
    // With auto-seek on, reading a row would already move to the next, and SeekNext would then
    // skip one. The continue for a filtered row still reaches SeekNext, which stands in the loop's
    // condition.
    db.SetAutoSeekNext(FALSE);
    if (db.SeekFirst()) {
      do {
        CCeDBRecord row;
        if (!db.ReadCurrRecord(&row)) break;
        if (!MatchPropFilter(&row, words, wFilterPropId)) continue;
        m_recordIds.Add(row.GetOid());
        items->Add(FormatPropValue(&row, wPropId, 2));
      } while (db.SeekNext());
    }
    db.SetAutoSeekNext(autoSeek);
  }
  AddLines(0, kSingleGroup);
}

void CAutoCompleteCombo::FillFromTableAll(CTable* pTable, WORD wPropId) {
  FillFromTable(pTable, wPropId, 0, CStringArray());
}

void CAutoCompleteCombo::ResetContent() {
  if (GetSafeHwnd() != nullptr) CComboBox::ResetContent();
  Clear();
}

void CAutoCompleteCombo::Clear() {
  if (GetSafeHwnd() != nullptr) CComboBox::ResetContent();
  delete m_pItems;
  m_pItems = nullptr;
  m_groups.RemoveAll();
}

void CAutoCompleteCombo::ShowCompletion(LPCTSTR pszCandidate, LPCTSTR pszTyped) {
  const CString candidate(pszCandidate);
  const CString typed(pszTyped);
  if (!BeginsWithNoCase(candidate, typed)) return;
  SetEditSel(-1, 0);
  SetWindowText(candidate);
  // Typing "ab" with the candidate "Abacus" shows "Abacus" with its last four letters selected, so
  // the next key replaces the proposed tail.
  SetEditSel(typed.GetLength(), candidate.GetLength());
}

void CAutoCompleteCombo::ShowText(const CString& text) {
  CString shown;
  GetWindowText(shown);
  if (shown != text) SetWindowText(text);
}

void CAutoCompleteCombo::NotifyParent(LPCTSTR pszText, BOOL bMatched, BOOL bTyped) {
  m_bTypedAhead = bTyped;
  m_strNotified = pszText;
  PostSelectionDone(this, m_strNotified, !bMatched);
}

// TRUE when typing gives the same text again; a choice from the list clears the flag and so does
// not count as a repeat.
BOOL CAutoCompleteCombo::RepeatsTyped(const CString& text, const CString& last) const {
  return m_bTypedAhead && text == last;
}

BOOL CAutoCompleteCombo::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_KEYDOWN) {
    m_bKeyWasNotDelete = TRUE;
    m_bDeletedSelection = FALSE;
    if (pMsg->wParam == VK_DELETE || pMsg->wParam == VK_BACK) {
      // This runs before the edit part handles the key, while the selection about to be deleted
      // can still be read.
      CString text;
      GetWindowText(text);
      const DWORD sel = GetEditSel();
      const int start = LOWORD(sel);
      const int end = HIWORD(sel);
      if (!text.IsEmpty() && start < text.GetLength() && start != end) m_bDeletedSelection = TRUE;
      m_bKeyWasNotDelete = FALSE;
    }
  }
  return CComboBox::PreTranslateMessage(pMsg);
}

void CAutoCompleteCombo::OnEditUpdate() {
  if (m_pItems == nullptr) return;
  CString typed;
  GetWindowText(typed);
  // Deleting a selected tail leaves just what was typed, which would complete to the same name
  // again. One more character is cut: "Abacus" with "acus" selected leaves "Ab", which becomes "A"
  // for the search.
  if (!m_bKeyWasNotDelete && m_bDeletedSelection && !typed.IsEmpty()) typed = typed.Left(typed.GetLength() - 1);
  if (m_bTypingAhead) return;
  m_bTypingAhead = TRUE;
  if (!typed.IsEmpty()) {
    for (int i = 0; i < m_pItems->GetSize(); ++i) {
      if (IsHeadingLine((*m_pItems)[i], i < m_groups.GetSize() ? m_groups[i] : CString())) continue;
      m_strGroup = i < m_groups.GetSize() ? m_groups[i] : CString();
      const CString& name = (*m_pItems)[i];
      if (name.GetLength() < typed.GetLength() || !BeginsWithNoCase(name, typed)) continue;
      ShowCompletion(name, typed);
      NotifyParent(name, TRUE, TRUE);
      m_bTypingAhead = FALSE;
      return;
    }
  }
  m_strGroup.Empty();
  NotifyParent(typed, FALSE, TRUE);
  m_bTypingAhead = FALSE;
}

void CAutoCompleteCombo::OnSelEndOk() {
  const int item = ItemOfLine(GetCurSel());
  if (item < 0) return;
  const CString name = (*m_pItems)[item];
  m_strGroup = item < m_groups.GetSize() ? m_groups[item] : CString();
  // Names with a colon or a leading dash wait for the timer; the others are reported at once.
  if (name.Find(u':') < 0 && (name.IsEmpty() || name[0] != u'-')) {
    NotifyParent(name, TRUE, FALSE);
    return;
  }
  // The combo writes the shown (indented) text into the edit part after
  // this notification; the timer puts the full name there afterwards.
  SetTimer(kChoiceTimer, 10);
}

void CAutoCompleteCombo::OnTimer(UINT_PTR nIDEvent) {
  if (m_pItems == nullptr) return;
  if (nIDEvent == kChoiceTimer) {
    const int item = ItemOfLine(GetCurSel());
    if (item >= 0) {
      const CString name = (*m_pItems)[item];
      m_strGroup = item < m_groups.GetSize() ? m_groups[item] : CString();
      // A heading or other dashed line is no choice: the edit part is emptied and the parent is
      // not told.
      if (!name.IsEmpty() && name[0] == u'-') {
        SetWindowText(u"");
      } else {
        SetWindowText(name);
        NotifyParent(name, TRUE, FALSE);
      }
    }
    KillTimer(kChoiceTimer);
  }
  Default();
}

void CAutoCompleteCombo::OnSetFocus() { ::SHSipPreference(m_hWnd, SIP_UP); }

void CAutoCompleteCombo::OnKillFocus() { ::SHSipPreference(m_hWnd, SIP_DOWN); }
