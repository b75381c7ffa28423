// The record detail dialog ("Detail info"): one record as a grid of
// captions and values, read-only by default. Editable, it changes the
// caller's record on Save and tells the caller through its result and the
// delete flag whether to save (IDOK, flag 0) or delete (IDOK, flag 1); it
// never writes a table itself.
#pragma once

#include "app/controls/grid_ctrl_ex.h"
#include "app/frame/base_dlg.h"
#include "app/string_pair.h"
#include "resources/resource.h"
#include "store/record.h"

class CDetailInfoDlg : public CBaseDlg {
 public:
  static constexpr UINT kPortraitTemplate = IDD_DETAIL;
  static constexpr UINT kLandscapeTemplate = IDD_DETAIL_LANDSCAPE;
  static constexpr UINT kValueBox = IDC_DETAIL_VALUE;
  static constexpr UINT kKeyBox = IDC_DETAIL_KEY;
  static constexpr UINT kKeyCaption = IDC_DETAIL_KEY_CAPTION;
  static constexpr UINT kGrid = IDC_DETAIL_GRID;
  static constexpr UINT kPicture = IDC_TITLE;
  static constexpr UINT kPictureBitmap = IDB_DETAIL_PICTURE;
  static constexpr UINT kViewToolbar = IDT_DETAIL_VIEW;
  static constexpr UINT kViewToolbarBitmap = IDB_DETAIL_VIEW_TOOLBAR;
  static constexpr UINT kEditToolbar = IDT_DETAIL_EDIT;
  static constexpr UINT kEditToolbarBitmap = IDB_DETAIL_EDIT_TOOLBAR;
  static constexpr UINT kCmdSave = ID_DETAIL_SAVE;
  static constexpr UINT kCmdExit = ID_DETAIL_EXIT;
  static constexpr UINT kCmdDelete = ID_DETAIL_DELETE;

  explicit CDetailInfoDlg(CWnd* pParent);

  BOOL OnInitDialog() override;

  int m_nDeleteRequested = 0;
  CRecord* m_pRecord = nullptr;
  int m_nReadOnly = 1;
  // Lines prepared by the caller for an editable record.
  CStringPairArray m_pairs;
  CArray<WORD, WORD> m_listedIds;
  CStringArray m_shownTexts;  // each row's value as listed, so Save writes only the changed
  CString m_strKeyValue;
  CString m_strKeyCaption;
  CString m_strValue;
  BOOL m_bShowingValue = FALSE;  // the box is filled from the row, not typed into
  CGridCtrlEx m_grid;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void FitColumns();
  // The field of the record, key first, then lists 1, 2 and 3.
  CField* FindFieldById(WORD wPropId);
  CField* FindFieldByCaption(const CString& caption);
  // Puts a row's value in the value box; the box, or null.
  CWnd* PutRowInBox(int nRow);
  // Shows a row's value in the value box, ready for typing.
  void ShowRowValue(int nRow);
  // The first changed row of a number field whose text is no number, or -1.
  int FindRowNotANumber();

  afx_msg void OnRowSelected(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnCellEdited(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnValueChanged();
  afx_msg void OnApplyValue();
  afx_msg void OnDeleteRecord();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  DECLARE_MESSAGE_MAP()
};
