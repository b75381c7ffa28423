// The Today item as a user meets it beside the program: a shortcut tapped on
// the Today screen starts the program on the page and screen it shows, the
// item opens on the page the program was left on, and a turn of the screen
// keeps its tab and its tap targets.
#include "../app/frame_fixture.h"
#include "today_item_support.h"

#include "ppcshell/today_screen.h"
#include "resources/center_zones.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

using namespace frame_test;

namespace {

constexpr const char16_t* kConfigKey = u"SOFTWARE\\Brookmere\\BQPPC\\config";
constexpr const char16_t* kItemKey = u"SOFTWARE\\Microsoft\\Today\\Items\\\"Corvane BQ\"";

// The screens the program's pages opened: the page number and the zone's.
std::vector<std::pair<int, int>>& Opened() {
  static std::vector<std::pair<int, int>> opened;
  return opened;
}
void RecordOpened(CAppData& app) { Opened().emplace_back(app.m_nCurrentPage, app.m_nCurrentScreen); }

// The main dialog's page numbers, in the order of the centre pages.
constexpr int kPageNumbers[] = {MAIN_ZONE_COMPANY, MAIN_ZONE_CUSTOMER, MAIN_ZONE_EMPLOYEE, MAIN_ZONE_INVENTORY,
                                MAIN_ZONE_VENDOR};
int PageNumber(CenterZone zone) { return kPageNumbers[static_cast<int>(CenterZoneOf(zone).page)]; }

DWORD ConfigDword(const char16_t* name) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, kConfigKey, 0, KEY_READ, &key) != 0) return DWORD(-1);
  DWORD value = DWORD(-1), size = sizeof value, type = 0;
  if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) != 0) value = DWORD(-1);
  RegCloseKey(key);
  return value;
}

class RoadsToday9Test : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    if (HasFatalFailure()) return;
    ScreenOpener openers[kCenterZoneCount];
    for (int i = 0; i < kCenterZoneCount; ++i) openers[i] = {kCenterZones[i].zone, &RecordOpened};
    Services().screenOpeners.Add(openers);
    // The item installed as the program installs it, and the program's
    // shortcut pointing at the probe that stands in for a second start.
    std::filesystem::copy_file(wince::ProgramHostFolder() + "/libBQToday.so",
                               wince::HostPath(u"\\Windows\\BQToday.dll"),
                               std::filesystem::copy_options::overwrite_existing);
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, kItemKey, 0, nullptr, 0, 0, nullptr, &key, nullptr), 0);
    const std::u16string dll = u"BQToday.dll";
    RegSetValueExW(key, u"DLL", 0, REG_SZ, reinterpret_cast<const BYTE*>(dll.c_str()),
                   DWORD((dll.size() + 1) * sizeof(char16_t)));
    const std::pair<const char16_t*, DWORD> values[] = {
        {u"Type", 4}, {u"Enabled", 1}, {u"Order", 1}, {u"Options", 0}, {u"Flags", 0}};
    for (const auto& [name, value] : values)
      RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
    RegCloseKey(key);
    TCHAR link[] = u"\\Windows\\Start Menu\\Programs\\Brookmere.lnk";
    TCHAR target[] = u"\\Program Files\\Brookmere\\today_launch_probe.exe";
    ASSERT_TRUE(SHCreateShortcut(link, target));
    // The settings key, as any run of the program leaves it.
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kConfigKey, 0, nullptr, 0, 0, nullptr, &key, nullptr), 0);
    RegCloseKey(key);
  }
  void TearDown() override {
    today_.reset();
    FrameTest::TearDown();
  }

  // The Today screen with the item loaded, its caption row measured.
  void ShowToday() {
    today_ = std::make_unique<ppcshell::TodayScreen>();
    ASSERT_TRUE(today_->Create());
    ASSERT_EQ(today_->Items().size(), 1u);
    gwes::test::Pump();
    MeasureCaptions();
  }
  HWND Item() const { return today_->Items()[0]->window; }

  void MeasureCaptions() {
    const ItemCaptions captions = ::MeasureCaptions(Item());
    tabs_ = captions.tabs;
    captionHeight_ = captions.height;
  }

  // Taps as the stylus does, on the device screen.
  void TapItemAt(int x, int y) {
    gwes::test::Tap(ScreenPoint(Item(), x, y));
    gwes::test::Pump();
  }
  void TapTab(int tab) { TapItemAt((tabs_[tab].left + tabs_[tab].right) / 2, tabs_[tab].bottom / 2); }
  void TapSlot(int slot) { TapItemAt(30 + 32 * slot + 16, captionHeight_ + 2 + 12); }

  std::string StartedMark() const { return folder_ + "/My Documents/started.txt"; }
  // Waits for the probe's mark and takes it away; false when none came.
  bool ProgramStarted(int waitMs = 5000) const {
    for (int waited = 0;; waited += 20) {
      if (std::filesystem::remove(StartedMark())) return true;
      if (waited >= waitMs) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }

  // The program started as the shortcut starts it, ended from its main
  // dialog: the screens its start opened.
  std::vector<std::pair<int, int>> RunProgram(int pageCommand = 0) {
    Opened().clear();
    Start(u"", [pageCommand](HWND main) {
      gwes::test::Pump();
      if (pageCommand) {
        gwes::test::Command(main, pageCommand);
        gwes::test::Pump();
      }
      gwes::test::Command(main, ID_EXIT);
    });
    EndProcess();
    return Opened();
  }

  std::unique_ptr<ppcshell::TodayScreen> today_;
  std::vector<RECT> tabs_;
  int captionHeight_ = 0;
};

