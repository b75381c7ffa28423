#include "store/layouts_discount.h"

namespace {

constexpr DWORD S = FIELD_STRING;
constexpr DWORD I2 = FIELD_SHORT;
constexpr DWORD U2 = FIELD_USHORT;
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
  SetShortById(RULE_TOTAL, 1);
  SetStringById(RULE_ID, _T(""));
}

CDiscountInfoRecord::CDiscountInfoRecord() {
  AddField(INFO_VALID_PRODUCT, B, _T("ValidProductDiscount"), _T(""), FALSE);
  AddField(INFO_VALID_BRAND, B, _T("ValidBrandDiscount"), _T(""), FALSE);
  ClearValues();
  SetBoolById(INFO_VALID_PRODUCT, FALSE);
  SetBoolById(INFO_VALID_BRAND, FALSE);
}

CRecord& CDiscountInfoRecord::CopyExtra(const CRecord& src) {
  if (const auto* info = dynamic_cast<const CDiscountInfoRecord*>(&src)) {
    m_product = info->m_product;
    m_productRule = info->m_productRule;
    m_brandRule = info->m_brandRule;
  }
  return *this;
}

void CDiscountInfoRecord::ClearExtra() {
  m_product.ClearValues();
  m_productRule.ClearValues();
  m_brandRule.ClearValues();
}

CProductSizeRecord::CProductSizeRecord() {
  SetKeyField(0x64, S, _T("ID"), _T(""), TRUE);
  AddUnstoredField(0x65, I2, _T("Size"), _T(""), FALSE);
  ClearValues();
}

CRecord& CProductSizeRecord::CopyExtra(const CRecord& src) {
  if (const auto* sizes = dynamic_cast<const CProductSizeRecord*>(&src)) {
    m_product = sizes->m_product;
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
  SetKeyField(0x66, S, _T("Code"), _T("productID"), TRUE);
  AddField(0x65, S, _T("Des"), _T("productName"), TRUE);
  AddField(0x6b, S, _T("Type"), _T(""), TRUE);
  AddExtraField(0x67, R8, _T("Price"), _T("unitPrice"), TRUE);
  AddExtraField(0x68, S, _T("Brand"), _T("brandName"), FALSE);
  AddExtraField(0x69, U2, _T("Inventory"), _T("inventory"), TRUE);
  AddExtraField(0x6a, S, _T("Account"), _T("account"), TRUE);
  AddExtraField(0x74, R8, _T("CostPrice"), _T("costPrice"), TRUE);
  AddExtraField(0x75, I2, _T("Outlet"), _T("outletID"), FALSE);
  AddExtraField(0x6c, S, _T("Tax"), _T("TaxCode"), TRUE);
  AddExtraField(0x6e, S, _T("Tax2"), _T("TaxCode2"), TRUE);
  AddExtraField(0x6f, B, _T("IncludeVAT"), _T("includeTax"), TRUE);
  ClearValues();
}
