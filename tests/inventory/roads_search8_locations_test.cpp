// The item search of the Stock Check and Inventory Check screens at each
// of two locations: it lists the current location's items only, and the
// item picked shows that location's stock, also for an item both hold.
#include "app/dialogs/search_dlg.h"
#include "inventory/inventory_check_dlg.h"
#include "inventory/stock_check_dlg.h"
#include "inventory_screen_support.h"

using namespace inventory_test;

namespace {

class RoadsSearch8LocationsTest : public InventoryScreenTest {
 protected:
  // Mug is held at both locations with different stock, 5 at North and -2 at South, so a figure
  // read from the wrong location's table shows up. Bolt and Nut are each at one location only,
  // which tells the two listings apart.
  void SetUp() override {
    InventoryScreenTest::SetUp();
    TwoLocations(u"North");
    AddItem(u"Bolt", 9);
    AddItem(u"Mug", 5);
    AddItem(app_->GetCompanyProductTable(u"South"), u"Mug", -2);
    AddItem(app_->GetCompanyProductTable(u"South"), u"Nut", 7);
  }
  static std::vector<std::u16string> Listed(HWND search) {
    HWND list = GetDlgItem(search, CSearchDlg::kList);
    std::vector<std::u16string> listed;
    const int count = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      // LB_GETTEXT is given no buffer length, so a row's text with its terminator has to fit these
      // 128 characters.
      char16_t buffer[128] = {};
      SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(buffer));
      listed.emplace_back(buffer);
    }
    return listed;
  }
  // Find on the screen, the row listed as `pick` taken; what the search
  // listed and the stock the screen shows after.
  static std::pair<std::vector<std::u16string>, std::u16string> Find(HWND dialog, int findButton, int stockBox,
                                                                     const char16_t* pick) {
    std::vector<std::u16string> listed;
    // Registered before the tap below, because the tap is what opens the search.
    gwes::test::OnModal(CSearchDlg::kPortraitTemplate, [&](HWND search) {
      listed = Listed(search);
      HWND list = GetDlgItem(search, CSearchDlg::kList);
      const auto at = std::find(listed.begin(), listed.end(), pick);
      // A failed assertion leaves only this lambda, so Find still returns what was listed. Without
      // it a missing row would give an index one past the last.
      ASSERT_NE(at, listed.end()) << test_support::Utf8(pick);
      // Listed reads the rows from 0 upwards, so a position in the vector is also the row number
      // in the list box.
      SendMessageW(list, LB_SETCURSEL, at - listed.begin(), 0);
      gwes::test::Command(search, CSearchDlg::kCmdAddToForm);
    });
    gwes::test::Tap(dialog, findButton);
    gwes::test::Pump();
    // The script above refers to this call's locals, so it must not stay registered once Find
    // returns.
    gwes::test::ClearScripts();
    return {listed, gwes::test::WindowText(GetDlgItem(dialog, stockBox))};
  }
};

TEST_F(RoadsSearch8LocationsTest, EachLocationsSearchListsItsItemsAndShowsItsStock) {
  using Listing = std::pair<std::vector<std::u16string>, std::u16string>;
  const std::vector<std::u16string> north{u"About Bolt", u"About Mug"}, south{u"About Mug", u"About Nut"};
  struct Screen {
    const char* name;
    UINT portrait;
    int findButton, stockBox;
    // The dialog is built inside the call, so it starts only after the location is set and the
    // script registered.
    std::function<INT_PTR()> run;
  };
  const Screen screens[] = {
      {"stock check", CStockCheckDlg::kPortraitTemplate, CStockCheckDlg::kFindButton, CStockCheckDlg::kStockBox,
       [] { return CStockCheckDlg(nullptr).DoModal(); }},
      {"inventory check", CInventoryCheckDlg::kPortraitTemplate, CInventoryCheckDlg::kFindButton,
       CInventoryCheckDlg::kStockBox, [] { return CInventoryCheckDlg(nullptr).DoModal(); }},
  };
  for (const Screen& s : screens) {
    SCOPED_TRACE(s.name);
    // A walk that runs through ends at North again, but one cut short could leave South current
    // for the next screen.
    app_->m_strCurrentCompany = u"North";
    std::vector<Listing> found;
    gwes::test::OnModal(s.portrait, [&](HWND dialog) {
      found.push_back(Find(dialog, s.findButton, s.stockBox, u"About Mug"));
      // The choice is set up before the command that asks for it.
      ChooseLocationWillPick(u"South");
      gwes::test::Command(dialog, ID_CHANGE_LOCATION);
      found.push_back(Find(dialog, s.findButton, s.stockBox, u"About Nut"));
      // Mug again, now at South: the box has to go from Nut's 7 to -2, not to the 5 seen at North.
      found.push_back(Find(dialog, s.findButton, s.stockBox, u"About Mug"));
      ChooseLocationWillPick(u"North");
      gwes::test::Command(dialog, ID_CHANGE_LOCATION);
      found.push_back(Find(dialog, s.findButton, s.stockBox, u"About Bolt"));
      EndDialog(dialog, IDCANCEL);
    });
    s.run();
    EXPECT_EQ(found, (std::vector<Listing>{{north, u"5"}, {south, u"7"}, {south, u"-2"}, {north, u"9"}}));
  }
}

}  // namespace