// Each tab's shortcuts, in the order they stand, and the program's screen
// each one names.
struct Shortcut {
  int tab;
  int slot;
  CenterZone zone;
};
constexpr Shortcut kShortcuts[] = {
    {0, 0, CenterZone::InventoryItems},          {0, 1, CenterZone::InventoryReport},
    {0, 2, CenterZone::InventoryAdjustments},    {0, 3, CenterZone::InventoryCheck},
    {0, 4, CenterZone::InventoryIncomingItems},  {0, 5, CenterZone::InventoryOutgoingItems},
    {1, 0, CenterZone::CustomerInvoices},        {1, 1, CenterZone::CustomerCustomers},
    {1, 2, CenterZone::CustomerDeposits},        {1, 3, CenterZone::CustomerEstimates},
    {1, 4, CenterZone::CustomerReceivePayments}, {2, 0, CenterZone::VendorVendors},
    {2, 1, CenterZone::VendorEnterBills},        {2, 2, CenterZone::VendorPayBills},
    {2, 3, CenterZone::VendorPurchaseOrders},    {2, 4, CenterZone::VendorPurchaseOrder},
    {2, 5, CenterZone::VendorReceiveItemsWithBills}, {3, 0, CenterZone::CompanyChartOfAccounts},
    {3, 1, CenterZone::CompanyCardCharges},      {3, 2, CenterZone::CompanyChecks},
    {3, 3, CenterZone::CompanyCheckRegister},    {4, 0, CenterZone::EmployeeEmployees},
    {4, 1, CenterZone::EmployeePayrollItems},    {4, 2, CenterZone::EmployeeTimeTracking},
    {4, 3, CenterZone::EmployeeWeeklyTimesheet},
};

TEST_F(RoadsToday9Test, EveryShortcutStartsTheProgramOnItsScreen) {
  ShowToday();
  for (const Shortcut& s : kShortcuts) {
    SCOPED_TRACE(testing::Message() << "tab " << s.tab << " slot " << s.slot << " " << CenterZoneOf(s.zone).caption);
    TapTab(s.tab);
    EXPECT_FALSE(ProgramStarted(0));
    TapSlot(s.slot);
    ASSERT_TRUE(ProgramStarted());
    const std::vector<std::pair<int, int>> expected = {{PageNumber(s.zone), ZoneNumber(s.zone)}};
    EXPECT_EQ(RunProgram(), expected);
  }
}

