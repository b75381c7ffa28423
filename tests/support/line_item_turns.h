// The line-item screen walked with turns: its grid as shown, and two item
// lines of the list's "PAPER", the second left in its editor until Save.
#pragma once

#include "purchasing/transaction_items_dlg.h"
#include "turn_walk.h"

namespace test_support {

inline ShownReader LineItemGridOf(HWND dialog) {
  return [dialog] { return GridShown(static_cast<CTransactionItemsDlg*>(CWnd::FromHandle(dialog))->m_grid); };
}

inline void WriteTwoPaperLines(TurnWalk& walk, HWND dialog) {
  using Lines = CTransactionItemsDlg;
  const std::set<int> totals = {Lines::kTotal, Lines::kStatus};
  Lines& screen = *static_cast<Lines*>(CWnd::FromHandle(dialog));
  screen.FocusAndEditCell(1, Lines::kColName);
  gwes::test::Type("PAPER");
  walk.Moment(dialog, "a product name is being typed", LineItemGridOf(dialog), totals);
  gwes::test::Command(dialog, Lines::kEnter);
  gwes::test::Tap(dialog, Lines::kQty);
  gwes::test::Tap(dialog, IDC_TXN_ITEMS_KEY3);
  walk.Moment(dialog, "a quantity is being keyed", LineItemGridOf(dialog), totals);
  gwes::test::Command(dialog, Lines::kEnter);
  screen.FocusAndEditCell(2, Lines::kColName);
  gwes::test::Type("PAPER");
  walk.Moment(dialog, "a second line is being typed", LineItemGridOf(dialog), totals);
  walk.End(dialog, LineItemGridOf(dialog), totals);
  gwes::test::Command(dialog, Lines::kCmdSave);
  EXPECT_EQ(gwes::test::WindowText(GetDlgItem(dialog, Lines::kStatus)), u"Total: 18.00");
  screen.EndDialog(IDOK);
}

}  // namespace test_support
