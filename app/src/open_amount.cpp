#include "app/open_amount.h"

#include <cmath>

double OpenAmount(double total, double taken) {
  const double open = total - taken;
  if (open < kSettledBelow) return 0.0;
  return RoundToCents(open);
}

double RoundToCents(double amount) { return std::round(amount * 100.0) / 100.0; }

bool SameAmount(double a, double b) { return std::fabs(a - b) < kSettledBelow; }
