// The search's full-name line shows the picked row only: typed on after a
// pick, the list is filled anew with no row picked, the line is empty, and
// "Add to form" gives nothing, as it says.
#include "app/dialogs/search_dlg.h"
#include "shared_fixture.h"

using namespace shared_test;

namespace {

class RoadsSearch8LabelTest : public SharedTest {};

TEST_F(RoadsSearch8LabelTest, TypingOnAfterAPickLeavesNoNameShownForIt) {
  for (const char16_t* name : {u"Beacon Books", u"Beacon Cafe", u"Birch Lane"}) {
    CCustomerRecord customer;
    customer.SetStringById(CUSTOMER_NAME, name);
    customer.SetStringById(LIST_FULLNAME, name);
    customer.m_bValid = TRUE;
    ASSERT_TRUE(app_->m_customerTable.AddRecord(&customer));
  }
  std::vector<std::u16string> shown;
  gwes::test::OnModal(CSearchDlg::kPortraitTemplate, [&](HWND dialog) {
    HWND list = GetDlgItem(dialog, CSearchDlg::kList);
    gwes::test::Type("Bea");
    SendMessageW(list, LB_SETCURSEL, 1, 0);
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(CSearchDlg::kList, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
    shown.push_back(gwes::test::WindowText(GetDlgItem(dialog, CSearchDlg::kFullText)));
    gwes::test::Type("c");
    EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), LB_ERR);
    shown.push_back(gwes::test::WindowText(GetDlgItem(dialog, CSearchDlg::kFullText)));
    gwes::test::Command(dialog, CSearchDlg::kCmdAddToForm);
  });
  CCustomerRecord chosen;
  EXPECT_FALSE(SearchRecord(LIST_FULLNAME, &chosen, &app_->m_customerTable));
  EXPECT_FALSE(chosen.m_bValid);
  EXPECT_EQ(shown, (std::vector<std::u16string>{u"Beacon Cafe", u""}));
}

}  // namespace
