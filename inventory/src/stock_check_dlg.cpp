// The Stock Check screen over the current location's product table and the
// stock check table.
#include "inventory/stock_check_dlg.h"

#include "app/appdata.h"
#include "app/controls/list_grid.h"
#include "app/controls/selection_done.h"
#include "app/dialogs/detail_info_dlg.h"
#include "app/dialogs/search_dlg.h"
#include "inventory/item_box.h"
#include "inventory/stock_count_report_dlg.h"
#include "inventory/stock_counts.h"
#include "mfc/ddx.h"
#include "mfc/waitcursor.h"

#include <algorithm>
#include <climits>

BEGIN_MESSAGE_MAP(CStockCheckDlg, CBaseDlg)
  ON_COMMAND(CStockCheckDlg::kCmdAdd, OnAddCount)
  ON_COMMAND(CStockCheckDlg::kCmdSetZero, OnSetZero)
  ON_COMMAND(CStockCheckDlg::kCmdReport, OnCountReport)
  ON_COMMAND(CStockCheckDlg::kCmdExit, OnCmdExit)
  ON_COMMAND(ID_CHANGE_LOCATION, OnChangeLocation)
  ON_BN_CLICKED(CStockCheckDlg::kFindButton, OnSearch)
  ON_BN_CLICKED(CStockCheckDlg::kDetailButton, OnDetail)
  ON_COMMAND_RANGE(IDC_STOCK_KEY1, IDC_STOCK_KEY0, OnDigit)
  ON_MESSAGE(UWM_SELECTION_DONE, OnItemChosen)
  ON_WM_SIZE()
END_MESSAGE_MAP()

CStockCheckDlg::CStockCheckDlg(CWnd* pParent) : CBaseDlg(kPortraitTemplate, pParent) { m_item.ClearValues(); }

void CStockCheckDlg::DoDataExchange(CDataExchange* pDX) {
  CBaseDlg::DoDataExchange(pDX);
  DDX_Control(pDX, kItemBox, m_itemBox);
  DDX_Control(pDX, kNewBox, m_newBox);
  DDX_Control(pDX, kFindButton, m_findButton);
  DDX_Control(pDX, kDetailButton, m_detailButton);
  // The edit text as it stands, never the first entry that begins with it.
  DDX_Text(pDX, kItemBox, m_strItem);
  DDX_Text(pDX, kDescription, m_strDescription);
  DDX_Text(pDX, kHeading, m_strHeading);
  DDX_Text(pDX, kStockBox, m_nStock);
  DDX_Text(pDX, kCountBox, m_nCount);
  // Last, so that a New box without a number refuses only its own value.
  DDX_Text(pDX, kNewBox, m_nNew);
}

BOOL CStockCheckDlg::OnInitDialog() {
  InitScreen(kToolbar, kToolbarBitmap, kCmdExit, kPortraitTemplate, kLandscapeTemplate);
  for (UINT id : {IDC_STOCK_GROUP, IDC_STOCK_ITEM_LABEL, IDC_STOCK_DESC_LABEL, IDC_STOCK_ON_HAND_LABEL,
                  IDC_STOCK_COUNT_LABEL, IDC_STOCK_NEW_LABEL, IDC_STOCK_HEADING})
    m_skin.RegisterControl(this, id);
  m_skin.SetControlImage(this, IDC_STOCK_PICTURE, IDB_STOCK_TITLE);
  FillItemBox();
  SetUpDetailButton(m_findButton, *this);
  SetUpDetailButton(m_detailButton, *this);
  m_findButton.SetFlatStyle(TRUE, FALSE);
  m_detailButton.SetFlatStyle(TRUE, FALSE);
  FocusItemBox();
  return FALSE;
}

// A turn of the screen puts the templates' label texts back.
void CStockCheckDlg::OnSize(UINT nType, int cx, int cy) {
  CBaseDlg::OnSize(nType, cx, cy);
  if (GetDlgItem(kHeading) != nullptr) SetDlgItemText(kHeading, m_strHeading);
}

void CStockCheckDlg::FillItemBox() { ::FillItemBox(m_itemBox, TRUE); }

// The current location's items, the text in the box kept.
void CStockCheckDlg::RefillItemBox() { ::RefillItemBox(m_itemBox, TRUE, m_strItem); }

void CStockCheckDlg::FocusItemBox() { ::FocusItemBox(m_itemBox); }

void CStockCheckDlg::SelectNewBox() {
  m_newBox.SetSel(0, -1, FALSE);
}

