/*
 * Defines the record layouts for discount settings, discount rules, the discounts found for a
 * product, product sizes and warehouse products. Each constructor declares its fields, then clears
 * the values, and sets flags or other starting values after that. Records that carry more than
 * fields, such as nested records or lists, handle these in CopyExtra and ClearExtra.
 */
#include "store/layouts_discount.h"

namespace {

constexpr DWORD S = FIELD_STRING;
constexpr DWORD I2 = FIELD_SHORT;
constexpr DWORD B = FIELD_BOOL;
constexpr DWORD R8 = FIELD_DOUBLE;

}  // namespace

CDiscountSettingsRecord::CDiscountSettingsRecord() {
  SetKeyField(DISCOUNT_GLOBAL, I2, _T("Global"), _T("globalDiscount"), TRUE);
  AddExtraField(DISCOUNT_DISABLE_GLOBAL, B, _T("DisableGlobal"), _T("DisableGlobal"), TRUE);
  AddExtraField(DISCOUNT_DISABLE_INDIVIDUAL, B, _T("DisableIndividual"), _T("disableIndividualDiscount"), TRUE);
  ClearValues();
  // A cleared flag keeps its value, so the switches start off explicitly.
  SetBoolById(DISCOUNT_DISABLE_GLOBAL, FALSE);
  // This has to follow ClearValues, as does the line above, so that the clear cannot undo or
  // bypass the starting value.
  SetBoolById(DISCOUNT_DISABLE_INDIVIDUAL, FALSE);
}

CProductDiscountRecord::CProductDiscountRecord() {
  SetKeyField(RULE_ID, S, _T("ID"), _T("ProductID"), TRUE);
  AddExtraField(RULE_AMOUNT, R8, _T("Amount"), _T("amount"), TRUE);
  AddExtraField(RULE_TYPE, I2, _T("Type"), _T("amountType"), TRUE);
  AddExtraField(RULE_GROUP, I2, _T("Group"), _T("groupno"), TRUE);
  AddExtraField(RULE_TOTAL, I2, _T("Total"), _T("total"), TRUE);
  ClearValues();
}

void CProductDiscountRecord::ClearExtra() {
  SetShortById(RULE_TYPE, 0);
  SetShortById(RULE_GROUP, 0);
  // The total goes back to 1 while the type and group go back to 0, so a cleared rule does not
  // have a total of zero. RULE_AMOUNT is not touched here.
  SetShortById(RULE_TOTAL, 1);
  SetStringById(RULE_ID, _T(""));
}

// No key is set for this layout, unlike the other layouts in these constructors.
CDiscountInfoRecord::CDiscountInfoRecord() {
  AddField(INFO_VALID_PRODUCT, B, _T("ValidProductDiscount"), _T(""), FALSE);
  AddField(INFO_VALID_BRAND, B, _T("ValidBrandDiscount"), _T(""), FALSE);
  ClearValues();
  SetBoolById(INFO_VALID_PRODUCT, FALSE);
  SetBoolById(INFO_VALID_BRAND, FALSE);
}

CRecord& CDiscountInfoRecord::CopyExtra(const CRecord& src) {
  // A source of another record type fails the cast and leaves the nested records as they were.
  if (const auto* info = dynamic_cast<const CDiscountInfoRecord*>(&src)) {
    m_product = info->m_product;
    m_productRule = info->m_productRule;
    m_brandRule = info->m_brandRule;
  }
  return *this;
}

// The nested records lie outside the field list, so each is cleared by its own ClearValues.
void CDiscountInfoRecord::ClearExtra() {
  m_product.ClearValues();
  m_productRule.ClearValues();
  m_brandRule.ClearValues();
}

CProductSizeRecord::CProductSizeRecord() {
  SetKeyField(SIZE_ID, S, _T("ID"), _T(""), TRUE);
  AddUnstoredField(SIZE_COUNT, I2, _T("Size"), _T(""), FALSE);
  ClearValues();
}

CRecord& CProductSizeRecord::CopyExtra(const CRecord& src) {
  if (const auto* sizes = dynamic_cast<const CProductSizeRecord*>(&src)) {
    m_product = sizes->m_product;
    // The product is replaced, but both size lists are appended to: a target already holding 2
    // sizes has 5 after a source with 3.
    m_sizeValues.Append(sizes->m_sizeValues);
    m_sizeNames.Append(sizes->m_sizeNames);
  }
  return *this;
}

void CProductSizeRecord::ClearExtra() {
  m_sizeValues.RemoveAll();
  m_sizeNames.RemoveAll();
  m_product.ClearValues();
}

CWarehouseProductRecord::CWarehouseProductRecord() {
  AddField(LIST_FULLNAME, S, _T("FullName"), _T("EX_FullName"), TRUE);
  AddExtraField(LIST_LISTID, S, _T("EX_ListID"), _T("EX_ListID"), FALSE);
  // The key is the product code, although the full name is declared before it; the place in the
  // layout does not decide the key.
  SetKeyField(PRODUCT_CODE, S, _T("Code"), _T("productID"), TRUE);
  AddField(PRODUCT_DES, S, _T("Des"), _T("productName"), TRUE);
  AddField(PRODUCT_TYPE, S, _T("Type"), _T(""), TRUE);
  AddExtraField(PRODUCT_PRICE, R8, _T("Price"), _T("unitPrice"), TRUE);
  AddExtraField(PRODUCT_BRAND, S, _T("Brand"), _T("brandName"), FALSE);
  // Signed, as the product tables hold it: a shortfall shows with its sign
  // in the details as in the screens' stock boxes.
  AddExtraField(PRODUCT_INVENTORY, I2, _T("Inventory"), _T("inventory"), TRUE);
  AddExtraField(PRODUCT_ACCOUNT, S, _T("Account"), _T("account"), TRUE);
  // Cost price and outlet have WAREHOUSE_ ids, next to the PRODUCT_ and LIST_ ids used for the
  // rest. Fields are looked up by id, so an id added here must differ from all of these.
  AddExtraField(WAREHOUSE_COST_PRICE, R8, _T("CostPrice"), _T("costPrice"), TRUE);
  AddExtraField(WAREHOUSE_OUTLET, I2, _T("Outlet"), _T("outletID"), FALSE);
  AddExtraField(PRODUCT_TAX, S, _T("Tax"), _T("TaxCode"), TRUE);
  AddExtraField(PRODUCT_TAX2, S, _T("Tax2"), _T("TaxCode2"), TRUE);
  AddExtraField(PRODUCT_INCLUDE_VAT, B, _T("IncludeVAT"), _T("includeTax"), TRUE);
  ClearValues();
}
