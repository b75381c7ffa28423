// The Inventory Check screen over the current location's product table.
#include "inventory/inventory_check_dlg.h"

#include "app/appdata.h"
#include "app/open_amount.h"
#include "app/controls/list_grid.h"
#include "app/dialogs/detail_info_dlg.h"
#include "app/dialogs/search_dlg.h"
#include "inventory/item_box.h"
#include "mfc/ddx.h"
#include "mfc/waitcursor.h"
#include "server/sync_jobs.h"

BEGIN_MESSAGE_MAP(CInventoryCheckDlg, CBaseDlg)
  ON_BN_CLICKED(CInventoryCheckDlg::kFindButton, OnFindByDescription)
  ON_BN_CLICKED(CInventoryCheckDlg::kDetailButton, OnDetail)
  ON_COMMAND(CInventoryCheckDlg::kCmdDownload, OnDownloadProductTable)
  ON_COMMAND(CInventoryCheckDlg::kCmdClear, OnClearProductData)
  ON_COMMAND(ID_CHANGE_LOCATION, OnChangeLocation)
  ON_COMMAND(CInventoryCheckDlg::kCmdExit, OnCmdExit)
  ON_WM_SIZE()
END_MESSAGE_MAP()

namespace {

CStringArray Words(std::initializer_list<LPCTSTR> words) {
  CStringArray out;
  for (LPCTSTR word : words) out.Add(word);
  return out;
}

}  // namespace

CInventoryCheckDlg::CInventoryCheckDlg(CWnd* pParent) : CBaseDlg(kPortraitTemplate, pParent) { m_item.ClearValues(); }

void CInventoryCheckDlg::DoDataExchange(CDataExchange* pDX) {
  CBaseDlg::DoDataExchange(pDX);
  DDX_Control(pDX, kItemBox, m_itemBox);
  DDX_Control(pDX, kFindButton, m_findButton);
  DDX_Control(pDX, kDetailButton, m_detailButton);
  DDX_Control(pDX, IDOK, m_queryButton);
  // The edit text as it stands, never the first entry that begins with it.
  DDX_Text(pDX, kItemBox, m_strItem);
  DDX_Text(pDX, kDescription, m_strDescription);
  DDX_Text(pDX, kHeading, m_strHeading);
  DDX_Text(pDX, kPriceBox, m_strPrice);
  DDX_Text(pDX, kStockBox, m_nStock);
  DDX_CBString(pDX, kTypeList, m_strType);
}

BOOL CInventoryCheckDlg::OnInitDialog() {
  InitScreen(kToolbar, kToolbarBitmap, kCmdExit, kPortraitTemplate, kLandscapeTemplate);
  for (UINT id : {IDC_IVC_GROUP, IDC_IVC_ITEM_LABEL, IDC_IVC_DESC_LABEL, IDC_IVC_ON_HAND_LABEL, IDC_IVC_PRICE_LABEL,
                  IDC_IVC_TYPE_LABEL, IDC_IVC_HEADING})
    m_skin.RegisterControl(this, id);
  m_skin.SetControlImage(this, IDC_IVC_PICTURE, IDB_STOCK_TITLE);
  SetLabels();
  FillItemBox();
  SetUpDetailButton(m_findButton, *this);
  SetUpDetailButton(m_detailButton, *this);
  m_findButton.SetFlatStyle(TRUE, FALSE);
  m_detailButton.SetFlatStyle(TRUE, FALSE);
  for (UINT id : {IDC_IVC_HIDDEN, IDC_IVC_WAREHOUSE, IDC_IVC_DISCOUNT}) GetDlgItem(id)->ShowWindow(SW_HIDE);
  FocusItemBox();
  return TRUE;
}

void CInventoryCheckDlg::SetLabels() {
  SetDlgItemText(IDC_IVC_ITEM_LABEL, u"Name:");
  SetDlgItemText(IDC_IVC_DESC_LABEL, u"Desc:");
}

// A turn of the screen puts the templates' label texts back.
void CInventoryCheckDlg::OnSize(UINT nType, int cx, int cy) {
  CBaseDlg::OnSize(nType, cx, cy);
  if (GetDlgItem(kHeading) == nullptr) return;
  SetLabels();
  SetDlgItemText(kHeading, m_strHeading);
}

void CInventoryCheckDlg::FillItemBox() { ::FillItemBox(m_itemBox, m_nListMode == kInventoryItems); }

