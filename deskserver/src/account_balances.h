// Account balances as the back end keeps them: each account's figure in the
// demo company, moved by the banking documents the server accepted. A check
// or a card charge takes its total out of the account it names, a deposit
// puts its amount into the account it goes to, a register entry takes its
// payment out of, or puts its deposit into, its check account, and a bill
// payment takes its amount out of the account it was paid from.
#pragma once

#include "demo_company.h"

#include <vector>

// Rewrites the "Balance" of downloaded accounts to what they hold now.
void ApplyAccountBalances(std::vector<Fields>& accounts);
