// The search after a download that renamed one row and removed another:
// it lists the rows as they are stored now, finds a name with quotes or
// "&" by its first words, and the row picked before a turn of the screen
// is the one read and shown in its detail, where the row tapped and its
// value stay through a turn back.
#include "sync_test_fixture.h"

#include "../support/grid_taps.h"
#include "../support/screen_rotation.h"
#include "app/dialogs/detail_info_dlg.h"
#include "app/dialogs/search_dlg.h"
#include "server/sync_jobs.h"

namespace {

// Holds the readers the test compares with. They take their text from the list box, grid and boxes
// on screen rather than from the tables, so a list left stale after a download shows up as a
// difference.
class RoadsPicklistsSearchTest : public SyncTest {
 protected:
  void SetUp() override {
    SyncTest::SetUp();
    StartServer();
    app_->m_bSilent = TRUE;
  }
  // The test turns the screen to DMDO_90 and back. A failed assertion can end it in between, so
  // the upright position is restored here, before the base class tears down.
  void TearDown() override {
    test_support::Rotate(DMDO_0);
    SyncTest::TearDown();
  }
  // Reads the entries in list order. LB_GETTEXT takes no buffer size, so an entry must stay under
  // 256 characters, terminator included.
  static std::vector<std::u16string> Listed(HWND dialog) {
    HWND list = GetDlgItem(dialog, CSearchDlg::kList);
    std::vector<std::u16string> listed;
    const int count = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      char16_t buffer[256] = {};
      SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(buffer));
      listed.emplace_back(buffer);
    }
    return listed;
  }
  // The detail's key line, the value listed under a caption, the row in
  // focus and the value box.
  static std::vector<std::u16string> Detail(CDetailInfoDlg& detail, const CString& caption) {
    // The second element starts empty and stays so when no row carries the caption, which keeps
    // the four positions fixed for the comparison with the expected values.
    std::vector<std::u16string> shown{gwes::test::WindowText(detail.GetDlgItem(CDetailInfoDlg::kKeyBox)->GetSafeHwnd()),
                                      u""};
    for (int row = 0; row < detail.m_grid.GetRowCount(); ++row)
      if (detail.m_grid.GetItemText(row, 0) == caption) shown[1] = Str(detail.m_grid.GetItemText(row, 1));
    shown.push_back(Str(detail.m_grid.GetItemText(detail.m_grid.GetFocusCell().row, 0)));
    shown.push_back(gwes::test::WindowText(detail.GetDlgItem(CDetailInfoDlg::kValueBox)->GetSafeHwnd()));
    return shown;
  }
  // Gives the first row with the caption, or -1 when there is none; the caller must check before
  // tapping.
  static int RowOf(CDetailInfoDlg& detail, const CString& caption) {
    for (int row = 0; row < detail.m_grid.GetRowCount(); ++row)
      if (detail.m_grid.GetItemText(row, 0) == caption) return row;
    return -1;
  }
};

