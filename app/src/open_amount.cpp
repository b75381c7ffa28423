#include "app/open_amount.h"

#include <cmath>

double OpenAmount(double total, double taken) {
  const double open = total - taken;
  if (open < kSettledBelow) return 0.0;
  return std::round(open * 100.0) / 100.0;
}

bool SameAmount(double a, double b) { return std::fabs(a - b) < kSettledBelow; }
