// A first start on an empty handheld against a server with two companies:
// the items the start brings down are those of both, each in its own table.
#include "frame_server_fixture.h"

#include "resources/resource.h"
#include "server/sync_progress_dlg.h"
#include "../support/message_boxes.h"

using namespace frame_test;

namespace {

const char16_t kStore[] = u"Harbour Street Store";
const char16_t kWarehouse[] = u"Mill Lane Warehouse";

class RoadsCompany8StartTest : public FrameServerTest {
 protected:
  void SetUp() override {
    FrameServerTest::SetUp();
    if (HasFatalFailure()) return;
    CSettingsStore::WriteInt(u"config", u"firsttimeconfig", 1);
  }
  void StartAndExit(const char16_t* line) {
    for (int i = 0; i < 8; ++i) gwes::test::OnModal(kSyncDialogTemplate, [](HWND) {});
    bool shown = false;
    Start(line, [&](HWND main) {
      shown = true;
      gwes::test::Command(main, ID_EXIT);
    });
    gwes::test::ClearScripts();
    EXPECT_TRUE(shown);
  }
  void ExpectBothCompaniesItemsAfter(const char16_t* line, int answer);
  int ItemsOf(CAppData& app, const char16_t* company) {
    CProductTable& table = *app.GetCompanyProductTable(company);
    table.Open(0);
    return table.HasRows();
  }
};

// The first start on the empty handheld, then the companies and the items
// the program holds after it.
void RoadsCompany8StartTest::ExpectBothCompaniesItemsAfter(const char16_t* line, int answer) {
  wince::ScriptMessageBoxAnswer(answer);
  StartAndExit(line);
  test_support::TakeBoxes();
  EndProcess();

  NewApp();
  CAppData& app = app_->m_appData;
  app.SaveLoadSettings(FALSE);
  ASSERT_EQ(app.m_companyList.GetSize(), 2);
  EXPECT_GT(ItemsOf(app, kStore), 0);
  EXPECT_EQ(ItemsOf(app, kWarehouse), ItemsOf(app, kStore));
}

TEST_F(RoadsCompany8StartTest, AStartByTheServerBringsEveryCompanysItems) {
  ExpectBothCompaniesItemsAfter(u"fromserver", IDNO);
}

TEST_F(RoadsCompany8StartTest, TheEmptyItemTablesDownloadBringsEveryCompanysItems) {
  ExpectBothCompaniesItemsAfter(u"", IDOK);
}

// A handheld that logged on while the server had the store alone, its items
// cleared since: the warehouse opened meanwhile comes with its items too.
TEST_F(RoadsCompany8StartTest, TheEmptyItemTablesDownloadBringsACompanyOpenedSince) {
  CSettingsStore::WriteString(u"config", u"defaultcompanyname", kStore);
  CSettingsStore::WriteInt(u"config", u"companylistno", 1);
  CSettingsStore::WriteString(u"config", u"companylist0", kStore);
  ExpectBothCompaniesItemsAfter(u"", IDOK);
}

}  // namespace
