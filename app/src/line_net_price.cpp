#include "app/line_net_price.h"

#include "app/appdata.h"
#include "store/line_net_price.h"

double LineNetPrice(CAppData& app, const CLineItemRecord& line) {
  const double price = line.GetDoubleValue(LINE_PRICE);
  if (!app.IsQuickBookBackEnd() || line.GetBoolValue(LINE_INCLUDE_VAT)) return price;
  double net = 0;
  if (KeptNetPrice(line, net)) return net;
  CTaxCodeRecord code;
  if (!app.m_taxCodeTable.FindByString(&code, LIST_FULLNAME, line.GetStringValue(LINE_TAX), TRUE) ||
      !code.GetBoolValue(TAXCODE_ACTIVE))
    return price;
  // Multiplied by 100 first: one rounding fewer than dividing by the rate
  // as a fraction, which 0.01 cannot hold exactly.
  return price * 100.0 / (code.GetDoubleValue(TAXCODE_RATE) + 100.0);
}
