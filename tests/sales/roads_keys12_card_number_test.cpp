// Receive Payment's card number typed key by key, the screen turned while
// it is being typed, then left by Tab: the box shows only the last four
// digits once left, in either orientation; the whole number is stored, is
// shown masked again when the payment is reopened, and is kept or
// replaced whole there.
#include "sales/receive_payment_dlg.h"
#include "sales/receive_payment_list_dlg.h"
#include "sales_fixture.h"

#include "../support/grid_taps.h"
#include "../support/screen_rotation.h"

#include <functional>
#include <string>
#include <vector>

using namespace sales_test;

namespace {

class RoadsKeys12CardNumberTest : public SalesTest {
 protected:
  void SetUp() override {
    SalesTest::SetUp();
    AddCustomer(u"Jones");
    AddPaymentMethod(u"Harbour Card");
  }
  void TearDown() override {
    test_support::Rotate(DMDO_0);
    SalesTest::TearDown();
  }
  // Types the number into the card box half by half, turning the screen in
  // between, then leaves the box by Tab.
  static void TypeTheCard(HWND dialog, const std::string& number) {
    HWND box = GetDlgItem(dialog, CReceivePaymentDlg::kCardBox);
    gwes::test::Tap(dialog, CReceivePaymentDlg::kCardBox);
    ASSERT_EQ(GetFocus(), box);
    const size_t half = number.size() / 2;
    gwes::test::Type(number.substr(0, half).c_str());
    test_support::Rotate(DMDO_90);
    gwes::test::Pump();
    EXPECT_EQ(GetFocus(), box) << "the turn leaves the box being typed in";
    EXPECT_EQ(test_support::Utf8(gwes::test::WindowText(box)), number.substr(0, half));
    gwes::test::Type(number.substr(half).c_str());
    EXPECT_EQ(test_support::Utf8(gwes::test::WindowText(box)), number);
    gwes::test::Key(VK_TAB);
    EXPECT_NE(GetFocus(), box);
  }
  static std::u16string Card(HWND dialog) { return ItemText(dialog, CReceivePaymentDlg::kCardBox); }
  // The card numbers of the payments held (a payment saved again takes a
  // new local id in its old row's place).
  std::vector<std::u16string> StoredCards() {
    std::vector<std::u16string> cards;
    ForEachInKeyOrder(app_->m_receivePaymentTable, PAYMENT_PDAID, [&](const CRecord& payment, DWORD) {
      cards.push_back(Str(payment.GetStringValue(PAYMENT_CARD_NO)));
    });
    return cards;
  }
  // The list's one payment opened again; `onScreen` runs on its screen,
  // which is then saved upright.
  static void Reopen(const std::function<void(HWND)>& onScreen) {
    ReopenTheOne<CReceivePaymentListDlg, CReceivePaymentDlg>([&](HWND dialog, CReceivePaymentDlg&) {
      onScreen(dialog);
      test_support::Rotate(DMDO_0);
      gwes::test::Command(dialog, CReceivePaymentDlg::kCmdSave);
    });
  }
};

TEST_F(RoadsKeys12CardNumberTest, TheCardTypedAcrossATurnIsShownMaskedAndStoredWhole) {
  CReceivePaymentDlg screen(nullptr);
  gwes::test::OnModal(CReceivePaymentDlg::kPortraitTemplate, [&](HWND dialog) {
    Choose(dialog, CReceivePaymentDlg::kCustomerBox, u"Jones");
    Choose(dialog, CReceivePaymentDlg::kMethodBox, u"Harbour Card");
    SetDlgItemTextW(dialog, CReceivePaymentDlg::kAmountBox, u"25.00");
    TypeTheCard(dialog, "4111111111111111");
    EXPECT_EQ(Card(dialog), u"************1111");
    test_support::Rotate(DMDO_0);
    EXPECT_EQ(Card(dialog), u"************1111");
    gwes::test::Command(dialog, CReceivePaymentDlg::kCmdSave);
  });
  screen.DoModal();
  EXPECT_EQ(StoredCards(), std::vector<std::u16string>{u"4111111111111111"});

  // Opened again: masked; passed through by Tab, the number is kept.
  Reopen([&](HWND dialog) {
    EXPECT_EQ(Card(dialog), u"************1111");
    gwes::test::Tap(dialog, CReceivePaymentDlg::kCardBox);
    gwes::test::Key(VK_TAB);
    EXPECT_EQ(Card(dialog), u"************1111");
  });
  EXPECT_EQ(StoredCards(), std::vector<std::u16string>{u"4111111111111111"});

  // Opened again and typed over across a turn: the new number replaces it.
  Reopen([&](HWND dialog) {
    TypeTheCard(dialog, "5500000000000004");
    EXPECT_EQ(Card(dialog), u"************0004");
  });
  EXPECT_EQ(StoredCards(), std::vector<std::u16string>{u"5500000000000004"});
  EXPECT_TRUE(test_support::TakeBoxes().empty());
}

}  // namespace