void CInventoryCheckDlg::FocusItemBox() { ::FocusItemBox(m_itemBox); }

void CInventoryCheckDlg::OnOK() {
  UpdateData(TRUE);
  Query();
}

void CInventoryCheckDlg::Query() {
  CProductRecord product;
  {
    CWaitCursor wait;
    product = GetAppData()->FindCompanyProduct(m_strItem, TRUE);
  }
  m_item.ClearValues();
  static const WORD kTexts[] = {LIST_FULLNAME, PRODUCT_CODE,    PRODUCT_DES, PRODUCT_TYPE,
                                PRODUCT_BRAND, PRODUCT_ACCOUNT, PRODUCT_TAX, PRODUCT_TAX2};
  for (WORD id : kTexts)
    m_item.SetStringById(id, product.GetStringValue(id));
  m_item.SetDoubleById(PRODUCT_PRICE, product.GetDoubleValue(PRODUCT_PRICE));
  m_item.SetShortById(PRODUCT_INVENTORY, product.GetShortValue(PRODUCT_INVENTORY));
  m_item.SetBoolById(PRODUCT_INCLUDE_VAT, product.GetBoolValue(PRODUCT_INCLUDE_VAT));
  m_item.m_bValid = product.m_bValid;
  m_detailButton.EnableWindow(product.m_bValid);
  if (product.m_bValid) {
    m_strDescription = product.GetStringValue(PRODUCT_DES);
    // Signed: a shortfall shows with its sign.
    m_nStock = product.GetShortValue(PRODUCT_INVENTORY);
    m_strType = product.GetStringValue(PRODUCT_TYPE);
    // To the cent as a sale and the item's details show it.
    m_strPrice = AmountText(product.GetDoubleValue(PRODUCT_PRICE));
    if (m_strType.CompareNoCase(u"Sales Tax Item") == 0) m_strPrice += u"%";
    m_strHeading = u"Item Info";
  } else {
    // Nothing of the item asked before stays on screen under the new name.
    m_strHeading = m_strItem + u" does not exist!";
    m_strItem.Empty();
    m_strDescription.Empty();
    m_nStock = 0;
    m_strPrice.Empty();
    m_strType.Empty();
  }
  FocusItemBox();
  UpdateData(FALSE);
  CComboBox* types = static_cast<CComboBox*>(GetDlgItem(kTypeList));
  types->SetCurSel(types->FindStringExact(-1, m_strType));
}

void CInventoryCheckDlg::OnFindByDescription() {
  CProductRecord product;
  const CStringArray types = m_nListMode == kInventoryItems ? Words({u"Inventory Part"}) : CStringArray();
  if (SearchRecordWithText(PRODUCT_DES, PRODUCT_TYPE, types, &product, GetAppData()->GetCurrentProductTable()) &&
      product.m_bValid) {
    m_strItem = product.GetStringValue(LIST_FULLNAME);
    UpdateData(FALSE);
    Query();
    return;
  }
  FocusItemBox();
}

void CInventoryCheckDlg::OnDetail() {
  CDetailInfoDlg detail(nullptr);
  detail.m_pRecord = &m_item;
  detail.DoModal();
  GetDlgItem(kDescription)->SetFocus();
}

void CInventoryCheckDlg::OnDownloadProductTable() {
  if (!DownloadProductsAllCompanies(*GetAppData(), nullptr)) return;
  FillItemBox();
  // The item on screen is asked again: its stock is what just came down.
  if (m_item.m_bValid) {
    m_strItem = m_item.GetStringValue(LIST_FULLNAME);
    Query();
  }
}

void CInventoryCheckDlg::OnClearProductData() {
  {
    CWaitCursor wait;
    GetAppData()->ResetProductData();
  }
  m_itemBox.ResetContent();
}

// The screen follows in ShowStoredAgain, as after every Tool menu command.
void CInventoryCheckDlg::OnChangeLocation() { GetAppData()->ChooseLocation(); }

// A location change, or a synchronisation whose log-on moved the handheld,
// makes another location current.
void CInventoryCheckDlg::ShowStoredAgain() {
  ::RefillItemBox(m_itemBox, m_nListMode == kInventoryItems, m_strItem);
  // The item on screen is asked again at the chosen location: the stock
  // shown is that location's, or the item is not there.
  if (m_item.m_bValid) {
    m_strItem = m_item.GetStringValue(LIST_FULLNAME);
    Query();
  }
}
