// A transfer between two of three locations, its header turned with the
// other end's location list dropped down: the list still offers the
// locations but the one chosen as the party, and a location tapped in it
// afterwards is the one the transfer is stored with.
#include "inventory/stock_transfer_dlg.h"
#include "inventory_screen_support.h"
#include "../support/box_turns.h"
#include "../support/message_boxes.h"

#include <string>
#include <vector>

using namespace inventory_test;

namespace {

// Each test starts with three locations, so that with one taken as the party two are left: one to
// show and another to pick.
class RoadsInvreport10TurnsTest : public InventoryScreenTest {
 protected:
  void SetUp() override {
    InventoryScreenTest::SetUp();
    // A fatal failure in the base SetUp only returns from that function, so it is checked here
    // before app_ is used.
    if (HasFatalFailure()) return;
    TwoLocations();
    app_->m_companyList.Add(u"East");
  }
  void TearDown() override {
    // Done here because TearDown also runs when a fatal assertion cuts the test short, which could
    // leave the screen turned.
    test_support::Rotate(DMDO_0);
    InventoryScreenTest::TearDown();
  }
};

TEST_F(RoadsInvreport10TurnsTest, TheOtherEndsListTurnedDownStillOffersTheOtherLocations) {
  // The two boxes swap roles with the kind: for TXN_INCOMING North goes in From and the list under
  // test is To, for TXN_OUTGOING the reverse.
  const struct {
    int kind;
    int nameBox;
    int locationBox;
  } cases[] = {{TXN_INCOMING, CStockTransferDlg::kFromBox, CStockTransferDlg::kToBox},
               {TXN_OUTGOING, CStockTransferDlg::kToBox, CStockTransferDlg::kFromBox}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    CStockTransferDlg header(nullptr);
    header.m_nKind = c.kind;
    // Only sets up the steps; they run inside DoModal below.
    gwes::test::OnModal(CStockTransferDlg::kPortraitTemplate, [&](HWND dialog) {
      Pick(dialog, c.nameBox, u"North");
      ASSERT_EQ(Entries(dialog, c.locationBox), (std::vector<std::u16string>{u"South", u"East"}));
      ASSERT_EQ(ItemText(dialog, c.locationBox), u"South");
      HWND box = GetDlgItem(dialog, c.locationBox);
      test_support::BoxUp up;
      up.screen = dialog;
      up.popup = test_support::DropDown(box);
      up.reopen = [box] { return test_support::DropDown(box); };
      up.check = [&](const std::string& when) {
        EXPECT_EQ(Entries(dialog, c.locationBox), (std::vector<std::u16string>{u"South", u"East"})) << when;
        EXPECT_EQ(ItemText(dialog, c.locationBox), u"South") << when;
        EXPECT_EQ(ItemText(dialog, c.nameBox), u"North") << when;
        EXPECT_TRUE(IsWindowEnabled(box)) << when;
      };
      test_support::TurnBothWays(up);

      // Dropped down afresh, as the window held in up.popup dates from before the turns.
      HWND list = test_support::DropDown(box);
      ASSERT_NE(list, nullptr);
      // With -1 the search starts at the first entry; a missing East gives CB_ERR, which is
      // negative. In South, East it is index 1.
      const int east = static_cast<int>(
          SendMessageW(box, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(u"East")));
      ASSERT_GE(east, 0);
      test_support::TapOption(list, east);
      gwes::test::Pump();
      // South was showing until now, so a tap that had no effect fails here.
      EXPECT_EQ(ItemText(dialog, c.locationBox), u"East");
      gwes::test::Command(dialog, CStockTransferDlg::kCmdNext);
    });
    EXPECT_EQ(header.DoModal(), IDOK);
    const bool incoming = c.kind == TXN_INCOMING;
    // Incoming runs from North to East, outgoing from East to North; South in either would mean
    // the tapped pick was lost.
    EXPECT_EQ(Str(header.m_strFrom), incoming ? u"North" : u"East");
    EXPECT_EQ(Str(header.m_strTo), incoming ? u"East" : u"North");
    EXPECT_EQ(header.m_sPartyKind, PARTY_LOCATION);
    test_support::ExpectNoBoxes();
  }
}

}  // namespace
