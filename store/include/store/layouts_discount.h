// Records of the sale screen's discounts, of a product's sizes and of one
// product's stock in a warehouse. None of them is kept in a table.
#pragma once

#include "mfc/collections.h"
#include "store/layouts_lists.h"

// The global discount and the two switches that turn discounts off.
class CDiscountSettingsRecord : public CRecord {
 public:
  CDiscountSettingsRecord();
  BQ_RECORD_COPY(CDiscountSettingsRecord, CRecord)
};

// One discount rule. A cleared rule combines with the global discount (total 1).
class CProductDiscountRecord : public CRecord {
 public:
  CProductDiscountRecord();
  BQ_RECORD_COPY(CProductDiscountRecord, CRecord)
  void ClearExtra() override;
};

// The discount information of one product: the product, its own rule and
// its brand's rule, with flags saying which rule holds.
class CDiscountInfoRecord : public CRecord {
 public:
  CDiscountInfoRecord();
  BQ_RECORD_COPY(CDiscountInfoRecord, CRecord)
  CRecord& CopyExtra(const CRecord& src) override;
  void ClearExtra() override;

  CProductRecord m_product;
  CProductDiscountRecord m_productRule;
  CProductDiscountRecord m_brandRule;
};

// The sizes of a product: a count, and one value and one text per size.
class CProductSizeRecord : public CRecord {
 public:
  CProductSizeRecord();
  BQ_RECORD_COPY(CProductSizeRecord, CRecord)
  CRecord& CopyExtra(const CRecord& src) override;
  void ClearExtra() override;

  CProductRecord m_product;
  CDWordArray m_sizeValues;
  CStringArray m_sizeNames;
};

// One product's stock in one warehouse.
class CWarehouseProductRecord : public CRecord {
 public:
  CWarehouseProductRecord();
  BQ_RECORD_COPY(CWarehouseProductRecord, CRecord)
};

enum DiscountProp : WORD {
  DISCOUNT_GLOBAL = 0x64,
  DISCOUNT_DISABLE_GLOBAL = 0x65,
  DISCOUNT_DISABLE_INDIVIDUAL = 0x66,
  RULE_ID = 0x64,
  RULE_AMOUNT = 0x65,
  RULE_TYPE = 0x66,
  RULE_GROUP = 0x67,
  RULE_TOTAL = 0x68,
  INFO_VALID_PRODUCT = 0x67,
  INFO_VALID_BRAND = 0x68,
};

// Property ids of the product sizes and of a product's stock in a warehouse
// (whose other fields are the product layout's).
enum ProductSizeProp : WORD {
  SIZE_ID = 0x64,  // key
  SIZE_COUNT = 0x65,
};

enum WarehouseProductProp : WORD {
  WAREHOUSE_COST_PRICE = 0x74,
  WAREHOUSE_OUTLET = 0x75,
};

typedef CArray<CDiscountInfoRecord, const CDiscountInfoRecord&> CDiscountInfoArray;
