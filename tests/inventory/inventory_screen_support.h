// Helpers of the inventory screens' tests: items in a location's product
// table, two configured locations, the location choice and box texts.
#pragma once

#include "app/controls/selection_done.h"
#include "app/frame/center_pages.h"
#include "gridctrl/GridCtrl.h"
#include "gwes/testdriver.h"
#include "inventory_fixture.h"
#include "store/store.h"
#include "wince/msgbox.h"
#include "../support/text.h"

#include <string>
#include <vector>

namespace inventory_test {

using test_support::Str;

// Gives the inventory tests a shared way to set up data, act on controls and read results. The
// set-up helpers write to the tables and location lists of the app_ state object, normally before
// a screen opens. The acting helpers send or post what a control would report and then pump
// messages, so a test can check the outcome on its next line. The reading helpers turn combo boxes
// and grids into strings that compare directly with expected lists.
class InventoryScreenTest : public InventoryTest {
 protected:
  void TearDown() override {
    // Takes out the chooser that ChooseLocationWillPick may have wired, so that it does not answer
    // for a later test.
    Services().chooseFromList.Wire(nullptr);
    InventoryTest::TearDown();
  }

  // Stores the name as both code and full name; StockOf finds items by the full name. The
  // description becomes "About " and the name, such as "About Mug".
  void AddItem(CProductTable* table, const char16_t* name, short stock, const char16_t* type = u"Inventory Part",
               const char16_t* account = u"", double price = 1.0) {
    CProductRecord product;
    product.SetStringById(PRODUCT_CODE, name);
    product.SetStringById(LIST_FULLNAME, name);
    product.SetStringById(PRODUCT_DES, (std::u16string(u"About ") + name).c_str());
    product.SetStringById(PRODUCT_TYPE, type);
    product.SetStringById(PRODUCT_ACCOUNT, account);
    product.SetDoubleById(PRODUCT_PRICE, price);
    product.SetShortById(PRODUCT_INVENTORY, stock);
    product.m_bValid = TRUE;
    ASSERT_TRUE(table->AddRecord(&product));
  }
  // Adds to the current product table, m_productTable, at the default price of 1.0.
  void AddItem(const char16_t* name, short stock, const char16_t* type = u"Inventory Part",
               const char16_t* account = u"") {
    AddItem(&app_->m_productTable, name, stock, type, account);
  }
  short StockOf(CProductTable* table, const char16_t* name) {
    CProductRecord product;
    // An expectation, since ASSERT macros cannot be used in a function that returns a value. The
    // name is printed to show which item was not found.
    EXPECT_TRUE(table->FindByString(&product, LIST_FULLNAME, name, TRUE)) << test_support::Utf8(name);
    return product.GetShortValue(PRODUCT_INVENTORY);
  }

  // Locations "North" (the default) and "South", the current one first.
  void TwoLocations(const char16_t* current = u"North") {
    // Clears what was there, so a repeated call does not list the names twice.
    app_->m_companyList.RemoveAll();
    app_->m_companyList.Add(u"North");
    app_->m_companyList.Add(u"South");
    app_->m_strDefaultCompany = u"North";
    app_->m_strCurrentCompany = current;
  }
  // "Change location" picks this location from the list.
  static void ChooseLocationWillPick(const char16_t* location) {
    // Static because the wired lambda captures nothing and runs after this function has returned.
    // A later call replaces the location for the same chooser.
    static std::u16string target;
    target = location;
    Services().chooseFromList.Wire([](LPCTSTR, const CStringArray&, LPCTSTR, CString& chosen) -> BOOL {
      chosen = target.c_str();
      return TRUE;
    });
  }

  // Both orientations with the input panel down, so the screen shows whole.
  static void Screenshots(const std::string& name) {
    SipShowIM(SIPF_OFF);
    gwes::test::Pump();
    gwes::test::ScreenshotsInBothOrientations(name);
  }
  // A choice in an auto-complete box, as the box reports it.
  static void Choose(CWnd& box, const char16_t* text, BOOL unmatched = FALSE) {
    // The selection is posted and not sent, so without the pump the caller would read the screen
    // before the dialog had handled it.
    PostSelectionDone(&box, text, unmatched);
    gwes::test::Pump();
  }
  // A user's pick of an entry in an auto-complete box's list.
  static void Pick(HWND dialog, int boxId, const char16_t* text) {
    HWND box = GetDlgItem(dialog, boxId);
    // The -1 makes the search start at the first entry. The match covers the whole text but
    // ignores case.
    const LRESULT index = SendMessageW(box, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text));
    ASSERT_GE(index, 0) << test_support::Utf8(text);
    SendMessageW(box, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    // CB_SETCURSEL does not notify the parent, so the notification a user's pick would cause is
    // sent by hand; without it the dialog would not learn of the choice.
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(boxId, CBN_SELENDOK), reinterpret_cast<LPARAM>(box));
    gwes::test::Pump();
  }
  static std::vector<std::u16string> Entries(HWND dialog, int boxId) {
    HWND box = GetDlgItem(dialog, boxId);
    std::vector<std::u16string> entries;
    const LRESULT count = SendMessageW(box, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
      char16_t text[128] = {};
      SendMessageW(box, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
      entries.push_back(text);
    }
    return entries;
  }
  static void Choose(HWND dialog, int boxId, const char16_t* text, BOOL unmatched = FALSE) {
    // Finds the control by its id and passes it to the overload above, which also pumps.
    Choose(*CWnd::FromHandle(GetDlgItem(dialog, boxId)), text, unmatched);
  }
  // The grid's rows below the header as "cell|cell|...".
  static std::vector<std::u16string> Rows(CGridCtrl& grid) {
    std::vector<std::u16string> rows;
    // Row 0 is the header, so a grid without items gives an empty vector.
    for (int r = 1; r < grid.GetRowCount(); ++r) {
      std::u16string row;
      // The bar goes before each cell but the first, so cells Mug, 6 and -2 become "Mug|6|-2".
      for (int c = 0; c < grid.GetColumnCount(); ++c) row += (c ? u"|" : u"") + Str(grid.GetItemText(r, c));
      rows.push_back(row);
    }
    return rows;
  }
  static std::vector<std::u16string> Header(CGridCtrl& grid) {
    std::vector<std::u16string> cells;
    for (int c = 0; c < grid.GetColumnCount(); ++c) cells.push_back(Str(grid.GetItemText(0, c)));
    return cells;
  }
};

}  // namespace inventory_test
