// A turn of the screen in the middle of a search for a customer: the typed
// text, the list it gave, the row picked and its full name stay, and "Add
// to form" takes the row that was picked before the turns.
#include "app/dialogs/search_dlg.h"
#include "shared_fixture.h"

using namespace shared_test;

namespace {

class RoadsSearchTurnTest : public SharedTest {
 protected:
  void TearDown() override {
    Rotate(DMDO_0);
    SharedTest::TearDown();
  }
  // What the search shows: its text, its list with the picked row, and the
  // picked row's full name.
  static std::vector<std::u16string> Shown(HWND dialog) {
    HWND list = GetDlgItem(dialog, CSearchDlg::kList);
    std::vector<std::u16string> shown{gwes::test::WindowText(GetDlgItem(dialog, CSearchDlg::kTextBox)),
                                      gwes::test::WindowText(GetDlgItem(dialog, CSearchDlg::kFullText))};
    const int count = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
    const int picked = static_cast<int>(SendMessageW(list, LB_GETCURSEL, 0, 0));
    for (int i = 0; i < count; ++i) {
      char16_t buffer[256] = {};
      SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(buffer));
      shown.push_back((i == picked ? u"> " : u"  ") + std::u16string(buffer));
    }
    return shown;
  }
};

TEST_F(RoadsSearchTurnTest, APickedCustomerStaysPickedThroughTurns) {
  for (const char16_t* name : {u"Acorn Farm", u"Beacon Books", u"Beacon Cafe", u"Birch Lane", u"Cedar Mill"}) {
    CCustomerRecord customer;
    customer.SetStringById(CUSTOMER_NAME, name);
    customer.SetStringById(LIST_FULLNAME, name);
    customer.m_bValid = TRUE;
    ASSERT_TRUE(app_->m_customerTable.AddRecord(&customer));
  }
  gwes::test::OnModal(CSearchDlg::kPortraitTemplate, [](HWND dialog) {
    HWND list = GetDlgItem(dialog, CSearchDlg::kList);
    gwes::test::Type("Bea");
    SendMessageW(list, LB_SETCURSEL, 1, 0);
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(CSearchDlg::kList, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
    const std::vector<std::u16string> before = Shown(dialog);
    ASSERT_EQ(before[1], u"Beacon Cafe");
    for (DWORD orientation : {DMDO_90, DMDO_0}) {
      ASSERT_EQ(Rotate(orientation), DISP_CHANGE_SUCCESSFUL);
      gwes::test::RunFor(100);
      HWND shown = gwes::test::ActiveModal();
      ASSERT_NE(shown, nullptr);
      EXPECT_EQ(Shown(shown), before) << "after the turn to " << orientation;
    }
    gwes::test::Command(gwes::test::ActiveModal(), CSearchDlg::kCmdAddToForm);
  });
  CCustomerRecord chosen;
  ASSERT_TRUE(SearchRecord(CUSTOMER_NAME, &chosen, &app_->m_customerTable));
  EXPECT_EQ(Str(chosen.GetStringValue(CUSTOMER_NAME)), u"Beacon Cafe");
}

}  // namespace
