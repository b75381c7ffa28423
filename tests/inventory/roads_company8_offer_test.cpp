// The items offered by a screen on a handheld that never logged on, against
// a server with two locations: both locations' items come down, so that a
// change of location finds its own items on the screen.
#include "inventory/inventory_screens.h"
#include "inventory/stock_check_dlg.h"
#include "inventory_server_support.h"
#include "../support/message_boxes.h"

#include <algorithm>

using namespace inventory_test;

namespace {

class RoadsCompany8OfferTest : public InventoryServerTest {};

TEST_F(RoadsCompany8OfferTest, TheItemsAStockCheckAsksForAreThoseOfEveryLocation) {
  ASSERT_EQ(app_->m_companyList.GetSize(), 0);
  wince::ScriptMessageBoxAnswer(IDYES);
  LetProgressRun(1);
  std::vector<std::u16string> listed;
  std::u16string heading;
  gwes::test::OnModal(CStockCheckDlg::kPortraitTemplate, [&](HWND dialog) {
    ChooseLocationWillPick(kWarehouse);
    gwes::test::Command(dialog, ID_CHANGE_LOCATION);
    listed = Entries(dialog, CStockCheckDlg::kItemBox);
    Choose(dialog, CStockCheckDlg::kItemBox, u"MUG-BLU");
    heading = ItemText(dialog, CStockCheckDlg::kHeading);
    gwes::test::Command(dialog, CStockCheckDlg::kCmdExit);
  });
  RunStockCheck(*app_);
  ASSERT_EQ(app_->m_companyList.GetSize(), 2);
  EXPECT_EQ(test_support::Str(app_->m_strCurrentCompany), kWarehouse);
  EXPECT_GT(app_->GetCompanyProductTable(kStore)->HasRows(), 0);
  EXPECT_EQ(app_->GetCompanyProductTable(kWarehouse)->HasRows(), app_->GetCompanyProductTable(kStore)->HasRows());
  EXPECT_NE(std::find(listed.begin(), listed.end(), u"MUG-BLU"), listed.end());
  EXPECT_EQ(heading, u"Product Stock Info");
  test_support::TakeBoxes();
}

}  // namespace
