// The Stock Check's item box and the Inventory Report's location box typed
// key by key, as the input panel types: the box shows what was typed with
// the completion behind it, a text past every item says so, and the item
// or location shown is the one typed.
#include "inventory/inventory_report_dlg.h"
#include "inventory/stock_check_dlg.h"
#include "inventory_screen_support.h"

#include "../support/typed_box.h"

#include <string>
#include <vector>

using namespace inventory_test;

namespace {

class RoadsPickers9ItemBoxTest : public InventoryScreenTest {};

TEST_F(RoadsPickers9ItemBoxTest, AnItemTypedKeyByKeyIsShownAsTypedAndChecked) {
  AddItem(u"MUG-BLU", 4);
  AddItem(u"MUG-RED", 7);
  std::vector<std::u16string> shown, past;
  std::u16string description, heading;
  CStockCheckDlg screen(nullptr);
  gwes::test::OnModal(CStockCheckDlg::kPortraitTemplate, [&](HWND dialog) {
    HWND box = GetDlgItem(dialog, CStockCheckDlg::kItemBox);
    shown = test_support::TypeKeyByKey(box, "mug-r");
    description = ItemText(dialog, CStockCheckDlg::kDescription);
    past = test_support::TypeKeyByKey(box, "x");
    heading = ItemText(dialog, CStockCheckDlg::kHeading);
    gwes::test::Command(dialog, CStockCheckDlg::kCmdExit);
  });
  screen.DoModal();
  EXPECT_EQ(shown, (std::vector<std::u16string>{u"M[UG-BLU]", u"MU[G-BLU]", u"MUG[-BLU]", u"MUG-[BLU]", u"MUG-R[ED]"}));
  EXPECT_EQ(description, u"About MUG-RED");
  EXPECT_EQ(past, std::vector<std::u16string>{u"MUG-Rx"});
  EXPECT_EQ(heading, u"MUG-Rx does not exist!");
}

TEST_F(RoadsPickers9ItemBoxTest, ALocationTypedKeyByKeyIsShownAsTypedAndReported) {
  TwoLocations();
  std::vector<std::u16string> shown;
  CInventoryReportDlg report(nullptr);
  gwes::test::OnModal(CInventoryReportDlg::kPortraitTemplate, [&](HWND dialog) {
    HWND box = GetDlgItem(dialog, CInventoryReportDlg::kLocationBox);
    SetWindowTextW(box, u"");
    shown = test_support::TypeKeyByKey(box, "so");
    gwes::test::Command(dialog, CInventoryReportDlg::kCmdExit);
  });
  report.DoModal();
  EXPECT_EQ(shown, (std::vector<std::u16string>{u"S[outh]", u"So[uth]"}));
  EXPECT_EQ(Str(report.m_strLocation), u"South");
}

}  // namespace
