// Stock transfers and the inventory check as a user walks them: what the
// transfer list shows of the lines typed and of a refused transfer edited
// again, and what the check shows after a change of location.
#include "app/typed_number.h"
#include "transfer_road_support.h"

#include <string>
#include <vector>

using namespace inventory_test;

namespace {

using RoadsStock2Test = TransferRoadTest;
using Lines = CTransactionItemsDlg;

// The "Qty" cells of the chosen transfer in the list.
std::vector<std::u16string> ListedQuantities(CStockTransferListDlg& list) {
  std::vector<std::u16string> quantities;
  for (int row = 1; row < list.m_grid.GetRowCount(); ++row) quantities.push_back(Str(list.m_grid.GetItemText(row, 1)));
  return quantities;
}

// A part of a unit is refused where it is typed; none and a return are
// stored, listed and sent as they are, not as 1.
TEST_F(RoadsStock2Test, TheListShowsEachQuantityAsStoredAndSent) {
  const std::vector<std::u16string> said =
      EnterTransfer(TXN_INCOMING, u"Coastal Fresh Produce", {u"0.5", u"0", u"-2", u"4"});
  EXPECT_EQ(said[0], std::u16string(kEnterAWholeQuantity));
  std::vector<std::u16string> listed;
  RunList(TXN_INCOMING, [&](HWND, CStockTransferListDlg& list) { listed = ListedQuantities(list); });
  EXPECT_EQ(listed, (std::vector<std::u16string>{u"1", u"0", u"-2", u"4"}));
  EXPECT_EQ(UploadFromList(TXN_INCOMING), u"Sent");
  const std::vector<std::string> sent = Requests(130);
  ASSERT_EQ(sent.size(), 1u);
  for (const char* line : {R"(["MUG-BLU","1"])", R"(["MUG-BLU","0"])", R"(["MUG-BLU","-2"])", R"(["MUG-BLU","4"])"})
    EXPECT_TRUE(Holds(sent[0], line)) << line << " in " << sent[0];
}

}  // namespace
