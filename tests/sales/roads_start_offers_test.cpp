// The screen a run left open, opened again at the next start, on a handheld
// without its lists: the required offer declined, then cut, then taken,
// each over a restart of the program; the screen opens only when the lists
// are there, and a list already held is not offered again.
#include "../app/frame_fixture.h"

#include "app/server_commands.h"
#include "sales/receive_payment_dlg.h"
#include "sales/wiring.h"
#include "server/sync_progress_dlg.h"
#include "server/wiring.h"
#include "../support/handheld_server.h"
#include "../support/message_boxes.h"

using namespace frame_test;

namespace {

class RoadsStartOffersTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    if (HasFatalFailure()) return;
    WireServerLink(Services());
    WireSalesScreens(Services());
    server_.Start(BQ_DESKSERVER);
    ASSERT_NE(server_.port(), 0);
    UseServer(server_.port());
    CSettingsStore::WriteInt(u"config", u"firsttimeconfig", 1);
    // The run before ended on the Customer page's Receive Payments.
    CSettingsStore::WriteInt(u"config", u"lastMainMenu", MAIN_ZONE_CUSTOMER);
    CSettingsStore::WriteInt(u"config", u"lastAction", 12);
    gwes::test::SetModalTimeout(60000);
  }
  void TearDown() override {
    FrameTest::TearDown();
    server_.Stop();
  }
  // Starts the program, which asks no item question first (answered No,
  // the screens' own offers follow); whether the Receive Payments screen
  // opened; the boxes shown.
  bool StartOnce(std::vector<std::u16string>& boxes) {
    bool opened = false;
    for (int i = 0; i < 12; ++i) gwes::test::OnModal(kSyncDialogTemplate, [](HWND) {});
    gwes::test::OnModal(CReceivePaymentDlg::kPortraitTemplate, [&](HWND dialog) {
      opened = true;
      gwes::test::Command(dialog, IDCANCEL);
    });
    Start(u"", [](HWND main) {
      gwes::test::Pump();
      gwes::test::Command(main, ID_EXIT);
    });
    gwes::test::ClearScripts();
    boxes = test_support::TakeBoxes();
    EndProcess();
    return opened;
  }
  test_support::HandheldServer server_;
};

// The offers of a run, in the order asked.
std::vector<std::u16string> Offers(const std::vector<std::u16string>& boxes) {
  std::vector<std::u16string> offers;
  for (const std::u16string& box : boxes)
    if (box.rfind(u"BQ needs to download [", 0) == 0 || box.rfind(u"BQ can download [", 0) == 0)
      offers.push_back(box.substr(0, box.find(u']') + 1));
  return offers;
}

TEST_F(RoadsStartOffersTest, TheScreenOpensAtTheStartOnlyOnceItsListsAreHeld) {
  std::vector<std::u16string> boxes;
  // Declined: the item question at start, then the screen's offer.
  wince::ScriptMessageBoxAnswer(IDCANCEL);
  wince::ScriptMessageBoxAnswer(IDNO);
  EXPECT_FALSE(StartOnce(boxes));
  ASSERT_EQ(Offers(boxes).size(), 1u);
  EXPECT_EQ(Offers(boxes)[0], u"BQ needs to download [Item ,Vendor ,Other Name ,Terms ,Class ,customer ,PaymentMethod]");
  EXPECT_EQ(CSettingsStore::GetInt(u"config", u"lastAction", -9), 12);

  // Taken, the customers' reply cut: the screen stays shut.
  server_.Script(R"({"37": [{"drop": true}]})");
  wince::ScriptMessageBoxAnswer(IDCANCEL);
  wince::ScriptMessageBoxAnswer(IDYES);
  EXPECT_FALSE(StartOnce(boxes));
  EXPECT_EQ(Offers(boxes).size(), 1u);
  EXPECT_EQ(CSettingsStore::GetInt(u"config", u"lastAction", -9), 12);

  // Only what is still missing is asked for; then the open invoices.
  wince::ScriptMessageBoxAnswer(IDYES);
  wince::ScriptMessageBoxAnswer(IDNO);
  EXPECT_TRUE(StartOnce(boxes));
  const std::vector<std::u16string> offers = Offers(boxes);
  ASSERT_EQ(offers.size(), 2u);
  EXPECT_EQ(offers[0], u"BQ needs to download [customer ,PaymentMethod]");
  EXPECT_EQ(offers[1], u"BQ can download [open Invoice]");

  // Everything held: the screen opens with no question but the optional one.
  wince::ScriptMessageBoxAnswer(IDNO);
  EXPECT_TRUE(StartOnce(boxes));
  ASSERT_EQ(Offers(boxes).size(), 1u);
  EXPECT_EQ(Offers(boxes)[0], u"BQ can download [open Invoice]");
}

}  // namespace