TEST_F(RoadsPicklistsSearchTest, ASearchAfterARenameListsWhatIsStoredAndShowsThePickedRow) {
  // These three stay empty. The cases point at them for the layout that the picked record is built
  // from, so they must outlive the loop.
  const CProductRecord product;
  const CCustomerRecord customer;
  const CVendorRecord vendor;
  struct Case {
    const char* what;
    int (*download)(CAppData&, CDownloadProgressDlg*);
    CTable* table;
    const CRecord* layout;
    WORD shown;
    std::string kind, oldName, newName, removed;  // newName as JSON text
    // What is typed, the entry it should bring to the front, and the detail's key line. For the
    // product the key is its code, MUG-BLU, while the list shows its description; for the other
    // two, key and name are the same.
    std::u16string typed, found, key;
  } cases[] = {
      {"products", DownloadProductsAllCompanies, &app_->m_productTable, &product, PRODUCT_DES, "inventory",
       "Blue stoneware mug", R"(Blue \"Harbour\" mug & saucer)", "TEA-EB", u"Blue \"H",
       u"Blue \"Harbour\" mug & saucer", u"MUG-BLU"},
      {"customers", SyncDownloadCustomers, &app_->m_customerTable, &customer, LIST_FULLNAME, "customer",
       "Marlow & Sons Joinery", "Marlow & Daughters' Joinery", "Greystone Tea Rooms", u"Marlow & D",
       u"Marlow & Daughters' Joinery", u"Marlow & Daughters' Joinery"},
      {"vendors", SyncDownloadVendorLists, &app_->m_vendorTable, &vendor, LIST_FULLNAME, "vendor",
       "Hollis Hardware Wholesale", "Hollis & Sons \\\"Hardware\\\"", "Coastal Fresh Produce", u"Hollis & S",
       u"Hollis & Sons \"Hardware\"", u"Hollis & Sons \"Hardware\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The first download stores the old names, so the second has a row to rename and one to
    // remove.
    ASSERT_EQ(c.download(*app_, nullptr), 1);
    // The server renames one row and drops another.
    std::string plain = c.newName;
    // The fields column holds JSON, where a quote is written \", but full_name holds bare text.
    // Each pass drops one backslash: Hollis & Sons \"Hardware\" becomes Hollis & Sons "Hardware"
    // after two.
    for (size_t at; (at = plain.find("\\\"")) != std::string::npos;) plain.replace(at, 2, "\"");
    ServerSql("UPDATE list_records SET fields = replace(fields, '" + SqlQuoted(c.oldName) + "', '" + SqlQuoted(c.newName) +
              "'), full_name = replace(full_name, '" + SqlQuoted(c.oldName) + "', '" + SqlQuoted(plain) +
              "') WHERE kind = '" + c.kind + "'; DELETE FROM list_records WHERE kind = '" + c.kind +
              "' AND full_name = '" + SqlQuoted(c.removed) + "'");
    ASSERT_EQ(c.download(*app_, nullptr), 1);

    const std::u16string oldName = wince::FromUtf8(c.oldName), removedName = wince::FromUtf8(c.removed);
    std::vector<std::u16string> everything, found;
    // Registered ahead of time: the steps run once SearchRecord below opens the dialog, and fill
    // both lists by reference.
    gwes::test::OnModal(CSearchDlg::kPortraitTemplate, [&](HWND dialog) {
      everything = Listed(dialog);
      gwes::test::Type(c.typed);
      found = Listed(dialog);
      HWND list = GetDlgItem(dialog, CSearchDlg::kList);
      SendMessageW(list, LB_SETCURSEL, 0, 0);
      // LB_SETCURSEL sends no notification of its own, so the dialog is told of the selection as a
      // tap would tell it.
      SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(CSearchDlg::kList, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
      ASSERT_EQ(test_support::Rotate(DMDO_90), DISP_CHANGE_SUCCESSFUL);
      gwes::test::RunFor(100);
      // The modal is looked up again after the turn instead of reusing the handle from before it.
      gwes::test::Command(gwes::test::ActiveModal(), CSearchDlg::kCmdAddToForm);
    });
    CRecord picked(*c.layout);
    ASSERT_TRUE(SearchRecord(c.shown, &picked, c.table));
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found.front(), c.found);
    for (const std::vector<std::u16string>* listed : {&everything, &found})
      for (const std::u16string& name : *listed)
        EXPECT_TRUE(name != oldName && name != removedName) << test_support::Utf8(name);

    ASSERT_TRUE(picked.m_bValid);
    EXPECT_EQ(Str(picked.GetStringValue(c.shown)), c.found);

    CDetailInfoDlg detail(nullptr);
    detail.m_pRecord = &picked;
    const CString caption = picked.FindField(c.shown)->m_strCaption;
    std::vector<std::vector<std::u16string>> shown;
    // The screen is still at DMDO_90 from the search, so this turn goes back to upright, with one
    // reading taken on each side of it.
    gwes::test::OnModal(CDetailInfoDlg::kPortraitTemplate, [&](HWND dialog) {
      const int row = RowOf(detail, caption);
      ASSERT_GE(row, 0);
      test_support::TapGridCell(detail.m_grid, row, 1);
      gwes::test::RunFor(50);
      shown.push_back(Detail(detail, caption));
      ASSERT_EQ(test_support::Rotate(DMDO_0), DISP_CHANGE_SUCCESSFUL);
      gwes::test::RunFor(100);
      shown.push_back(Detail(detail, caption));
      gwes::test::Command(dialog, CDetailInfoDlg::kCmdExit);
    });
    detail.DoModal();
    const std::vector<std::u16string> expected{c.key, c.found, Str(caption), c.found};
    // Comparing the whole list also catches a handler that stopped early, since it would leave
    // fewer than two readings.
    EXPECT_EQ(shown, (std::vector<std::vector<std::u16string>>{expected, expected}));
  }
}

}  // namespace
