// What a payment that leaves the handheld paid, taken into the document it
// paid: the amount the document's open part is worked out from is lowered
// by it, settled to the cent.
#pragma once

#include "app/open_amount.h"
#include "store/table.h"

// TRUE when no document of the id is held (nothing to change) or it was
// written.
template <typename Record>
BOOL TakePaidIntoDocument(CTable& table, WORD idProp, short id, WORD amountProp, double paid) {
  if (id == 0) return TRUE;
  Record document;
  document.m_bValid = FALSE;
  table.FindByShort(&document, idProp, id, TRUE);
  if (!document.m_bValid) return TRUE;
  document.SetDoubleById(amountProp, OpenAmount(document.GetDoubleValue(amountProp), paid));
  return table.SaveRecord(&document);
}