// The item is made with the page the program was left on as its first tab.
TEST_F(RoadsToday9Test, TheItemOpensOnThePageTheProgramWasLeftOn) {
  EXPECT_TRUE(RunProgram(ID_VENDOR_PAGE).empty());
  ShowToday();
  TapSlot(2);
  ASSERT_TRUE(ProgramStarted());
  EXPECT_EQ(ConfigDword(u"lastMainMenu"), DWORD(MAIN_ZONE_VENDOR));
  EXPECT_EQ(ConfigDword(u"lastAction"), DWORD(ZoneNumber(CenterZone::VendorPayBills)));

  // Pay Bills opens; the user goes on to the Customer page and leaves.
  const std::vector<std::pair<int, int>> payBills = {{MAIN_ZONE_VENDOR, ZoneNumber(CenterZone::VendorPayBills)}};
  EXPECT_EQ(RunProgram(ID_CUSTOMER_PAGE), payBills);
  EXPECT_EQ(ConfigDword(u"lastMainMenu"), DWORD(MAIN_ZONE_CUSTOMER));
  EXPECT_EQ(ConfigDword(u"lastAction"), DWORD(-1));

  // Loaded again, the item shows the Customer tab first.
  today_->Reload();
  gwes::test::Pump();
  TapSlot(0);
  ASSERT_TRUE(ProgramStarted());
  const std::vector<std::pair<int, int>> invoices = {{MAIN_ZONE_CUSTOMER, ZoneNumber(CenterZone::CustomerInvoices)}};
  EXPECT_EQ(RunProgram(), invoices);
}

// A turn with a tab chosen: the item takes the new width at its height,
// keeps the tab, and its captions and icons answer where they are drawn.
TEST_F(RoadsToday9Test, ATurnKeepsTheTabAndWhereItsShortcutsAnswer) {
  ShowToday();
  TapTab(2);  // "Vendor"
  gwes::test::ScreenshotsInBothOrientations("today_item");
  for (DWORD turn : {DMDO_90, DMDO_0}) {
    SCOPED_TRACE(turn);
    ASSERT_EQ(Rotate(turn), DISP_CHANGE_SUCCESSFUL);
    gwes::test::Pump();
    const int width = turn == DMDO_90 ? 320 : 240;
    RECT rc = {};
    GetWindowRect(Item(), &rc);
    EXPECT_EQ(rc.right - rc.left, width);
    EXPECT_EQ(rc.bottom - rc.top, 50);
    // The right end has nothing of the item's own: the Today background.
    const gwes::test::ScreenImage screen = gwes::test::GrabScreen();
    const POINT end = ScreenPoint(Item(), width - 4, 45);
    EXPECT_EQ(screen.At(end.x, end.y), ppcshell::TodayScreen::BackgroundAt(ppcshell::TodayScreen::kHeaderHeight + 45,
                                                                           gwes::WorkAreaRect().bottom -
                                                                               gwes::WorkAreaRect().top));
    TapSlot(2);  // pay bill
    ASSERT_TRUE(ProgramStarted());
    EXPECT_EQ(ConfigDword(u"lastMainMenu"), DWORD(MAIN_ZONE_VENDOR));
    EXPECT_EQ(ConfigDword(u"lastAction"), DWORD(ZoneNumber(CenterZone::VendorPayBills)));
  }
  // The turned item's captions still change the tab.
  ASSERT_EQ(Rotate(DMDO_90), DISP_CHANGE_SUCCESSFUL);
  gwes::test::Pump();
  TapTab(4);  // "Staff"
  TapSlot(3);
  ASSERT_TRUE(ProgramStarted());
  EXPECT_EQ(ConfigDword(u"lastMainMenu"), DWORD(MAIN_ZONE_EMPLOYEE));
  EXPECT_EQ(ConfigDword(u"lastAction"), DWORD(ZoneNumber(CenterZone::EmployeeWeeklyTimesheet)));
}

