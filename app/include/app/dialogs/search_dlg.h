// The search dialog ("Search..."): the list under the text box follows
// every keystroke from the nearest row of the table on, OK completes the
// typed text to the next word of the top entry, and "Add to form" returns
// the selected row. Optionally only rows whose filter property is one of a
// list of words are offered. The entry points run it and read the chosen
// row into the caller's record.
#pragma once

#include "app/controls/icon_button.h"
#include "app/controls/plain_list_box.h"
#include "app/frame/base_dlg.h"
#include "mfc/collections.h"
#include "store/store.h"

class CSearchDlg : public CBaseDlg {
 public:
  static constexpr UINT kPortraitTemplate = 147;
  static constexpr UINT kLandscapeTemplate = 215;
  static constexpr UINT kTextBox = 1016;
  static constexpr UINT kWordLabel = 1096;
  static constexpr UINT kList = 1059;
  static constexpr UINT kFullText = 1095;
  static constexpr UINT kHiddenCheck = 1079;
  static constexpr UINT kToolbar = 185;
  static constexpr UINT kToolbarBitmap = 189;
  static constexpr UINT kOkIcon = 2025;
  static constexpr UINT kCmdAddToForm = 32858;
  static constexpr UINT kCmdExit = 32859;
  static constexpr UINT kCmdAddToFormAlt = 4;

  explicit CSearchDlg(CWnd* pParent);

  BOOL OnInitDialog() override;
  // Lists the rows from the nearest one to the search text on.
  void FillList();

  CTable* m_pTable = nullptr;
  WORD m_wDisplayProp = 0;
  WORD m_wFilterProp = 0;
  CStringArray m_filterWords;
  CDWordArray m_rowIds;
  CStringArray m_entries;
  CEOID m_oidChosen = 0;
  CString m_strSearchText;

  CIconButton m_btnOK;
  CPlainListBox m_list;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  // OK and Enter complete the search text; they never close the dialog.
  void OnOK() override;
  afx_msg void OnTextChange();
  afx_msg void OnSelChange();
  afx_msg void OnAddToForm();
  DECLARE_MESSAGE_MAP()
};

// Runs the search on the table; on "Add to form" reads the chosen row into
// the record and answers nonzero. Leaving any other way leaves the record
// untouched and answers 0.
BOOL SearchRecord(WORD wDisplayProp, CRecord* pRecord, CTable* pTable);
// The same, offering only rows whose filter property is one of the words.
BOOL SearchRecordWithText(WORD wDisplayProp, WORD wFilterProp, const CStringArray& words, CRecord* pRecord,
                          CTable* pTable);
// A product chosen by its name from the product table; an empty record
// (valid flag 0) when none was chosen.
CProductRecord SearchProduct();
