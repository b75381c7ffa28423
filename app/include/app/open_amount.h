// What a document still owes: its total less what its payments (or, for an
// order, its bills) took. Amounts are doubles of cents, so sums such as
// 12.30 + 33.30 miss 45.60 by a trace; less than half a cent left is settled,
// as the server settles it.
#pragma once

#include "mfc/cstring.h"
#include "wince/types.h"

// Less than this left to pay or bill is nothing left.
constexpr double kSettledBelow = 0.005;

// The part of `total` still open after `taken`, to the cent; 0 when settled
// or overpaid.
double OpenAmount(double total, double taken);

// An amount to the cent, a half cent away from zero: 8.25 at 6 % is 0.495,
// whose double lies just below the half, and is still 0.50.
double RoundToCents(double amount);

// A sum of amounts that cancel (0.30 - 0.10 - 0.20) is a trace either side
// of zero; it is 0, so that nothing shows or stores -0.00. Any other amount
// is kept as it is.
double SettledTotal(double amount);

// Whether two amounts are the same to within half a cent.
bool SameAmount(double a, double b);

// A line's money: its quantity times its price, to the cent. A document's
// total is the sum of its lines' amounts, so that the rows a screen or a
// printed document shows add up to it: three lines of 0.333 are 0.99.
double LineAmount(int quantity, double price);

// An amount as screens, lists and printed documents show it: to the cent as
// RoundToCents takes it (2.125 is 2.13), with two decimals.
CString AmountText(double amount);

// A line's price or amount as its cell shows it: to the cent, a negative
// one with its sign, empty for none.
CString PriceText(double price);
