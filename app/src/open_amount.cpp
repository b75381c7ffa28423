#include "app/open_amount.h"

#include "store/record.h"

#include <cmath>

double OpenAmount(double total, double taken) {
  const double open = total - taken;
  if (open < kSettledBelow) return 0.0;
  return RoundToCents(open);
}

// A product of decimal amounts lands a little either side of its half cent
// (1.005 is 100.49999999999999 cents); a millionth of a cent towards the
// away side puts it back on the half, far below anything a cent can show.
double RoundToCents(double amount) {
  constexpr double kNudge = 1e-6;
  const double cents = std::round(amount * 100.0 + std::copysign(kNudge, amount));
  // Less than half a cent below zero is 0.00, not -0.00 on the screen.
  return cents == 0.0 ? 0.0 : cents / 100.0;
}

double SettledTotal(double amount) { return std::fabs(amount) < kSettledBelow ? 0.0 : amount; }

bool SameAmount(double a, double b) { return std::fabs(a - b) < kSettledBelow; }

double LineAmount(int quantity, double price) { return RoundToCents(quantity * price); }

CString AmountText(double amount) {
  CString text;
  text.Format(u"%.2f", RoundToCents(amount));
  return text;
}

CString AmountText(const CRecord& record, WORD wPropId) {
  if (record.FindField(wPropId) == nullptr) return CString();
  return AmountText(record.GetDoubleValue(wPropId));
}
