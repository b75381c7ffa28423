// The program started by the desktop server on a handheld without lists:
// what a cut download leaves, what the next starts do, and that the open
// documents offered come down once.
#include "frame_server_fixture.h"

#include "app/server_commands.h"
#include "resources/resource.h"
#include "server/sync_progress_dlg.h"
#include "../support/message_boxes.h"

using namespace frame_test;

namespace {

class RoadsStartModesTest : public FrameServerTest {
 protected:
  void SetUp() override {
    FrameServerTest::SetUp();
    if (HasFatalFailure()) return;
    // A configured network: no welcome on the first start.
    CSettingsStore::WriteInt(u"config", u"firsttimeconfig", 1);
  }
  // Starts with the command line; the main dialog's title once it is up
  // (it then exits), or nothing when no main dialog came.
  std::u16string StartAndExit(const char16_t* line) {
    std::u16string title = u"(no main dialog)";
    for (int i = 0; i < 8; ++i) gwes::test::OnModal(kSyncDialogTemplate, [](HWND) {});
    Start(line, [&](HWND main) {
      gwes::test::Pump();
      title = Text(main);
      gwes::test::Command(main, ID_EXIT);
    });
    gwes::test::ClearScripts();
    return title;
  }
};

bool Asked(const std::vector<std::u16string>& boxes, const std::u16string& start) {
  for (const std::u16string& box : boxes)
    if (box.rfind(start, 0) == 0) return true;
  return false;
}

TEST_F(RoadsStartModesTest, ACutDownloadOffersNoDocumentsAndTheNextStartEndsAtOnce) {
  server_->Script(R"({"37": [{"drop": true}]})");
  EXPECT_EQ(StartAndExit(u"fromserver"), u"Inventory");
  const auto boxes = test_support::TakeBoxes();
  EXPECT_FALSE(Asked(boxes, u"BQ can download ["));
  EXPECT_FALSE(Asked(boxes, u"BQ needs to download ["));
  EXPECT_FALSE(boxes.empty());  // the cut is said
  EndProcess();

  NewApp();
  EXPECT_TRUE(app_->m_appData.HasProducts());
  EXPECT_FALSE(app_->m_appData.HasCustomers());
  app_.reset();
  EXPECT_EQ(StartAndExit(u"fromserver"), u"(no main dialog)");
  EXPECT_EQ(server_->Requests(CMD_LIST_INVENTORY_PARTS) > 0, true);
}

TEST_F(RoadsStartModesTest, TheOfferedDocumentsComeDownOnceAndAreNotAskedForAgain) {
  wince::ScriptMessageBoxAnswer(IDYES);
  EXPECT_EQ(StartAndExit(u"fromserver"), u"Inventory");
  const auto boxes = test_support::TakeBoxes();
  EXPECT_TRUE(Asked(boxes, u"BQ can download [")) << boxes.size();
  EndProcess();
  NewApp();
  const int invoices = app_->m_appData.m_salesTable.HasRows();
  const int orders = app_->m_appData.m_purchaseOrderTable.HasRows();
  const int bills = app_->m_appData.m_billTable.HasRows();
  EXPECT_GT(invoices, 0);
  EXPECT_GT(orders, 0);
  EXPECT_GT(bills, 0);
  app_.reset();

  // A plain start asks nothing about lists and doubles nothing.
  EXPECT_EQ(StartAndExit(u""), u"Inventory");
  EXPECT_FALSE(Asked(test_support::TakeBoxes(), u"Item table is empty"));
  EndProcess();
  NewApp();
  EXPECT_EQ(app_->m_appData.m_salesTable.HasRows(), invoices);
  EXPECT_EQ(app_->m_appData.m_purchaseOrderTable.HasRows(), orders);
  EXPECT_EQ(app_->m_appData.m_billTable.HasRows(), bills);
}

}  // namespace
