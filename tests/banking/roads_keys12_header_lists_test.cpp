// The check's and the card charge's header lists dropped and left by the
// keys: moved with the arrows (over the payee list's headings too), then
// Enter, Escape, Tab or a turn of the screen. Enter takes the line moved
// to; the others keep the name the box showed. The header keeps the keys,
// and Save takes the name it shows.
#include "banking/banking_header_dlg.h"
#include "company_fixture.h"

#include "../support/box_turns.h"

#include <string>

using namespace banking_test;

namespace {

class RoadsKeys12HeaderListsTest : public CompanyTest {
 protected:
  void SetUp() override {
    CompanyTest::SetUp();
    AddCompanyLists();
    AddAccount(u"Harbour Card Gold", u"CreditCard", -20);
  }
  void TearDown() override {
    test_support::Rotate(DMDO_0);
    CompanyTest::TearDown();
  }
};

TEST_F(RoadsKeys12HeaderListsTest, TheNameLeftByAKeyIsTheOneShownAndTaken) {
  const struct {
    const char* box;
    bool charge;
    int boxId;
    const char16_t* first;
    int downs;
    const char16_t* below;  // the line `downs` below the first
  } boxes[] = {
      {"the check's account", false, CBankingHeaderDlg::kAccountBox, u"Checking", 1, u"Savings"},
      {"the check's payee, over the headings", false, CBankingHeaderDlg::kPayeeBox, u"Acme", 3, u"Bolt Hardware"},
      {"the charge's account", true, CBankingHeaderDlg::kAccountBox, u"Harbour Card Gold", 1, u"Visa Business"},
  };
  for (const auto& b : boxes)
    for (const auto& k : test_support::kLeaveKeys) {
      SCOPED_TRACE(testing::Message() << b.box << ", " << k.name);
      const std::u16string expected = k.key == VK_RETURN ? b.below : b.first;
      std::u16string shown;
      CCheckDlg check(nullptr);
      CCreditCardChargeDlg charge(nullptr);
      CBankingHeaderDlg& header = b.charge ? static_cast<CBankingHeaderDlg&>(charge) : check;
      gwes::test::OnModal(b.charge ? CCreditCardChargeDlg::kPortraitTemplate : CCheckDlg::kPortraitTemplate,
                          [&](HWND dialog) {
                            Choose(dialog, CBankingHeaderDlg::kAccountBox, b.charge ? u"Harbour Card Gold" : u"Checking");
                            Choose(dialog, CBankingHeaderDlg::kPayeeBox, u"Acme");
                            Choose(dialog, b.boxId, b.first);
                            shown = test_support::LeaveTheDroppedList(dialog, b.boxId, b.downs, k.key);
                            gwes::test::Command(dialog, b.charge ? CCreditCardChargeDlg::kCmdSave : CCheckDlg::kCmdSave);
                          });
      EXPECT_EQ(header.DoModal(), IDOK);
      EXPECT_EQ(shown, expected);
      EXPECT_EQ(Str(b.boxId == CBankingHeaderDlg::kPayeeBox ? header.m_strPayee : header.m_strAccount), expected);
      EXPECT_TRUE(wince::MessageBoxTranscript().empty());
    }
}

}  // namespace
