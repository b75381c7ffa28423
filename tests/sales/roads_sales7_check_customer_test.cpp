// A customer made on the Check Customer screen with its short form: what is
// typed for its balance is what it shows and stores, and a balance that is
// no number is said, not stored as 0.
#include "sales/check_customer_dlg.h"
#include "sales_fixture.h"
#include "../support/grid_taps.h"
#include "../support/message_boxes.h"

#include <string>

using namespace sales_test;

namespace {

class RoadsSales7CheckCustomerTest : public SalesTest {
 protected:
  void SetUp() override {
    SalesTest::SetUp();
    AddCustomer(u"Smith");
  }
  // Brown made with the balance typed (then `retyped` after a refusal, when
  // given); the balance the screen shows after.
  std::u16string MakeBrown(const char* typed, const char* retyped = nullptr) {
    std::u16string shown;
    gwes::test::OnModal(CCheckCustomerDlg::kPortraitTemplate, [&](HWND dialog) {
      TypeName(dialog, CCheckCustomerDlg::kNameBox, u"Brown");
      wince::ScriptMessageBoxAnswer(IDYES);
      gwes::test::OnModal(CDetailInfoDlg::kPortraitTemplate, [&](HWND form) {
        auto& grid = *static_cast<CGridCtrl*>(CWnd::FromHandle(GetDlgItem(form, CDetailInfoDlg::kGrid)));
        ASSERT_EQ(Str(grid.GetItemText(3, 0)), u"Balance");
        test_support::TapGridCell(grid, 3, 1);
        gwes::test::Type(typed);
        gwes::test::Command(form, CDetailInfoDlg::kCmdSave);
        if (retyped == nullptr) return;
        // The form stays with the balance's value ready to be typed over.
        EXPECT_EQ(gwes::test::ActiveModal(), form);
        gwes::test::Type(retyped);
        gwes::test::Command(form, CDetailInfoDlg::kCmdSave);
      });
      gwes::test::Command(dialog, IDOK);
      shown = ItemText(dialog, CCheckCustomerDlg::kBalance);
      gwes::test::Command(dialog, CCheckCustomerDlg::kCmdExit);
    });
    ChooseCustomerZone(CenterZone::CustomerCustomers);
    gwes::test::ClearScripts();
    return shown;
  }
};

TEST_F(RoadsSales7CheckCustomerTest, ANewCustomersBalanceIsTheOneTypedOrItIsSaid) {
  EXPECT_EQ(MakeBrown("1O.50", "10.50"), u"10.50");
  const auto boxes = test_support::TakeBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[1], u"Please enter a number.");
  const CCustomerRecord brown = app_->FindCustomer(u"Brown", TRUE);
  ASSERT_TRUE(brown.m_bValid);
  EXPECT_DOUBLE_EQ(brown.GetDoubleValue(CUSTOMER_BALANCE), 10.50);
}

}  // namespace
