// The Inventory Report open while its Tool menu runs a synchronisation or
// the Data Manager: what the report shows is what the product tables hold
// afterwards, under the locations the server now lists.
#include "app/dialogs/system_config_dlg.h"
#include "app/table_walk.h"
#include "inventory/inventory_report_dlg.h"
#include "inventory/stock_counts.h"
#include "roads_invreport10_fixture.h"
#include "../support/message_boxes.h"

#include <functional>
#include <string>
#include <vector>

using namespace inventory_test;

namespace {

class RoadsInvreport10ReportTest : public RoadsInvreport10Test {
 protected:
  // The report open at this view while the step runs from its Tool menu.
  void OverTheReport(const char16_t* view, const std::function<void(HWND, CInventoryReportDlg&)>& step) {
    CInventoryReportDlg report(nullptr);
    gwes::test::OnModal(CInventoryReportDlg::kPortraitTemplate, [&](HWND dialog) {
      if (view != nullptr) Choose(report.m_locationBox, view);
      step(dialog, report);
      gwes::test::Command(dialog, CInventoryReportDlg::kCmdExit);
    });
    EXPECT_EQ(report.DoModal(), IDCANCEL);
  }
  // The inventory items of a product table as the one-location view lists them.
  static std::vector<std::u16string> TableRows(CProductTable& table) {
    std::vector<std::u16string> rows;
    CCodeIndenter indenter;
    ForEachInKeyOrder(table, LIST_FULLNAME, [&](const CRecord& item, DWORD) {
      if (!IsInventoryType(item.GetStringValue(PRODUCT_TYPE))) return;
      CString row;
      row.Format(u"%s|%d", static_cast<LPCTSTR>(indenter.Show(item.GetStringValue(LIST_FULLNAME))),
                 static_cast<int>(item.GetShortValue(PRODUCT_INVENTORY)));
      rows.push_back(Str(row));
    });
    return rows;
  }
};

// A new handheld opens the report empty. The synchronisation logs on, finds
// both locations and brings their items: the report shows the store's
// stock, its box offers the locations, and all locations show side by side.
TEST_F(RoadsInvreport10ReportTest, ASyncFromTheToolMenuFillsTheReportItFoundEmpty) {
  ASSERT_EQ(app_->m_companyList.GetSize(), 0);
  OverTheReport(nullptr, [&](HWND dialog, CInventoryReportDlg& report) {
    ASSERT_TRUE(Rows(report.m_grid).empty());
    Synchronize(dialog);
    ASSERT_EQ(app_->m_companyList.GetSize(), 2);
    ASSERT_GT(app_->m_productTable.HasRows(), 0);
    EXPECT_EQ(Rows(report.m_grid), TableRows(app_->m_productTable));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, CInventoryReportDlg::kLocationBox)));
    EXPECT_EQ(ItemText(dialog, CInventoryReportDlg::kLocationBox), kStore);
    Choose(report.m_locationBox, CInventoryReportDlg::kAllLocations);
    EXPECT_EQ(Header(report.m_grid), (std::vector<std::u16string>{u"Code", kStore, kWarehouse}));
    EXPECT_EQ(Rows(report.m_grid), (std::vector<std::u16string>{u"HAMPER-S|6|0", u"MUG-BLU|36|0", u"TEA-EB|80|0"}));
  });
  test_support::TakeBoxes();
}

// The report shows the warehouse, or all locations, when the server closes
// the warehouse. The synchronisation's log-on lists the store alone: the
// report then shows the store's items under one Stock column, not the
// store's stock under the warehouse's name nor a column for a closed one.
TEST_F(RoadsInvreport10ReportTest, AfterASyncThatClosesTheWarehouseTheReportShowsTheStoreAlone) {
  for (const char16_t* view : {kWarehouse, CInventoryReportDlg::kAllLocations}) {
    SCOPED_TRACE(test_support::Utf8(view));
    ASSERT_NO_FATAL_FAILURE(BothLocationsDownThenRestart());
    ServerSql("DELETE FROM locations WHERE name = 'Mill Lane Warehouse';");
    OverTheReport(view, [&](HWND dialog, CInventoryReportDlg& report) {
      ASSERT_EQ(Header(report.m_grid).size(), view == kWarehouse ? 2u : 3u);
      Synchronize(dialog);
      ASSERT_EQ(app_->m_companyList.GetSize(), 1);
      EXPECT_EQ(Header(report.m_grid), (std::vector<std::u16string>{u"Code", u"Stock"}));
      EXPECT_EQ(Rows(report.m_grid), TableRows(app_->m_productTable));
      EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, CInventoryReportDlg::kLocationBox)));
      EXPECT_EQ(ItemText(dialog, CInventoryReportDlg::kLocationBox), u"");
    });
    test_support::TakeBoxes();
    ServerSql("INSERT INTO locations(name) VALUES('Mill Lane Warehouse');");
  }
}

// Items cleared in the Data Manager of the Tool menu's Config leave the
// report empty, not showing stock that nothing holds any more.
TEST_F(RoadsInvreport10ReportTest, ItemsClearedFromTheToolMenuLeaveTheReportEmpty) {
  TwoLocations();
  for (const char16_t* view : {u"North", CInventoryReportDlg::kAllLocations}) {
    SCOPED_TRACE(test_support::Utf8(view));
    AddItem(app_->GetCompanyProductTable(u"North"), u"Mug", 4);
    AddItem(app_->GetCompanyProductTable(u"South"), u"Jug", 2);
    OverTheReport(view, [&](HWND dialog, CInventoryReportDlg& report) {
      ASSERT_FALSE(Rows(report.m_grid).empty());
      TickInTheDataManager(CSystemConfigDlg::kDeleteItems);
      gwes::test::Command(dialog, ID_CONFIG);
      EXPECT_EQ(app_->m_productTable.HasRows(), 0);
      EXPECT_TRUE(Rows(report.m_grid).empty());
      EXPECT_EQ(ItemText(dialog, CInventoryReportDlg::kLocationBox), view);
    });
    test_support::TakeBoxes();
  }
}

}  // namespace
