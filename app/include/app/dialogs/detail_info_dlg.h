// The record detail dialog ("Detail info"): one record as a grid of
// captions and values, read-only by default. Editable, it changes the
// caller's record on Save and tells the caller through its result and the
// delete flag whether to save (IDOK, flag 0) or delete (IDOK, flag 1); it
// never writes a table itself.
#pragma once

#include "app/controls/grid_ctrl_ex.h"
#include "app/frame/base_dlg.h"
#include "app/string_pair.h"
#include "store/record.h"

class CDetailInfoDlg : public CBaseDlg {
 public:
  static constexpr UINT kPortraitTemplate = 143;
  static constexpr UINT kLandscapeTemplate = 199;
  static constexpr UINT kValueBox = 1015;
  static constexpr UINT kKeyBox = 1016;
  static constexpr UINT kKeyCaption = 1040;
  static constexpr UINT kGrid = 1053;
  static constexpr UINT kPicture = 1063;
  static constexpr UINT kPictureBitmap = 190;
  static constexpr UINT kViewToolbar = 264;
  static constexpr UINT kViewToolbarBitmap = 266;
  static constexpr UINT kEditToolbar = 265;
  static constexpr UINT kEditToolbarBitmap = 267;
  static constexpr UINT kCmdSave = 33002;
  static constexpr UINT kCmdExit = 33003;
  static constexpr UINT kCmdDelete = 33004;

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
  CGridCtrlEx m_grid;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void FitColumns();
  // The field of the record, key first, then lists 1, 2 and 3.
  CField* FindFieldById(WORD wPropId);
  CField* FindFieldByCaption(const CString& caption);

  afx_msg void OnRowSelected(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnValueChanged();
  afx_msg void OnApplyValue();
  afx_msg void OnDeleteRecord();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  DECLARE_MESSAGE_MAP()
};
