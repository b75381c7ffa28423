// The Inventory Report: one location's inventory items, all locations side
// by side with "x" where a location does not hold the item, and the
// Inventory page's zone that offers the item download first.
#include "inventory/inventory_report_dlg.h"
#include "inventory_screen_support.h"
#include "../support/grid_taps.h"
#include "../support/message_boxes.h"

using namespace inventory_test;

namespace {

// Fills the product tables of one or more locations and compares the report grid's header and
// rows, read back as text, with what those tables should give. The handler registered for the
// dialog's template does the work while DoModal runs, and its exit command lets DoModal return.
// Changes of location are posted to the location box as a finished selection, or typed as bare
// text where the refusal of unknown names is tested.
class InventoryReportTest : public InventoryScreenTest {};

TEST_F(InventoryReportTest, OneLocationListsItsInventoryItemsWithTheirSign) {
  AddItem(u"Mug", -2);
  AddItem(u"Hamper", 6, u"Inventory Assembly");
  AddItem(u"Delivery", 0, u"Service");
  CInventoryReportDlg report(nullptr);
  gwes::test::OnModal(CInventoryReportDlg::kPortraitTemplate, [&](HWND dialog) {
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, CInventoryReportDlg::kLocationBox)));
    EXPECT_EQ(Header(report.m_grid), (std::vector<std::u16string>{u"Code", u"Stock"}));
    // Mug was added first but Hamper is listed first, so rows follow the name and not the order of
    // adding. Delivery, a Service item, has no row, and the negative stock keeps its sign.
    EXPECT_EQ(Rows(report.m_grid), (std::vector<std::u16string>{u"Hamper|6", u"Mug|-2"}));
    gwes::test::Command(dialog, CInventoryReportDlg::kCmdExit);
  });
  EXPECT_EQ(report.DoModal(), IDCANCEL);
}

TEST_F(InventoryReportTest, AllLocationsShowEachItemOnceWithAColumnPerLocation) {
  // Starts from an empty list so that the location columns are exactly the three names added next,
  // in that order.
  app_->m_companyList.RemoveAll();
  for (const char16_t* name : {u"One", u"Two", u"Three"}) app_->m_companyList.Add(name);
  app_->m_strDefaultCompany = u"One";
  app_->m_strCurrentCompany = u"One";
  CProductTable* one = app_->GetCompanyProductTable(u"One");
  CProductTable* two = app_->GetCompanyProductTable(u"Two");
  CProductTable* three = app_->GetCompanyProductTable(u"Three");
  AddItem(one, u"X", 4);
  AddItem(three, u"X", 7);
  AddItem(two, u"Y", 2);
  // Z is a Service item at One and an inventory part at Two, so whether it is listed has to be
  // decided for each location by itself.
  AddItem(one, u"Z", 9, u"Service");
  AddItem(two, u"Z", 3);
  CInventoryReportDlg report(nullptr);
  gwes::test::OnModal(CInventoryReportDlg::kPortraitTemplate, [&](HWND dialog) {
    EXPECT_EQ(ItemText(dialog, CInventoryReportDlg::kLocationBox), u"One");
    // The report opens on the current location, One. Its Z with stock 9 is missing because it is a
    // Service item there.
    EXPECT_EQ(Rows(report.m_grid), (std::vector<std::u16string>{u"X|4"}));
    Choose(report.m_locationBox, u"All locations");
    EXPECT_EQ(Header(report.m_grid), (std::vector<std::u16string>{u"Code", u"One", u"Two", u"Three"}));
    // X is held at One and Three, giving 4, x, 7. Z shows x under One despite the 9 stored there,
    // since only its inventory part at Two counts.
    EXPECT_EQ(Rows(report.m_grid), (std::vector<std::u16string>{u"X|4|x|7", u"Y|x|2|x", u"Z|x|3|x"}));
    Screenshots("inventory_report");
    // The empty entry changes nothing; a single location brings two columns.
    Choose(report.m_locationBox, u"");
    EXPECT_EQ(report.m_grid.GetColumnCount(), 4);
    Choose(report.m_locationBox, u"Two");
    EXPECT_EQ(Header(report.m_grid), (std::vector<std::u16string>{u"Code", u"Stock"}));
    EXPECT_EQ(Rows(report.m_grid), (std::vector<std::u16string>{u"Y|2", u"Z|3"}));
    gwes::test::Command(dialog, CInventoryReportDlg::kCmdExit);
  });
  EXPECT_EQ(report.DoModal(), IDCANCEL);
}

