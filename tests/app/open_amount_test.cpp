// What a document still owes, settled to within half a cent.
#include "app/open_amount.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(OpenAmount, SettlesWithinHalfACentAndKeepsTheRestToTheCent) {
  struct Case {
    double total, taken, open;
  };
  const Case cases[] = {
      {45.60, 12.30 + 33.30, 0.0},  // the sum misses 45.60 by a trace
      {100.00, 30.00, 70.00},      {100.00, 30.00 + 70.00, 0.0}, {0.30, 0.10 + 0.20, 0.0},
      {10.00, 9.996, 0.0},          // less than half a cent left
      {10.00, 9.99, 0.01},          {10.00, 12.00, 0.0},  // overpaid
      {0.0, 0.0, 0.0},              {20.00, 0.0, 20.00},  {120.50, 50.25, 70.25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.total << " less " << c.taken);
    EXPECT_EQ(OpenAmount(c.total, c.taken), c.open);
  }
}

// Every split of every amount up to 200.00 into two payments settles it, and
// one cent short leaves one cent open.
TEST(OpenAmount, EveryTwoPartSplitUpTo200Settles) {
  int open = 0, wrongCent = 0;
  for (int total = 2; total <= 20000; ++total) {
    const double amount = total / 100.0;
    for (int first = 1; first < total; ++first) {
      const double a = first / 100.0, b = (total - first) / 100.0;
      if (OpenAmount(amount, a + b) != 0.0) ++open;
      if (first == total / 2 && OpenAmount(amount, a + (total - first - 1) / 100.0) != 0.01) ++wrongCent;
    }
  }
  EXPECT_EQ(open, 0);
  EXPECT_EQ(wrongCent, 0);
}

TEST(OpenAmount, SameAmountWithinHalfACent) {
  EXPECT_TRUE(SameAmount(45.60, 12.30 + 33.30));
  EXPECT_TRUE(SameAmount(10.00, 10.004));
  EXPECT_FALSE(SameAmount(10.00, 10.01));
  EXPECT_FALSE(SameAmount(33.30, 45.60));
}

// Half cents go away from zero whichever side of the half their double lies.
TEST(OpenAmount, RoundsHalfCentsAwayFromZero) {
  struct Case {
    double amount, cents;
  };
  const Case cases[] = {
      {6 * 8.25 * 0.01, 0.50}, {6 * 1.75 * 0.01, 0.11}, {6 * 0.25 * 0.01, 0.02}, {-6 * 8.25 * 0.01, -0.50},
      {1.234, 1.23},           {0.0081, 0.01},          {0.004, 0.0},           {45.60, 45.60},
      {1.005, 1.01},           {-1.005, -1.01},         {1.0049, 1.0},          {0.0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.amount);
    EXPECT_EQ(RoundToCents(c.amount), c.cents);
  }
  // The tax of a returned 0.05 at 6 %: nothing, shown without a minus.
  EXPECT_FALSE(std::signbit(RoundToCents(-6 * 0.05 * 0.01)));
  EXPECT_FALSE(std::signbit(RoundToCents(-0.0)));
}

}  // namespace
