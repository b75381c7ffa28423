// The Today screen: which registered items it loads, how it hosts them and
// when it loads them again.
#include "ppcshell/today_screen.h"

#include "shell_test_support.h"

#include <fstream>

namespace {

using ppcshell::TodayScreen;

// Drives a TodayScreen over the fixture's device: a test registers items, creates the screen and
// inspects Items(), which ties each registry entry to its module, record and window. The set is
// read again after a broadcast WM_WININICHANGE with kTodayItemsChanged, or when Poll finds a
// difference. References and window handles taken from Items() should not be kept across such a
// reload. Points for taps and pixel checks start as client coordinates and are converted to screen
// coordinates before use.
TEST_F(ShellTest, LoadsOnlyEnabledItemsWithALibrary) {
  InstallItem();
  // Each of these entries misses one condition: Off has Enabled 0, Builtin has type 1 where 4 is
  // needed, and Gone names a file that does not exist.
  RegisterItem(u"SOFTWARE\\Microsoft\\Today\\Items\\Off", u"BQToday.dll", 4, 0, 2);
  RegisterItem(u"SOFTWARE\\Microsoft\\Today\\Items\\Builtin", u"BQToday.dll", 1, 1, 3);
  RegisterItem(u"SOFTWARE\\Microsoft\\Today\\Items\\Gone", u"Missing.dll", 4, 1, 0);
  // A damaged library is left out like a missing one.
  std::ofstream(wince::HostPath(u"\\Windows\\Broken.dll"), std::ios::binary) << "not a library";
  RegisterItem(u"SOFTWARE\\Microsoft\\Today\\Items\\Broken", u"Broken.dll", 4, 1, 0);
  TodayScreen today;
  ASSERT_TRUE(today.Create());
  ASSERT_EQ(today.Items().size(), 1u);
  const ppcshell::LoadedTodayItem& item = *today.Items()[0];
  EXPECT_EQ(item.entry.name, u"\"Corvane BQ\"");
  EXPECT_EQ(std::u16string(item.record.szDLLPath), kInstalledLibrary);
  EXPECT_EQ(item.record.hinstDLL, item.module);
  EXPECT_EQ(item.record.tlit, tlitCustom);
  EXPECT_FALSE(item.record.fOptions);
  EXPECT_EQ(GetParent(item.window), today.Window());
  EXPECT_TRUE(IsWindowVisible(item.window));

  // Laid out under the date line at the height it reported.
  EXPECT_EQ(item.record.cyp, 50u);
  RECT rc = {};
  // GetWindowRect answers in screen coordinates, so the corner is converted to the parent's client
  // area before it is compared. The height is a difference and needs no conversion.
  GetWindowRect(item.window, &rc);
  POINT topLeft = {rc.left, rc.top};
  ScreenToClient(today.Window(), &topLeft);
  EXPECT_EQ(topLeft.y, TodayScreen::kHeaderHeight);
  EXPECT_EQ(rc.bottom - rc.top, 50);
}

TEST_F(ShellTest, ItemDrawsOnTheTodayBackground) {
  InstallItem();
  InstallProgram();
  TodayScreen today;
  ASSERT_TRUE(today.Create());
  ASSERT_EQ(today.Items().size(), 1u);
  // Lets pending paint messages run, so that the picture is taken of a drawn screen.
  gwes::test::Pump();
  gwes::test::Screenshot("today_screen");
  const gwes::test::ScreenImage screen = gwes::test::GrabScreen();
  HWND item = today.Items()[0]->window;
  RECT client = {};
  GetClientRect(today.Window(), &client);
  // The item's right end has nothing of its own: the watermark shows.
  POINT probe = {236, 45};
  ClientToScreen(item, &probe);
  // The background colour depends on the row. The item starts right under the header, so its row
  // 45 is row kHeaderHeight + 45 of the Today window.
  EXPECT_EQ(screen.At(probe.x, probe.y), TodayScreen::BackgroundAt(TodayScreen::kHeaderHeight + 45, client.bottom));
}

TEST_F(ShellTest, ItemsFollowATurnOfTheScreen) {
  InstallItem();
  TodayScreen today;
  ASSERT_TRUE(today.Create());
  ASSERT_EQ(today.Items().size(), 1u);
  auto turn = [](DWORD orientation) {
    DEVMODEW dm = {};
    dm.dmSize = sizeof dm;
    // Names orientation as the one field in use; the zeroed rest of the structure is not a request
    // for a size of zero.
    dm.dmFields = DM_DISPLAYORIENTATION;
    dm.dmDisplayOrientation = orientation;
    return ChangeDisplaySettingsEx(nullptr, &dm, nullptr, 0, nullptr);
  };
  ASSERT_EQ(turn(DMDO_90), DISP_CHANGE_SUCCESSFUL);
  RECT rc = {};
  // The turned screen is 320 wide instead of 240 and the item takes the full width, while its
  // height stays at 50. The window is fetched from Items() after each turn, so the test does not
  // depend on the handle surviving.
  GetWindowRect(today.Items()[0]->window, &rc);
  EXPECT_EQ(rc.right - rc.left, 320);
  EXPECT_EQ(rc.bottom - rc.top, 50);
  ASSERT_EQ(turn(DMDO_0), DISP_CHANGE_SUCCESSFUL);
  GetWindowRect(today.Items()[0]->window, &rc);
  EXPECT_EQ(rc.right - rc.left, 240);
}

TEST_F(ShellTest, ShellNotificationLoadsItemsAgain) {
  InstallItem();
  TodayScreen today;
  ASSERT_TRUE(today.Create());
  ASSERT_EQ(today.Items().size(), 1u);

  RegDeleteKeyW(HKEY_LOCAL_MACHINE, kItemKey);
  // SendMessageW returns after the screen has handled the change, so the checks can follow without
  // pumping messages.
  SendMessageW(HWND_BROADCAST, WM_WININICHANGE, ppcshell::kTodayItemsChanged, 0);
  EXPECT_TRUE(today.Items().empty());
  EXPECT_FALSE(LibraryLoaded());
  // The shell lets go of the library, so it can be replaced.
  EXPECT_TRUE(DeleteFileW(kInstalledLibrary));

  InstallItem();
  SendMessageW(HWND_BROADCAST, WM_WININICHANGE, 0, 0);  // some other setting: nothing changes
  EXPECT_TRUE(today.Items().empty());
  SendMessageW(HWND_BROADCAST, WM_WININICHANGE, ppcshell::kTodayItemsChanged, 0);
  EXPECT_EQ(today.Items().size(), 1u);
}

TEST_F(ShellTest, PollNoticesItemsChangedByAnotherProgram) {
  TodayScreen today;
  ASSERT_TRUE(today.Create());
  EXPECT_TRUE(today.Items().empty());
  InstallItem();
  today.Poll();
  ASSERT_EQ(today.Items().size(), 1u);
  // Loading the item again would create a new window, so an unchanged handle shows that the second
  // Poll left it alone.
  HWND window = today.Items()[0]->window;
  today.Poll();  // nothing changed: the same window stays
  ASSERT_EQ(today.Items().size(), 1u);
  EXPECT_EQ(today.Items()[0]->window, window);
  RegDeleteKeyW(HKEY_LOCAL_MACHINE, kItemKey);
  today.Poll();
  EXPECT_TRUE(today.Items().empty());
  EXPECT_FALSE(IsWindow(window));
}

TEST_F(ShellTest, TapOnTheItemsIconStartsTheProgram) {
  InstallItem();
  // Needed for both results: it makes the key that the tap's two values are read from, and the
  // shortcut that leads to the probe program.
  InstallProgram();
  TodayScreen today;
  ASSERT_TRUE(today.Create());
  ASSERT_EQ(today.Items().size(), 1u);
  gwes::test::Pump();
  // The first shortcut of the first tab ("Item"): the inventory check.
  POINT icon = {30 + 16, 40};
  ClientToScreen(today.Items()[0]->window, &icon);
  gwes::test::Tap(icon);
  EXPECT_EQ(ConfigDword(u"lastMainMenu"), 2u);
  EXPECT_EQ(ConfigDword(u"lastAction"), 5u);
  EXPECT_TRUE(ProgramStarted());
}

TEST_F(ShellTest, StartMenuProgramStartsFromItsLine) {
  InstallProgram();
  TodayScreen today;
  ASSERT_TRUE(today.Create());
  ASSERT_EQ(today.Programs().size(), 1u);
  // The line shows the shortcut's file name without .lnk.
  EXPECT_EQ(today.Programs()[0].name, u"Brookmere");
  gwes::test::Pump();
  // The middle of the first line: past the header, 6 pixels further down, then half a line.
  POINT line = {20, TodayScreen::kHeaderHeight + 6 + TodayScreen::kLineHeight / 2};
  ClientToScreen(today.Window(), &line);
  gwes::test::Tap(line);
  EXPECT_TRUE(ProgramStarted());
}

TEST_F(ShellTest, RunsTheItemsOptionsDialog) {
  InstallItem();
  TodayScreen today;
  ASSERT_TRUE(today.Create());
  ASSERT_EQ(today.Items().size(), 1u);
  bool shown = false;
  // Set up before RunItemOptions, which returns only once the dialog has closed. The flag shown
  // proves that the script ran.
  gwes::test::OnModal(500, [&](HWND dialog) {
    shown = true;
    EXPECT_EQ(gwes::test::WindowText(dialog), u"My Today Options");
    gwes::test::Command(dialog, IDCANCEL);
  });
  EXPECT_EQ(today.RunItemOptions(0), IDCANCEL);
  EXPECT_TRUE(shown);
  // With one item loaded, index 1 is past the end and gives -1, which no button of the dialog
  // returns.
  EXPECT_EQ(today.RunItemOptions(1), -1);
}

}  // namespace
