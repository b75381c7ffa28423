/*
 * Recognises sales tax products by their type text, and builds a document line by copying a
 * product's values into the matching line properties.
 */
#include "app/line_entry.h"

BOOL IsSalesTaxItem(const CProductRecord& product) {
  const CString type = product.GetStringValue(PRODUCT_TYPE);
  // The type is matched as whole text, ignoring case.
  return type.CompareNoCase(u"Sales Tax Item") == 0 || type.CompareNoCase(u"Sales Tax Group") == 0;
}

CLineItemRecord LineFromProduct(const CProductRecord& product) {
  CLineItemRecord line;
  line.SetStringById(LINE_CODE, product.GetStringValue(LIST_FULLNAME));
  line.SetStringById(LINE_DES, product.GetStringValue(PRODUCT_DES));
  // The quantity goes over as text formatted by the product record, unlike the price, which is
  // copied as a double.
  line.SetValueFromTextById(LINE_QUANTITY, product.FormatValue(PRODUCT_INVENTORY, 0));
  line.SetDoubleById(LINE_PRICE, product.GetDoubleValue(PRODUCT_PRICE));
  line.SetStringById(LINE_TAX, product.GetStringValue(PRODUCT_TAX));
  line.SetStringById(LINE_TAX2, product.GetStringValue(PRODUCT_TAX2));
  line.SetBoolById(LINE_INCLUDE_VAT, product.GetBoolValue(PRODUCT_INCLUDE_VAT));
  line.SetStringById(LINE_CUSTOMER, product.GetStringValue(PRODUCT_CUSTOMER));
  line.m_bValid = TRUE;
  return line;
}
