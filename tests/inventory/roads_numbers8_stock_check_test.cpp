// Numbers typed into Stock Check's New box as a user types them: each is
// added to the item's count, or refused with a word that leaves the count
// and what was typed as they were.
#include "inventory/stock_check_dlg.h"
#include "inventory/stock_counts.h"
#include "inventory_screen_support.h"
#include "../support/message_boxes.h"

#include <string>
#include <vector>

using namespace inventory_test;

namespace {

class RoadsNumbers8StockCheckTest : public InventoryScreenTest {};

TEST_F(RoadsNumbers8StockCheckTest, EachTypedNewIsAddedOrRefusedKeepingTheCount) {
  struct Case {
    const char16_t* typed;
    bool refused;
    short count;  // afterwards; -1: the item has no count yet
  };
  const Case cases[] = {
      {u"1.5", true, -1},  {u"abc", true, -1}, {u"4", false, 4},      {u"-0", false, 4}, {u" 3 ", false, 7},
      {u"-2", false, 5},   {u"", true, 5},    {u"2x", true, 5},      {u"1,000", true, 5},
      {u"40000", false, 32767},
  };
  AddItem(u"Mug", 5);
  CStockCheckDlg screen(nullptr);
  gwes::test::OnModal(CStockCheckDlg::kPortraitTemplate, [&](HWND dialog) {
    Choose(screen.m_itemBox, u"Mug");
    for (const Case& c : cases) {
      SCOPED_TRACE(test_support::Utf8(c.typed));
      SetDlgItemTextW(dialog, CStockCheckDlg::kNewBox, c.typed);
      gwes::test::Command(dialog, CStockCheckDlg::kCmdAdd);
      const std::vector<std::u16string> boxes = test_support::TakeBoxes();
      EXPECT_EQ(boxes, c.refused ? std::vector<std::u16string>{u"Please enter an integer."}
                                 : std::vector<std::u16string>{});
      CStockCheckRecord row;
      const bool counted = FindStockCount(*app_, u"Mug", row);
      EXPECT_EQ(counted ? row.GetShortValue(STOCKCHECK_INVENTORY) : -1, c.count);
      if (c.refused) {
        // What was typed stays to be mended.
        EXPECT_EQ(ItemText(dialog, CStockCheckDlg::kNewBox), c.typed);
        SetDlgItemTextW(dialog, CStockCheckDlg::kNewBox, u"");
      }
      EXPECT_EQ(ItemText(dialog, CStockCheckDlg::kCountBox), counted ? Str(row.FormatValue(STOCKCHECK_INVENTORY, 0)) : u"0");
    }
    gwes::test::Command(dialog, CStockCheckDlg::kCmdExit);
  });
  screen.DoModal();
}

}  // namespace
