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
#include "resources/resource.h"
#include "store/store.h"

class CSearchDlg : public CBaseDlg {
 public:
  static constexpr UINT kPortraitTemplate = IDD_SEARCH;
  static constexpr UINT kLandscapeTemplate = IDD_SEARCH_LANDSCAPE;
  static constexpr UINT kTextBox = IDC_SEARCH_TEXT;
  static constexpr UINT kWordLabel = IDC_SEARCH_WORD;
  static constexpr UINT kList = IDC_SEARCH_LIST;
  static constexpr UINT kFullText = IDC_SEARCH_FULL_TEXT;
  static constexpr UINT kHiddenCheck = IDC_SEARCH_HB;
  static constexpr UINT kToolbar = IDT_SEARCH;
  static constexpr UINT kToolbarBitmap = IDB_SEARCH_TOOLBAR;
  static constexpr UINT kOkIcon = IDI_SEARCH_OK;
  static constexpr UINT kCmdAddToForm = ID_SEARCH_ADD_TO_FORM;
  static constexpr UINT kCmdExit = ID_SEARCH_EXIT;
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
