// CAutoCompleteCombo: a combo box with an edit part filled from a list of
// full names (a pick list, several headed groups, or a table's rows). Sub
// names show indented; typing completes over the stored names; a choice or
// a completion is posted to the parent as UWM_SELECTION_DONE (high word 1
// when the typed text matched nothing). It raises the input panel while it
// has the focus.
#pragma once

#include "app/controls/selection_done.h"
#include "mfc/collections.h"
#include "mfc/listctrls.h"

class CTable;

class CAutoCompleteCombo : public CComboBox {
  DECLARE_DYNAMIC(CAutoCompleteCombo)
 public:
  CAutoCompleteCombo() = default;
  ~CAutoCompleteCombo() override;

  // Empties the combo and shows the caller's names, copied into a list of
  // its own: a shared pick list emptied or built again elsewhere (a
  // download, a name added on another screen) leaves each line naming the
  // name it shows.
  void SetItems(CStringArray* pItems);
  // Adds a group: with a heading, a blank line (when lines exist) and the
  // line "--heading--", then the names. The names are copied into a list of
  // the combo's own.
  void SetItemsWithHeading(CStringArray* pItems, LPCTSTR pszHeading);
  // Empties the combo and lists the property's text of every row of the
  // table that passes the filter, in the property's order.
  void FillFromTable(CTable* pTable, WORD wPropId, WORD wFilterPropId, const CStringArray& words);
  void FillFromTableAll(CTable* pTable, WORD wPropId);
  void ResetContent();
  void Clear();

  // The index in m_pItems of the name a line of the box shows (a sorted
  // box orders its lines its own way); -1 for no line.
  int ItemOfLine(int nLine);

  void ShowCompletion(LPCTSTR pszCandidate, LPCTSTR pszTyped);
  // Shows the text unless the box shows it already: a name being typed
  // keeps its caret and the completion selected behind it.
  void ShowText(const CString& text);
  // bTyped: the report comes from typing, not from a choice in the list.
  void NotifyParent(LPCTSTR pszText, BOOL bMatched, BOOL bTyped);
  // The reported text is the one reported before (last), again from typing:
  // each key typed over a completed name reports that name again.
  BOOL RepeatsTyped(const CString& text, const CString& last) const;

  BOOL PreTranslateMessage(MSG* pMsg) override;

  CStringArray* m_pItems = nullptr;  // the box's own copy
  CStringArray m_groups;
  CDWordArray m_recordIds;
  CString m_strGroup;
  BOOL m_bKeyWasNotDelete = TRUE;
  BOOL m_bDeletedSelection = FALSE;
  CString m_strNotified;
  // The last report came from typing, not from a choice in the list: each
  // key typed over a completed name reports that name again.
  BOOL m_bTypedAhead = FALSE;
  // The type-ahead's own text changes must not start another one.
  BOOL m_bTypingAhead = FALSE;

  static constexpr UINT_PTR kChoiceTimer = 80;

 protected:
  afx_msg void OnEditUpdate();
  afx_msg void OnSelEndOk();
  afx_msg void OnSetFocus();
  afx_msg void OnKillFocus();
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  DECLARE_MESSAGE_MAP()

  // Adds one shown line per stored name from index nFirst on.
  void AddLines(int nFirst, LPCTSTR pszGroup);
  void AddLine(const CString& text, int nItem);
  // A list of the combo's own, made when it has none.
  CStringArray* OwnedItems();
};
