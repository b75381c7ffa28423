// The Inventory Check screen: one item of the current location looked up by
// its full name, with its description, price, stock and type, and all its
// fields in the detail view; the product tables can be downloaded again or
// cleared from here.
#pragma once

#include "app/controls/auto_complete_combo.h"
#include "app/controls/icon_button.h"
#include "app/frame/base_dlg.h"
#include "resources/resource.h"
#include "store/layouts_discount.h"

class CInventoryCheckDlg : public CBaseDlg {
 public:
  explicit CInventoryCheckDlg(CWnd* pParent = nullptr);

  static constexpr UINT kPortraitTemplate = IDD_INVENTORY_CHECK;
  static constexpr UINT kLandscapeTemplate = IDD_INVENTORY_CHECK_LANDSCAPE;
  static constexpr UINT kToolbar = IDT_INVENTORY_CHECK;
  static constexpr UINT kToolbarBitmap = IDB_CHECK_CUSTOMER_TOOLBAR;
  static constexpr int kItemBox = IDC_IVC_ITEM;
  static constexpr int kDescription = IDC_IVC_DESC;
  static constexpr int kHeading = IDC_IVC_HEADING;
  static constexpr int kStockBox = IDC_IVC_ON_HAND;
  static constexpr int kPriceBox = IDC_IVC_PRICE;
  static constexpr int kTypeList = IDC_IVC_TYPE;
  static constexpr int kFindButton = IDC_IVC_FIND;
  static constexpr int kDetailButton = IDC_IVC_DETAIL;
  static constexpr UINT kCmdDownload = ID_IVC_DOWNLOAD;
  static constexpr UINT kCmdClear = ID_IVC_CLEAR;
  static constexpr UINT kCmdExit = ID_IVC_EXIT;

  // 0 offers every item, 1 only the inventory items; set before DoModal.
  enum ListMode { kAllItems = 0, kInventoryItems = 1 };
  int m_nListMode = kAllItems;

  CWarehouseProductRecord m_item;
  CString m_strItem;
  CString m_strDescription;
  CString m_strHeading = u"Item Info";
  CString m_strPrice;
  int m_nStock = 0;
  CString m_strType;
  CAutoCompleteCombo m_itemBox;
  CIconButton m_findButton;
  CIconButton m_detailButton;
  CPresetIconButton m_queryButton;

  BOOL OnInitDialog() override;
  // The query; Enter and the Query button run it instead of closing.
  void OnOK() override;

  afx_msg void OnFindByDescription();
  afx_msg void OnDetail();
  afx_msg void OnDownloadProductTable();
  afx_msg void OnClearProductData();
  afx_msg void OnChangeLocation();
  afx_msg void OnSize(UINT nType, int cx, int cy);

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void ShowStoredAgain() override;
  DECLARE_MESSAGE_MAP()

 private:
  void FillItemBox();
  void SetLabels();
  void FocusItemBox();
  void Query();
};
