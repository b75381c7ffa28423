// A turn of the screen on one centre page, then the others: every page,
// shown after the turn, fills the turned work area and each icon of its
// picture opens its own screen, in landscape and back in portrait.
#include "frame_fixture.h"

#include "resources/center_zones.h"

#include <utility>

using namespace frame_test;

namespace {

// The zones whose screens were opened: the page number and the zone's.
std::vector<std::pair<int, int>>& Opened() {
  static std::vector<std::pair<int, int>> opened;
  return opened;
}
void RecordOpened(CAppData& app) { Opened().emplace_back(app.m_nCurrentPage, app.m_nCurrentScreen); }

// The page numbers of the main menu, in the order of the centre pages.
constexpr int kPageNumbers[] = {MAIN_ZONE_COMPANY, MAIN_ZONE_CUSTOMER, MAIN_ZONE_EMPLOYEE, MAIN_ZONE_INVENTORY,
                                MAIN_ZONE_VENDOR};

TEST_F(FrameTest, EveryPageShownAfterATurnOpensEachIconsScreen) {
  ScreenOpener openers[kCenterZoneCount];
  for (int i = 0; i < kCenterZoneCount; ++i) openers[i] = {kCenterZones[i].zone, &RecordOpened};
  Services().screenOpeners.Add(openers);
  Start(u"", [](HWND main) {
    gwes::test::Pump();
    CMainDlg* dlg = static_cast<CMainDlg*>(CWnd::FromHandle(main));
    for (DWORD orientation : {DMDO_90, DMDO_0}) {
      SCOPED_TRACE(orientation);
      const bool landscape = orientation == DMDO_90;
      // Turned on the page shown last; the others are shown after it.
      ASSERT_EQ(Rotate(orientation), DISP_CHANGE_SUCCESSFUL);
      gwes::test::Pump();
      for (size_t p = 0; p < std::size(kCenterPages); ++p) {
        SCOPED_TRACE(kCenterPages[p].name);
        gwes::test::Command(main, kCenterPages[p].command);
        gwes::test::Pump();
        CBaseDlg* page = dlg->GetCurrentPage();
        ASSERT_NE(page, nullptr);
        RECT area{};
        ::GetWindowRect(page->m_hWnd, &area);
        EXPECT_EQ(area.right - area.left, landscape ? 320 : 240);
        EXPECT_EQ(area.bottom - area.top, landscape ? 188 : 268);
        Opened().clear();
        std::vector<std::pair<int, int>> expected;
        for (const CenterZoneRow& zone : kCenterZones) {
          if (zone.page != static_cast<CenterPage>(p)) continue;
          const ZoneRect& r = landscape ? zone.landscape : zone.portrait;
          gwes::test::Tap(ScreenPoint(page->m_hWnd, r.x + r.width / 2, r.y + r.height / 2));
          gwes::test::Pump();
          expected.emplace_back(kPageNumbers[p], zone.number);
        }
        EXPECT_EQ(Opened(), expected);
        EXPECT_EQ(Text(main), Text(page->m_hWnd));
      }
    }
    gwes::test::Command(main, ID_EXIT);
  });
}

}  // namespace