// Made while the screen is in landscape, the item spans the turned width
// and narrows with the turn back, its shortcuts still where they are drawn.
TEST_F(RoadsToday9Test, MadeInLandscapeTheItemFollowsTheTurnBack) {
  ASSERT_EQ(Rotate(DMDO_90), DISP_CHANGE_SUCCESSFUL);
  ShowToday();
  RECT rc = {};
  GetWindowRect(Item(), &rc);
  EXPECT_EQ(rc.right - rc.left, 320);
  EXPECT_EQ(rc.bottom - rc.top, 50);
  ASSERT_EQ(Rotate(DMDO_0), DISP_CHANGE_SUCCESSFUL);
  gwes::test::Pump();
  GetWindowRect(Item(), &rc);
  EXPECT_EQ(rc.right - rc.left, 240);
  TapTab(3);  // "Bank"
  TapSlot(2);
  ASSERT_TRUE(ProgramStarted());
  EXPECT_EQ(ConfigDword(u"lastMainMenu"), DWORD(MAIN_ZONE_COMPANY));
  EXPECT_EQ(ConfigDword(u"lastAction"), DWORD(ZoneNumber(CenterZone::CompanyChecks)));
}

// What an older or broken run may leave: a page number kept as text, a
// shortcut cut short or pointing at nothing. The item shows its first tab,
// records the tapped screen, starts nothing it cannot find and says nothing.
TEST_F(RoadsToday9Test, OddStoredStatesNeitherCrashNorSpeak) {
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, kConfigKey, 0, 0, &key), 0);
  const std::u16string page = u"5";
  RegSetValueExW(key, u"lastMainMenu", 0, REG_SZ, reinterpret_cast<const BYTE*>(page.c_str()),
                 DWORD((page.size() + 1) * sizeof(char16_t)));
  RegCloseKey(key);
  ShowToday();
  const char* shortcuts[] = {"40#\\Program Files\\Bro", "0#", "not a shortcut",
                             "30#\\Program Files\\Brookmere\\gone.exe"};
  for (const char* text : shortcuts) {
    SCOPED_TRACE(text);
    std::ofstream(wince::HostPath(u"\\Windows\\Start Menu\\Programs\\Brookmere.lnk"), std::ios::binary) << text;
    TapSlot(1);  // "Item": the inventory report
    EXPECT_EQ(ConfigDword(u"lastMainMenu"), DWORD(MAIN_ZONE_INVENTORY));
    EXPECT_EQ(ConfigDword(u"lastAction"), DWORD(ZoneNumber(CenterZone::InventoryReport)));
    TapItemAt(10, 30);  // the application icon
    EXPECT_FALSE(ProgramStarted(300));
  }
  EXPECT_TRUE(wince::MessageBoxTranscript().empty());
  // The program reads what the tap wrote over the old text.
  const std::vector<std::pair<int, int>> report = {{MAIN_ZONE_INVENTORY, ZoneNumber(CenterZone::InventoryReport)}};
  EXPECT_EQ(RunProgram(), report);
}

// A program kept in \\Windows: its own library is the one the Today screen
// loads. Switched off the item goes from the screen and the library stays;
// switched on again the screen loads it anew, on the page last left.
TEST_F(RoadsToday9Test, AProgramInWindowsSwitchesItsItemOffAndOnAgain) {
  TCHAR link[] = u"\\Windows\\Start Menu\\Programs\\Brookmere.lnk";
  TCHAR target[] = u"\\Windows\\today_launch_probe.exe";
  ASSERT_TRUE(SHCreateShortcut(link, target));
  ShowToday();
  auto app = std::make_unique<CAppData>();
  EXPECT_TRUE(app->RegisterTodayItem(FALSE));
  EXPECT_TRUE(today_->Items().empty());
  EXPECT_TRUE(std::filesystem::exists(wince::HostPath(u"\\Windows\\BQToday.dll")));

  CSettingsStore::WriteInt(u"config", u"lastMainMenu", MAIN_ZONE_EMPLOYEE);
  EXPECT_TRUE(app->RegisterTodayItem(TRUE));
  ASSERT_EQ(today_->Items().size(), 1u);
  gwes::test::Pump();
  TapSlot(1);  // "Staff": payroll items
  EXPECT_EQ(ConfigDword(u"lastMainMenu"), DWORD(MAIN_ZONE_EMPLOYEE));
  EXPECT_EQ(ConfigDword(u"lastAction"), DWORD(ZoneNumber(CenterZone::EmployeePayrollItems)));
  EXPECT_TRUE(wince::MessageBoxTranscript().empty());
  app.reset();
}

}  // namespace
