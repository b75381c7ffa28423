// Roads through the time tracking window, which stays made while the user
// works on other screens: what it lists when shown again.
#include "banking/check_register_dlg.h"
#include "banking/time_tracking_dlg.h"
#include "banking/time_tracking_window.h"
#include "company_fixture.h"
#include "../support/message_boxes.h"

using namespace banking_test;

namespace {

class RoadsCrossTimeTest : public test_support::WithServer<CompanyTest> {
 protected:
  void SetUp() override {
    WithServer::SetUp();
    Services().showTimeTracking.Wire(&ShowTimeTrackingWindow);
    Services().endTimeTracking.Wire(&EndTimeTrackingWindow);
    AddCompanyLists();
  }
  HWND Window() {
    app_->ShowTimeTracking();
    return app_->m_pTimeTrackingDlg->GetSafeHwnd();
  }
  static void Do(HWND window, UINT command) { gwes::test::Command(window, command); }
  // The register opened and left: its payee box lists the customers anew.
  static void VisitRegister() {
    gwes::test::OnModal(CCheckRegisterDlg::kPortraitTemplate,
                        [](HWND dialog) { gwes::test::Command(dialog, CCheckRegisterDlg::kCmdExit); });
    ChooseCompanyZone(CenterZone::CompanyCheckRegister);
  }
};

// The customers and items a list download brought while the window was
// hidden are the ones its boxes offer, and a name chosen from them is the
// one stored; what the window showed before stays.
TEST_F(RoadsCrossTimeTest, ListsDownloadedWhileHiddenAreTheOnesChosenFrom) {
  HWND window = Window();
  Choose(window, CTimeTrackingDlg::kNameBox, u"Ada Park");
  Do(window, CTimeTrackingDlg::kCmdClose);

  LetProgressRun(1);
  ASSERT_TRUE(SyncDownloadCustomers(*app_, nullptr));
  LetProgressRun(1);
  ASSERT_TRUE(DownloadProductsAllCompanies(*app_, nullptr));
  VisitRegister();

  window = Window();
  EXPECT_EQ(ItemText(window, CTimeTrackingDlg::kNameBox), u"Ada Park");
  Choose(window, CTimeTrackingDlg::kJobBox, u"Greystone Tea Rooms");
  Choose(window, CTimeTrackingDlg::kServiceBox, u"DELIVERY");
  Do(window, CTimeTrackingDlg::kCmdSave);
  test_support::ExpectNoBoxes();

  CTimeTrackingRecord saved;
  ASSERT_TRUE(FindTimeRecord(u"Greystone Tea Rooms", saved));
  EXPECT_EQ(Str(saved.GetStringValue(TIME_SERVICE)), u"DELIVERY");
  EXPECT_EQ(Str(saved.GetStringValue(TIME_ENTITY)), u"Ada Park");
}

// The screen turned while the window was hidden under the others: shown
// again, it is laid out for the screen as it stands, and back.
TEST_F(RoadsCrossTimeTest, TurnedWhileHiddenItShowsLaidOutForTheTurn) {
  HWND window = Window();
  Do(window, CTimeTrackingDlg::kCmdClose);
  for (DWORD orientation : {DMDO_90, DMDO_0}) {
    ASSERT_EQ(test_support::Rotate(orientation), DISP_CHANGE_SUCCESSFUL);
    VisitRegister();
    window = Window();
    RECT client{};
    GetClientRect(window, &client);
    EXPECT_EQ(client.right > client.bottom, orientation == DMDO_90);
    for (const std::string& fault : gwes::test::LayoutFaults(window)) ADD_FAILURE() << fault;
    Do(window, CTimeTrackingDlg::kCmdClose);
  }
}

}  // namespace
