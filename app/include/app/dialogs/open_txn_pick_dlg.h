// The pick list of a party's open documents, one of which is ticked and
// taken: a vendor's open purchase orders (for a bill received against one)
// or a customer's open invoices (for a received payment). The documents are
// the opener's; the picker answers a position in the opener's array.
#pragma once

#include "app/controls/auto_complete_combo.h"
#include "app/controls/grid_ctrl_ex.h"
#include "app/frame/base_dlg.h"
#include "mfc/imagelist.h"
#include "resources/resource.h"
#include "store/document_tables.h"

class COpenTxnPickDlg : public CBaseDlg {
 public:
  enum Mode { kPurchaseOrders = 0, kInvoices = 1 };

  explicit COpenTxnPickDlg(CWnd* pParent = nullptr);

  static constexpr UINT kPortraitTemplate = IDD_OPEN_TXN_PICK;
  static constexpr UINT kLandscapeTemplate = IDD_OPEN_TXN_PICK_LANDSCAPE;
  static constexpr UINT kToolbar = IDT_OPEN_TXN_PICK;
  static constexpr UINT kToolbarBitmap = IDB_OPEN_TXN_PICK_TOOLBAR;
  static constexpr int kGrid = IDC_TXNPICK_GRID;
  static constexpr int kNameBox = IDC_TXNPICK_NAME;
  static constexpr int kNameLabel = IDC_TXNPICK_NAME_LABEL;
  static constexpr UINT kCmdTake = ID_TXNPICK_TAKE;
  static constexpr UINT kCmdCancel = ID_TXNPICK_CANCEL;

  int m_nMode = kPurchaseOrders;
  const CPurchaseOrderArray* m_pOrders = nullptr;
  const CSalesArray* m_pInvoices = nullptr;
  CString m_strName;
  // The ticked document's position in the array; -1 for none.
  int m_nResult = -1;

  CAutoCompleteCombo m_nameBox;
  CGridCtrlEx m_grid;
  CImageList m_ticks;

  BOOL OnInitDialog() override;
  // A tap on a row's tick cell ticks it, or unticks it when it was ticked.
  void ToggleTick(int nRow);
  BOOL IsTicked(int nRow) const;

  afx_msg void OnTake();
  afx_msg void OnCancelPick();
  afx_msg void OnCellSelected(NMHDR* pNotifyStruct, LRESULT* pResult);
  afx_msg void OnSize(UINT nType, int cx, int cy);

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  DECLARE_MESSAGE_MAP()

 private:
  void SizeColumns();
  void ShowModeLabel();
  void AddRow(const CString& date, const CString& number, const CString& last);
  void SetTick(int nRow, BOOL bTicked);
};