TEST_F(InventoryReportTest, ALocationTypedButNotChosenIsRefusedAndMakesNoLocation) {
  app_->m_companyList.RemoveAll();
  for (const char16_t* name : {u"One", u"Two"}) app_->m_companyList.Add(name);
  app_->m_strDefaultCompany = u"One";
  app_->m_strCurrentCompany = u"One";
  AddItem(app_->GetCompanyProductTable(u"Two"), u"Y", 2);
  CInventoryReportDlg report(nullptr);
  gwes::test::OnModal(CInventoryReportDlg::kPortraitTemplate, [&](HWND dialog) {
    // Sets the text without reporting a selection, so the command that follows is the first to
    // meet the unknown name.
    report.m_locationBox.SetWindowText(u"Nowhere");
    gwes::test::Command(dialog, CInventoryReportDlg::kCmdClear);
    const auto boxes = test_support::TakeBoxes();
    // An assertion and not an expectation, because back() on the next line needs at least one box.
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back(), u"\"Nowhere\" is not in the Location list. Choose one of its names.");
    // A listed name typed in another case is that location.
    report.m_locationBox.SetWindowText(u"two");
    gwes::test::Command(dialog, CInventoryReportDlg::kCmdClear);
    EXPECT_TRUE(test_support::TakeBoxes().empty());
    // The box takes over the list's own spelling, "Two" for the typed "two".
    EXPECT_EQ(ItemText(dialog, CInventoryReportDlg::kLocationBox), u"Two");
    gwes::test::Command(dialog, CInventoryReportDlg::kCmdExit);
  });
  report.DoModal();
  CLocationRecord location;
  // Looks in the location table afterwards, since asking for a location by an unknown name must
  // not leave a record of it.
  EXPECT_FALSE(app_->m_locationTable.FindByString(&location, LOCATION_COMPANY, u"Nowhere", TRUE));
}

TEST_F(InventoryReportTest, TheZoneOffersTheItemDownloadAndOpensTheReportAnyway) {
  // Scripted before the zone is selected, because the question comes up inside OnZoneSelected and
  // needs its answer ready.
  wince::ScriptMessageBoxAnswer(IDNO);
  // Set only by the handler, so it proves that the report opened although the download was
  // declined.
  bool opened = false;
  gwes::test::OnModal(CInventoryReportDlg::kPortraitTemplate, [&](HWND dialog) {
    opened = true;
    gwes::test::Command(dialog, CInventoryReportDlg::kCmdExit);
  });
  CInventoryCenterDlg page(nullptr);
  page.OnZoneSelected(ZoneNumber(CenterZone::InventoryReport));
  EXPECT_TRUE(opened);
  ASSERT_EQ(BoxTexts().size(), 1u);
  // rfind with position 0 can match only at the start of the text, so this compares the beginning
  // and leaves the rest of the message open.
  EXPECT_EQ(BoxTexts()[0].rfind(u"BQ can download [", 0), 0u) << test_support::Utf8(BoxTexts()[0]);
}

// Keys typed on a stock cell change no figure: the report shows what the
// location's table holds, in one location and side by side alike.
TEST_F(InventoryReportTest, AStockCellTypedOnKeepsTheStoredStock) {
  TwoLocations();
  AddItem(app_->GetCompanyProductTable(u"North"), u"Mug", 6);
  AddItem(app_->GetCompanyProductTable(u"South"), u"Mug", -2);
  CInventoryReportDlg report(nullptr);
  gwes::test::OnModal(CInventoryReportDlg::kPortraitTemplate, [&](HWND dialog) {
    // Taps the cell twice, types 99 and presses Return, as someone trying to edit it would. Row 1
    // is the first item, as row 0 holds the header. The pump at the end lets pending messages run,
    // so an edit that got through would show in the rows read next.
    const auto typeOn = [&](int col) {
      test_support::TapGridCell(report.m_grid, 1, col);
      test_support::TapGridCell(report.m_grid, 1, col);
      gwes::test::Type("99");
      gwes::test::Key(VK_RETURN);
      gwes::test::Pump(100);
    };
    typeOn(1);
    EXPECT_EQ(Rows(report.m_grid), (std::vector<std::u16string>{u"Mug|6"}));
    Choose(report.m_locationBox, u"All locations");
    // Side by side, column 1 is North and column 2 is South, so both locations' figures are tried.
    typeOn(1);
    typeOn(2);
    EXPECT_EQ(Rows(report.m_grid), (std::vector<std::u16string>{u"Mug|6|-2"}));
    gwes::test::Command(dialog, CInventoryReportDlg::kCmdExit);
  });
  EXPECT_EQ(report.DoModal(), IDCANCEL);
  // Reads the table as well, because an unchanged grid alone would not show that the stored 6 was
  // kept.
  EXPECT_EQ(StockOf(app_->GetCompanyProductTable(u"North"), u"Mug"), 6);
}

}  // namespace
