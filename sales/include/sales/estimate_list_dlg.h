// The estimates kept on the handheld, by customer: the chosen one's status,
// total and lines; download, upload, delete, detail, open for editing, and
// turn into a new invoice.
#pragma once

#include "app/controls/grid_ctrl_ex.h"
#include "app/controls/icon_button.h"
#include "app/frame/base_dlg.h"
#include "store/layouts_documents.h"

class CEstimateListDlg : public CBaseDlg {
 public:
  explicit CEstimateListDlg(CWnd* pParent = nullptr);

  static constexpr UINT kPortraitTemplate = 247;
  static constexpr UINT kLandscapeTemplate = 248;
  static constexpr UINT kToolbar = 255;
  static constexpr UINT kToolbarBitmap = 256;
  static constexpr int kInvoiceButton = 1052;
  static constexpr int kDetailButton = 1051;
  static constexpr int kEstimateBox = 1030;
  static constexpr int kTotal = 1020;
  static constexpr int kStatus = 1066;
  static constexpr int kGrid = 1022;
  static constexpr UINT kCmdDownload = 32980;
  static constexpr UINT kCmdUpload = 32981;
  static constexpr UINT kCmdPrint = 32982;
  static constexpr UINT kCmdDelete = 32983;
  static constexpr UINT kCmdOpen = 32984;
  static constexpr UINT kCmdExit = 32985;

  CButton m_invoiceButton;
  CIconButton m_detailButton;
  CComboBox m_estimateBox;
  CString m_strTotal;
  CString m_strStatus;
  CGridCtrlEx m_grid;

  BOOL OnInitDialog() override;
  void FillList();
  void ShowEstimate();
  void SetColumnWidths();

  afx_msg void OnDownload();
  afx_msg void OnUpload();
  afx_msg void OnDelete();
  afx_msg void OpenEstimate();
  afx_msg void ConvertToInvoice();
  afx_msg void OnDetail();
  afx_msg void OnEstimateChosen();
  afx_msg void OnSize(UINT nType, int cx, int cy);

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  DECLARE_MESSAGE_MAP()

 private:
  int ChosenId();
};
