// The invoices kept on the handheld, by customer: the chosen one's status,
// total and lines, and the commands to download, upload, print, delete,
// view or open it.
#pragma once

#include "app/controls/grid_ctrl_ex.h"
#include "app/controls/icon_button.h"
#include "app/frame/base_dlg.h"
#include "store/layouts_documents.h"

class CInvoiceListDlg : public CBaseDlg {
 public:
  explicit CInvoiceListDlg(CWnd* pParent = nullptr);

  static constexpr UINT kPortraitTemplate = 136;
  static constexpr UINT kLandscapeTemplate = 207;
  static constexpr UINT kToolbar = 198;
  static constexpr UINT kToolbarBitmap = 199;
  static constexpr int kDetailButton = 1051;
  static constexpr int kInvoiceBox = 1030;
  static constexpr int kTotal = 1020;
  static constexpr int kStatus = 1066;
  static constexpr int kGrid = 1022;
  static constexpr UINT kCmdDownload = 32950;
  static constexpr UINT kCmdUpload = 32871;
  static constexpr UINT kCmdPrint = 32908;
  static constexpr UINT kCmdDelete = 32907;
  static constexpr UINT kCmdOpen = 32951;
  static constexpr UINT kCmdExit = 32870;

  CIconButton m_detailButton;
  CComboBox m_invoiceBox;
  CString m_strTotal;
  CString m_strStatus;
  CGridCtrlEx m_grid;

  BOOL OnInitDialog() override;
  void FillList();
  void ShowInvoice();
  void SetColumnWidths();

  afx_msg void OnDownload();
  afx_msg void OnUpload();
  afx_msg void OnPrint();
  afx_msg void OnDelete();
  afx_msg void OpenInvoice();
  afx_msg void OnDetail();
  afx_msg void OnInvoiceChosen();
  afx_msg void OnSize(UINT nType, int cx, int cy);

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  DECLARE_MESSAGE_MAP()

 private:
  // The local id of the chosen invoice; -1 for none or a heading.
  int ChosenId();
  void AddLineRow(const CLineItemRecord& line);
};

// The status word of a sales document's status; empty for another value.
CString SalesStatusWord(short sStatus);
