// The Stock Check screen: one inventory item of the current location with
// its recorded stock and the count entered so far at this location; a digit
// keypad adds to the count, and every change is stored at once.
#pragma once

#include "app/controls/auto_complete_combo.h"
#include "app/controls/icon_button.h"
#include "app/frame/base_dlg.h"
#include "mfc/controls.h"
#include "resources/resource.h"
#include "store/layouts_discount.h"

class CStockCheckDlg : public CBaseDlg {
 public:
  explicit CStockCheckDlg(CWnd* pParent = nullptr);

  static constexpr UINT kPortraitTemplate = IDD_STOCK_CHECK;
  static constexpr UINT kLandscapeTemplate = IDD_STOCK_CHECK_LANDSCAPE;
  static constexpr UINT kToolbar = IDT_STOCK_CHECK;
  static constexpr UINT kToolbarBitmap = IDB_STOCK_CHECK_TOOLBAR;
  static constexpr int kItemBox = IDC_STOCK_ITEM;
  static constexpr int kDescription = IDC_STOCK_DESC;
  static constexpr int kHeading = IDC_STOCK_HEADING;
  static constexpr int kStockBox = IDC_STOCK_ON_HAND;
  static constexpr int kCountBox = IDC_STOCK_COUNT;
  static constexpr int kNewBox = IDC_STOCK_NEW;
  static constexpr int kFindButton = IDC_STOCK_FIND;
  static constexpr int kDetailButton = IDC_STOCK_DETAIL;
  static constexpr UINT kCmdAdd = ID_STOCK_ADD;
  static constexpr UINT kCmdSetZero = ID_STOCK_ZERO;
  static constexpr UINT kCmdReport = ID_STOCK_REPORT;
  static constexpr UINT kCmdExit = ID_STOCK_EXIT;
  // The keypad's button of each digit, 0 to 9.
  static constexpr int kDigitKeys[10] = {IDC_STOCK_KEY0, IDC_STOCK_KEY1, IDC_STOCK_KEY2, IDC_STOCK_KEY3,
                                         IDC_STOCK_KEY4, IDC_STOCK_KEY5, IDC_STOCK_KEY6, IDC_STOCK_KEY7,
                                         IDC_STOCK_KEY8, IDC_STOCK_KEY9};

  CWarehouseProductRecord m_item;
  CString m_strItem;
  CString m_strDescription;
  CString m_strHeading;
  int m_nStock = 0;
  // Belongs to the item and the current location together, as the count's key is made of both
  // names. The Stock Count Report can delete or upload the location's counts, so this value can be
  // out of date once that report has been used.
  int m_nCount = 0;
  int m_nNew = 0;
  CAutoCompleteCombo m_itemBox;
  CEdit m_newBox;
  CIconButton m_findButton;
  CIconButton m_detailButton;

  BOOL OnInitDialog() override;

  afx_msg void OnAddCount();
  afx_msg void OnSetZero();
  afx_msg void OnCountReport();
  afx_msg void OnSearch();
  afx_msg void OnDetail();
  // One handler serves all ten keys and gets the pressed button's id. The digit is that id's index
  // in kDigitKeys, so the array must stay in digit order.
  afx_msg void OnDigit(UINT nId);
  afx_msg void OnChangeLocation();
  afx_msg LRESULT OnItemChosen(WPARAM wParam, LPARAM lParam);
  afx_msg void OnSize(UINT nType, int cx, int cy);

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  // Runs after a Tool menu command, such as a change of location. Stock and count are both kept
  // per location, so the figures on screen may belong to the one just left.
  void ShowStoredAgain() override;
  DECLARE_MESSAGE_MAP()

 private:
  // Hides the free function of the same name in item_box.h; inside this class the shared one is
  // reached only with a leading "::".
  void FillItemBox();
  void RefillItemBox();
  void ShowProduct();
  // The text is a reference: if m_strItem itself is passed, emptying that member empties the text
  // too.
  void ShowNotFound(const CString& text);
  // Takes a short while m_nCount and m_nNew are int, so a sum has to lie within -32,768 to 32,767
  // before the call: 32,760 + 10 = 32,770 would arrive as -32,766.
  void StoreCount(short count);
  void FocusItemBox();
  void SelectNewBox();
};