void CStockCheckDlg::ShowProduct() {
  CAppData* app = GetAppData();
  // Only the item is read: the New box is empty after a choice, and reading
  // it as a number here would ask the user for one.
  m_itemBox.GetWindowText(m_strItem);
  CProductRecord product;
  {
    CWaitCursor wait;
    product = app->FindCompanyProduct(m_strItem, TRUE);
  }
  m_item.ClearValues();
  m_item.SetStringById(LIST_FULLNAME, product.GetStringValue(LIST_FULLNAME));
  m_item.SetStringById(PRODUCT_CODE, product.GetStringValue(PRODUCT_CODE));
  m_item.SetStringById(PRODUCT_DES, product.GetStringValue(PRODUCT_DES));
  m_item.SetShortById(PRODUCT_INVENTORY, product.GetShortValue(PRODUCT_INVENTORY));
  m_item.SetDoubleById(PRODUCT_PRICE, product.GetDoubleValue(PRODUCT_PRICE));
  m_item.m_bValid = product.m_bValid;
  m_detailButton.EnableWindow(product.m_bValid);
  if (product.m_bValid) {
    m_strItem = product.GetStringValue(LIST_FULLNAME);
    m_strDescription = product.GetStringValue(PRODUCT_DES);
    // The stock is a signed number: a shortfall shows with its sign.
    m_nStock = product.GetShortValue(PRODUCT_INVENTORY);
    m_strHeading = u"Product Stock Info";
    CStockCheckRecord row;
    m_nCount = FindStockCount(*app, m_strItem, row) ? row.GetShortValue(STOCKCHECK_INVENTORY) : 0;
  } else {
    m_strHeading = m_strItem + u" does not exist!";
    m_strDescription.Empty();
    m_nStock = 0;
    m_nCount = 0;
  }
  m_nNew = 0;
  UpdateData(FALSE);
}

void CStockCheckDlg::ShowNotFound(const CString& text) {
  m_strHeading = text + u" does not exist!";
  m_strDescription.Empty();
  m_nStock = 0;
  m_nCount = 0;
  m_item.ClearValues();
  m_detailButton.EnableWindow(FALSE);
  UpdateData(FALSE);
}

LRESULT CStockCheckDlg::OnItemChosen(WPARAM wParam, LPARAM lParam) {
  const CString text = TakeSelectionText(wParam);
  if (LOWORD(lParam) != kItemBox) return 1;
  m_strItem = text;
  m_itemBox.ShowText(m_strItem);
  if (HIWORD(lParam) == 0) {
    ShowProduct();
    m_newBox.SetWindowText(u"");
    SelectNewBox();
  } else {
    ShowNotFound(text);
  }
  return 1;
}

void CStockCheckDlg::OnSearch() {
  CProductRecord product;
  if (SearchRecord(PRODUCT_DES, &product, GetAppData()->GetCurrentProductTable()) && product.m_bValid) {
    m_strItem = product.GetStringValue(LIST_FULLNAME);
    m_itemBox.SetWindowText(m_strItem);
    ShowProduct();
    m_newBox.SetFocus();
    SelectNewBox();
    return;
  }
  FocusItemBox();
}

void CStockCheckDlg::StoreCount(short count) {
  StoreStockCount(*GetAppData(), m_strItem, count);
  ShowProduct();
}

void CStockCheckDlg::OnSetZero() {
  if (!m_item.m_bValid) return;
  m_itemBox.GetWindowText(m_strItem);
  StoreCount(0);
}

void CStockCheckDlg::OnAddCount() {
  // A New box that holds no whole number has said so: nothing is counted,
  // and the text stays to be mended.
  if (!UpdateData(TRUE)) return;
  if (!m_item.m_bValid) return;
  // The count field is 16 bits: a sum beyond it stops at the field's limit.
  const int sum = std::clamp(m_nCount + m_nNew, SHRT_MIN, SHRT_MAX);
  StoreCount(static_cast<short>(sum));
  FocusItemBox();
}

void CStockCheckDlg::OnDigit(UINT nId) {
  const int* key = std::find(std::begin(kDigitKeys), std::end(kDigitKeys), static_cast<int>(nId));
  if (key == std::end(kDigitKeys)) return;
  const TCHAR digit[2] = {static_cast<TCHAR>(u'0' + (key - std::begin(kDigitKeys))), 0};
  m_newBox.ReplaceSel(digit, FALSE);
  m_newBox.SetFocus();
}

void CStockCheckDlg::OnCountReport() {
  {
    CStockCountReportDlg report(nullptr);
    report.DoModal();
  }
  // Its Tool menu may have changed the location or brought items.
  RefillItemBox();
  ShowProduct();
}

void CStockCheckDlg::OnDetail() {
  CDetailInfoDlg detail(nullptr);
  detail.m_pRecord = &m_item;
  detail.DoModal();
  GetDlgItem(kDescription)->SetFocus();
}

// The screen follows in ShowStoredAgain, as after every Tool menu command.
void CStockCheckDlg::OnChangeLocation() { GetAppData()->ChooseLocation(); }

// A location change, or a synchronisation whose log-on moved the handheld,
// makes another location current: the item is shown as that location holds
// it, with its count, so the next Add starts from the right number. What was
// typed in New stays to be added.
void CStockCheckDlg::ShowStoredAgain() {
  CString typed;
  m_newBox.GetWindowText(typed);
  RefillItemBox();
  if (m_item.m_bValid) ShowProduct();
  m_newBox.SetWindowText(typed);
}
