// Odd values in the server's customer list, downloaded from the Check
// Customer screen: what the screen then shows for each name.
#include "sales/check_customer_dlg.h"
#include "sales_fixture.h"
#include "../support/message_boxes.h"

using namespace sales_test;

namespace {

class RoadsServerValuesTest : public SalesWithServerTest {
 protected:
  static void TypeName(HWND dialog, const char16_t* name) {
    HWND box = GetDlgItem(dialog, CCheckCustomerDlg::kNameBox);
    SetWindowTextW(GetDlgItem(box, IDC_COMBO_EDIT), name);
    SetWindowTextW(box, name);
  }

};

// A balance of "-0.00" reads 0.00, one of "1e2" reads 100.00, and a name
// with a trailing space is kept as the server sent it, so that documents
// name the server's own customer.
TEST_F(RoadsServerValuesTest, ACustomerListOfOddAmountsShowsEachToTheCent) {
  server_.Script(R"({"37": [{"confsPara1": [
      [["EX_FullName", "Harbour Cafe"], ["Name", "Harbour Cafe"], ["Balance", "-0.00"]],
      [["EX_FullName", "Mill Lane"], ["Name", "Mill Lane"], ["Balance", "1e2"]],
      [["EX_FullName", "Quay Stores "], ["Name", "Quay Stores "], ["Balance", "3"]]]}]})");
  const struct {
    const char16_t* name;
    const char16_t* balance;
  } cases[] = {{u"Harbour Cafe", u"0.00"}, {u"Mill Lane", u"100.00"}, {u"Quay Stores ", u"3.00"}};
  CCheckCustomerDlg screen(nullptr);
  gwes::test::OnModal(CCheckCustomerDlg::kPortraitTemplate, [&](HWND dialog) {
    gwes::test::Command(dialog, CCheckCustomerDlg::kCmdDownload);
    for (const std::u16string& box : test_support::TakeBoxes()) ADD_FAILURE() << test_support::Utf8(box);
    EXPECT_EQ(app_->m_customerTable.HasRows(), 3);
    for (const auto& c : cases) {
      SCOPED_TRACE(test_support::Utf8(c.name));
      TypeName(dialog, c.name);
      gwes::test::Command(dialog, IDOK);
      EXPECT_EQ(ItemText(dialog, CCheckCustomerDlg::kTitle), u"Customer Info");
      EXPECT_EQ(ItemText(dialog, CCheckCustomerDlg::kBalance), c.balance);
    }
    gwes::test::Command(dialog, CCheckCustomerDlg::kCmdExit);
  });
  screen.DoModal();
  for (const std::u16string& box : test_support::TakeBoxes()) ADD_FAILURE() << test_support::Utf8(box);
}

}  // namespace
