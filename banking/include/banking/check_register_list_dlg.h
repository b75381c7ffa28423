// The Check Register List: every stored register entry in payee order, one
// of them ticked at a time; the ticked entry is deleted, re-opened in the
// Check Register screen or shown whole, and the waiting entries uploaded.
#pragma once

#include "app/frame/list_screen_dlg.h"
#include "mfc/imagelist.h"
#include "resources/resource.h"

class CCheckRegisterListDlg : public CListScreenDlg {
 public:
  explicit CCheckRegisterListDlg(CWnd* pParent = nullptr);

  static constexpr UINT kPortraitTemplate = IDD_CHECK_REGISTER_LIST;
  static constexpr UINT kLandscapeTemplate = IDD_CHECK_REGISTER_LIST_LANDSCAPE;
  static constexpr int kGrid = IDC_REGLIST_GRID;
  static constexpr int kDetailButton = IDC_REGLIST_DETAIL;
  static constexpr int kEntryText = IDC_REGLIST_ENTRY;
  static constexpr UINT kCmdUpload = ID_REGLIST_UPLOAD;
  static constexpr UINT kCmdDelete = ID_REGLIST_DELETE;
  static constexpr UINT kCmdEdit = ID_REGLIST_EDIT;
  static constexpr UINT kCmdExit = ID_REGLIST_EXIT;

  CImageList m_marks;
  CString m_strEntry;

  BOOL OnInitDialog() override;
  void Fill();
  // The first ticked row from the given row down; -1 when none is ticked.
  int TickedRow(int nFromRow = 1);
  // The local id of a data row's entry.
  short RowId(int nRow);

  afx_msg void OnEdit();
  afx_msg void OnDetail();
  afx_msg void OnCellSelected(NMHDR* pNotifyStruct, LRESULT* pResult);

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  CTable& Table() override;
  int ChosenId() override;
  void Refill() override { Fill(); }
  void SizeColumns() override;
  DECLARE_MESSAGE_MAP()
};
