#include "app/open_amount.h"

#include "store/field.h"

#include <cmath>

double OpenAmount(double total, double taken) {
  const double open = total - taken;
  if (open < kSettledBelow) return 0.0;
  return RoundToCents(open);
}

double RoundToCents(double amount) { return RoundToDecimals(amount, 2); }

double SettledTotal(double amount) { return std::fabs(amount) < kSettledBelow ? 0.0 : amount; }

bool SameAmount(double a, double b) { return std::fabs(a - b) < kSettledBelow; }

double LineAmount(int quantity, double price) { return RoundToCents(quantity * price); }

CString AmountText(double amount) {
  CString text;
  text.Format(u"%.2f", RoundToCents(amount));
  return text;
}

CString PriceText(double price) {
  // A credit's negative price shows too, so that a change of its line's
  // quantity keeps it.
  if (std::fabs(price) > 0.0001) return AmountText(price);
  return CString();
}
