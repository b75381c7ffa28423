// What the screens that take document lines share: the rule that refuses
// sales tax items, and a line made from a product.
#pragma once

#include "store/layouts_lists.h"
#include "store/line_items.h"

// A product of type "Sales Tax Item" or "Sales Tax Group" (any letter case).
BOOL IsSalesTaxItem(const CProductRecord& product);

// A line of the product: its full name, description, price, tax codes,
// include-tax flag and customer; the quantity is the product's own count
// field (a product built from a row's cells holds the typed quantity there).
CLineItemRecord LineFromProduct(const CProductRecord& product);
