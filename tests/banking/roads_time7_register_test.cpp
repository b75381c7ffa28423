// Roads of a register entry typed at its limits: the list shows the amount
// the entry holds and tells a payment from a deposit, a negative one too.
#include "banking/check_register_dlg.h"
#include "banking/check_register_list_dlg.h"
#include "company_fixture.h"
#include "../support/message_boxes.h"

using namespace banking_test;

namespace {

class RoadsTime7RegisterTest : public CompanyTest {
 protected:
  void SetUp() override {
    CompanyTest::SetUp();
    AddCompanyLists();
  }
};

// Each case saves one entry through the register dialog, reads it back in the list and deletes it
// there, so the next case starts again from an empty register.
TEST_F(RoadsTime7RegisterTest, TheListShowsTheAmountAnEntryWasTypedWith) {
  // The kind follows the box the amount was typed in, not its sign: -25 as a payment stays a
  // payment. 12.345 is shown rounded to the cent as 12.35, and a payment of 0 is listed as a
  // deposit.
  const struct {
    const char16_t* payment;
    const char16_t* deposit;
    const char16_t* shown;
    const char16_t* kind;
  } cases[] = {
      {u"-25", u"", u"-25.00", u"Payment:Checking"},
      {u"", u"-40.5", u"-40.50", u"Deposit:Checking"},
      {u"12.345", u"", u"12.35", u"Payment:Checking"},
      {u"0", u"", u"0.00", u"Deposit:Checking"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Utf8(std::u16string(c.payment) + u"|" + c.deposit));
    // Set before the zone is chosen, because the steps have to run while the modal dialog is open.
    gwes::test::OnModal(CCheckRegisterDlg::kPortraitTemplate, [&](HWND dialog) {
      Choose(dialog, CCheckRegisterDlg::kCheckAccountBox, u"Checking");
      Choose(dialog, CCheckRegisterDlg::kAccountBox, u"Utilities");
      Choose(dialog, CCheckRegisterDlg::kPayeeBox, u"Acme");
      SetDlgItemTextW(dialog, CCheckRegisterDlg::kPaymentBox, c.payment);
      if (*c.deposit != 0) SetDlgItemTextW(dialog, CCheckRegisterDlg::kDepositBox, c.deposit);
      gwes::test::Command(dialog, CCheckRegisterDlg::kCmdSave);
    });
    ChooseCompanyZone(CenterZone::CompanyCheckRegister);
    test_support::ExpectNoBoxes();

    CCheckRegisterListDlg list(nullptr);
    gwes::test::OnModal(CCheckRegisterListDlg::kPortraitTemplate, [&](HWND dialog) {
      // Row 0 holds the headings, so two rows mean exactly one entry, at row 1.
      ASSERT_EQ(list.m_grid.GetRowCount(), 2);
      EXPECT_EQ(Str(list.m_grid.GetItemText(1, 3)), c.shown);
      // The tap picks the entry whose kind is read next and which Delete then removes.
      TapCell(dialog, CCheckRegisterListDlg::kGrid, 1, 0);
      EXPECT_EQ(ItemText(dialog, CCheckRegisterListDlg::kEntryText), c.kind);
      gwes::test::Command(dialog, CCheckRegisterListDlg::kCmdDelete);
      gwes::test::Command(dialog, CCheckRegisterListDlg::kCmdExit);
    });
    list.DoModal();
  }
}

}  // namespace
