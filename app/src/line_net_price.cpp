#include "app/line_net_price.h"

#include "app/appdata.h"
#include "store/line_net_price.h"

CTaxCodeRecord ActiveTaxCode(CAppData& app, LPCTSTR pszName) {
  CTaxCodeRecord code;
  if (!app.m_taxCodeTable.FindByString(&code, LIST_FULLNAME, pszName, TRUE) || !code.GetBoolValue(TAXCODE_ACTIVE))
    code.m_bValid = FALSE;
  return code;
}

double LineNetPrice(CAppData& app, const CLineItemRecord& line) {
  const double price = line.GetDoubleValue(LINE_PRICE);
  if (!app.IsQuickBookBackEnd() || line.GetBoolValue(LINE_INCLUDE_VAT)) return price;
  double net = 0;
  if (KeptNetPrice(line, net)) return net;
  const CTaxCodeRecord code = ActiveTaxCode(app, line.GetStringValue(LINE_TAX));
  if (!code.m_bValid) return price;
  // Multiplied by 100 first: one rounding fewer than dividing by the rate
  // as a fraction, which 0.01 cannot hold exactly.
  return price * 100.0 / (code.GetDoubleValue(TAXCODE_RATE) + 100.0);
}
